/*
 * Builds web requests and gives both records header access that ignores ASCII case. Requests keep
 * their headers as a list with the caller's spelling and compare names on each lookup; responses
 * lower-case names when storing and again when looking up, so both sides must go through
 * ToLowerAscii.
 */
#include "platform/net/WebRecords.h"

#include <algorithm>

namespace engine {

namespace {

// Works on ASCII letters whatever the locale, so other bytes pass through unchanged.
char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal is given no end for b and would read past a
    // shorter one.
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

std::string ToLowerAscii(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), LowerAscii);
    return lower;
}

WebRequest WithBody(WebMethod method, std::string url, std::string body, std::string_view contentType)
{
    WebRequest request;
    request.method = method;
    request.url = std::move(url);
    request.body = std::move(body);
    // An empty content type means no header at all, not an empty one.
    if (!contentType.empty())
        request.SetHeader("Content-Type", std::string(contentType));
    return request;
}

} // namespace

std::string_view ToString(WebMethod method)
{
    switch (method) {
    case WebMethod::Get:
        return "GET";
    case WebMethod::Post:
        return "POST";
    case WebMethod::Put:
        return "PUT";
    }
    return "GET";
}

WebRequest WebRequest::Get(std::string url)
{
    WebRequest request;
    request.url = std::move(url);
    return request;
}

WebRequest WebRequest::Post(std::string url, std::string body, std::string_view contentType)
{
    return WithBody(WebMethod::Post, std::move(url), std::move(body), contentType);
}

WebRequest WebRequest::Put(std::string url, std::string body, std::string_view contentType)
{
    return WithBody(WebMethod::Put, std::move(url), std::move(body), contentType);
}

WebRequest& WebRequest::SetHeader(std::string_view name, std::string value)
{
    // Setting a name again replaces its value and keeps the place and first spelling:
    // "content-type" after "Content-Type" changes only the value.
    auto existing = std::find_if(
        headers.begin(), headers.end(), [&](const auto& h) { return EqualsIgnoringCase(h.first, name); });
    if (existing != headers.end())
        existing->second = std::move(value);
    else
        headers.emplace_back(std::string(name), std::move(value));
    return *this;
}

std::optional<std::string> WebRequest::Header(std::string_view name) const
{
    for (const auto& [key, value] : headers) {
        if (EqualsIgnoringCase(key, name))
            return value;
    }
    return std::nullopt;
}

void WebResponse::SetHeader(std::string_view name, std::string value)
{
    // A later value for the same name replaces the earlier one.
    headers[ToLowerAscii(name)] = std::move(value);
}

std::optional<std::string> WebResponse::Header(std::string_view name) const
{
    auto found = headers.find(ToLowerAscii(name));
    if (found == headers.end())
        return std::nullopt;
    return found->second;
}

// For failures with no server answer; only the flag and the message are set.
WebResponse WebResponse::NetworkError(std::string message)
{
    WebResponse response;
    response.isNetworkError = true;
    response.error = std::move(message);
    return response;
}

} // namespace engine
