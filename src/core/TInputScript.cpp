// Scripts of held keys.
#include "core/TInputScript.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "core/TCommandLine.h"

namespace zan {
namespace {

// Parse reads names through this table and KeysText writes them through it, so a recorded line
// reads back as the same keys. Its order is also the order in which KeysText lists keys. A key
// without a row here cannot appear in a script.
constexpr std::pair<const char*, TKey> kNames[] = {
    {"down", TKey::Down},
    {"left", TKey::Left},
    {"right", TKey::Right},
    {"up", TKey::Up},
    {"decision", TKey::Enter},
    {"cancel", TKey::Escape},
    {"shift", TKey::Shift},
    {"ctrl", TKey::Ctrl},
    {"alt", TKey::Alt},
    {"tab", TKey::Tab},
    {"f11", TKey::F11},
    {"f4", TKey::F4},
    {"f5", TKey::F5},
    {"f9", TKey::F9},
    {"f10", TKey::F10},
    {"f12", TKey::F12},
    {"mouse-left", TKey::MouseLeft},
    {"mouse-right", TKey::MouseRight},
};

[[noreturn]] void Fail(int line, const std::string& why) {
    throw ECommandLineError("input script line " + std::to_string(line) + ": " + why);
}

// The mark begins with the comment sign, so Parse has to test for it before it cuts comments off;
// otherwise header lines would vanish as comments.
constexpr const char* kHeaderMark = "#!";
// A word that is not given is written so, as a script has no empty fields.
constexpr const char* kNoWord = "-";

// The number has to fill the whole text: "12x" is refused, as is a value out of range for T, such
// as "-1" for the unsigned seed.
template <typename T>
T HeaderNumber(int line, const std::string& name, const std::string& text) {
    T value{};
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size())
        Fail(line, "bad " + name + " '" + text + "'");
    return value;
}

// One "#!" line: a name and its values.
void ReadHeaderLine(int line, const std::string& text, TInputScript::THeader& header) {
    std::istringstream fields(text);
    std::string name;
    std::vector<std::string> values;
    fields >> name;
    for (std::string value; fields >> value;) values.push_back(value);
    // The count is checked when a branch asks for its value, so "words" can take four while the
    // other names insist on one. The reference points into `values` and lives as long as this
    // call.
    const auto one = [&]() -> const std::string& {
        if (values.size() != 1) Fail(line, name + " wants one value");
        return values[0];
    };
    if (name == "seed") {
        header.seed = HeaderNumber<std::uint32_t>(line, name, one());
    } else if (name == "words") {
        // The array has a fixed size, so the count must match before the loop indexes it. Words
        // left out are written as "-" to keep their places.
        if (values.size() != header.words.size()) Fail(line, "words wants four words");
        for (std::size_t i = 0; i < values.size(); ++i)
            header.words[i] = values[i] == kNoWord ? std::string() : values[i];
    } else if (name == "encoding") {
        header.codePage = HeaderNumber<int>(line, name, one());
    } else if (name == "skip-movies") {
        const int skip = HeaderNumber<int>(line, name, one());
        if (skip != 0 && skip != 1) Fail(line, "bad skip-movies '" + values[0] + "'");
        header.skipMovies = skip == 1;
    } else if (name == "date") {
        header.startDate = HeaderNumber<double>(line, name, one());
    } else {
        // An unknown name stops the load instead of being skipped, since a replay that ignored a
        // setting could differ from its recording.
        Fail(line, "unknown header '" + name + "'");
    }
}

}  // namespace

// Each line is either a header line, handed to ReadHeaderLine, or a frame with its keys. Line
// numbers count blank and comment lines too, so a message points at the line an editor shows.
TInputScript TInputScript::Parse(const std::string& text) {
    TInputScript script;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // The mark counts at the very start of the line; after a blank it is an ordinary comment.
        // Header lines may stand anywhere, and a repeated name overwrites the earlier value.
        if (raw.starts_with(kHeaderMark)) {
            // The header comes into being with the first "#!" line, so that a script without one
            // reports none instead of a header full of defaults.
            if (!script.header_) script.header_.emplace();
            ReadHeaderLine(number, raw.substr(2), *script.header_);
            continue;
        }
        // "#" starts a comment wherever it stands, after the keys too.
        std::istringstream fields(raw.substr(0, raw.find('#')));
        std::string frameText, buttons, extra;
        if (!(fields >> frameText)) continue;
        if (!(fields >> buttons)) Fail(number, "expected 'FRAME BUTTONS'");
        // The buttons are one field, so a blank after a comma is an error: "5 down, left" fails on
        // 'left'.
        if (fields >> extra) Fail(number, "unexpected '" + extra + "'");
        TLine line;
        const auto [ptr, ec] =
            std::from_chars(frameText.data(), frameText.data() + frameText.size(), line.frame);
        // The whole field must be a number, so "12a" is refused. Frame 0 is accepted and then
        // already holds at frame wait 1.
        if (ec != std::errc() || ptr != frameText.data() + frameText.size() || line.frame < 0) {
            Fail(number, "bad frame '" + frameText + "'");
        }
        // KeysAt does a binary search over the frames, which needs them strictly increasing; an
        // equal frame is refused as well.
        if (!script.lines_.empty() && line.frame <= script.lines_.back().frame) {
            Fail(number, "frames must increase");
        }
        // With "-" the key set stays empty, which releases whatever the line before held.
        if (buttons != "-") {
            std::istringstream names(buttons);
            std::string name;
            while (std::getline(names, name, ',')) {
                bool known = false;
                for (const auto& [keyName, key] : kNames) {
                    // The match is exact and case counts: "Down" is unknown, and so is the empty
                    // name between the commas of "down,,left".
                    if (name == keyName) {
                        line.keys.Set(key);
                        known = true;
                    }
                }
                if (!known) Fail(number, "unknown button '" + name + "'");
            }
        }
        script.lines_.push_back(line);
    }
    return script;
}

TInputScript TInputScript::Load(const std::string& path) {
    // A folder opens as a stream on this platform and reads as nothing: refuse it by name.
    std::error_code ec;
    // The error code overload keeps a failing query from throwing; such a path goes on to the open
    // below, which reports it.
    if (std::filesystem::is_directory(path, ec)) {
        throw ECommandLineError("input script " + path + " is a folder");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ECommandLineError("cannot read input script " + path);
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw ECommandLineError("cannot read input script " + path);
    return Parse(text.str());
}

std::string TInputScript::KeyNames() {
    std::string names;
    for (const auto& [name, key] : kNames) {
        if (!names.empty()) names += ',';
        names += name;
    }
    return names;
}

// Keys come out in table order, whatever order they were pressed in: Enter and Down give
// "down,decision". Parse accepts the result as one field, as it holds no blanks.
std::string TInputScript::KeysText(const TKeySet& keys) {
    std::string text;
    for (const auto& [name, key] : kNames) {
        if (!keys.Has(key)) continue;
        if (!text.empty()) text += ',';
        text += name;
    }
    return text.empty() ? "-" : text;
}

// Writes what ReadHeaderLine reads, so a name added to one has to be added to the other. The code
// page and the date are left out when 0, and reading then leaves them at that same default.
std::string TInputScript::HeaderText(const THeader& header) {
    std::string text = std::string(kHeaderMark) + " seed " + std::to_string(header.seed) + "\n";
    text += std::string(kHeaderMark) + " words";
    for (const std::string& word : header.words) {
        // Only whole fixed words mean anything; one a script cannot hold means nothing either.
        const bool plain = !word.empty() && word.find_first_of(" \t\r\n#") == std::string::npos;
        // All four places are written even when empty, as the reader wants exactly four: one word
        // "a" gives "#! words a - - -".
        text += ' ' + (plain ? word : std::string(kNoWord));
    }
    text += "\n";
    if (header.codePage != 0)
        text += std::string(kHeaderMark) + " encoding " + std::to_string(header.codePage) + "\n";
    text += std::string(kHeaderMark) + " skip-movies " + (header.skipMovies ? "1" : "0") + "\n";
    if (header.startDate != 0) {
        // The shortest text that reads back as the same number.
        char date[64];
        // The shortest form of a double takes at most 24 characters, so 64 are enough and the
        // result needs no check.
        const auto end = std::to_chars(date, date + sizeof date, header.startDate).ptr;
        text += std::string(kHeaderMark) + " date " + std::string(date, end) + "\n";
    }
    return text;
}

TKeySet TInputScript::KeysAt(long frameWait) const {
    // Lines are in increasing frame order (Parse refuses others): the last one not after
    // frameWait holds.
    const auto after =
        std::upper_bound(lines_.begin(), lines_.end(), frameWait,
                         [](long frame, const TLine& line) { return frame < line.frame; });
    return after == lines_.begin() ? TKeySet() : std::prev(after)->keys;
}

}  // namespace zan
