/*
 * Reads and writes PCM WAV images in memory. Load takes in a whole file and passes the bytes to
 * FromWav, which walks the chunks up to the first data chunk, derives the length and keeps the
 * image unchanged. The Read helpers throw on short input, and FromWav turns that into one log line
 * and a null result. EncodeWav builds an image with the Put helpers.
 */
#include "platform/audio/AudioClip.h"

#include "platform/core/Log.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace engine {

namespace {
// Little-endian: the bytes 44 AC 00 00 (hex) read as 44100. The top byte is widened to unsigned
// before the shift, as it could otherwise reach the sign bit of an int.
std::uint32_t Read32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    if (at + 4 > b.size())
        throw std::runtime_error("truncated");
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t Read16(const std::vector<std::uint8_t>& b, std::size_t at)
{
    if (at + 2 > b.size())
        throw std::runtime_error("truncated");
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& b, std::uint16_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Byte by byte: a range insert into the empty vector trips a false overflow warning at -O3.
void PutTag(std::vector<std::uint8_t>& b, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(tag[i]));
}
} // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Audio clip \"" + file.string() + "\" cannot be read");
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromWav(file.stem().string(), std::move(bytes));
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::vector<std::uint8_t> wav)
{
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    try {
        if (wav.size() < 12 || std::memcmp(wav.data(), "RIFF", 4) != 0 || std::memcmp(wav.data() + 8, "WAVE", 4) != 0)
            throw std::runtime_error("not a WAV file");
        std::size_t at = 12;
        int bitsPerSample = 0;
        std::uint32_t dataBytes = 0;
        bool haveFormat = false, haveData = false;
        // Stops at the data chunk, so a format chunk placed after it is not seen and the clip is
        // rejected. Unknown chunks are skipped by their size.
        while (at + 8 <= wav.size() && !haveData) {
            const std::uint32_t size = Read32(wav, at + 4);
            if (std::memcmp(wav.data() + at, "fmt ", 4) == 0) {
                // Offsets count from the chunk's own 8-byte header; format code 1 is plain PCM.
                if (Read16(wav, at + 8) != 1)
                    throw std::runtime_error("not PCM");
                clip->channels_ = Read16(wav, at + 10);
                clip->frequency_ = static_cast<int>(Read32(wav, at + 12));
                bitsPerSample = Read16(wav, at + 22);
                haveFormat = true;
            } else if (std::memcmp(wav.data() + at, "data", 4) == 0) {
                dataBytes = size;
                // A data chunk that claims more bytes than the image holds rejects the whole clip
                // instead of being shortened.
                if (at + 8 + static_cast<std::size_t>(size) > wav.size())
                    throw std::runtime_error("truncated");
                haveData = true;
            }
            at += 8 + size + (size & 1);
        }
        if (!haveFormat || !haveData || clip->channels_ <= 0 || clip->frequency_ <= 0 || bitsPerSample <= 0)
            throw std::runtime_error("missing format or data");
        // For 16-bit stereo a frame is 4 bytes, so 176400 data bytes at 44100 Hz last one second.
        const double frameBytes = static_cast<double>(clip->channels_) * bitsPerSample / 8;
        clip->length_ = static_cast<float>(dataBytes / frameBytes / clip->frequency_);
    } catch (const std::exception& error) {
        Log::Error("Audio clip \"" + clip->name_ + "\" is not a usable PCM WAV: " + error.what());
        return nullptr;
    }
    // Moved only now, since the parsing above reads from wav.
    clip->wav_ = std::move(wav);
    return clip;
}

std::vector<std::uint8_t> AudioClip::EncodeWav(const std::vector<std::int16_t>& samples, int frequency, int channels)
{
    std::vector<std::uint8_t> b;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    PutTag(b, "RIFF");
    // Counts everything after the first 8 bytes: two samples make 4 data bytes, so 40 is written
    // for a 48-byte image.
    Put32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, static_cast<std::uint16_t>(channels));
    Put32(b, static_cast<std::uint32_t>(frequency));
    // Bytes per second, followed by bytes per frame; both rest on 2-byte samples.
    Put32(b, static_cast<std::uint32_t>(frequency * channels * 2));
    Put16(b, static_cast<std::uint16_t>(channels * 2));
    Put16(b, 16);
    PutTag(b, "data");
    Put32(b, dataBytes);
    for (std::int16_t s : samples)
        Put16(b, static_cast<std::uint16_t>(s));
    return b;
}

} // namespace engine
