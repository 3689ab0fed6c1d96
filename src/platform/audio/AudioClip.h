#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound held as a PCM WAV file image: backends decode the bytes, the length comes from the header.
class AudioClip {
public:
    // Reads a PCM WAV file; null with one error line when it is missing or not a PCM WAV.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::vector<std::uint8_t> wav);
    // 16-bit PCM samples (channels interleaved) as a WAV image.
    static std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int frequency, int channels);

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    int Frequency() const { return frequency_; }
    int Channels() const { return channels_; }
    const std::vector<std::uint8_t>& Wav() const { return wav_; }

private:
    std::string name_;
    float length_ = 0;
    int frequency_ = 0;
    int channels_ = 0;
    std::vector<std::uint8_t> wav_;
};

} // namespace engine
