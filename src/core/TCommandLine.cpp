// The player's command line.
#include "core/TCommandLine.h"

#include <charconv>

#include "core/AsciiCase.h"
#include "core/TInputScript.h"
#include "platform/CodePageName.h"

namespace zan {
namespace {

// Accepts a number only if it fills the whole text: "12x" stops at the x, so ptr falls short of
// the end and the option is refused. Empty text and values too large for T come back as an error
// in ec. For an unsigned T a minus sign is not part of a number, so "-1" fails as well instead of
// wrapping round to a large value.
template <typename T>
T ParseNumber(const std::string& option, const std::string& text, T min) {
    T value{};
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || value < min) {
        throw ECommandLineError("bad number for " + option + ": '" + text + "'");
    }
    return value;
}

// Splits at the first colon, so the file name may hold more of them: "60:a:b.png" gives frame 60
// and path "a:b.png". "60:" is refused here for its missing file; ":a.png" passes this test and
// fails in ParseNumber, which gets an empty text. Frames count from 1.
TFrameFile ParseFrameFile(const std::string& option, const std::string& request) {
    const auto colon = request.find(':');
    if (colon == std::string::npos || colon + 1 == request.size()) {
        throw ECommandLineError(option + " wants FRAME:FILE, not '" + request + "'");
    }
    return {ParseNumber<long>(option, request.substr(0, colon), 1), request.substr(colon + 1)};
}

// Options that only make sense together, and files that a run would never reach.
void CheckCombinations(const TCommandLine& cl) {
    if (!cl.headless && !cl.inputScript.empty()) {
        throw ECommandLineError("--input needs --headless");
    }
    if (!cl.headless && !cl.audioOut.empty()) {
        throw ECommandLineError("--audio-out needs --headless");
    }
    if (!cl.recordFile.empty() && cl.headless) {
        throw ECommandLineError("--record records a window run; --headless --input replays one");
    }
    if (!cl.recordFile.empty() && !cl.listFolder.empty()) {
        throw ECommandLineError("--record records a game, not the game list");
    }
    // A .zip archive given as a bare word fills gameFolder just as --game does, so it is refused
    // beside --list too.
    if (!cl.listFolder.empty()) {
        if (!cl.gameFolder.empty()) throw ECommandLineError("--list names no game to play");
    }
    // Without --frames the run has no known end, so no requested frame can be called too late.
    if (!cl.frames) return;
    for (const auto* list : {&cl.screenshots, &cl.dumpsAt}) {
        for (const TFrameFile& request : *list) {
            // The last frame itself still counts: with --frames 100 a file at frame 100 is
            // accepted and one at 101 is refused.
            if (request.frame > *cl.frames) {
                throw ECommandLineError(
                    request.path + " is due at frame " + std::to_string(request.frame) +
                    ", after the run ends (--frames " + std::to_string(*cl.frames) + ")");
            }
        }
    }
}

// Comma-separated names as indented lines of at most 80 columns.
std::string Wrapped(const std::string& names, const std::string& indent) {
    std::string text, line = indent;
    std::size_t start = 0;
    while (start < names.size()) {
        std::size_t end = names.find(',', start);
        // The end is put just past the comma, so each name keeps its comma when the line breaks
        // after it. In "A,B" the first word is "A," and the next search starts at index 2.
        end = end == std::string::npos ? names.size() : end + 1;
        const std::string word = names.substr(start, end - start);
        // A line may fill exactly 80 columns. The second test keeps a name too long for any line
        // from first pushing out a line of bare indent; it simply gets a line of its own.
        if (line.size() + word.size() > 80 && line.size() > indent.size()) {
            text += line + "\n";
            line = indent;
        }
        line += word;
        start = end;
    }
    // The loop only stores a line when the next word overflows it, so the last line is still
    // pending here.
    return text + line + "\n";
}

}  // namespace

// Walks the arguments once, then checks the combinations, so the order of the options does not
// matter. A repeated option with a single value keeps the last one, --screenshot and
// --dump-state-at collect every request, and a second game is an error whether it comes from
// --game or as a bare archive name.
TCommandLine TCommandLine::Parse(const std::vector<std::string>& args) {
    TCommandLine cl;
    std::size_t position = 0;
    bool gameNamed = false;
    // A flag of its own records that a game was named, because an empty gameFolder cannot tell
    // "not named" from --game with an empty value.
    const auto nameGame = [&](const std::string& game) {
        if (gameNamed) throw ECommandLineError("the game is named twice: '" + game + "'");
        gameNamed = true;
        cl.gameFolder = game;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument and moves i onto it, so the loop does not read it again as an
        // option. The value is taken as it stands, even if it starts with "--". `arg` still refers
        // to the option itself after the move, which is why the messages can name it.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw ECommandLineError(arg + " needs a value");
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            cl.help = true;
        } else if (arg == "--version") {
            cl.version = true;
        } else if (arg == "--game") {
            nameGame(value());
        } else if (arg == "--rtp") {
            cl.runtimePackage = value();
        } else if (arg == "--headless") {
            cl.headless = true;
        } else if (arg == "--frames") {
            cl.frames = ParseNumber<long>(arg, value(), 1);
        } else if (arg == "--input") {
            cl.inputScript = value();
        } else if (arg == "--record") {
            cl.recordFile = value();
        } else if (arg == "--screenshot") {
            cl.screenshots.push_back(ParseFrameFile(arg, value()));
        } else if (arg == "--dump-state") {
            cl.dumpState = value();
        } else if (arg == "--dump-state-at") {
            cl.dumpsAt.push_back(ParseFrameFile(arg, value()));
        } else if (arg == "--soundfont") {
            cl.soundFont = value();
        } else if (arg == "--seed") {
            cl.seed = ParseNumber<std::uint32_t>(arg, value(), 0);
        } else if (arg == "--audio-out") {
            cl.audioOut = value();
        } else if (arg == "--list") {
            cl.listFolder = value();
        } else if (arg == "--encoding") {
            // The name is kept by reference for the message, since calling value() a second time
            // would consume another argument.
            const std::string& name = value();
            cl.encoding = ParseCodePage(name);
            if (!cl.encoding)
                throw ECommandLineError(UnknownCodePageText(name) + " for --encoding");
        } else if (arg == "--frame-stats") {
            cl.frameStats = value();
        } else if (arg == "--leak-per-frame") {
            cl.leakPerFrame = ParseNumber<std::size_t>(arg, value(), 0);
        } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
            // Only a double dash marks an unknown option. Other text with a single dash, such as
            // "-x", goes on to the tests below and can end up as a positional word.
            throw ECommandLineError("unknown option " + arg);
        } else if (arg.size() > 4 && LowerAscii(arg.substr(arg.size() - 4)) == ".zip") {
            // No word ends so: an archive named by itself is the game to play.
            nameGame(arg);
        } else if (position < cl.words.size()) {
            // Words fill their positions from left to right, and an empty argument uses one up: ""
            // followed by "HideTitle" leaves words[0] empty and puts "HideTitle" in words[1],
            // where showTitle() looks for it.
            cl.words[position++] = arg;
        } else {
            throw ECommandLineError("too many words: '" + arg + "'");
        }
    }
    // With --help or --version the combinations are not checked, but an unknown option or a bad
    // number has already raised its error in the loop.
    if (!cl.help && !cl.version) CheckCombinations(cl);
    return cl;
}

// The key names come from TInputScript when the text is built, so this part of the help follows
// the names that class reports. Wrapped ends its text with a newline, so the "\n" after it makes a
// blank line.
std::string TCommandLine::Usage() {
    return "usage: zanplay [options] [GAME.zip] [WORD1 [WORD2 [WORD3 [WORD4]]]]\n"
           "\n"
           "Plays the game in the game folder, or in a zip archive without unpacking it.\n"
           "  WORD1  \"TestPlay\" (test play) or \"BattleTest\" (battle test)\n"
           "  WORD2  \"HideTitle\": no title screen\n"
           "  WORD3  \"Window\": start in a window, else full screen\n"
           "  WORD4  the troop id of a battle test\n"
           "\n"
           "options:\n"
           "  --game DIR|GAME.zip    the game folder or archive (default: the current directory)\n"
           "  --rtp DIR              the runtime package folder\n"
           "  --soundfont FILE       a General MIDI soundfont for the music\n"
           "  --encoding CP          the game's code page (932, 1251 or CP1251, 1252, ...)\n"
           "  --list DIR             choose a game of DIR (its subfolders and zip archives that\n"
           "                         hold one) in a window; with --headless: print them, a line\n"
           "                         each: NAME, a tab, the title; with --headless --input: show\n"
           "                         the list to the scripted keys and print the chosen NAME\n"
           "  --headless             no window and no audio device; a virtual clock\n"
           "  --frames N             end with status 0 after N frame waits\n"
           "  --input FILE           headless: held keys by frame, lines 'FRAME KEY,KEY,...' or\n"
           "                         'FRAME -'; a recording's header sets the seed, the words,\n"
           "                         the code page and the settings it ran with (--seed,\n"
           "                         --encoding and words given here win)\n"
           "  --record FILE          window: write the keys the game saw, by frame wait, as an\n"
           "                         input script with the seed and settings in its header, to\n"
           "                         replay with --headless --input FILE\n"
           "  --screenshot FRAME:FILE  write the board as a PNG at that frame wait (repeatable)\n"
           "  --dump-state FILE      write the game state as JSON when the run ends\n"
           "  --dump-state-at FRAME:FILE  the same at that frame wait (repeatable)\n"
           "  --audio-out FILE       headless: write the mixed audio to a WAV file\n"
           "  --seed N               seed the random generator with N (headless default: 0; a\n"
           "                         window run picks one, which --record writes down)\n"
           "  --frame-stats FILE     write 'FRAMEWAIT MICROSECONDS' every 600 frame waits: the\n"
           "                         longest frame since the last line, as the clock on the wall\n"
           "                         measured its work\n"
           "  --leak-per-frame N     keep N more bytes every frame, never freed (to check that\n"
           "                         scripts/soak sees memory grow)\n"
           "  --help, --version\n"
           "\n"
           "--rtp and --soundfont come first, then $ZANPLAY_RTP and $ZANPLAY_SOUNDFONT, then\n"
           "RuntimePackagePath and SoundFont in ~/.config/zanplay/settings.ini.\n"
           "\n"
           "input script keys:\n" +
           Wrapped(TInputScript::KeyNames(), "  ") +
           "\n"
           "exit status: 0 the run ended (the game closed, or --frames was reached), 1 an error\n"
           "(its message on stderr; an output file that cannot be written is one), 2 a bad\n"
           "command line or input script, 130 or 143 ended by SIGINT or SIGTERM (files written)\n"
           "\n"
           "keys: F4 or Alt+Enter full screen, F5 zoom, F12 back to the title\n";
}

}  // namespace zan
