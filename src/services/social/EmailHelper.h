#pragma once

#include <string>
#include <string_view>

namespace orvani {

// A new e-mail in the user's mail app, through a "mailto:" address.
class EmailHelper {
public:
    static void SendEmail(const std::string& email, const std::string& subject, const std::string& body);
    // The "mailto:" address SendEmail opens.
    static std::string MailtoUrl(const std::string& email, const std::string& subject, const std::string& body);
    // Percent-encoded as for a web form (UTF-8), each space written as "%20".
    static std::string EscapeURL(std::string_view url);
};

} // namespace orvani
