/*
 * Builds the error lines that the ConfigLoader template logs when it drops a URL or file. A fetch
 * can fail without a standard exception, so a null error logs the URL with no reason.
 */
#include "shell/ConfigLoader.h"

namespace lumvale::configloader {

void LogRefusedUrl(const std::string& url)
{
    engine::Log::Error("Configuration file URL \"" + url
        + "\" refused: only http://, https:// and resources:// addresses are fetched");
}

void LogFetchFailed(const std::string& url, const std::exception* error)
{
    engine::Log::Error("Configuration file \"" + url + "\" could not be fetched"
        + (error ? std::string(": ") + error->what() : std::string()));
}

void LogUnreadable(const std::string& url, const std::exception& error)
{
    engine::Log::Error("Configuration file \"" + url + "\" does not read as its record: " + error.what());
}

} // namespace lumvale::configloader
