#include "gameserver/RequestFraming.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace gameserver {

namespace {

constexpr std::string_view HeadEnd = "\r\n\r\n";

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::string_view Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Digits only, no sign, and small enough to hold: anything else is no length at all.
std::optional<std::size_t> Length(std::string_view text)
{
    if (text.empty() || text.size() > 18)
        return std::nullopt;
    std::size_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    return value;
}

} // namespace

RequestFraming::RequestFraming(FramingLimits limits)
    : limits_(limits)
{ }

RequestFraming::State RequestFraming::Add(std::string_view bytes)
{
    if (state_ != State::Reading)
        return state_;
    if (headBytes_ == 0) {
        // Look for the end of the head only in what is new, and the few bytes before it.
        bytes_.append(bytes);
        const auto from = scanned_ >= HeadEnd.size() ? scanned_ - (HeadEnd.size() - 1) : 0;
        const auto end = bytes_.find(HeadEnd, from);
        if (end == std::string::npos || end + HeadEnd.size() > limits_.maxHeadBytes) {
            if (bytes_.size() > limits_.maxHeadBytes)
                return Refuse(431, "Request headers too large");
            scanned_ = bytes_.size();
            return state_;
        }
        return ReadHead(end + HeadEnd.size());
    }
    const auto wanted = headBytes_ + bodyBytes_ - bytes_.size();
    bytes_.append(bytes.substr(0, wanted));
    if (bytes_.size() == headBytes_ + bodyBytes_)
        state_ = State::Complete;
    return state_;
}

RequestFraming::State RequestFraming::ReadHead(std::size_t headEnd)
{
    const std::string_view head(bytes_.data(), headEnd - HeadEnd.size());
    const auto lineEnd = head.find("\r\n");
    const std::string_view requestLine = head.substr(0, lineEnd);
    const auto methodEnd = requestLine.find(' ');
    if (methodEnd != std::string_view::npos) {
        method_ = requestLine.substr(0, methodEnd);
        std::string_view target = requestLine.substr(methodEnd + 1);
        target = target.substr(0, target.find(' '));
        path_ = target.substr(0, target.find('?'));
    }

    std::size_t headers = 0;
    std::optional<std::size_t> length;
    bool chunked = false;
    std::size_t at = lineEnd == std::string_view::npos ? head.size() : lineEnd + 2;
    while (at < head.size()) {
        auto next = head.find("\r\n", at);
        if (next == std::string_view::npos)
            next = head.size();
        const std::string_view line = head.substr(at, next - at);
        at = next + 2;
        if (++headers > limits_.maxHeaders)
            return Refuse(431, "Too many request headers");
        const auto colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = Trimmed(line.substr(colon + 1));
        if (SameName(name, "Transfer-Encoding")) {
            chunked = true;
        } else if (SameName(name, "Content-Length")) {
            const auto parsed = Length(value);
            if (!parsed || (length && *length != *parsed))
                return Refuse(400, "Malformed Content-Length");
            length = parsed;
        }
    }
    // The length must be known before the body is read, so that it can be refused at once.
    if (chunked)
        return Refuse(411, "A request body needs a Content-Length");
    if (length && *length > limits_.maxBodyBytes)
        return Refuse(413, "Request body too large");

    headBytes_ = headEnd;
    bodyBytes_ = length.value_or(0);
    bytes_.resize(std::min(bytes_.size(), headBytes_ + bodyBytes_));
    if (bytes_.size() == headBytes_ + bodyBytes_)
        state_ = State::Complete;
    return state_;
}

RequestFraming::State RequestFraming::Refuse(int status, std::string message)
{
    refusalStatus_ = status;
    refusalMessage_ = std::move(message);
    bytes_.clear();
    bytes_.shrink_to_fit();
    state_ = State::Refused;
    return state_;
}

} // namespace gameserver
