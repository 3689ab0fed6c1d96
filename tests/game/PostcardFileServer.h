/*
 * Serves the game's postcard files from a temporary folder over a local server, so a test can
 * download them without leaving the machine. The constructor fills the folder from the source tree
 * and the packed output, rewriting image addresses to point back at this server. GameServerOptions
 * then builds the settings that lead the game to those addresses, so it is called once the
 * FileServer exists and before the game's server is made. The second postcard's bundle is named in
 * those settings from the start, but is on disk only after ServeSecondPostcardBundle.
 */
#pragma once

#include "support/LoopbackGameServer.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace gametest {

namespace postcardfiles {

namespace fs = std::filesystem;

inline const fs::path SourceDir = LUMVALE_SOURCE_DIR;
inline const fs::path PackedDir = fs::path(LUMVALE_BINARY_DIR) / "packed";

inline nlohmann::ordered_json ReadJson(const fs::path& path)
{
    // A file that can't be opened reads as empty input, on which parse throws, so a wrong path
    // ends the test rather than giving an empty object.
    std::ifstream in(path);
    return nlohmann::ordered_json::parse(in);
}

inline void WriteText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the function returns.
    std::ofstream(path, std::ios::binary) << text;
}

inline void Copy(const fs::path& from, const fs::path& to)
{
    fs::create_directories(to.parent_path());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

// A stand-in that serves only its static folder: the postcard list, the first postcard's file,
// the second postcard's previews and, once a test puts it there, its bundle. Made before the
// game's server, whose init answer points the world at it.
struct FileServer {
    FileServer()
    {
        auto postcards = ReadJson(SourceDir / "content/resources/World/Postcards.txt");
        for (auto& entry : postcards["postcards"]) {
            const auto id = entry["id"].get<std::string>();
            // An empty address stays empty, so an entry without that image still has none.
            // Otherwise id "postcard_2" and "logo" give the base address followed by
            // "/postcards/postcard_2/logo.png", the path the copies below use.
            for (const char* image : { "polaroid", "logo" })
                if (!entry[std::string(image) + "_image_url"].get<std::string>().empty())
                    entry[std::string(image) + "_image_url"] = Url("/postcards/" + id + "/" + image + ".png");
        }
        WriteText(folder.Path() / "world/Postcards.json", postcards.dump());
        Copy(SourceDir / "content/resources/World/Postcard_1.txt", folder.Path() / "world/Postcard_1.json");
        for (const char* image : { "polaroid.png", "logo.png" })
            Copy(PackedDir / "postcards/postcard_2" / image, folder.Path() / "postcards/postcard_2" / image);
    }

    std::string Url(const std::string& path) const { return files.BaseUrl() + path; }

    testsupport::LoopbackGameServer::Options GameServerOptions() const
    {
        auto world = ReadJson(SourceDir / "content/resources/RemoteConfig.txt")["world"];
        world["postcards_url"] = Url("/world/Postcards.json");
        world["postcards_urls"]["postcard_1"] = Url("/world/Postcard_1.json");
        testsupport::LoopbackGameServer::Options options;
        options.content["settings"] = { { "world", world } };
        options.content["asset_bundle_config"] = { { "postcard_2", { { "url", Url("/bundles/postcard_2.bundle") } } } };
        return options;
    }

    void ServeSecondPostcardBundle() const
    {
        for (const char* file : { "postcard_2.bundle", "postcard_2.bundle.manifest" })
            Copy(PackedDir / "bundles" / file, folder.Path() / "bundles" / file);
    }

    // Must stay declared above the server: members are built in this order, and the server's
    // options read the folder's path. The server is also destroyed first, while the folder still
    // exists.
    testsupport::TempDir folder;
    testsupport::LoopbackGameServer files { [this] {
        testsupport::LoopbackGameServer::Options options;
        options.staticDir = folder.Path();
        return options;
    }() };
};

} // namespace postcardfiles

using postcardfiles::FileServer;

} // namespace gametest
