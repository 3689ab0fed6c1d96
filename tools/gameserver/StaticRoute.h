#pragma once

#include <httplib.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace gameserver {

// The regular file a request path names inside folder: none for a name with a NUL byte, one that
// leaves the folder (also through a symbolic link), or anything but a regular file.
std::optional<std::filesystem::path> StaticFile(const std::filesystem::path& folder, std::string_view requestPath);

// Answers GET requests with the files below folder (404 for anything StaticFile refuses). forced,
// when given, is asked first and answers instead when it returns true. Throws std::runtime_error
// when folder is not a folder.
void AddStaticRoute(httplib::Server& http, const std::filesystem::path& folder,
    std::function<bool(const httplib::Request&, httplib::Response&)> forced = {});

} // namespace gameserver
