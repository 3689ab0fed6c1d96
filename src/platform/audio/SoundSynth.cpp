/*
 * Turns JSON recipes into 16-bit mono samples, stores them as WAV files and loads such files back
 * by name. Render adds up wave, envelope and volume sample by sample and reports a bad recipe by
 * throwing; WriteAll encodes each result and turns an exception into one logged error. SoundBank
 * works separately from the files in its folder and remembers each lookup.
 */
#include "platform/audio/SoundSynth.h"

#include "platform/core/Log.h"
#include "platform/device/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <random>
#include <stdexcept>

namespace engine {

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;

// Phase counts whole cycles, not radians, and only its fraction matters. Noise ignores it and
// draws the next random value, so a recipe's frequency does not change how noise sounds.
double Wave(const std::string& wave, double phase, std::mt19937& noise)
{
    const double cycle = phase - std::floor(phase);
    if (wave == "sine")
        return std::sin(TwoPi * cycle);
    // Rises from -1 at the start of the cycle to 1 at its middle, then falls back to -1.
    if (wave == "triangle")
        return 1 - 4 * std::abs(cycle - 0.5);
    if (wave == "square")
        return cycle < 0.5 ? 0.6 : -0.6;
    if (wave == "noise")
        return std::uniform_real_distribution<double>(-1, 1)(noise);
    throw std::runtime_error("unknown wave \"" + wave + "\"");
}

// "A4" is 440 Hz; sharps as "#".
double NoteHz(const std::string& note)
{
    // A letter's position is its semitone above C: D is 2, F is 5, A is 9. The gaps stand for the
    // sharps, which is why a space has to be refused as a note.
    static const std::string names = "C D EF G A B";
    if (note.size() < 2 || names.find(note[0]) == std::string::npos || note[0] == ' ')
        throw std::runtime_error("unknown note \"" + note + "\"");
    int semitone = static_cast<int>(names.find(note[0]));
    std::size_t at = 1;
    if (note[at] == '#') {
        ++semitone;
        ++at;
    }
    const int octave = std::atoi(note.c_str() + at);
    // C4 gives 0 - 9 + 0 = -9 and so about 261.6 Hz; A#3 gives 10 - 9 - 12 = -11, about 233.1 Hz.
    const int fromA4 = semitone - 9 + (octave - 4) * 12;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

double Envelope(double t, double length, double attack, double release)
{
    double gain = 1;
    if (attack > 0 && t < attack)
        gain = t / attack;
    // When attack and release overlap, the lower of the two ramps wins. With a length of 1 and a
    // release of 0.5, the gain at 0.75 is 0.5.
    if (release > 0 && t > length - release)
        gain = std::min(gain, std::max(0.0, (length - t) / release));
    return gain;
}

std::int16_t ToSample(double v)
{
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
}

} // namespace

std::vector<std::int16_t> SoundSynth::Render(const nlohmann::json& recipe, int sampleRate)
{
    const std::string wave = recipe.value("wave", "sine");
    const double volume = recipe.value("volume", 0.5);
    // The fixed seed makes a noise recipe render the same samples on each run of a build.
    std::mt19937 noise(1234);
    std::vector<std::int16_t> samples;
    if (recipe.value("kind", "effect") == "music") {
        const double noteSeconds = recipe.at("note_seconds").get<double>();
        const auto notes = recipe.at("notes").get<std::vector<std::string>>();
        if (noteSeconds <= 0 || notes.empty())
            throw std::runtime_error("music needs notes and a positive note length");
        // The fraction is dropped: 0.25 s at 22050 Hz is 5512 samples, not 5512.5.
        const auto perNote = static_cast<std::size_t>(noteSeconds * sampleRate);
        for (const std::string& note : notes) {
            // Zero marks a rest, which still fills its full share of samples with silence so that
            // later notes keep their time.
            const double hz = note == "-" ? 0.0 : NoteHz(note);
            for (std::size_t i = 0; i < perNote; ++i) {
                const double t = static_cast<double>(i) / sampleRate;
                // Short ramps at both ends of a note keep the loop free of clicks.
                const double v = hz > 0 ? Wave(wave, hz * t, noise) * Envelope(t, noteSeconds, 0.01, 0.03) : 0.0;
                samples.push_back(ToSample(v * volume));
            }
        }
        return samples;
    }
    const double seconds = recipe.at("seconds").get<double>();
    const double from = recipe.at("from_hz").get<double>();
    const double to = recipe.value("to_hz", from);
    if (seconds <= 0 || seconds > 10 || from <= 0 || to <= 0)
        throw std::runtime_error("an effect needs 0 to 10 seconds and positive frequencies");
    const double attack = recipe.value("attack", 0.005);
    const double release = recipe.value("release", seconds / 2);
    const auto count = static_cast<std::size_t>(seconds * sampleRate);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double hz = from + (to - from) * (t / seconds);
        // Adding up small steps keeps a glide at the right frequency. From 200 to 400 Hz over one
        // second the phase ends near 300 cycles, the average; multiplying the current frequency by
        // the time would reach 400 and overshoot the target pitch.
        phase += hz / sampleRate;
        samples.push_back(ToSample(Wave(wave, phase, noise) * Envelope(t, seconds, attack, release) * volume));
    }
    return samples;
}

std::vector<std::string> SoundSynth::WriteAll(const nlohmann::json& recipes, const std::filesystem::path& folder)
{
    std::vector<std::string> written;
    try {
        const int rate = recipes.value("sample_rate", 22050);
        std::filesystem::create_directories(folder);
        for (const auto& recipe : recipes.at("sounds")) {
            const std::string name = recipe.at("name").get<std::string>();
            // Dots are refused along with slashes, so a name cannot point outside the folder or
            // bring its own extension.
            if (name.empty() || name.find_first_of("/\\.") != std::string::npos)
                throw std::runtime_error("sound name \"" + name + "\" is not a plain file name");
            const auto wav = AudioClip::EncodeWav(Render(recipe, rate), rate, 1);
            if (!AtomicFile::Write(folder / (name + ".wav"), std::string(wav.begin(), wav.end())))
                throw std::runtime_error("cannot write \"" + name + ".wav\"");
            written.push_back(name);
        }
    } catch (const std::exception& error) {
        Log::Error(std::string("Sound recipes are not usable: ") + error.what());
        // Files written before the error stay in the folder, though none of their names are
        // returned.
        return {};
    }
    return written;
}

std::filesystem::path SoundBank::DefaultFolder()
{
    // A variable that is set but empty counts as not set.
    if (const char* dir = std::getenv("LUMVALE_SOUND_DIR"); dir && *dir)
        return dir;
    return LUMVALE_BUILT_SOUND_DIR;
}

SoundBank::SoundBank(std::filesystem::path folder)
    : folder_(std::move(folder))
{ }

std::shared_ptr<AudioClip> SoundBank::Get(std::string_view name)
{
    for (const auto& [known, clip] : loaded_)
        if (known == name)
            return clip;
    std::shared_ptr<AudioClip> clip;
    if (name.empty() || name.find_first_of("/\\") != std::string_view::npos)
        Log::Error("Sound \"" + std::string(name) + "\" is not a plain name");
    else
        clip = AudioClip::Load(folder_ / (std::string(name) + ".wav"));
    // A null clip is stored as well, so a missing sound is tried once and later calls return null
    // without loading again.
    loaded_.emplace_back(std::string(name), clip);
    return clip;
}

} // namespace engine
