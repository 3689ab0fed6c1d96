#pragma once

#include <exception>
#include <map>
#include <optional>
#include <string>

namespace orvani::social {

// The name of an error's kind: full ("std::runtime_error") or short ("runtime_error").
std::string ErrorKindName(const std::exception& error, bool shortName);

// One analytics event of a login flow: argument type "connection", argument value the provider.
void LogSignInEvent(const std::string& name, const std::string& provider, std::optional<std::string> screenName,
    const std::string& reason = {});

} // namespace orvani::social
