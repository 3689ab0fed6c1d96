#include "services/storage/JSON.h"

#include "platform/device/AppInfo.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/FileWriter.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace orvani {

namespace {

struct Sources {
    std::function<bool()> moveSwitch;
    std::function<std::string()> encryptionKey;
};

Sources& GetSources()
{
    static Sources sources;
    return sources;
}

constexpr unsigned char kFormatMarker = 1;
constexpr int kKeyRounds = 1000;
// Fixed for every file: the reader must derive the same vector the writer used.
constexpr std::array<unsigned char, 16> kIv { 0x4f, 0x56, 0x53, 0x2d, 0x6c, 0x6f, 0x63, 0x61, 0x6c, 0x2d, 0x66, 0x69,
    0x6c, 0x65, 0x73, 0x31 };

using Key = std::array<unsigned char, SHA256_DIGEST_LENGTH>;

const Key& CipherKey()
{
    // Derived once per process for the key text and bundle id in force.
    static std::string derivedFrom;
    static Key key {};
    static bool derived = false;
    const auto& source = GetSources().encryptionKey;
    const std::string material = (source ? source() : std::string()) + engine::AppInfo::Current().BundleId();
    if (!derived || material != derivedFrom) {
        SHA256(reinterpret_cast<const unsigned char*>(material.data()), material.size(), key.data());
        for (int i = 0; i < kKeyRounds; ++i)
            SHA256(key.data(), key.size(), key.data());
        derivedFrom = material;
        derived = true;
    }
    return key;
}

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

std::optional<std::string> RunCipher(std::string_view input, bool encrypt)
{
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context
        || EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, CipherKey().data(), kIv.data(), encrypt ? 1 : 0)
            != 1)
        return std::nullopt;
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    std::string output(input.size() + 16, '\0');
    int written = 0;
    if (EVP_CipherUpdate(context.get(), reinterpret_cast<unsigned char*>(output.data()), &written,
            reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(input.size()))
        != 1)
        return std::nullopt;
    int tail = 0;
    if (EVP_CipherFinal_ex(context.get(), reinterpret_cast<unsigned char*>(output.data()) + written, &tail) != 1)
        return std::nullopt;
    output.resize(static_cast<std::size_t>(written + tail));
    return output;
}

} // namespace

void JSON::SetMoveSwitchSource(std::function<bool()> source)
{
    GetSources().moveSwitch = std::move(source);
}

void JSON::SetEncryptionKeySource(std::function<std::string()> source)
{
    GetSources().encryptionKey = std::move(source);
}

bool JSON::MoveSerializedFiles()
{
    const auto& source = GetSources().moveSwitch;
    return source && source();
}

engine::AtomicFile::WriteOptions JSON::FileOptions()
{
    engine::AtomicFile::WriteOptions options;
    options.replace = MoveSerializedFiles() ? engine::AtomicFile::Replace::Move : engine::AtomicFile::Replace::Copy;
    return options;
}

void JSON::WriteText(const std::filesystem::path& filePath, std::string_view text)
{
    if (!engine::AtomicFile::Write(filePath, text, FileOptions()))
        throw std::runtime_error("Cannot write " + filePath.string());
}

std::string JSON::EncryptedBytes(std::string_view text)
{
    // Zero padding: the last block is filled with zero bytes, which the reader drops again.
    std::string plain(text);
    plain.append((16 - plain.size() % 16) % 16, '\0');
    auto enciphered = RunCipher(plain, true);
    if (!enciphered)
        throw std::runtime_error("Cannot encipher the file's text");
    std::string bytes(1, static_cast<char>(kFormatMarker));
    bytes += *enciphered;
    return bytes;
}

void JSON::WriteEncryptedText(const std::filesystem::path& filePath, std::string_view text)
{
    if (!engine::AtomicFile::Write(filePath, EncryptedBytes(text), FileOptions()))
        throw std::runtime_error("Cannot write " + filePath.string());
}

std::optional<std::string> JSON::DecryptBytes(std::string_view bytes)
{
    if (bytes.empty() || static_cast<unsigned char>(bytes.front()) < kFormatMarker)
        return std::nullopt;
    const auto body = bytes.substr(1);
    if (body.size() % 16 != 0)
        return std::nullopt;
    auto plain = RunCipher(body, false);
    if (!plain)
        return std::nullopt;
    while (!plain->empty() && plain->back() == '\0')
        plain->pop_back();
    return plain;
}

std::optional<std::string> JSON::ReadEncryptedFile(const std::filesystem::path& filePath)
{
    const auto bytes = ReadFileText(filePath, [](std::string_view stored) { return DecryptBytes(stored).has_value(); });
    return bytes ? DecryptBytes(*bytes) : std::nullopt;
}

void JSON::FileMoveWithOverwrite(const std::filesystem::path& sourceFile, const std::filesystem::path& destFile)
{
    if (MoveSerializedFiles())
        std::filesystem::rename(sourceFile, destFile);
    else
        std::filesystem::copy_file(sourceFile, destFile, std::filesystem::copy_options::overwrite_existing);
}

bool JSON::Exists(const std::filesystem::path& filePath)
{
    std::error_code error;
    return engine::FileWriter::Shared().IsQueued(filePath) || std::filesystem::exists(filePath, error)
        || std::filesystem::exists(engine::AtomicFile::TempPath(filePath), error);
}

std::optional<std::string> JSON::ReadFileText(
    const std::filesystem::path& filePath, const std::function<bool(std::string_view)>& usable)
{
    if (!Exists(filePath))
        return std::nullopt;
    if (auto queued = engine::FileWriter::Shared().Queued(filePath))
        return usable(*queued) ? std::move(queued) : std::nullopt;
    std::optional<std::string> text;
    engine::AtomicFile::Read(filePath, [&](std::string_view bytes) {
        if (!usable(bytes))
            return false;
        text = std::string(bytes);
        return true;
    });
    return text;
}

JSON::FileValue JSON::ReadJsonFile(const std::filesystem::path& filePath, bool encrypted)
{
    FileValue file;
    const auto parse = [&](std::string_view bytes) {
        std::optional<std::string> plain;
        if (encrypted)
            plain = DecryptBytes(bytes);
        else
            plain = std::string(bytes);
        if (!plain) {
            file.failure = "not an enciphered file";
            return false;
        }
        auto value = engine::ParseJsonOrDiscarded(*plain);
        if (value.is_discarded()) {
            file.failure = "not JSON";
            return false;
        }
        file.value = std::move(value);
        return true;
    };
    // Bytes still waiting are what the file will hold: they are the value, and the file itself is
    // not read while the writer may be replacing it.
    if (const auto queued = engine::FileWriter::Shared().Queued(filePath)) {
        file.result = parse(*queued) ? engine::AtomicFile::ReadResult::Read : engine::AtomicFile::ReadResult::Unusable;
        return file;
    }
    file.result = engine::AtomicFile::Load(filePath, parse);
    return file;
}

} // namespace orvani
