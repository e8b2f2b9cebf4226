// The FluidSynth backend of our MIDI synthesizer, and the search for a General MIDI soundfont.
#include "platform/audio/TFluidMidiSynth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

namespace zan {

namespace {

// Turns raw MIDI channel messages into FluidSynth calls and renders the voices as float audio. The
// factory settles on a soundfont path, quiets the log, creates settings, synth and wrapper in that
// order, and loads the font last; a missing path, a missing handle or a failed load gives null.
// The wrapper owns both library handles until it is destroyed. One process-wide flag limits the
// notices on stderr to the first.
std::atomic<bool> gNoSoundFontSaid{false};

// exchange returns the previous value, so only one of several competing threads prints. Both
// notices share the flag: after a missing font has been reported, a later load failure stays
// silent.
void SayOnce(const std::string& text) {
    if (!gNoSoundFontSaid.exchange(true)) std::fprintf(stderr, "zanplay: %s\n", text.c_str());
}

// The error_code overload makes a path that cannot be examined count as no file instead of
// throwing.
bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// FluidSynth talks on stderr about every preset it cannot find; keep only real errors.
void QuietFluidLog() {
    static std::once_flag once;
    std::call_once(once, [] {
        fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
        fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    });
}

// A channel's power-on preset (the piano, or the drum kit on channel 10) is selected only when
// the channel plays a note before any program change: with the soundfont's samples loaded by
// preset, a reset that selected it on every channel kept the piano and the drums in memory for
// pieces that never play them. A channel whose note finds it selects it then, with the bank the
// reset gave, so it sounds as if the reset had selected it.
class TFluidMidiSynth : public TMidiSynth {
public:
    static constexpr int kChannels = 16;

    TFluidMidiSynth(fluid_settings_t* settings, fluid_synth_t* synth)
        : settings_(settings), synth_(synth) {}
    ~TFluidMidiSynth() override {
        // The synth was built on these settings and refers to them, so it has to go first.
        delete_fluid_synth(synth_);
        delete_fluid_settings(settings_);
    }
    TFluidMidiSynth(const TFluidMidiSynth&) = delete;
    TFluidMidiSynth& operator=(const TFluidMidiSynth&) = delete;

    void Send(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) override {
        int ch = status & 0x0F;
        switch (status & 0xF0) {
            case 0x80:
                fluid_synth_noteoff(synth_, ch, data1);
                break;
            case 0x90:
                if (data2 == 0) {
                    fluid_synth_noteoff(synth_, ch, data1);
                } else {
                    if (powerOnPending_[ch]) SelectPowerOnPreset(ch);
                    fluid_synth_noteon(synth_, ch, data1, data2);
                }
                break;
            case 0xA0:
                fluid_synth_key_pressure(synth_, ch, data1, data2);
                break;
            case 0xB0:
                fluid_synth_cc(synth_, ch, data1, data2);
                break;
            case 0xC0:
                powerOnPending_[ch] = false;
                fluid_synth_program_change(synth_, ch, data1);
                break;
            case 0xD0:
                fluid_synth_channel_pressure(synth_, ch, data1);
                break;
            case 0xE0:
                fluid_synth_pitch_bend(synth_, ch, data1 | (data2 << 7));
                break;
            default:
                break;
        }
    }

    void Reset() override {
        // The reset finds no preset while the soundfont's banks are moved out of reach; every
        // other part of the channels' power-on state it sets as ever.
        fluid_synth_set_bank_offset(synth_, sfontId_, kBanksAway);
        fluid_synth_system_reset(synth_);
        fluid_synth_set_bank_offset(synth_, sfontId_, 0);
        PowerOnPresetsPending();
    }

    void Render(float* left, float* right, std::size_t frames) override {
        // Offset 0 and step 1 for each side fill two separate buffers rather than one interleaved
        // buffer.
        fluid_synth_write_float(synth_, static_cast<int>(frames), left, 0, 1, right, 0, 1);
    }

    // The soundfont was loaded without selecting presets: every channel awaits its own.
    void Loaded(int sfontId) {
        sfontId_ = sfontId;
        PowerOnPresetsPending();
    }

private:
    // Past the largest bank number a MIDI bank select can give.
    static constexpr int kBanksAway = 1 << 15;

    void PowerOnPresetsPending() {
        for (int ch = 0; ch < kChannels; ++ch) {
            int sfont = 0, prog = 0;
            fluid_synth_get_program(synth_, ch, &sfont, &powerOnBank_[ch], &prog);
            powerOnPending_[ch] = true;
        }
    }

    // As the power-on selection would have been: the reset's bank and the channel's program; a
    // bank selected since stays the channel's for its next program change.
    void SelectPowerOnPreset(int ch) {
        powerOnPending_[ch] = false;
        int sfont = 0, bank = 0, prog = 0;
        fluid_synth_get_program(synth_, ch, &sfont, &bank, &prog);
        fluid_synth_bank_select(synth_, ch, powerOnBank_[ch]);
        fluid_synth_program_change(synth_, ch, prog);
        if (bank != powerOnBank_[ch]) fluid_synth_bank_select(synth_, ch, bank);
    }

    fluid_settings_t* settings_;
    fluid_synth_t* synth_;
    int sfontId_ = 0;
    bool powerOnPending_[kChannels] = {};
    int powerOnBank_[kChannels] = {};
};

}  // namespace

std::vector<std::string> SoundFontCandidates(const std::string& configured) {
    std::vector<std::string> found;
    const auto add = [&found](const std::string& path) {
        if (IsFile(path) && std::find(found.begin(), found.end(), path) == found.end())
            found.push_back(path);
    };
    add(configured);
    if (const char* env = std::getenv("ZANPLAY_SOUNDFONT")) add(env);
    for (const char* path :
         {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
          "/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf3/default-GM.sf3",
          "/usr/share/sounds/sf3/MuseScore_General.sf3", "/usr/share/soundfonts/default.sf2"}) {
        add(path);
    }
    return found;
}

std::string FindSoundFont(const std::string& configured) {
    const std::vector<std::string> found = SoundFontCandidates(configured);
    return found.empty() ? std::string() : found.front();
}

std::unique_ptr<TMidiSynth> CreateFluidMidiSynth(int sampleRate, const std::string& soundfont) {
    const std::vector<std::string> candidates = SoundFontCandidates(soundfont);
    if (candidates.empty()) {
        SayOnce("no General MIDI soundfont found (set ZANPLAY_SOUNDFONT); MIDI music is silent");
        return nullptr;
    }
    QuietFluidLog();
    fluid_settings_t* settings = new_fluid_settings();
    if (!settings) return nullptr;
    fluid_settings_setnum(settings, "synth.sample-rate", sampleRate);
    fluid_settings_setnum(settings, "synth.gain", 0.5);
    fluid_settings_setint(settings, "synth.polyphony", 128);
    // A General MIDI soundfont is mostly samples no piece plays: load a preset's samples when a
    // channel selects it and drop them when none does, instead of the whole file up front. The
    // samples are the file's either way, so the sound is the same.
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (!synth) {
        delete_fluid_settings(settings);
        return nullptr;
    }
    auto result = std::make_unique<TFluidMidiSynth>(settings, synth);
    // A file that does not load is passed over as a missing one is, and said.
    for (const std::string& path : candidates) {
        const int sfontId = fluid_synth_sfload(synth, path.c_str(), 0);
        if (sfontId == FLUID_FAILED) {
            if (path != soundfont) {
                std::fprintf(stderr, "zanplay: the soundfont %s is not a soundfont\n",
                             path.c_str());
            }
            continue;
        }
        // A setting that names no usable soundfont is a mistake worth a word, not a reason
        // for silence.
        if (!soundfont.empty() && path != soundfont) {
            std::fprintf(stderr, "zanplay: the soundfont %s is not %s; MIDI plays with %s\n",
                         soundfont.c_str(), IsFile(soundfont) ? "a soundfont" : "a file",
                         path.c_str());
        }
        result->Loaded(sfontId);
        return result;
    }
    if (!soundfont.empty() && IsFile(soundfont)) {
        std::fprintf(stderr, "zanplay: the soundfont %s is not a soundfont\n", soundfont.c_str());
    }
    SayOnce("no General MIDI soundfont could be loaded; MIDI music is silent");
    return nullptr;
}

}  // namespace zan
