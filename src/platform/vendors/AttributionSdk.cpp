#include "platform/vendors/AttributionSdk.h"

#include "platform/core/Json.h"

#include "platform/core/FrameLoop.h"

namespace engine {

AttributionSdk& AttributionSdk::Instance()
{
    static AttributionSdk sdk;
    return sdk;
}

void AttributionSdk::Reset()
{
    debug_ = false;
    customerUserId_.clear();
    devKey_.clear();
    appId_.clear();
    receiver_ = nullptr;
    initialized_ = false;
    started_ = false;
    sent_.clear();
    ++generation_;
}

void AttributionSdk::SetIsDebug(bool debug)
{
    debug_ = debug;
    records_.Append({ { "kind", "debug" }, { "enabled", debug } });
}

void AttributionSdk::SetCustomerUserId(const std::string& id)
{
    customerUserId_ = id;
    records_.Append({ { "kind", "customer_user_id" }, { "id", id } });
}

void AttributionSdk::InitSdk(const std::string& devKey, const std::string& appId, IConversionDataReceiver* receiver)
{
    devKey_ = devKey;
    appId_ = appId;
    receiver_ = receiver;
    initialized_ = true;
    // The key is a credential: the record names the app only.
    records_.Append({ { "kind", "init" }, { "app_id", appId } });
}

void AttributionSdk::StartSdk()
{
    started_ = true;
    records_.Append({ { "kind", "start" } });
}

void AttributionSdk::DetachReceiver(const IConversionDataReceiver* receiver)
{
    if (receiver_ == receiver)
        receiver_ = nullptr;
}

void AttributionSdk::SendEvent(const std::string& name, const std::map<std::string, std::string>& values)
{
    sent_.push_back({ name, values, started_ });
    records_.Append({ { "kind", "event" }, { "name", name }, { "values", values }, { "started", started_ } });
}

std::optional<std::map<std::string, nlohmann::json>> AttributionSdk::ConversionStringToMap(const std::string& text)
{
    auto json = engine::ParseJsonOrDiscarded(text);
    if (!json.is_object())
        return std::nullopt;
    std::map<std::string, nlohmann::json> map;
    for (auto& [key, value] : json.items())
        map.emplace(key, value);
    return map;
}

template <class F> void AttributionSdk::Deliver(F call)
{
    if (!started_ || !receiver_)
        return;
    const int generation = generation_;
    FrameLoop::Current().Post([this, generation, call = std::move(call)] {
        if (generation == generation_ && receiver_)
            call(*receiver_);
    });
}

void AttributionSdk::FireConversionDataSuccess(const nlohmann::json& data)
{
    Deliver([text = data.dump()](IConversionDataReceiver& r) { r.onConversionDataSuccess(text); });
}

void AttributionSdk::FireConversionDataFail(const std::string& error)
{
    Deliver([error](IConversionDataReceiver& r) { r.onConversionDataFail(error); });
}

void AttributionSdk::FireAppOpenAttribution(const nlohmann::json& data)
{
    Deliver([text = data.dump()](IConversionDataReceiver& r) { r.onAppOpenAttribution(text); });
}

} // namespace engine
