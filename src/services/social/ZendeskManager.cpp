#include "services/social/ZendeskManager.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/device/AppInfo.h"
#include "platform/device/Resources.h"
#include "platform/vendors/AndroidDevice.h"
#include "services/core/BuildNumber.h"
#include "services/core/DeviceDisplay.h"
#include "services/core/IDFAHelper.h"
#include "services/core/LanguageCode.h"
#include "services/core/OVSScreen.h"
#include "services/core/SDK.h"
#include "services/social/SupportConfig.h"

#include <fmt/format.h>

#include <charconv>
#include <exception>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace orvani {

namespace {

constexpr const char* Tag = "[OVS][Zendesk] ";

// The designer's template: the custom-fields file its request screen carries.
struct ZendeskTemplate {
    std::optional<std::string> customFieldsFile;
};

struct ZendeskState {
    std::optional<ZendeskTemplate> zendeskTemplate;
    std::shared_ptr<engine::SupportDeskSdk::Interface> zendeskInstance;
    bool isOpen = false;
    engine::Subscription closed;
    engine::Subscription supportOpened;
    engine::Subscription messageSent;
    std::shared_ptr<IZendeskDataProvider> provider = std::make_shared<BaseZendeskDataProvider>();
    std::shared_ptr<IZendeskAnalyticsDelegate> analytics = std::make_shared<ZendeskDefaultAnalyticsDelegate>();
    std::set<std::string> ignored { "Subject", "Description", "Status", "Type", "Priority", "Group", "Assignee",
        "Title", "Category" };
};

ZendeskState& State()
{
    static ZendeskState state;
    return state;
}

ZendeskTemplate LoadTemplate()
{
    const engine::Resources resources;
    const auto asset = resources.LoadJson(ZendeskManager::TemplateName);
    if (!asset)
        throw std::runtime_error(
            std::string("The support-desk template \"") + ZendeskManager::TemplateName + "\" is missing");
    ZendeskTemplate loaded;
    if (const auto file = asset->find("CustomFieldsFile"); file != asset->end() && file->is_string())
        loaded.customFieldsFile = resources.LoadText(file->get<std::string>());
    return loaded;
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator)) {
        if (!part.empty() && part.back() == '\r')
            part.pop_back();
        if (!part.empty())
            parts.push_back(part);
    }
    return parts;
}

void LogInteraction(const std::string& element, const std::string& screen)
{
    if (auto* analytics = SDK::Analytics())
        analytics->LogEvent(
            "Screen_Interaction", "screen_element", element, std::nullopt, screen, std::nullopt, std::nullopt);
}

} // namespace

std::map<std::string, std::string> BaseZendeskDataProvider::GetFields()
{
    const auto& android = engine::AndroidDevice::Instance();
    auto* server = SDK::GameServer();
    std::map<std::string, std::string> fields {
        { "User", server ? server->ExternalId() : std::string {} },
        { "IDFV", android.deviceUniqueIdentifier },
        { "Device", android.deviceModel },
        { "OS", SupportConfig::OperatingSystem() },
        { "TimeZone", SupportConfig::TimeZoneText() },
        { "IDFA", IDFAHelper::Get() },
        { "Screen",
            fmt::format("{}x{} {} dpi", static_cast<int>(DeviceDisplay::width()),
                static_cast<int>(DeviceDisplay::height()), OVSScreen::dpi()) },
        { "Region", LanguageCode::Get() },
        { "Version", engine::AppInfo::Current().Version() + " (" + BuildNumber::GetBuildNumber() + ")" },
    };
    if (const auto language = SupportConfig::CurrentLanguage())
        fields.emplace("Language", *language);
    return fields;
}

void ZendeskDefaultAnalyticsDelegate::LogOpenHelpCenter()
{
    LogInteraction("FAQ", "Settings");
}

void ZendeskDefaultAnalyticsDelegate::LogOpenSupport()
{
    LogInteraction("support", "Settings");
}

void ZendeskDefaultAnalyticsDelegate::LogSendMessageToSupport()
{
    LogInteraction("support_send", "ZenDesk");
}

std::set<std::string>& ZendeskManager::IgnoredFields()
{
    return State().ignored;
}

std::shared_ptr<IZendeskDataProvider>& ZendeskManager::ZendeskDataProvider()
{
    return State().provider;
}

std::shared_ptr<IZendeskAnalyticsDelegate>& ZendeskManager::ZendeskAnalyticsDelegate()
{
    return State().analytics;
}

bool ZendeskManager::IsZendeskOpen()
{
    return State().isOpen;
}

engine::SupportDeskSdk::Interface* ZendeskManager::Interface()
{
    return State().zendeskInstance.get();
}

void ZendeskManager::Reset()
{
    DestroyZendesk();
    State() = ZendeskState {};
}

void ZendeskManager::OpenSupport()
{
    SDK::Routines().Run(Open(true));
}

void ZendeskManager::OpenHelpCenter()
{
    SDK::Routines().Run(Open(false));
}

engine::Task<> ZendeskManager::Open(bool support)
{
    auto& state = State();
    state.isOpen = true;
    try {
        InstantiateZendesk();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string(Tag) + error.what());
        DestroyZendesk();
        co_return;
    }
    const auto instance = state.zendeskInstance;
    const int status = co_await InitializeZendesk(instance);
    // A newer opening replaced this one, or the player closed it meanwhile.
    if (state.zendeskInstance != instance)
        co_return;
    if (status != engine::SupportDeskSdk::InitializedStatus)
        engine::Log::Error(fmt::format("{}Failed to initialize zendesk. Current status is {}", Tag, status));
    state.closed = instance->Closed.Subscribe([] {
        // The interface raising the event outlives it by a frame.
        engine::FrameLoop::Current().NextFrame([keep = State().zendeskInstance] {});
        DestroyZendesk();
    });
    state.supportOpened = instance->SupportOpened.Subscribe([] { OnSupportOpened(); });
    state.messageSent = instance->MessageSent.Subscribe([] { State().analytics->LogSendMessageToSupport(); });
    if (support) {
        instance->NewRequest("");
        state.analytics->LogOpenSupport();
    } else {
        instance->ShowHelpCenter();
        state.analytics->LogOpenHelpCenter();
    }
}

void ZendeskManager::InstantiateZendesk()
{
    auto& state = State();
    if (!state.zendeskTemplate)
        state.zendeskTemplate = LoadTemplate();
    if (state.zendeskInstance) {
        DestroyZendesk();
        state.isOpen = true;
    }
    state.zendeskInstance = engine::SupportDeskSdk::Instance().Create(engine::FrameLoop::Current());
}

engine::Task<int> ZendeskManager::InitializeZendesk(std::shared_ptr<engine::SupportDeskSdk::Interface> instance)
{
    engine::TaskCompletionSource<int> initialised;
    auto subscription
        = instance->Initialized.Subscribe([initialised](int status) mutable { initialised.TrySetResult(status); });
    // An SDK that never answers counts as failed, so the back key is never held for ever.
    const auto timer = engine::FrameLoop::Current().After(InitTimeoutSeconds,
        [initialised]() mutable { initialised.TrySetResult(engine::SupportDeskSdk::FailedStatus); });
    const int status = co_await initialised.GetTask();
    engine::FrameLoop::Current().CancelTimer(timer);
    co_return status;
}

void ZendeskManager::OnSupportOpened()
{
    auto& state = State();
    auto* instance = state.zendeskInstance.get();
    if (!instance)
        return;
    const auto credentials = state.provider->GetUserCredentials();
    if (!instance->IsAuthenticated() && !credentials.UserEmail.empty() && !credentials.UserName.empty())
        instance->SetUserCredentials(credentials.UserName, credentials.UserEmail);
    instance->SetHiddenCustomFields(ParseCustomFields(state.provider->GetFields()));
}

std::map<std::int64_t, std::string> ZendeskManager::ParseCustomFields(const std::map<std::string, std::string>& fields)
{
    std::map<std::int64_t, std::string> result;
    const auto& loaded = State().zendeskTemplate;
    if (!loaded || !loaded->customFieldsFile) {
        engine::Log::Warning(std::string(Tag)
            + "Can't load the custom-fields file. Export it from the support desk's administration and add it to "
              "the request screen of the template.");
        return result;
    }
    for (const auto& line : Split(*loaded->customFieldsFile, '\n')) {
        const auto cells = Split(line, ',');
        if (cells.empty() || State().ignored.contains(cells[0]))
            continue;
        std::int64_t id = 0;
        const auto& idText = cells.size() >= 2 ? cells[1] : std::string {};
        const auto [end, error] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
        if (cells.size() < 2 || error != std::errc {} || end != idText.data() + idText.size()) {
            engine::Log::Warning(std::string(Tag) + "Skipped custom-fields line without a numeric id: '" + line + "'");
            continue;
        }
        const auto field = fields.find(cells[0]);
        if (field == fields.end()) {
            engine::Log::Warning(std::string(Tag) + "Can't find field '" + cells[0]
                + "' in customFields dictionary'. Please check field name!");
            continue;
        }
        result[id] = field->second;
    }
    return result;
}

void ZendeskManager::DestroyZendesk()
{
    auto& state = State();
    state.closed = {};
    state.supportOpened = {};
    state.messageSent = {};
    state.zendeskInstance.reset();
    state.isOpen = false;
}

} // namespace orvani
