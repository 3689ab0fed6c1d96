#include "services/social/EmailHelper.h"

#include "platform/device/UrlOpener.h"

#include <fmt/format.h>

#include <cctype>

namespace orvani {

std::string EmailHelper::EscapeURL(std::string_view url)
{
    std::string escaped;
    for (const unsigned char c : url) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '!' || c == '*' || c == '(' || c == ')')
            escaped += static_cast<char>(c);
        else if (c == ' ')
            escaped += "%20";
        else
            escaped += fmt::format("%{:02X}", c);
    }
    return escaped;
}

std::string EmailHelper::MailtoUrl(const std::string& email, const std::string& subject, const std::string& body)
{
    std::string url = "mailto:" + email;
    if (!subject.empty())
        url += "?subject=" + EscapeURL(subject);
    if (!body.empty())
        url += (subject.empty() ? "?body=" : "&body=") + EscapeURL(body);
    return url;
}

void EmailHelper::SendEmail(const std::string& email, const std::string& subject, const std::string& body)
{
    engine::UrlOpener::Current().OpenUrl(MailtoUrl(email, subject, body));
}

} // namespace orvani
