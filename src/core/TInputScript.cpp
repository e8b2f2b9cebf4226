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

}  // namespace

TInputScript TInputScript::Parse(const std::string& text) {
    TInputScript script;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // "#" starts a comment wherever it stands, after the keys too.
        std::istringstream fields(raw.substr(0, raw.find('#')));
        std::string frameText, buttons, extra;
        if (!(fields >> frameText)) continue;
        if (!(fields >> buttons)) Fail(number, "expected 'FRAME BUTTONS'");
        if (fields >> extra) Fail(number, "unexpected '" + extra + "'");
        TLine line;
        const auto [ptr, ec] =
            std::from_chars(frameText.data(), frameText.data() + frameText.size(), line.frame);
        if (ec != std::errc() || ptr != frameText.data() + frameText.size() || line.frame < 0) {
            Fail(number, "bad frame '" + frameText + "'");
        }
        if (!script.lines_.empty() && line.frame <= script.lines_.back().frame) {
            Fail(number, "frames must increase");
        }
        if (buttons != "-") {
            std::istringstream names(buttons);
            std::string name;
            while (std::getline(names, name, ',')) {
                bool known = false;
                for (const auto& [keyName, key] : kNames) {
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

TKeySet TInputScript::KeysAt(long frameWait) const {
    // Lines are in increasing frame order (Parse refuses others): the last one not after
    // frameWait holds.
    const auto after =
        std::upper_bound(lines_.begin(), lines_.end(), frameWait,
                         [](long frame, const TLine& line) { return frame < line.frame; });
    return after == lines_.begin() ? TKeySet() : std::prev(after)->keys;
}

}  // namespace zan
