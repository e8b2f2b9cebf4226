// Writes the fixture game of the headless movie run: the field fixture game with our test movie
// and an event that plays it at once, at (80, 60) and 160 by 120. Usage: movie_fixture_game
// FOLDER MOVIE
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "../field/FixtureGame.h"
#include "data/TLcfMap.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: movie_fixture_game FOLDER MOVIE\n";
        return 2;
    }
    try {
        const std::string root = zan::WriteFixtureGame(argv[1]);
        std::ofstream(root + "ZAN_RT.ini") << "[ZAN_RT]\nFullPackageFlag=1\nGameTitle=Movie\n";
        std::filesystem::create_directories(root + "Movie");
        std::filesystem::copy_file(argv[2], root + "Movie/Test.avi",
                                   std::filesystem::copy_options::overwrite_existing);
        zan::TLcfMap map;
        map.LoadFromFile(root + zan::TLcfBaseMapUnit::FileNameOf(1));
        zan::TLcfEventItem& event = map.events.FindOrCreate(6);
        event.x = 1;
        event.y = 1;
        zan::TLcfEventPageItem& page = *event.pages.ItemAt(0);
        page.trigger = 3;  // at once
        zan::TLcfEventScriptLine play;
        play.code = 11560;
        play.text = "Test";
        play.params = {0, 80, 60, 160, 120};
        // Then the event erases itself (a temporary erase), so the movie plays once.
        zan::TLcfEventScriptLine erase;
        erase.code = 12320;
        page.script.lines = {play, erase, zan::TLcfEventScriptLine{}};
        map.SaveToFile(root + zan::TLcfBaseMapUnit::FileNameOf(1));
    } catch (const std::exception& e) {
        std::cerr << "movie_fixture_game: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
