// zandata: dumps the player's data files as JSON and builds them back.
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "DataFiles.h"
#include "PictureCommand.h"
#include "data/StreamUtils.h"
#include "data/json/TJsonTextCodec.h"
#include "platform/CodePageName.h"

namespace zan {

namespace {

// Command-line front end that turns data files into JSON, JSON back into data files, and pictures
// into PNG. The entry point looks up the first argument in a table of subcommands and passes the
// rest to the matching handler, whose return value becomes the exit status. Dump and build share
// one argument splitter, which must run before the text codec is made because it supplies the
// encoding name. Exceptions from the handlers end up in one catch in the entry point, which prints
// the message and exits with 1.
const char* kUsage =
    "usage: zandata COMMAND ARGS...\n"
    "  dump FILE [--encoding CP]       print a database, map tree, map unit or save as JSON\n"
    "  build JSON OUT [--encoding CP]  write the binary file of a JSON document\n"
    "  picture IN OUT.png              convert an XYZ, PNG or BMP picture to PNG\n"
    "\n"
    "Texts are converted from the game's code page CP (default 1252; 932, 1251 or CP1251,\n"
    "...: the player's code pages). A byte the code page cannot convert exactly is written as the "
    "escape\n"
    "\\udcXX (XX its value in hex), which build turns back into that byte, so every text\n"
    "round-trips unchanged.\n";

// Splits off "--encoding CP" as the iconv name of its code page; the rest are positional. Raises
// std::runtime_error for a code page the player does not know.
bool SplitArgs(const std::vector<std::string>& args, std::vector<std::string>& positional,
               std::string& encoding) {
    // Set before the scan, so the default holds when no option is given; if the option is
    // repeated, the last one wins.
    encoding = "CP1252";
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--encoding") {
            if (i + 1 >= args.size()) return false;
            // Stepping past the value keeps it out of the positionals: "in.json --encoding 932
            // out" leaves in.json and out, with the encoding "CP932".
            const std::string& name = args[++i];
            const std::optional<int> number = ParseCodePage(name);
            if (!number) throw std::runtime_error("zandata: " + UnknownCodePageText(name));
            encoding = "CP" + std::to_string(*number);
        } else {
            positional.push_back(args[i]);
        }
    }
    return true;
}

int RunDumpCommand(const std::vector<std::string>& args) {
    std::vector<std::string> files;
    std::string encoding;
    if (!SplitArgs(args, files, encoding) || files.size() != 1) {
        std::fputs(kUsage, stderr);
        return 1;
    }
    TJsonTextCodec cp(encoding);
    std::string bytes = ReadWholeFile(files[0]);
    TDumpReport report;
    std::string json = DumpDataFile(bytes, cp, &report);
    // Standard output carries only the JSON, so it can be redirected to a file; the note below
    // goes to stderr.
    std::fwrite(json.data(), 1, json.size(), stdout);
    std::string note = DescribeNormalisation(report);
    if (!note.empty()) std::cerr << "zandata: " << files[0] << " is " << note;
    return 0;
}

int RunBuildCommand(const std::vector<std::string>& args) {
    std::vector<std::string> files;
    std::string encoding;
    if (!SplitArgs(args, files, encoding) || files.size() != 2) {
        std::fputs(kUsage, stderr);
        return 1;
    }
    TJsonTextCodec cp(encoding);
    // The build finishes before the write is called, so a document that fails to build leaves an
    // existing output file untouched.
    WriteWholeFile(files[1], BuildDataFile(ReadWholeFile(files[0]), cp));
    return 0;
}

// The handler receives the arguments after the subcommand's name and returns the exit status.
struct TCommand {
    const char* name;
    int (*run)(const std::vector<std::string>& args);
};

// One row per subcommand.
const TCommand kCommands[] = {
    {"dump", RunDumpCommand},
    {"build", RunBuildCommand},
    {"picture", RunPictureCommand},
};

}  // namespace

}  // namespace zan

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        // Asking for help prints to stdout and succeeds; giving no arguments is an error, with the
        // same text on stderr.
        std::fputs(zan::kUsage, args.empty() ? stderr : stdout);
        return args.empty() ? 1 : 0;
    }
    for (const zan::TCommand& command : zan::kCommands) {
        if (args[0] != command.name) continue;
        try {
            return command.run(std::vector<std::string>(args.begin() + 1, args.end()));
        } catch (const std::exception& e) {
            std::cerr << e.what() << "\n";
            return 1;
        }
    }
    std::cerr << "zandata: unknown command " << args[0] << "\n" << zan::kUsage;
    return 1;
}
