/*
 * Drives the downloader with a scripted transport and a frame loop that moves only when a test
 * runs it, so each test decides what the server answers and after how many frames. A test usually
 * registers its answers, starts one or more tasks, then runs frames through Await until they
 * complete. The checks compare what the caller got with the files in the cache folder, the
 * requests the transport recorded and the number of active downloads. The cache and the built-in
 * resources live in separate temporary folders, so neither can stand in for the other.
 */
#include "services/downloads/FileDownloader.h"

#include "platform/device/Paths.h"
#include "support/LogCapture.h"
#include "support/LoopFixture.h"
#include "support/ScriptedTransport.h"
#include "support/TempDir.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace {

using engine::WebMethod;
using orvani::FileDownloader;
using testsupport::ScriptedAnswer;

std::string Gzip(std::string_view plain)
{
    z_stream stream {};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
    // format.
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // A single deflate call with Z_FINISH reaches Z_STREAM_END only if all the output fits, so the
    // buffer starts at the upper bound plus 32 spare bytes and is cut to total_out afterwards.
    std::string out(deflateBound(&stream, static_cast<uLong>(plain.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Reads in binary mode so PNG and packed bytes come back unchanged. A file that can't be opened
// gives an empty string, so a missing file and an empty one look the same here.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class FileDownloaderTest : public testsupport::LoopFixture {
protected:
    // The members are already built at this point, so the downloader received the resource folder
    // while it was still empty. The greeting must be found when it is asked for, not listed
    // beforehand.
    FileDownloaderTest() { content.Write("resources/Greeting.txt", "hello from the build"); }

    // Runs frames until the task completes, up to the limit of 2000, then calls Result() on it as
    // an rvalue. Await each task once and don't read the variable afterwards.
    template <class T> T Await(engine::Task<T>& task)
    {
        EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 2000));
        return std::move(task).Result();
    }

    // The order of these members matters: dataDir needs the path of data, and the downloader needs
    // both the transport and the content folder. Destruction runs backwards, so the downloader
    // goes before the folders it works in.
    testsupport::TempDir data;
    testsupport::TempDir content;
    engine::Paths::ScopedDataDir dataDir { data.Path() };
    std::shared_ptr<testsupport::ScriptedTransport> transport = std::make_shared<testsupport::ScriptedTransport>(loop);
    FileDownloader downloader { transport, engine::Resources(content.Path()) };
};

TEST_F(FileDownloaderTest, CacheFileIsNamedByTheUpperCaseSha256OfTheUrl)
{
    const auto path = downloader.LocalFilenameForUrl("https://cdn.example/a/b.json");
    const auto name = std::filesystem::path(path).filename().string();
    EXPECT_EQ(std::filesystem::path(path).parent_path(), FileDownloader::DownloadPath());
    // SHA-256 gives 32 bytes, written as two hex digits each, hence 64 characters. The length also
    // shows that the .json of the URL is not carried over.
    ASSERT_EQ(name.size(), 64u);
    EXPECT_EQ(name.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    // SHA-256 of the empty text.
    EXPECT_EQ(std::filesystem::path(downloader.LocalFilenameForUrl("")).filename(),
        "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855");
}

TEST_F(FileDownloaderTest, ConcurrentRequestsForOneUrlShareOneDownload)
{
    const std::string url = "https://cdn.example/world.json";
    // The delay keeps the first download open while the second call arrives. With an instant
    // answer, a cache hit could pass for a shared download.
    transport->Answer(WebMethod::Get, url, ScriptedAnswer::Text("{\"w\":1}").AfterFrames(5));
    auto first = downloader.DownloadFile(url);
    auto second = downloader.DownloadFile(url);
    const auto a = Await(first);
    const auto b = Await(second);
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a, b);
    EXPECT_EQ(transport->Requests().size(), 1u);
    EXPECT_EQ(ReadFile(*a), "{\"w\":1}");

    // Served from disk afterwards.
    auto third = downloader.DownloadFile(url);
    // A cache hit needs no frame: the task is complete when the call returns.
    EXPECT_TRUE(third.IsCompleted());
    EXPECT_EQ(Await(third), a);
    EXPECT_EQ(transport->Requests().size(), 1u);
}

TEST_F(FileDownloaderTest, ACacheFileThatWentMissingIsDownloadedAgain)
{
    const std::string url = "https://cdn.example/postcard.json";
    transport->AnswerOnce(WebMethod::Get, url, ScriptedAnswer::Text("first"));
    auto first = downloader.DownloadFile(url);
    const auto path = Await(first);
    ASSERT_TRUE(path.has_value());
    // Removes the file without telling the downloader, so remembering that the URL was once
    // fetched is not enough to serve it.
    ASSERT_TRUE(std::filesystem::remove(*path));

    transport->AnswerOnce(WebMethod::Get, url, ScriptedAnswer::Text("second"));
    auto again = downloader.DownloadFile(url);
    const auto refetched = Await(again);
    ASSERT_TRUE(refetched.has_value());
    EXPECT_EQ(ReadFile(*refetched), "second");
    EXPECT_EQ(transport->RequestsTo(WebMethod::Get, url).size(), 2u);
}

TEST_F(FileDownloaderTest, AtMostThreeDownloadsRunAtOnce)
{
    std::vector<engine::Task<std::optional<std::string>>> tasks;
    for (int i = 0; i < 5; ++i) {
        const std::string url = "https://cdn.example/file" + std::to_string(i);
        // Delays of 30, 60, 90, 120 and 150 frames keep the first three downloads from ending
        // together, so only one slot is free when the fourth request is counted.
        transport->Answer(
            WebMethod::Get, url, ScriptedAnswer::Text("body" + std::to_string(i)).AfterFrames(30 + i * 30));
        tasks.push_back(downloader.DownloadFile(url));
    }
    RunFrames(2);
    EXPECT_EQ(transport->Requests().size(), 3u);
    EXPECT_EQ(downloader.ActiveDownloadCount(), 3u);
    ASSERT_TRUE(RunUntil([&] { return tasks[0].IsCompleted(); }));
    // One more frame lets a waiting download take the slot that task 0 gave up.
    RunFrames(1);
    EXPECT_EQ(transport->Requests().size(), 4u);
    EXPECT_LE(downloader.ActiveDownloadCount(), 3u);
    for (int i = 0; i < 5; ++i) {
        const auto path = Await(tasks[i]);
        ASSERT_TRUE(path.has_value());
        EXPECT_EQ(ReadFile(*path), "body" + std::to_string(i));
    }
    EXPECT_EQ(transport->Requests().size(), 5u);
}

// The downloader outlives scenes: a caller whose wait is dropped mid-download (its scene unloaded)
// neither holds the URL nor a download slot, and is not called back.
TEST_F(FileDownloaderTest, CallersThatGoAwayLeaveTheirDownloadsToOthers)
{
    // The body has to be a real PNG, because DownloadTexture decodes what it fetched.
    engine::Texture image("source", 2, 2);
    const auto png = content / "image.png";
    ASSERT_TRUE(image.SavePng(png));
    const std::string picture = "https://cdn.example/preview.png";
    transport->Answer(WebMethod::Get, picture, ScriptedAnswer::Text(ReadFile(png)).AfterFrames(20));
    // The picture and these three files make four downloads for three slots, so one is still
    // waiting when the callers go away.
    for (int i = 0; i < 3; ++i)
        transport->Answer(WebMethod::Get, "https://cdn.example/file" + std::to_string(i),
            ScriptedAnswer::Text("body").AfterFrames(20));
    const std::string last = "https://cdn.example/last";
    transport->Answer(WebMethod::Get, last, ScriptedAnswer::Text("last"));

    int progressCalls = 0;
    {
        auto dropped = downloader.DownloadTexture(picture, [&](float) { ++progressCalls; });
        std::vector<engine::Task<std::optional<std::string>>> files;
        for (int i = 0; i < 3; ++i)
            files.push_back(downloader.DownloadFile("https://cdn.example/file" + std::to_string(i)));
        // Two frames are well short of the 20 each answer takes, so the end of this block destroys
        // four unfinished tasks.
        RunFrames(2);
    }
    // Read after the block has closed; any later growth would mean a call into a listener whose
    // task is gone.
    const int callsWhileListening = progressCalls;

    auto texture = downloader.DownloadTexture(picture);
    auto file = downloader.DownloadFile(last);
    ASSERT_TRUE(Await(texture));
    const auto path = Await(file);
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(ReadFile(*path), "last");
    // A single request shows that the new caller joined the picture download begun for the dropped
    // one.
    EXPECT_EQ(transport->RequestsTo(WebMethod::Get, picture).size(), 1u);
    EXPECT_EQ(progressCalls, callsWhileListening);
    // The dropped callers' downloads end and free their slots.
    EXPECT_TRUE(RunUntil([&] { return downloader.ActiveDownloadCount() == 0; }));
}

TEST_F(FileDownloaderTest, FailedFetchGivesNoneWritesNothingAndIsTriedAgain)
{
    struct Case {
        const char* name;
        ScriptedAnswer failure;
    };
    const std::vector<Case> cases = {
        { "not found", ScriptedAnswer::Text("missing", 404) },
        { "server error", ScriptedAnswer::Text("oops", 500) },
        { "broken transfer", ScriptedAnswer::NetworkError("connection reset mid-transfer") },
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own URL, so neither a cache file nor a request count carries over
        // from the case before.
        const std::string url = "https://cdn.example/retry" + std::to_string(n++);
        transport->AnswerOnce(WebMethod::Get, url, c.failure);
        auto failed = downloader.DownloadFile(url);
        EXPECT_FALSE(Await(failed).has_value());
        EXPECT_FALSE(downloader.FileAlreadyDownloaded(url));

        transport->AnswerOnce(WebMethod::Get, url, ScriptedAnswer::Text("complete"));
        auto retried = downloader.DownloadFile(url);
        const auto path = Await(retried);
        ASSERT_TRUE(path.has_value());
        EXPECT_EQ(ReadFile(*path), "complete");
        // One failed request and one good one: the downloader neither repeats a failed fetch by
        // itself nor remembers the failure as the answer for that URL.
        EXPECT_EQ(transport->RequestsTo(WebMethod::Get, url).size(), 2u);
    }
}

TEST_F(FileDownloaderTest, GzipIsUnpackedIntoAnExtensionlessCacheFile)
{
    const std::string url = "https://cdn.example/items.json.gz";
    std::string plain;
    // Comes to 24,890 bytes: nine fixed characters for each of 2000 items plus 6,890 digits.
    // Unpacking that stops early would lose the end of the text.
    for (int i = 0; i < 2000; ++i)
        plain += "{\"item\":" + std::to_string(i) + "}";
    transport->Answer(WebMethod::Get, url, ScriptedAnswer::Text(Gzip(plain)));
    auto task = downloader.DownloadFile(url);
    const auto path = Await(task);
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(std::filesystem::path(*path).extension(), "");
    // The cache holds the unpacked text, so readers of the file never need to know that the server
    // sent gzip.
    EXPECT_EQ(ReadFile(*path), plain);
}

TEST_F(FileDownloaderTest, TruncatedGzipIsNeverServedFromTheCache)
{
    testsupport::LogCapture log;
    const std::string url = "https://cdn.example/cut.json.gz";
    const std::string packed = Gzip(std::string(50000, 'x') + "tail");
    // Half of the packed bytes still begin with a valid gzip header but lack the end of the
    // stream, so the fault shows only when the input runs out.
    transport->AnswerOnce(WebMethod::Get, url, ScriptedAnswer::Text(packed.substr(0, packed.size() / 2)));
    auto cut = downloader.DownloadFile(url);
    EXPECT_FALSE(Await(cut).has_value());
    // The path itself is checked because a partly unpacked file left there would be taken for a
    // cache hit by the next call.
    EXPECT_FALSE(std::filesystem::exists(downloader.LocalFilenameForUrl(url)));
    EXPECT_TRUE(log.Contains("truncated"));

    transport->AnswerOnce(WebMethod::Get, url, ScriptedAnswer::Text(packed));
    auto whole = downloader.DownloadFile(url);
    const auto path = Await(whole);
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(ReadFile(*path), std::string(50000, 'x') + "tail");
}

TEST_F(FileDownloaderTest, ResourcesAddressServesTheBuiltInText)
{
    // Stands for resources/Greeting.txt, written by the fixture; the address carries neither the
    // folder nor the extension.
    auto task = downloader.DownloadFile("resources://Greeting");
    const auto path = Await(task);
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(ReadFile(*path), "hello from the build");
    EXPECT_TRUE(transport->Requests().empty());
    EXPECT_TRUE(downloader.FileAlreadyDownloaded("resources://Greeting"));

    testsupport::LogCapture log;
    auto missing = downloader.DownloadFile("resources://NoSuchThing");
    ASSERT_TRUE(missing.IsCompleted());
    // A missing resource faults the task, whereas a failed web fetch completes with no value.
    // Callers have to handle both.
    EXPECT_TRUE(missing.IsFaulted());
}

TEST_F(FileDownloaderTest, LegacyNamedFileIsMovedAndServedWithoutARequest)
{
    const std::string url = "https://cdn.example/a/b.json";
    // The legacy name is the URL with each ':', '/' and '.' turned into '_', followed by .json, so
    // "://" becomes three underscores.
    const auto legacy = FileDownloader::DownloadPath() / "https___cdn_example_a_b_json.json";
    std::filesystem::create_directories(legacy.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // downloader looks for it.
    std::ofstream(legacy) << "old build";
    auto task = downloader.DownloadFile(url);
    const auto path = Await(task);
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(ReadFile(*path), "old build");
    EXPECT_FALSE(std::filesystem::exists(legacy));
    EXPECT_TRUE(transport->Requests().empty());
}

TEST_F(FileDownloaderTest, LocalPathIsReturnedUnchanged)
{
    // No such file exists, yet the path comes back: local paths are handed through without a check
    // on the disk.
    auto task = downloader.DownloadFile("/no/such/file.json");
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), "/no/such/file.json");
    EXPECT_TRUE(transport->Requests().empty());
}

TEST_F(FileDownloaderTest, ProgressEndsAtOne)
{
    const std::string url = "https://cdn.example/slow.bin";
    transport->Answer(WebMethod::Get, url, ScriptedAnswer::Text("abc").AfterFrames(20));
    std::vector<float> seen;
    auto task = downloader.DownloadFile(url, [&](float p) { seen.push_back(p); });
    Await(task);
    ASSERT_GE(seen.size(), 2u);
    // Compared exactly: the last report must be 1 itself, not a fraction that comes close.
    EXPECT_EQ(seen.back(), 1.0f);
}

TEST_F(FileDownloaderTest, SpritesOfOneImageShareOneDownloadAndOneTexture)
{
    engine::Texture image("source", 3, 2);
    // One pixel with a known colour shows later that the picture was really decoded, not merely
    // given the right size.
    image.SetPixel(0, 0, 0xFF0000FF);
    const auto png = content / "image.png";
    ASSERT_TRUE(image.SavePng(png));
    const std::string url = "https://cdn.example/postcard.png";
    transport->Answer(WebMethod::Get, url, ScriptedAnswer::Text(ReadFile(png)).AfterFrames(3));

    auto first = downloader.DownloadSprite(url);
    auto second = downloader.DownloadSprite(url);
    const auto a = Await(first);
    const auto b = Await(second);
    ASSERT_TRUE(a && b);
    // Each caller owns a sprite of its own, while the texture behind both is the same object.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->texture, b->texture);
    EXPECT_EQ(a->texture->Width(), 3);
    EXPECT_EQ(a->texture->Height(), 2);
    EXPECT_EQ(a->texture->Pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(a->rect.width, 3.0f);
    EXPECT_EQ(a->rect.height, 2.0f);
    EXPECT_EQ(a->pivot.x, 0.0f);
    EXPECT_EQ(a->pivot.y, 0.0f);
    EXPECT_EQ(transport->Requests().size(), 1u);

    EXPECT_TRUE(downloader.RemoveFromCache(url));
    // The first removal already took the entry out, so there is nothing left to remove; a blank
    // URL is likewise answered with false.
    EXPECT_FALSE(downloader.RemoveFromCache(url));
    EXPECT_FALSE(downloader.RemoveFromCache("  "));
    auto again = downloader.DownloadTexture(url);
    const auto reloaded = Await(again);
    ASSERT_TRUE(reloaded);
    // A new texture with the request count still at one: removal forgets the picture in memory,
    // but the downloaded file stays and is decoded again.
    EXPECT_NE(reloaded, a->texture);
    EXPECT_EQ(transport->Requests().size(), 1u);
}

TEST_F(FileDownloaderTest, FailedImageDownloadReleasesEveryWaiter)
{
    const std::string url = "https://cdn.example/gone.png";
    transport->Answer(WebMethod::Get, url, ScriptedAnswer::Text("", 404).AfterFrames(3));
    auto first = downloader.DownloadTexture(url);
    auto second = downloader.DownloadTexture(url);
    EXPECT_EQ(Await(first), nullptr);
    EXPECT_EQ(Await(second), nullptr);
    // A failed image leaves no entry behind, so a later call for the URL is not tied to the
    // failure.
    EXPECT_FALSE(downloader.RemoveFromCache(url));
}

} // namespace
