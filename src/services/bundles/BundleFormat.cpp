/*
 * Packs a folder into one zip archive with a text manifest beside it, and supplies the checksum
 * and hash text the manifest carries. PackFolder gathers and sorts the files, builds the archive
 * under a temporary name, reads it back, and computes the CRC-32 and MD5 over those exact bytes.
 * The same bytes are then written to the final path, followed by the manifest that ManifestText
 * derives from the result. Failures surface as exceptions.
 */
#include "services/bundles/BundleFormat.h"

#include "platform/device/AtomicFile.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace orvani::bundles {

std::string Hash128::ToString() const
{
    std::string text;
    text.reserve(32);
    // Two digits per byte, zero-padded: 10 becomes "0a". Without the padding the text could fall
    // short of the 32 characters Parse insists on.
    for (auto byte : bytes)
        text += fmt::format("{:02x}", byte);
    return text;
}

std::optional<Hash128> Hash128::Parse(std::string_view text)
{
    // This check also bounds the loop below, whose highest index is 2 * 15 + 1 = 31.
    if (text.size() != 32)
        return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    Hash128 hash;
    for (std::size_t i = 0; i < 16; ++i) {
        const int high = digit(text[2 * i]);
        const int low = digit(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // The first digit of a pair is the high half: "0a" gives 0 * 16 + 10 = 10, and "fF" gives
        // 15 * 16 + 15 = 255.
        hash.bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return hash;
}

Hash128 Hash128::Of(std::string_view bytes)
{
    Hash128 hash;
    unsigned int length = 0;
    // MD5 yields 16 bytes, exactly the size of the array. A longer digest put in its place would
    // write past the end.
    EVP_Digest(bytes.data(), bytes.size(), hash.bytes.data(), &length, EVP_md5(), nullptr);
    return hash;
}

std::uint32_t Crc32(std::string_view bytes)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        // zlib takes the length as a uInt, which can be narrower than size_t, so large input goes
        // in pieces of at most 1 GiB. 2.5 GiB takes three rounds of 1, 1 and 0.5 GiB, each
        // continuing from the previous crc. Empty input skips the loop and gives 0.
        const auto chunk = static_cast<uInt>(std::min<std::size_t>(bytes.size() - offset, 1u << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + offset), chunk);
        offset += chunk;
    }
    return static_cast<std::uint32_t>(crc);
}

std::string ManifestText(const std::string& bundleName, const PackedBundle& packed)
{
    std::string text = "BundleManifestVersion: 1\n";
    text += fmt::format("CRC: {}\n", packed.crc);
    text += fmt::format("Name: {}\n", bundleName);
    text += fmt::format("AssetCount: {}\n", packed.assets.size());
    text += "ContentHash:\n";
    text += fmt::format("  Hash: {}\n", packed.hash.ToString());
    text += "Assets:\n";
    for (const auto& asset : packed.assets)
        text += fmt::format("- {}\n", asset);
    return text;
}

namespace {

std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::ostringstream bytes;
    // Streaming an empty file sets the fail bit of the string stream, but str() still returns an
    // empty string, so empty files pack normally.
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

PackedBundle PackFolder(const std::filesystem::path& folder, const std::filesystem::path& output)
{
    if (!std::filesystem::is_directory(folder))
        throw std::runtime_error(folder.string() + " is not a folder");
    PackedBundle packed;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    // Directory iteration has no specified order. Sorting fixes the entry order, and with it the
    // archive's bytes and the manifest's asset list.
    std::sort(files.begin(), files.end());
    if (files.empty())
        throw std::runtime_error(folder.string() + " holds no files");

    // A bare file name such as "a.zip" has an empty parent path, which create_directories would
    // reject, so the current folder stands in.
    std::filesystem::create_directories(output.parent_path().empty() ? "." : output.parent_path());
    const auto building = std::filesystem::path(output.string() + ".building");
    // ZIP_EXCL makes zip_open fail on an existing file, so the remains of an interrupted pack have
    // to go first.
    std::filesystem::remove(building);
    int error = 0;
    zip_t* archive = zip_open(building.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!archive)
        throw std::runtime_error("cannot create " + building.string());
    std::vector<std::string> contents;
    // libzip keeps pointers into these strings and reads them as late as zip_close. The reserve
    // stops push_back from reallocating, which would move short strings stored inside the string
    // object and leave those pointers dangling. For the same reason contents must outlive the
    // close.
    contents.reserve(files.size());
    try {
        for (const auto& file : files) {
            const auto name = std::filesystem::relative(file, folder).generic_string();
            contents.push_back(ReadAll(file));
            zip_source_t* source = zip_source_buffer(archive, contents.back().data(), contents.back().size(), 0);
            if (!source)
                throw std::runtime_error("cannot add " + file.string());
            const auto index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
            if (index < 0) {
                // zip_file_add takes over the source only when it succeeds; after a failure it
                // still belongs to this code.
                zip_source_free(source);
                throw std::runtime_error("cannot add " + file.string());
            }
            // A fixed time keeps the archive's bytes, and so its CRC and hash, the same on every pack.
            zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), 315532800, 0);
            packed.assets.push_back(name);
        }
    } catch (...) {
        zip_discard(archive);
        throw;
    }
    if (zip_close(archive) != 0) {
        // A failed zip_close leaves the archive open, and the message belongs to it, so the text
        // is copied before the discard frees both.
        const std::string message = zip_strerror(archive);
        zip_discard(archive);
        throw std::runtime_error("cannot write " + building.string() + ": " + message);
    }
    // The compressed bytes exist only once zip_close has written them, so the checksums are taken
    // from the finished file and not from the inputs.
    const auto bytes = ReadAll(building);
    std::filesystem::remove(building);
    packed.crc = Crc32(bytes);
    packed.hash = Hash128::Of(bytes);
    if (!engine::AtomicFile::Write(output, bytes, { engine::AtomicFile::Replace::Move, std::nullopt }))
        throw std::runtime_error("cannot write " + output.string());
    const auto manifest = std::filesystem::path(output.string() + ".manifest");
    if (!engine::AtomicFile::Write(manifest, ManifestText(output.filename().string(), packed),
            { engine::AtomicFile::Replace::Move, std::nullopt }))
        throw std::runtime_error("cannot write " + manifest.string());
    return packed;
}

} // namespace orvani::bundles
