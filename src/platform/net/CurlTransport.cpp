/*
 * Runs HTTP requests on one libcurl multi handle, driven by a frame tick. Send prepares a
 * Transfer, adds its easy handle and returns a task; each Poll then lets libcurl move data through
 * OnBody and OnHeader, gathers progress, and turns ended transfers into responses through Finish.
 * Text bodies gather in memory, while downloads go to a sibling file that is renamed onto the
 * target only after a successful answer. Failures of any step come back as network-error
 * responses.
 */
#include "platform/net/CurlTransport.h"

#include "platform/core/Log.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace {

// The partial body lives beside the target under a name no other writer uses; the ".temp"
// sibling belongs to atomic file writes, whose readers fall back to it.
constexpr std::string_view DownloadSuffix = ".download";

// The local static runs the global setup once per process, on the first call. A failure is
// remembered, so later calls log it again without retrying.
void InitCurlOnce()
{
    static const bool initialised = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    if (!initialised)
        Log::Error("libcurl failed to initialise");
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// Everything one request needs while it runs. libcurl keeps raw pointers to this object, its error
// buffer, its request body and its header list, so a Transfer must stay at one address until its
// easy handle is cleaned up; that is why it is held by unique_ptr.
struct Transfer {
    WebRequest request;
    TaskCompletionSource<WebResponse> completion;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    WebResponse response;
    std::FILE* file = nullptr;
    std::filesystem::path tempPath;
    // Set by our own file or size checks; ErrorText prefers it to libcurl's message, which would
    // only say that the write callback failed.
    std::string bodyError;
    std::int64_t received = 0;
    // Starts below any real count, so the first Poll reports progress even when 0 bytes have
    // arrived.
    std::int64_t reported = -1;

    ~Transfer()
    {
        // The handle goes before the header list and the buffers it points to. A Transfer dropped
        // halfway through Prepare is fine here too: the members it never reached are still null or
        // empty.
        if (easy)
            curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
        DiscardFile();
    }

    // Closes and deletes the partial file. Both members are reset, so a second call, such as the
    // destructor's after Finish, does nothing.
    void DiscardFile()
    {
        if (file) {
            std::fclose(file);
            file = nullptr;
        }
        if (!tempPath.empty()) {
            std::error_code ignored;
            std::filesystem::remove(tempPath, ignored);
            tempPath.clear();
        }
    }

    // Flushes the partial file to disk; false when that failed.
    bool CloseFile()
    {
        // fflush hands the stdio buffer to the system and fsync pushes it to the disk. Both come
        // before the rename in Finish, so the target name is not given to data that failed to
        // reach the disk.
        bool ok = std::fflush(file) == 0 && ::fsync(fileno(file)) == 0;
        // fclose stands first in the condition so that it runs even when the flush has failed;
        // otherwise the handle would leak.
        ok = std::fclose(file) == 0 && ok;
        file = nullptr;
        if (!ok)
            bodyError = fmt::format("cannot write download file {}", tempPath.string());
        return ok;
    }
};

// Receives one piece of the body. Returning fewer bytes than were offered makes libcurl abort the
// transfer with a write error, which is how a full disk or an oversized answer ends the request.
size_t OnBody(char* data, size_t size, size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer.file) {
        if (std::fwrite(data, 1, bytes, transfer.file) != bytes) {
            transfer.bodyError = fmt::format("cannot write download file {}", transfer.tempPath.string());
            return 0;
        }
    } else {
        // The room left is compared, not the sum, so the check cannot overflow; the text never
        // exceeds the limit, so the subtraction cannot wrap. With 16777000 of 16777216 bytes held,
        // a piece of 216 bytes still fits and one of 217 ends the transfer.
        if (bytes > CurlTransport::MaxTextBytes - transfer.response.text.size()) {
            transfer.bodyError = fmt::format("answer over {} bytes", CurlTransport::MaxTextBytes);
            return 0;
        }
        transfer.response.text.append(data, bytes);
    }
    transfer.received += static_cast<std::int64_t>(bytes);
    return bytes;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {
        // A new status line (after a redirect or "100 Continue") starts a new header set.
        transfer.response.headers.clear();
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        // The split is at the first colon, so a value with colons of its own stays whole.
        // "Content-Type: text/html" followed by CR LF is stored as "content-type" with
        // "text/html". When a name repeats, the last value stays.
        transfer.response.SetHeader(Trim(line.substr(0, colon)), std::string(Trim(line.substr(colon + 1))));
    }
    return bytes;
}

// Goes from the most specific text to the least: our own reason, then the detail libcurl wrote for
// this transfer, then the generic text for the code.
std::string ErrorText(const Transfer& transfer, CURLcode result)
{
    if (!transfer.bodyError.empty())
        return transfer.bodyError;
    if (transfer.errorBuffer[0] != '\0')
        return transfer.errorBuffer;
    return curl_easy_strerror(result);
}

} // namespace

// Owns the multi handle and the running transfers, keyed by easy handle so that a completion
// message leads back to its Transfer.
class CurlTransport::Impl {
public:
    Impl()
        : multi_(curl_multi_init())
    { }

    ~Impl()
    {
        // The completions are moved out and canceled last, because canceling may run waiting code.
        // By then every easy handle has left the multi handle and been cleaned up, the order
        // libcurl asks for.
        std::vector<TaskCompletionSource<WebResponse>> canceled;
        for (auto& [easy, transfer] : transfers_) {
            curl_multi_remove_handle(multi_, easy);
            canceled.push_back(std::move(transfer->completion));
        }
        transfers_.clear();
        curl_multi_cleanup(multi_);
        for (auto& completion : canceled)
            completion.SetCanceled();
    }

    Task<WebResponse> Send(WebRequest request)
    {
        if (!multi_)
            return Task<WebResponse>::FromResult(WebResponse::NetworkError("libcurl is not available"));
        auto transfer = std::make_unique<Transfer>();
        transfer->request = std::move(request);
        // On this and the next early return the unique_ptr destroys the Transfer, which also
        // removes a partial download file already opened.
        if (auto failure = Prepare(*transfer))
            return Task<WebResponse>::FromResult(WebResponse::NetworkError(std::move(*failure)));
        if (curl_multi_add_handle(multi_, transfer->easy) != CURLM_OK)
            return Task<WebResponse>::FromResult(WebResponse::NetworkError("libcurl refused the transfer"));
        // The task and the raw handle are read out before the Transfer moves into the map. No data
        // flows yet; the next Poll starts the request.
        auto task = transfer->completion.GetTask();
        CURL* easy = transfer->easy;
        transfers_.emplace(easy, std::move(transfer));
        return task;
    }

    // One step of every transfer. Callbacks run only after the bookkeeping is done, from local
    // copies, so a callback may send new requests or even destroy the transport.
    void Poll()
    {
        if (transfers_.empty())
            return;
        int running = 0;
        // Does what is possible without waiting and returns. OnBody and OnHeader run inside this
        // call.
        curl_multi_perform(multi_, &running);

        // Gathered before ended transfers are removed, so a request that ends in this step still
        // reports its last bytes. The callback is copied because its Transfer may be gone when it
        // is called.
        std::vector<std::pair<std::function<void(const WebProgress&)>, WebProgress>> progress;
        for (auto& [easy, transfer] : transfers_) {
            if (!transfer->request.onProgress || transfer->received == transfer->reported)
                continue;
            transfer->reported = transfer->received;
            WebProgress step { transfer->received, std::nullopt };
            // libcurl answers -1 when the server gave no length; totalBytes then stays empty.
            curl_off_t length = -1;
            if (curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0)
                step.totalBytes = static_cast<std::int64_t>(length);
            progress.emplace_back(transfer->request.onProgress, step);
        }

        std::vector<std::pair<TaskCompletionSource<WebResponse>, WebResponse>> finished;
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            auto found = transfers_.find(message->easy_handle);
            if (found == transfers_.end())
                continue;
            std::unique_ptr<Transfer> transfer = std::move(found->second);
            transfers_.erase(found);
            curl_multi_remove_handle(multi_, transfer->easy);
            WebResponse response = Finish(*transfer, message->data.result);
            finished.emplace_back(std::move(transfer->completion), std::move(response));
        }

        // Progress goes out before results, so a request's last progress precedes its answer.
        // Nothing from here on may touch a member, since a callback may have destroyed this
        // object.
        for (auto& [callback, step] : progress)
            callback(step);
        for (auto& [completion, response] : finished)
            completion.SetResult(std::move(response));
    }

    std::size_t PendingCount() const { return transfers_.size(); }

private:
    // Sets up the easy handle; an error text when the request cannot start.
    static std::optional<std::string> Prepare(Transfer& transfer)
    {
        const WebRequest& request = transfer.request;
        transfer.easy = curl_easy_init();
        if (!transfer.easy)
            return "libcurl could not create a transfer";
        CURL* easy = transfer.easy;

        if (request.downloadFile) {
            const std::filesystem::path& target = *request.downloadFile;
            // An error here is ignored because the fopen below then fails and reports it.
            std::error_code ignored;
            if (target.has_parent_path())
                std::filesystem::create_directories(target.parent_path(), ignored);
            transfer.tempPath = target;
            transfer.tempPath += DownloadSuffix;
            transfer.file = std::fopen(transfer.tempPath.c_str(), "wb");
            if (!transfer.file) {
                auto text = fmt::format("cannot write download file {}", transfer.tempPath.string());
                // Cleared so that DiscardFile does not delete a file this transfer never opened.
                transfer.tempPath.clear();
                Log::Error(text);
                return text;
            }
        }

        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        // Both the first URL and the redirects are limited to these schemes, so a server cannot
        // redirect a request to file: or another protocol libcurl knows.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
        if (request.timeoutSeconds && *request.timeoutSeconds > 0) {
            // libcurl reads 0 as no timeout, so tiny values are raised to 1 ms: 0.0004 s would
            // truncate to 0 and becomes 1, while 1.5 s gives 1500.
            const long milliseconds = std::max(1L, static_cast<long>(*request.timeoutSeconds * 1000.0));
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds);
        }

        switch (request.method) {
        case WebMethod::Get:
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
            break;
        case WebMethod::Post:
        case WebMethod::Put:
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // libcurl does not copy this data; the body stays alive in transfer.request. The
            // explicit size lets it contain zero bytes.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            if (request.method == WebMethod::Put)
                curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
            break;
        }

        for (const auto& [name, value] : request.headers) {
            // "Name;" is libcurl's form for a header with an empty value; "Name:" would instead
            // remove the header.
            auto line = value.empty() ? name + ";" : name + ": " + value;
            transfer.headerList = curl_slist_append(transfer.headerList, line.c_str());
        }
        // Sends the body at once instead of waiting for "100 Continue".
        if (!request.Header("Expect"))
            transfer.headerList = curl_slist_append(transfer.headerList, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);
        return std::nullopt;
    }

    // Turns an ended transfer into its response and settles the download file. The status code is
    // kept even on a network error, so a 200 whose body broke off has both.
    static WebResponse Finish(Transfer& transfer, CURLcode result)
    {
        WebResponse response = std::move(transfer.response);
        long code = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &code);
        response.responseCode = code;

        // A download that cannot be flushed or closed counts as failed even if libcurl reported
        // success.
        if (transfer.file && !transfer.CloseFile())
            result = CURLE_WRITE_ERROR;
        if (result != CURLE_OK) {
            response.isNetworkError = true;
            response.error = ErrorText(transfer, result);
            response.text.clear();
            transfer.DiscardFile();
            return response;
        }
        if (!transfer.tempPath.empty()) {
            if (response.IsSuccess()) {
                std::error_code failed;
                // Source and target share a folder, so the rename replaces the old file in one
                // step and readers never see a partial one.
                std::filesystem::rename(transfer.tempPath, *transfer.request.downloadFile, failed);
                if (failed) {
                    response.isNetworkError = true;
                    response.error = fmt::format(
                        "cannot move download into {}: {}", transfer.request.downloadFile->string(), failed.message());
                    Log::Error(response.error);
                } else {
                    transfer.tempPath.clear();
                }
            } else {
                // The server's error page is the text; the target keeps what it had.
                std::FILE* page = std::fopen(transfer.tempPath.c_str(), "rb");
                if (page) {
                    char buffer[4096];
                    size_t read = 0;
                    // A long error page is cut at the limit, not refused; std::min trims the last
                    // piece to the room left.
                    while (response.text.size() < CurlTransport::MaxTextBytes
                        && (read = std::fread(buffer, 1, sizeof buffer, page)) > 0)
                        response.text.append(
                            buffer, std::min(read, CurlTransport::MaxTextBytes - response.text.size()));
                    std::fclose(page);
                }
            }
            // Removes the error page or a download that could not be moved; after a successful
            // rename the path is empty and nothing happens.
            transfer.DiscardFile();
        }
        return response;
    }

    // Null when libcurl could not create it. Send then refuses every request, so transfers_ stays
    // empty and Poll returns before using it.
    CURLM* multi_;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers_;
};

CurlTransport::CurlTransport(FrameLoop& loop)
{
    // The global setup has to precede Impl, whose constructor already creates a libcurl handle.
    InitCurlOnce();
    impl_ = std::make_unique<Impl>();
    tick_ = loop.AddTick([this] { impl_->Poll(); });
}

CurlTransport::~CurlTransport()
{
    // The tick calls into impl_, so its registration is dropped first.
    tick_ = {};
    impl_.reset();
}

Task<WebResponse> CurlTransport::Send(WebRequest request)
{
    return impl_->Send(std::move(request));
}

std::size_t CurlTransport::PendingCount() const
{
    return impl_->PendingCount();
}

} // namespace engine
