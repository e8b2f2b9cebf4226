// Writes the save-file fuzzer's seeds into the folder given: saves of the fuzz game, fresh, after
// some play, and on its map before and after its events moved.
#include <fstream>
#include <iostream>
#include <string>

#include "SaveFuzzGame.h"
#include "field/FieldWorld.h"
#include "party/TLcfgPartyInfo.h"
#include "state/TLcfgSystem.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: save_file_fuzzer_seeds FOLDER\n";
        return 2;
    }
    zan::TSaveFuzzGame game;
    zan::TLcfgSaveData& state = game.context->state();
    const auto write = [&](const char* name) {
        std::ofstream out(std::string(argv[1]) + "/" + name, std::ios::binary);
        out << state.SaveToBytes();
        return static_cast<bool>(out);
    };
    bool ok = write("fresh.lsd");
    state.system.SetSwitch(5, 1);
    state.system.SetVariable(9, 1234);
    state.partyInfo.addGold(500);
    state.partyInfo.addMember(2);
    ok = write("played.lsd") && ok;
    // On the map, its events walking, talking and counting.
    zan::PlacePartyAtStart(*game.context);
    ok = write("onmap.lsd") && ok;
    for (int i = 0; i < 45; ++i) zan::UpdateFieldWorld(*game.context);
    ok = write("walked.lsd") && ok;
    return ok ? 0 : 1;
}
