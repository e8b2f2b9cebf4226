// The play movie command on a fixture game: our test movie shown over the picture with its
// sound, the state dump while it plays, the skip key, the wave-music rule, the place and size
// from parameters or variables, and the errors of a missing or damaged file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "../field/FixtureGame.h"
#include "../script/ScriptFixtures.h"
#include "../ui/FixtureArt.h"
#include "TRecordingSceneRequests.h"
#include "TTestGame.h"
#include "app/dump/TStateDump.h"
#include "audio/Melvox.h"
#include "data/json/Json.h"
#include "graphics/TVeloraBoard.h"
#include "platform/EDirectShowError.h"
#include "platform/movie/TFfmpegMovie.h"
#include "script/TLcfgScripter.h"
#include "script/commands/TCommandTable.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"

namespace zan {
namespace {

namespace fs = std::filesystem;

// A wave file of a quarter second of a steady level: "RIFF", so a wave piece.
std::string WaveFile() {
    const std::uint32_t frames = 12000;
    std::string w = "RIFF";
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<char>((v >> (8 * i)) & 255));
    };
    auto u16 = [&](std::uint16_t v) {
        w.push_back(static_cast<char>(v & 255));
        w.push_back(static_cast<char>(v >> 8));
    };
    u32(36 + frames * 2);
    w += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(48000);
    u32(96000);
    u16(2);
    u16(16);
    w += "data";
    u32(frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i) u16(8000);
    return w;
}

// A MIDI file of one long note.
std::string MidiFile() {
    const std::string track =
        std::string("\x00\x90\x3C\x40\x83\x60\x80\x3C\x00\x00\xFF\x2F\x00", 13);
    std::string m("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xE0MTrk\x00\x00\x00", 21);
    m.push_back(static_cast<char>(track.size()));
    return m + track;
}

void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class MovieCommandTest : public testing::Test {
protected:
    MovieCommandTest()
        : folder((fs::temp_directory_path() / ("zan-movie-command-" + std::to_string(getpid())))
                     .string()),
          game({.gameFolder = Prepare(folder), .seed = 0, .codePage = 1252}) {
        game.game().input().Start();
        game.game().state().ResetAll();
        game.draw.schedule().SetFrameRate(60);
        game.draw.schedule().SetMaxLag(20);
        game.draw.SetMoviePlayer(&movies);
        // The schedule runs, as in a game.
        game.draw.WaitFrame();
        // The audio follows the virtual clock, as a headless run has it.
        game.draw.afterFrameWait = [this](long) {
            const std::uint64_t now = game.platform.NowMs();
            g().audio().Headless()->Advance(static_cast<double>(now - audioTime));
            audioTime = now;
        };
        audioTime = game.platform.NowMs();
    }
    ~MovieCommandTest() override {
        game.game().input().Stop();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    static std::string Prepare(const std::string& where) {
        const std::string game = WriteFixtureGame(where);
        fs::create_directories(fs::path(game) / "Movie");
        fs::copy_file(std::string(ZAN_TEST_MOVIES) + "/Test.avi", fs::path(game) / "Movie/Test.avi",
                      fs::copy_options::overwrite_existing);
        Write(fs::path(game) / "Movie/Broken.avi",
              "RIFF\x10\x00\x00\x00"
              "AVI LIST and then nothing");
        Write(fs::path(game) / "Music/Wave.wav", WaveFile());
        Write(fs::path(game) / "Music/Tune.mid", MidiFile());
        return game;
    }

    TGameContext& g() { return game.game(); }

    // Runs one play movie command on the foreground interpreter.
    void PlayMovie(const std::string& name, std::initializer_list<int32_t> params) {
        TLcfgBaseScripter& s = g().state().scripter;
        s.Start(0, Script({{11560, 0, params, name}}));
        TLcfgScriptData& frame = s.Top();
        const TLcfEventScriptLine& line = frame.LineAt(0);
        frame.programCounter = 1;
        TScriptCall call{g(), s, frame, line, 0};
        FindCommand(11560)->handler(call);
    }

    void PlayMusic(const std::string& name) {
        TLcfMusic music;
        music.fileName = name;
        g().state().system.PlayMusic(music);
    }

    TRecordingSceneRequests& RecordScenes() {
        auto scenes = std::make_unique<TRecordingSceneRequests>();
        TRecordingSceneRequests& kept = *scenes;
        g().state().SetScenes(std::move(scenes));
        return kept;
    }

    std::string folder;
    TTestGame game;
    TFfmpegMovieOpener movies;
    std::uint64_t audioTime = 0;
};

TEST_F(MovieCommandTest, OurMoviePlaysOverThePictureWithItsSound) {
    g().board().Clear(0x3186);  // grey around the movie
    g().audio().Headless()->SetCapture(true);
    long first = 0;
    bool dumped = false;
    game.draw.onFrameWait = [&](long n) {
        if (first == 0) first = n;
        // Wait 20 of the movie follows 19 frame periods of it: 0.317 s, picture 8 (0.28 s) of
        // the first, blue second, its square at x 28 of the movie; wait 80 is at 1.317 s,
        // picture 33 (1.28 s), red, the square at x 128.
        if (n - first + 1 == 20) {
            ExpectGolden(g().board(), "app", "movie_blue");
            const TJsonDocument dump = ParseJson(StateDumpText(&g(), {n, 0}));
            const TJsonValue* movie = dump.Find(dump.Root(), "movie");
            ASSERT_NE(movie, nullptr);
            ASSERT_EQ(movie->type, TJsonValue::jtObject);
            const TJsonValue* file = dump.Find(*movie, "file");
            ASSERT_NE(file, nullptr);
            EXPECT_EQ(dump.Text(*file), "Test.avi");
            const struct {
                const char* key;
                int64_t value;
            } numbers[] = {{"x", 80}, {"y", 60}, {"width", 160}, {"height", 120}, {"frame", 8}};
            for (const auto& k : numbers) {
                const TJsonValue* v = dump.Find(*movie, k.key);
                ASSERT_NE(v, nullptr) << k.key;
                EXPECT_EQ(v->integer, k.value) << k.key;
            }
            dumped = true;
        }
        if (n - first + 1 == 80) ExpectGolden(g().board(), "app", "movie_red");
    };
    const long before = game.draw.frameWaits();
    PlayMovie("Test", {0, 80, 60, 160, 120});
    EXPECT_TRUE(dumped);
    // Two seconds at 60 frames a second.
    EXPECT_NEAR(game.draw.frameWaits() - before, 120, 2);
    // The movie's 440 Hz tone at a quarter of full scale was heard while it played.
    const std::vector<float>& heard = g().audio().Headless()->Captured();
    ASSERT_GT(heard.size(), 2u * 48000);
    double sum = 0;
    for (std::size_t i = 4800; i < 48000; ++i) sum += heard[2 * i] * heard[2 * i];
    EXPECT_NEAR(std::sqrt(sum / (48000 - 4800)), 0.25 / std::sqrt(2.0), 0.03);
    // Afterwards the dump says no movie plays.
    const TJsonDocument dump = ParseJson(StateDumpText(&g(), {0, 0}));
    const TJsonValue* movie = dump.Find(dump.Root(), "movie");
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->type, TJsonValue::jtNull);
}

TEST_F(MovieCommandTest, TheDecisionKeySkipsTheMovie) {
    long first = 0;
    game.draw.onFrameWait = [&](long n) {
        if (first == 0) first = n;
        if (n - first + 1 == 10) {
            TKeySet keys;
            keys.Set(TKey::Enter);
            game.platform.SetHeldKeys(keys);
        }
    };
    const long before = game.draw.frameWaits();
    PlayMovie("Test", {0, 0, 0, 320, 240});
    EXPECT_LE(game.draw.frameWaits() - before, 12);
    EXPECT_FALSE(game.draw.moviePlaying());
}

TEST_F(MovieCommandTest, AMissingOrDamagedMovieGivesItsErrorAndTheWaveOutputComesBack) {
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"NoSuchMovie", "DirectShow Error(No such file or directory)"},
        {"Broken", "DirectShow Error(Invalid data found when processing input)"},
    };
    for (const auto& c : cases) {
        try {
            PlayMovie(c.name, {0, 0, 0, 320, 240});
            ADD_FAILURE() << c.name << " played";
        } catch (const EDirectShowError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_FALSE(game.draw.moviePlaying());
        // A wave piece plays: the wave output is there again.
        PlayMusic("Wave");
        EXPECT_EQ(MelvoxGetMusicPlaying(g().audio()), 1) << c.name;
        MelvoxStopMusic(g().audio());
    }
}

TEST_F(MovieCommandTest, AWavePieceStopsForTheMovieAndStartsAgainWhileMidiPlaysOn) {
    TRecordingSceneRequests& scenes = RecordScenes();
    for (const bool wave : {true, false}) {
        SCOPED_TRACE(wave ? "wave" : "midi");
        PlayMusic(wave ? "Wave" : "Tune");
        // Let the piece run a while.
        for (int i = 0; i < 30; ++i) game.draw.WaitFrame();
        int playingDuring = -1;
        int tickDuring = 0;
        scenes.duringMovie = [&] {
            playingDuring = MelvoxGetMusicPlaying(g().audio());
            tickDuring = MelvoxGetMidiTick(g().audio());
        };
        PlayMovie("Test", {0, 0, 0, 320, 240});
        EXPECT_EQ(playingDuring, wave ? 0 : 1);
        EXPECT_EQ(MelvoxGetMusicPlaying(g().audio()), 1);
        if (!wave) {
            // The same piece, not started over.
            EXPECT_GT(tickDuring, 0);
            EXPECT_EQ(MelvoxGetMidiTick(g().audio()), tickDuring);
        }
        MelvoxStopMusic(g().audio());
    }
}

TEST_F(MovieCommandTest, ThePlaceComesFromParametersOrVariablesAndTheSizeFromParameters) {
    TRecordingSceneRequests& scenes = RecordScenes();
    g().state().system.SetVariable(3, 41);
    g().state().system.SetVariable(4, -7);
    PlayMovie("Test", {0, 3, 4, 100, 50});
    PlayMovie("Test", {1, 3, 4, 100, 50});
    ASSERT_EQ(scenes.movieRects.size(), 2u);
    EXPECT_EQ(scenes.movieRects[0].x, 3);
    EXPECT_EQ(scenes.movieRects[0].y, 4);
    EXPECT_EQ(scenes.movieRects[1].x, 41);
    EXPECT_EQ(scenes.movieRects[1].y, -7);
    for (const auto& r : scenes.movieRects) {
        EXPECT_EQ(r.w, 100);
        EXPECT_EQ(r.h, 50);
    }
    // The file is looked up in the Movie folder, "avi" first.
    EXPECT_EQ(fs::path(scenes.movies[0]).filename(), "Test.avi");
    EXPECT_EQ(fs::path(scenes.movies[0]).parent_path().filename(), "Movie");
}

}  // namespace
}  // namespace zan
