/*
 * Converts save files to JSON and back for the command line. The argc form drops the leading words
 * and passes the rest on to the form with streams, which picks the command. Each command reads its
 * whole input under the game's own size limit and converts it in memory before it writes a result,
 * so bad input leaves the target file alone. Results go to out, complaints to err.
 */
#include "persistence/save_tool.h"

#include <iostream>

#include "persistence/record_codec.h"
#include "persistence/save_json.h"
#include "persistence/save_load.h"
#include "platform/store/files.h"

namespace dw {

namespace {

constexpr const char* kUsage =
    "usage: dunewatch save dump FILE\n"
    "       dunewatch save build JSON FILE\n"
    "  dump   prints a maps or statistics save file as JSON\n"
    "  build  writes a save file from such JSON (an array of map records makes a maps file,\n"
    "         an object of counters a statistics file)\n";

int Dump(const std::string& file, std::ostream& out, std::ostream& err) {
    const std::optional<std::string> bytes = store::ReadFile(file, SaveLoad::kMaxFileBytes);
    if (!bytes) {
        err << "dunewatch save dump: cannot read " << file
            << " (missing, not a file, unreadable or larger than "
            << (SaveLoad::kMaxFileBytes >> 20) << " MiB)\n";
        return 1;
    }
    const SaveDecodeResult r = RecordCodec::Decode(*bytes);
    if (!r.content) {
        err << "dunewatch save dump: " << file
            << (r.wrongRoot ? ": not a save file: " : ": damaged save file: ") << r.error << "\n";
        return 1;
    }
    out << SaveJson::Dump(*r.content);
    return 0;
}

int Build(const std::string& jsonFile, const std::string& file, std::ostream& out,
          std::ostream& err) {
    const std::optional<std::string> text = store::ReadFile(jsonFile, SaveLoad::kMaxFileBytes);
    if (!text) {
        err << "dunewatch save build: cannot read " << jsonFile << "\n";
        return 1;
    }
    const SaveJson::ParseResult parsed = SaveJson::Parse(*text);
    if (!parsed.content) {
        err << "dunewatch save build: " << jsonFile << ": " << parsed.error << "\n";
        return 1;
    }
    std::string bytes;
    std::string what;
    // The root of the JSON alone decides which kind of file is written; the name of the target is
    // not looked at.
    if (const auto* maps = std::get_if<MapDataList>(&*parsed.content)) {
        bytes = RecordCodec::EncodeMaps(*maps);
        what = "a maps file of " + std::to_string(maps->size()) +
               (maps->size() == 1 ? " record" : " records");
    } else {
        bytes = RecordCodec::EncodeStats(std::get<Stats>(*parsed.content));
        what = "a statistics file";
    }
    if (!store::WriteFileAtomic(file, bytes)) {
        err << "dunewatch save build: cannot write " << file << " (nothing was changed)\n";
        return 1;
    }
    out << file << ": wrote " << what << "\n";
    return 0;
}

}  // namespace

int RunSaveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The word count must match exactly: "build a.json" has two words, fits neither line and ends
    // in the usage text with status 2. Testing the size first also keeps args[0] from being read
    // in an empty list.
    if (args.size() == 2 && args[0] == "dump") return Dump(args[1], out, err);
    if (args.size() == 3 && args[0] == "build") return Build(args[1], args[2], out, err);
    err << kUsage;
    return 2;
}

int RunSaveTool(int argc, char** argv) {
    std::vector<std::string> args;
    // Starts at 2 to skip the program name and "save": "dunewatch save dump f" has argc 4 and
    // gives {"dump", "f"}. With argc below 3 the list stays empty and the usage is printed.
    for (int i = 2; i < argc; ++i) args.emplace_back(argv[i]);
    return RunSaveTool(args, std::cout, std::cerr);
}

}  // namespace dw
