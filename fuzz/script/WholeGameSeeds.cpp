// Writes the whole-game fuzzer's seeds into the folder given: each of the demo's map units and
// the data tests' sample map, with a save of a new game on it after some frames of its events.
#include <fstream>
#include <iostream>
#include <string>

#include "TFuzzGame.h"
#include "TWholeGameFuzzInput.h"
#include "data/StreamUtils.h"
#include "data/TLcfMap.h"
#include "field/FieldWorld.h"
#include "fixtures/DataFixtures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: whole_game_fuzzer_seeds FOLDER\n";
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    const std::string demo = std::string(ZAN_FUZZ_DEMO_GAME) + "/";
    zan::TFuzzGame game("game-seeds", zan::TFuzzGame::CopyOf(ZAN_FUZZ_DEMO_GAME));
    bool ok = true;
    const auto write = [&](const std::string& name, const std::string& mapUnit, int frames) {
        zan::TWholeGameFuzzInput input{mapUnit, {}};
        input.WriteMapUnits(game.folder, game.context->mapTree());
        game.ResetAll();
        for (int i = 0; i < frames; ++i) zan::UpdateFieldWorld(*game.context);
        const std::string save = game.context->state().SaveToBytes();
        input.saveFile = save;
        std::ofstream out(folder + name, std::ios::binary);
        out << input.Join();
        ok = static_cast<bool>(out) && ok;
    };
    for (int32_t id = 1; id <= 4; ++id) {
        const std::string unit = zan::ReadWholeFile(demo + zan::TLcfMap::FileNameOf(id));
        write("demo-map" + std::to_string(id), unit, 0);
        write("demo-map" + std::to_string(id) + "-played", unit, 45);
    }
    write("sample", zan::SampleMapFile(20, 15, 3), 30);
    write("small", zan::SampleMapFile(4, 3, 2), 0);
    return ok ? 0 : 1;
}
