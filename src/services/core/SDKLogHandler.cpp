/*
 * Forwards each log line at once, while the report of an exception line waits for
 * CloudSdkReadiness.
 */
#include "services/core/SDKLogHandler.h"

#include "platform/vendors/CloudAnalyticsSdk.h"
#include "services/core/CloudSdkReadiness.h"

#include <string>

namespace orvani {

SDKLogHandler::SDKLogHandler(engine::Log::Handler defaultLogHandler)
    : defaultLogHandler(std::move(defaultLogHandler))
{ }

void SDKLogHandler::operator()(engine::LogLevel level, std::string_view message) const
{
    if (defaultLogHandler)
        defaultLogHandler(level, message);
    else
        engine::Log::DefaultHandler(level, message);
    if (level != engine::LogLevel::Exception)
        return;
    // The callback may run after the viewed characters are gone, so it owns a copy of the text.
    CloudSdkReadiness::WhenCompleted(
        [text = std::string(message)] { engine::CloudAnalyticsSdk::Instance().LogException(text); });
}

} // namespace orvani
