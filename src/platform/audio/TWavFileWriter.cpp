// Writes 16-bit stereo PCM WAV files from float frames, fixing the header when closed.
#include "platform/audio/TWavFileWriter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace zan {

namespace {

void PutU32(std::vector<char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutU16(std::vector<char>& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// The RIFF size fields are 32-bit; longer captures keep the largest size that fits.
constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFull - 36;

}  // namespace

TWavFileWriter::TWavFileWriter(const std::string& path, int sampleRate)
    : file_(path, std::ios::binary | std::ios::trunc), sampleRate_(sampleRate) {
    if (!file_) throw std::runtime_error("Cannot open file " + path);
    WriteHeader();
}

TWavFileWriter::~TWavFileWriter() {
    try {
        Close();
    } catch (...) {
        // A destructor must not throw; the file stays as written so far.
    }
}

void TWavFileWriter::WriteHeader() {
    std::uint32_t data = static_cast<std::uint32_t>(std::min(dataBytes_, kMaxDataBytes));
    std::vector<char> h;
    h.insert(h.end(), {'R', 'I', 'F', 'F'});
    PutU32(h, 36 + data);
    h.insert(h.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutU32(h, 16);
    PutU16(h, 1);  // PCM
    PutU16(h, 2);
    PutU32(h, static_cast<std::uint32_t>(sampleRate_));
    PutU32(h, static_cast<std::uint32_t>(sampleRate_) * 4);
    PutU16(h, 4);
    PutU16(h, 16);
    h.insert(h.end(), {'d', 'a', 't', 'a'});
    PutU32(h, data);
    file_.seekp(0);
    file_.write(h.data(), static_cast<std::streamsize>(h.size()));
    file_.seekp(0, std::ios::end);
}

void TWavFileWriter::Write(const float* stereo, std::size_t frames) {
    if (!file_.is_open()) return;
    std::vector<char> bytes;
    bytes.reserve(frames * 4);
    for (std::size_t i = 0; i < frames * 2; ++i) {
        float s = std::clamp(stereo[i], -1.0f, 1.0f);
        auto v = static_cast<std::int16_t>(std::lrint(s * 32767.0f));
        PutU16(bytes, static_cast<std::uint16_t>(v));
    }
    file_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    dataBytes_ += bytes.size();
}

void TWavFileWriter::Close() {
    if (!file_.is_open()) return;
    WriteHeader();
    file_.close();
}

}  // namespace zan
