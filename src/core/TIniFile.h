// A reader of settings files: [Section] headers and Key=Value lines, names compared without case.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace zan {

class TIniFile {
public:
    // A missing or unreadable file reads as empty.
    static TIniFile Load(const std::string& path);
    static TIniFile Parse(const std::string& text);

    std::optional<std::string> Value(const std::string& section, const std::string& key) const;
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& fallback) const;
    // An integer value as the settings format reads it: leading decimal digits, else `fallback`.
    long ReadInteger(const std::string& section, const std::string& key, long fallback) const;
    bool ReadBool(const std::string& section, const std::string& key, bool fallback) const {
        return ReadInteger(section, key, fallback ? 1 : 0) != 0;
    }

private:
    std::map<std::string, std::string> values_;  // "section\nkey" in lower case
};

}  // namespace zan
