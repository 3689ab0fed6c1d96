/*
 * Maps a GET path to a regular file under a folder and answers with its bytes. The route handler
 * asks the optional callback first, then has the path resolved and checked, reads the whole file
 * into memory and picks the content type from its extension. Paths are resolved anew for each
 * request, which lets files added later be served without a restart.
 */
#include "gameserver/StaticRoute.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace gameserver {

namespace {

const char* ContentType(const std::filesystem::path& file)
{
    const auto extension = file.extension().string();
    if (extension == ".json")
        return "application/json";
    if (extension == ".txt" || extension == ".manifest")
        return "text/plain";
    if (extension == ".png")
        return "image/png";
    return "application/octet-stream";
}

} // namespace

std::optional<std::filesystem::path> StaticFile(const std::filesystem::path& folder, std::string_view requestPath)
{
    if (requestPath.find('\0') != std::string_view::npos || !requestPath.starts_with("/"))
        return std::nullopt;
    // Without its first slash the path is relative to the folder. "//etc/x" leaves "/etc/x", which
    // is absolute on POSIX and refused: joining it to root would discard root.
    const std::filesystem::path relative(requestPath.substr(1));
    if (relative.empty() || relative.is_absolute())
        return std::nullopt;
    std::error_code error;
    const auto root = std::filesystem::canonical(folder, error);
    if (error)
        return std::nullopt;
    // Resolving every link first makes the folder check see where the name really leads.
    const auto resolved = std::filesystem::canonical(root / relative, error);
    if (error)
        return std::nullopt;
    // Compares whole path components: below root /srv/files, /srv/files/a.json matches to the end
    // of root, while /srv/files2/a.json differs at "files2". A plain text prefix test would accept
    // both.
    const auto [inRoot, inResolved] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
    if (inRoot != root.end() || !std::filesystem::is_regular_file(resolved, error))
        return std::nullopt;
    return resolved;
}

void AddStaticRoute(httplib::Server& http, const std::filesystem::path& folder,
    std::function<bool(const httplib::Request&, httplib::Response&)> forced)
{
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        throw std::runtime_error("static folder " + folder.string() + " is not a folder");
    http.Get(R"(/.*)", [folder, forced](const httplib::Request& req, httplib::Response& res) {
        if (forced && forced(req, res))
            return;
        const auto file = StaticFile(folder, req.path);
        std::ifstream in;
        if (file)
            in.open(*file, std::ios::binary);
        if (!file || !in.is_open()) {
            res.status = 404;
            return;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        res.set_content(std::move(bytes).str(), ContentType(*file));
    });
}

} // namespace gameserver
