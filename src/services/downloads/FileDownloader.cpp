/*
 * Turns a URL into a local file, a texture or a sprite, each built on the one before. A file comes
 * from disk when its cache name exists and otherwise from a queued download. One map holds a
 * file's entry only while its download is under way; the other keeps a texture's completion source
 * after loading and so doubles as the texture cache. Callers merely wait on a completion source,
 * while the work runs in routines the downloader owns. The maps and the active set have no lock,
 * so everything must run on one thread.
 */
#include "services/downloads/FileDownloader.h"

#include "platform/core/Awaitables.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/Paths.h"
#include "platform/net/CurlTransport.h"
#include "services/core/SDK.h"

#include <fmt/format.h>
#include <openssl/sha.h>
#include <zlib.h>

#include <stdexcept>
#include <system_error>
#include <vector>

namespace orvani {

namespace {

constexpr std::string_view ResourcesScheme = "resources://";

std::shared_ptr<FileDownloader>& InstanceSlot()
{
    static std::shared_ptr<FileDownloader> instance;
    return instance;
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string Sha256Hex(std::string_view text)
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    // Upper case is part of the cache name: byte 0xAF gives "AF". Changing the digits would make
    // files already stored under the old names unfindable where file names are case-sensitive.
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(2 * SHA256_DIGEST_LENGTH);
    for (unsigned char byte : digest) {
        hex.push_back(Digits[byte >> 4]);
        hex.push_back(Digits[byte & 0x0F]);
    }
    return hex;
}

// The name earlier builds kept the URL's file under.
std::string LegacyName(const std::string& url)
{
    std::string name = url;
    for (char& c : name)
        if (c == '.' || c == ':' || c == '?' || c == '/')
            c = '_';
    const auto segmentStart = url.find_last_of('/');
    const std::string segment = segmentStart == std::string::npos ? url : url.substr(segmentStart + 1);
    const auto dot = segment.find_last_of('.');
    if (dot != std::string::npos && dot + 1 < segment.size())
        name += segment.substr(dot);
    return name;
}

bool IsFile(const std::filesystem::path& path)
{
    // With an error code the check does not throw on a file system error; such a path simply
    // counts as no file.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool IsBlank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The whole gzip stream unpacked; throws on a corrupt or truncated stream.
std::string Gunzip(std::string_view packed)
{
    z_stream stream {};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own
    // format.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        throw std::runtime_error("gzip: cannot start inflating");
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    std::string out;
    std::vector<char> buffer(64 * 1024);
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = static_cast<uInt>(buffer.size());
        status = inflate(&stream, Z_NO_FLUSH);
        // The output buffer is empty again in each round, so Z_BUF_ERROR means the input ran out
        // before the end of the stream. Empty input ends here too.
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        out.append(buffer.data(), buffer.size() - stream.avail_out);
    }
    // Comes before the status check so that the throw below does not leak zlib's state.
    inflateEnd(&stream);
    if (status != Z_STREAM_END)
        throw std::runtime_error(
            status == Z_BUF_ERROR ? "gzip: the stream is truncated" : "gzip: the stream is corrupt");
    return out;
}

float Fraction(const engine::WebProgress& progress)
{
    // An unknown or zero total reports 0 and avoids a division by zero; 512 of 2048 bytes gives
    // 0.25.
    if (!progress.totalBytes || *progress.totalBytes <= 0)
        return 0.0f;
    return static_cast<float>(static_cast<double>(progress.bytesReceived) / static_cast<double>(*progress.totalBytes));
}

} // namespace

FileDownloader::FileDownloader(std::shared_ptr<engine::IWebTransport> transport, engine::Resources resources)
    : transport_(std::move(transport))
    , resources_(std::move(resources))
{ }

FileDownloader& FileDownloader::Instance()
{
    // A current frame loop is needed only when the slot is empty. The returned reference does not
    // keep the downloader alive once SetInstance replaces it.
    auto& instance = InstanceSlot();
    if (!instance)
        instance
            = std::make_shared<FileDownloader>(std::make_shared<engine::CurlTransport>(engine::FrameLoop::Current()));
    return *instance;
}

void FileDownloader::SetInstance(std::shared_ptr<FileDownloader> downloader)
{
    InstanceSlot() = std::move(downloader);
}

std::filesystem::path FileDownloader::DownloadPath()
{
    return engine::Paths::DataDir() / "FileDownloader";
}

std::string FileDownloader::LocalFilenameForUrl(const std::string& url)
{
    const auto folder = DownloadPath();
    const auto path = folder / Sha256Hex(url);
    // The resource is written anew on each call, so the cached copy follows the one built into the
    // app. DownloadFile then finds the file on disk and never queues such a URL.
    if (url.starts_with(ResourcesScheme)) {
        const std::string name = url.substr(ResourcesScheme.size());
        const auto text = resources_.LoadText(name);
        if (!text)
            throw std::runtime_error("[FD] No built-in resource " + Quoted(name));
        std::filesystem::create_directories(folder);
        if (!engine::AtomicFile::Write(path, *text, { engine::AtomicFile::Replace::Move, std::nullopt }))
            throw std::runtime_error("[FD] Cannot write the resource " + Quoted(name));
    }
    if (IsFile(path))
        return path.string();
    const auto legacy = folder / LegacyName(url);
    if (IsFile(legacy)) {
        std::error_code error;
        std::filesystem::rename(legacy, path, error);
        // A failed move is only logged: the hashed path is still returned, no file is there, and
        // DownloadFile fetches the URL again.
        if (error)
            engine::Log::Error("[FD] Cannot move " + Quoted(legacy.string()) + " to " + Quoted(path.string()) + ": "
                + error.message());
    }
    return path.string();
}

// More than a query: it goes through LocalFilenameForUrl, so it can write a resource to disk, move
// an old file, or throw for a missing resource.
bool FileDownloader::FileAlreadyDownloaded(const std::string& url)
{
    if (url.empty())
        return false;
    return IsFile(LocalFilenameForUrl(url));
}

bool FileDownloader::RemoveFromCache(const std::string& url)
{
    if (IsBlank(url))
        return false;
    // Only the map entry goes. The file stays on disk, so the next DownloadTexture decodes it
    // again, and callers already waiting hold their own copy of the source.
    return downloadingTextures.erase(url) > 0;
}

engine::Task<std::optional<std::string>> FileDownloader::DownloadFile(
    std::string url, ProgressCallback progressCallback)
{
    SDK::Log("[FD] Downloading " + Quoted(url));
    if (url.starts_with("/")) {
        SDK::Log("[FD] File " + Quoted(url) + " is already a local path");
        co_return url;
    }
    const std::string path = LocalFilenameForUrl(url);
    SDK::Log("[FD] File " + Quoted(url) + " cached path is " + Quoted(path));
    // Presence alone decides; the stored content is not compared with the server's.
    if (IsFile(path)) {
        SDK::Log("[FD] File " + Quoted(url) + " is cached");
        co_return path;
    }
    SDK::Log("[FD] File " + Quoted(url) + " is not cached");
    auto result = co_await PushFileOntoQueue(std::move(url), std::move(progressCallback));
    co_return result;
}

// Forwards to the listener while it lives: the download runs on the downloader's own routines, so
// a caller that has gone is not called back.
FileDownloader::ProgressCallback FileDownloader::WhileListening(const std::shared_ptr<ProgressCallback>& listener)
{
    if (!*listener)
        return {};
    // The shared pointer lives in the waiting caller's coroutine. When that is destroyed, the lock
    // fails and the progress report is dropped.
    return [weak = std::weak_ptr<ProgressCallback>(listener)](float progress) {
        if (const auto alive = weak.lock())
            (*alive)(progress);
    };
}

engine::Task<std::optional<std::string>> FileDownloader::PushFileOntoQueue(
    std::string url, ProgressCallback progressCallback)
{
    // A joining caller shares the result, but its own progress callback is not used; reports go to
    // the first caller alone.
    if (auto joined = downloadingFiles.find(url); joined != downloadingFiles.end()) {
        SDK::Log("[FD] File " + Quoted(url) + " is already being downloaded");
        auto shared = joined->second;
        auto result = co_await shared->taskCompletionSource.GetTask();
        co_return result;
    }
    // The download belongs to the downloader, not to its first caller: a caller that goes away (its
    // scene unloaded) stops only its own wait, and the others still get the file.
    const auto listener = std::make_shared<ProgressCallback>(std::move(progressCallback));
    auto task = std::make_shared<FileDownloadTask>();
    task->progressCallback = WhileListening(listener);
    // Entered before the routine starts, so that a second request joins it and the routine has an
    // entry to erase. The next line also moves the URL away.
    downloadingFiles[url] = task;
    routines_.Run(RunDownload(std::move(url), task));
    auto result = co_await task->taskCompletionSource.GetTask();
    co_return result;
}

engine::Task<> FileDownloader::RunDownload(std::string url, std::shared_ptr<FileDownloadTask> task)
{
    // A loop, because one finished download can wake several waiting routines: the first takes the
    // free slot, and the others count 3 again and go back to waiting.
    while (activeDownloads.size() >= static_cast<std::size_t>(MaxConcurrentDownloads)) {
        std::vector<engine::Task<std::optional<std::string>>> running;
        for (const auto& active : activeDownloads)
            running.push_back(active->taskCompletionSource.GetTask());
        auto finished = co_await engine::WhenAny(std::move(running));
        (void)finished;
    }

    SDK::Log("[FD] Starting download " + Quoted(url));
    // Nothing suspends between the size check and this insert, so two routines cannot take the
    // same slot.
    activeDownloads.insert(task);
    const auto& clock = engine::FrameLoop::Current().GetClock();
    const double started = clock.RealtimeSinceStartup();

    // The transport's callback only records its latest figures here; the loop below passes them on
    // about every 0.1 s. Shared ownership keeps the block valid for as long as the callback
    // exists.
    auto progress = std::make_shared<engine::WebProgress>();
    auto request = engine::WebRequest::Get(url);
    request.onProgress = [progress](const engine::WebProgress& now) { *progress = now; };
    auto sending = transport_->Send(std::move(request));
    while (!sending.IsCompleted()) {
        if (task->progressCallback)
            task->progressCallback(Fraction(*progress));
        co_await engine::Delay(0.1);
    }
    engine::WebResponse response;
    try {
        response = co_await std::move(sending);
    } catch (const std::exception& error) {
        // Counted as a network error, so the slot and the URL are freed and the waiters released.
        engine::Log::Exception(error);
        response.isNetworkError = true;
    }
    // Sent after failures as well, so 1.0 means the transfer has ended, not that it succeeded.
    if (task->progressCallback)
        task->progressCallback(1.0f);

    const double seconds = clock.RealtimeSinceStartup() - started;
    SDK::Log(fmt::format("[FD] Downloaded {} {} bytes in {:.3f} seconds", Quoted(url), response.text.size(), seconds));
    // The slot must be free before the result is set below: queued routines wake on that result
    // and recount the set.
    activeDownloads.erase(task);

    // Status 404 counts as a failure like a network error, and nothing is written to disk. The
    // entry goes before the waiters are released, so a retry from one of them starts a new
    // download.
    if (response.isNetworkError || response.responseCode >= 400) {
        downloadingFiles.erase(url);
        task->taskCompletionSource.TrySetResult(std::nullopt);
        co_return;
    }
    try {
        std::filesystem::create_directories(DownloadPath());
        const std::string path = LocalFilenameForUrl(url);
        // The end of the URL decides: "a.gz" is unpacked, while "a.gz?v=1" is stored as received.
        // A throw from unpacking leads to the catch below, so the waiters get none.
        const std::string bytes = url.ends_with(".gz") ? Gunzip(response.text) : std::move(response.text);
        // The file takes its cache name only once every byte is on disk.
        if (!engine::AtomicFile::Write(path, bytes, { engine::AtomicFile::Replace::Move, std::nullopt }))
            throw std::runtime_error("cannot write " + Quoted(path));
        // Done: a later request whose cache file has gone downloads anew instead of joining this one.
        downloadingFiles.erase(url);
        task->taskCompletionSource.TrySetResult(path);
        co_return;
    } catch (const std::exception& error) {
        engine::Log::Error("[FD] Download of " + Quoted(url) + " could not be stored");
        engine::Log::Exception(error);
    }
    downloadingFiles.erase(url);
    task->taskCompletionSource.TrySetResult(std::nullopt);
}

engine::Task<std::shared_ptr<engine::Texture>> FileDownloader::DownloadTexture(
    std::string url, ProgressCallback progressCallback)
{
    if (IsBlank(url))
        co_return nullptr;
    // The entry may be still loading or long finished; awaiting its source serves both cases.
    if (auto cached = downloadingTextures.find(url); cached != downloadingTextures.end()) {
        auto source = cached->second;
        auto texture = co_await source.GetTask();
        co_return texture;
    }
    // As for files, the texture is loaded by the downloader for every caller of the URL.
    const auto listener = std::make_shared<ProgressCallback>(std::move(progressCallback));
    engine::TaskCompletionSource<std::shared_ptr<engine::Texture>> source;
    // Stored before the load starts, since a load that fails erases the entry. Stored afterwards,
    // an immediate failure would stay cached as a null texture.
    downloadingTextures.emplace(url, source);
    routines_.Run(LoadTexture(std::move(url), WhileListening(listener), source));
    auto texture = co_await source.GetTask();
    co_return texture;
}

engine::Task<> FileDownloader::LoadTexture(std::string url, ProgressCallback progressCallback,
    engine::TaskCompletionSource<std::shared_ptr<engine::Texture>> source)
{
    // Every way out but a texture releases the waiters with none and forgets the URL, so a later
    // request downloads it anew.
    std::optional<std::string> path;
    try {
        path = co_await DownloadFile(url, std::move(progressCallback));
        if (path) {
            // DownloadFile returns a URL beginning with "/" without looking at the disk, so a
            // missing local file is caught here.
            std::error_code error;
            if (!std::filesystem::is_regular_file(*path, error))
                throw std::runtime_error("[FD] Cannot read the downloaded file " + Quoted(*path));
        }
    } catch (const engine::TaskCanceledException&) {
        throw;
    } catch (const std::exception& error) {
        engine::Log::Exception(error);
        path.reset();
    }
    if (!path) {
        downloadingTextures.erase(url);
        source.TrySetResult(nullptr);
        co_return;
    }
    auto texture = engine::Texture::Load(*path);
    // Bytes that do not decode leave the blank 2x2 texture the image was to be loaded into.
    if (!texture)
        texture = std::make_shared<engine::Texture>(std::filesystem::path(*path).filename().string(), 2, 2);
    // The map entry stays, so later requests get this same texture, the blank one included, until
    // RemoveFromCache.
    source.TrySetResult(texture);
}

engine::Task<std::shared_ptr<engine::Sprite>> FileDownloader::DownloadSprite(
    std::string url, ProgressCallback progressCallback)
{
    auto texture = co_await DownloadTexture(std::move(url), std::move(progressCallback));
    if (!texture)
        co_return nullptr;
    // Each call makes a new sprite, so changing one leaves other callers' sprites alone, but the
    // texture beneath is shared.
    auto sprite = engine::Sprite::Create(texture);
    sprite->pivot = { 0.0f, 0.0f };
    // At 100 pixels per unit, a texture 200 pixels wide covers 2 units.
    sprite->pixelsPerUnit = 100.0f;
    co_return sprite;
}

} // namespace orvani
