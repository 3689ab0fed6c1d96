/*
 * Declares the bridge between the SDK's callbacks, which carry raw text, and two replaceable
 * handlers that take parsed data. The creator of the component sets the handlers, and does so
 * before starting the SDK, because a callback that finds no handler is dropped.
 */
#pragma once

#include "platform/scene/Component.h"
#include "platform/vendors/AttributionSdk.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace orvani {

// The scene component the attribution SDK calls back on, by name.
class AppsFlyerConversionDataHelper : public engine::Component, public engine::AttributionSdk::IConversionDataReceiver {
public:
    using DataMap = std::optional<std::map<std::string, nlohmann::json>>;

    std::function<void(const DataMap&)> ConversionDataSuccess;
    std::function<void(const DataMap&)> AppOpenAttribution;

    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

protected:
    void OnDestroy() override;
};

} // namespace orvani
