// Settings files.
#include "core/TIniFile.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "core/AsciiCase.h"
#include "platform/TMountedArchives.h"

namespace zan {
namespace {

// Carriage returns count as blanks because files are opened in binary mode, where a CRLF line
// still ends in '\r'. A line of blanks gives "", which Parse skips.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

}  // namespace

TIniFile TIniFile::Load(const std::string& path) {
    // Mounted archives are asked first, so a settings file inside an archive is found under its
    // path like one on disk.
    if (auto bytes = ReadMountedFile(path)) return Parse(*bytes);
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

TIniFile TIniFile::Parse(const std::string& text) {
    TIniFile ini;
    std::string section;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[') {
            const auto close = line.find(']');
            // A header without its ']' takes the rest of the line: "[Main" and "[ main ]" both
            // give "main".
            section = LowerAscii(
                Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        // The newline keeps section and key apart, as no line from getline can hold one. Keys
        // before the first header go under the empty section name.
        const std::string key = section + '\n' + LowerAscii(Trim(line.substr(0, eq)));
        // A value in double quotes loses them, as with the usual readers.
        std::string value = Trim(line.substr(eq + 1));
        // The size test keeps a lone '"' as it is. Blanks inside the quotes survive, since
        // trimming came before.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        // The first occurrence of a key wins, as with the usual readers.
        ini.values_.emplace(key, std::move(value));
    }
    return ini;
}

std::optional<std::string> TIniFile::Value(const std::string& section,
                                           const std::string& key) const {
    // The key must be built just as Parse builds it, or nothing is found.
    const auto it = values_.find(LowerAscii(section) + '\n' + LowerAscii(key));
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& fallback) const {
    return Value(section, key).value_or(fallback);
}

long TIniFile::ReadInteger(const std::string& section, const std::string& key,
                           long fallback) const {
    const auto value = Value(section, key);
    if (!value || value->empty()) return fallback;
    long result = 0;
    const char* begin = value->data();
    const char* end = begin + value->size();
    // Digits may be followed by other text: "12abc" gives 12 and "-3" gives -3. "+5", "x1" and a
    // number too large for a long give the fallback.
    const auto [ptr, ec] = std::from_chars(begin, end, result);
    return ec == std::errc() && ptr != begin ? result : fallback;
}

}  // namespace zan
