#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class WebMethod { Get, Post, Put };

std::string_view ToString(WebMethod method);

struct WebProgress {
    std::int64_t bytesReceived = 0;
    // Unset while the server has not announced a length.
    std::optional<std::int64_t> totalBytes;
};

struct WebRequest {
    WebMethod method = WebMethod::Get;
    std::string url;
    // Sent in this order; SetHeader replaces an entry of the same name.
    std::vector<std::pair<std::string, std::string>> headers;
    // Raw bytes sent with POST and PUT.
    std::string body;
    // Whole transfer, connecting included; unset waits as long as the connection lives.
    std::optional<double> timeoutSeconds;
    // When set, the body goes to this file instead of the response text. The file is replaced only
    // by a complete 2xx answer.
    std::optional<std::filesystem::path> downloadFile;
    // Called on the main thread whenever more of the answer has arrived.
    std::function<void(const WebProgress&)> onProgress;

    static WebRequest Get(std::string url);
    static WebRequest Post(std::string url, std::string body, std::string_view contentType);
    static WebRequest Put(std::string url, std::string body, std::string_view contentType);

    WebRequest& SetHeader(std::string_view name, std::string value);
    // Case-insensitive, as header names are.
    std::optional<std::string> Header(std::string_view name) const;
};

struct WebResponse {
    // 0 when no answer arrived.
    long responseCode = 0;
    // Body bytes; empty for a successful download into a file.
    std::string text;
    // Names in lower case; a repeated header keeps its last value.
    std::map<std::string, std::string> headers;
    // No HTTP answer at all: refused connection, unknown host, time-out, broken transfer, or a
    // download file that could not be written.
    bool isNetworkError = false;
    std::string error;

    bool IsSuccess() const { return !isNetworkError && responseCode >= 200 && responseCode < 300; }
    void SetHeader(std::string_view name, std::string value);
    std::optional<std::string> Header(std::string_view name) const;

    static WebResponse NetworkError(std::string message);
};

} // namespace engine
