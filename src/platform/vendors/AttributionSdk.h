#pragma once

#include "platform/vendors/JsonLinesRecorder.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The install-attribution SDK. It is initialised with a developer key, an app id and a receiver of
// its callbacks, then started; it sends events with a text map and later calls the receiver with
// conversion data and app-open attribution as JSON text, on the main thread. Tests fire those
// callbacks and read what was sent; every call is also recorded to "attribution_sdk.jsonl".
class AttributionSdk {
public:
    // The names the SDK calls on its receiver.
    class IConversionDataReceiver {
    public:
        virtual ~IConversionDataReceiver() = default;
        virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
        virtual void onConversionDataFail(const std::string& error) = 0;
        virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
        virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
    };

    struct SentEvent {
        std::string name;
        std::map<std::string, std::string> values;
        bool started = false; // whether the SDK had been started when it was sent
    };

    // The SDK's standard parameter names of a revenue event.
    static constexpr const char* Currency = "af_currency";
    static constexpr const char* Revenue = "af_revenue";

    static AttributionSdk& Instance();
    void Reset();

    void SetIsDebug(bool debug);
    void SetCustomerUserId(const std::string& id);
    void InitSdk(const std::string& devKey, const std::string& appId, IConversionDataReceiver* receiver);
    void StartSdk();
    // A receiver that goes away stops getting callbacks.
    void DetachReceiver(const IConversionDataReceiver* receiver);
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values);
    // The SDK's converter of callback text; none for text that is not a JSON object.
    static std::optional<std::map<std::string, nlohmann::json>> ConversionStringToMap(const std::string& text);

    // Delivers a callback to the receiver from the next frame, as the SDK would after a lookup.
    // Nothing is delivered before the SDK is started or without a receiver.
    void FireConversionDataSuccess(const nlohmann::json& data);
    void FireConversionDataFail(const std::string& error);
    void FireAppOpenAttribution(const nlohmann::json& data);

    bool Debug() const { return debug_; }
    const std::string& CustomerUserId() const { return customerUserId_; }
    const std::string& DevKey() const { return devKey_; }
    const std::string& AppId() const { return appId_; }
    bool Initialized() const { return initialized_; }
    bool Started() const { return started_; }
    const std::vector<SentEvent>& SentEvents() const { return sent_; }
    JsonLinesRecorder& Records() { return records_; }

private:
    template <class F> void Deliver(F call);

    bool debug_ = false;
    std::string customerUserId_;
    std::string devKey_;
    std::string appId_;
    IConversionDataReceiver* receiver_ = nullptr;
    bool initialized_ = false;
    bool started_ = false;
    int generation_ = 0;
    std::vector<SentEvent> sent_;
    JsonLinesRecorder records_ { "attribution_sdk.jsonl" };
};

} // namespace engine
