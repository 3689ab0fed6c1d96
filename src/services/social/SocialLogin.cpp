#include "services/social/SocialLogin.h"

#include "services/core/SDK.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace orvani::social {

std::string ErrorKindName(const std::exception& error, bool shortName)
{
    const char* mangled = typeid(error).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    if (shortName) {
        const auto colon = name.rfind("::");
        if (colon != std::string::npos)
            name = name.substr(colon + 2);
    }
    return name;
}

void LogSignInEvent(const std::string& name, const std::string& provider, std::optional<std::string> screenName,
    const std::string& reason)
{
    auto* analytics = SDK::Analytics();
    if (!analytics)
        return;
    std::map<std::string, std::optional<std::string>> payload;
    if (!reason.empty())
        payload["reason"] = reason;
    analytics->LogEvent(name, std::string("connection"), provider, analytics->GameType(), std::move(screenName),
        payload.empty() ? std::nullopt : std::optional(payload), std::nullopt);
}

} // namespace orvani::social
