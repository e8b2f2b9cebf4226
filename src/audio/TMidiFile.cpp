// A standard MIDI file read into one time-ordered list of events.
#include "audio/TMidiFile.h"

#include <algorithm>
#include <string>

#include "platform/audio/EAudioFormatError.h"

namespace zan {

namespace {

// A bounds-checked cursor over the file's bytes.
class TReader {
public:
    explicit TReader(std::string_view bytes) : bytes_(bytes) {}

    bool AtEnd() const { return pos_ >= bytes_.size(); }
    std::size_t Left() const { return bytes_.size() - pos_; }

    std::uint8_t U8() {
        if (AtEnd()) Fail("truncated MIDI data");
        return static_cast<std::uint8_t>(bytes_[pos_++]);
    }
    std::uint32_t BigEndian(int count) {
        std::uint32_t v = 0;
        for (int i = 0; i < count; ++i) v = (v << 8) | U8();
        return v;
    }
    std::uint32_t LittleEndian32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(U8()) << (8 * i);
        return v;
    }
    // Variable-length quantity: at most four bytes, as the format allows.
    std::uint32_t Vlq() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint8_t b = U8();
            v = (v << 7) | (b & 0x7F);
            if (!(b & 0x80)) return v;
        }
        Fail("bad MIDI length");
    }
    std::string_view Take(std::size_t count) {
        if (count > Left()) Fail("truncated MIDI chunk");
        std::string_view part = bytes_.substr(pos_, count);
        pos_ += count;
        return part;
    }
    void Skip(std::size_t count) { Take(count); }

    [[noreturn]] static void Fail(const char* why) { throw EAudioFormatError(why); }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// RIFF "RMID" wraps the plain file in its "data" chunk.
std::string_view Unwrap(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "RMID") {
        return bytes;
    }
    TReader r(bytes.substr(12));
    while (!r.AtEnd()) {
        std::string_view id = r.Take(4);
        std::uint32_t size = r.LittleEndian32();
        std::string_view body = r.Take(std::min<std::size_t>(size, r.Left()));
        if (id == "data") return body;
        if (size & 1 && !r.AtEnd()) r.Skip(1);
    }
    TReader::Fail("RIFF MIDI file without data");
}

// Reads one track's events; returns the tick at which the track ends.
std::uint32_t ReadTrack(std::string_view body, std::vector<TMidiEvent>& out) {
    TReader r(body);
    std::uint64_t tick = 0;
    std::uint8_t running = 0;
    while (!r.AtEnd()) {
        tick += r.Vlq();
        // Keep ticks in 32 bits; a longer piece is no file a game uses.
        if (tick > 0x0FFFFFFF) TReader::Fail("MIDI track too long");
        std::uint8_t status = r.U8();
        std::uint8_t first = 0;
        bool haveFirst = false;
        if (status < 0x80) {
            if (running == 0) TReader::Fail("MIDI data without status");
            first = status;
            haveFirst = true;
            status = running;
        }
        TMidiEvent e;
        e.tick = static_cast<std::uint32_t>(tick);
        if (status == 0xFF) {
            std::uint8_t type = r.U8();
            std::string_view data = r.Take(r.Vlq());
            if (type == 0x2F) return e.tick;
            if (type == 0x51 && data.size() == 3) {
                e.status = 0xFF;
                e.tempo = (static_cast<std::uint8_t>(data[0]) << 16) |
                          (static_cast<std::uint8_t>(data[1]) << 8) |
                          static_cast<std::uint8_t>(data[2]);
                if (e.tempo == 0) continue;
                out.push_back(e);
            }
            // Files in the wild go on in running status after meta and system exclusive events,
            // which a strict reading would refuse as a whole.
            continue;
        }
        if (status == 0xF0 || status == 0xF7) {
            r.Skip(r.Vlq());
            continue;
        }
        if (status >= 0xF0) TReader::Fail("bad MIDI status");
        running = status;
        e.status = status;
        e.data1 = static_cast<std::uint8_t>((haveFirst ? first : r.U8()) & 0x7F);
        std::uint8_t kind = status & 0xF0;
        if (kind != 0xC0 && kind != 0xD0) e.data2 = r.U8() & 0x7F;
        out.push_back(e);
    }
    return static_cast<std::uint32_t>(tick);  // a track without its end marker ends here
}

}  // namespace

TMidiFile TMidiFile::Parse(std::string_view bytes) {
    TReader r(Unwrap(bytes));
    if (r.Left() < 14 || r.Take(4) != "MThd") TReader::Fail("not a MIDI file");
    std::uint32_t headerSize = r.BigEndian(4);
    if (headerSize < 6) TReader::Fail("bad MIDI header");
    std::string_view header = r.Take(headerSize);
    TReader h(header);
    std::uint32_t format = h.BigEndian(2);
    std::uint32_t tracks = h.BigEndian(2);
    TMidiFile file;
    file.division_ = static_cast<std::uint16_t>(h.BigEndian(2));
    if (format > 2 || file.division_ == 0) TReader::Fail("bad MIDI header");
    if (file.division_ & 0x8000) {
        int fps = -static_cast<std::int8_t>(file.division_ >> 8);
        if (fps <= 0 || (file.division_ & 0xFF) == 0) TReader::Fail("bad MIDI time division");
    }

    std::vector<TMidiEvent> all;
    std::uint32_t found = 0;
    while (!r.AtEnd() && found < tracks) {
        std::string_view id = r.Take(4);
        std::uint32_t size = r.BigEndian(4);
        // A last track cut short still plays what it has.
        std::string_view body = r.Take(std::min<std::size_t>(size, r.Left()));
        if (id != "MTrk") continue;
        file.lengthTicks_ = std::max(file.lengthTicks_, ReadTrack(body, all));
        ++found;
    }
    if (found == 0) TReader::Fail("MIDI file without tracks");
    // Stable, so events of one tick keep their track order (tempo track first).
    std::stable_sort(all.begin(), all.end(),
                     [](const TMidiEvent& a, const TMidiEvent& b) { return a.tick < b.tick; });
    if (!all.empty()) file.lengthTicks_ = std::max(file.lengthTicks_, all.back().tick);
    file.events_ = std::move(all);
    return file;
}

double TMidiFile::TicksPerSecond(std::uint32_t tempo) const {
    if (division_ & 0x8000) {
        int fps = -static_cast<std::int8_t>(division_ >> 8);
        return static_cast<double>(fps == 29 ? 29.97 : fps) * (division_ & 0xFF);
    }
    return division_ * 1e6 / static_cast<double>(tempo ? tempo : 500000);
}

}  // namespace zan
