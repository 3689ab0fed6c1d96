#pragma once

#include "platform/core/Task.h"
#include "platform/vendors/SupportDeskSdk.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace orvani {

struct UserCredentials {
    std::string UserName;
    std::string UserEmail;
};

// Where the support request's hidden fields and the user's credentials come from.
class IZendeskDataProvider {
public:
    virtual ~IZendeskDataProvider() = default;
    virtual std::map<std::string, std::string> GetFields() = 0;
    virtual UserCredentials GetUserCredentials() = 0;
};

class IZendeskAnalyticsDelegate {
public:
    virtual ~IZendeskAnalyticsDelegate() = default;
    virtual void LogOpenHelpCenter() = 0;
    virtual void LogOpenSupport() = 0;
    virtual void LogSendMessageToSupport() = 0;
};

// The device and account details; no credentials.
class BaseZendeskDataProvider : public IZendeskDataProvider {
public:
    std::map<std::string, std::string> GetFields() override;
    UserCredentials GetUserCredentials() override { return {}; }
};

// "Screen_Interaction" events of the support screens.
class ZendeskDefaultAnalyticsDelegate : public IZendeskAnalyticsDelegate {
public:
    void LogOpenHelpCenter() override;
    void LogOpenSupport() override;
    void LogSendMessageToSupport() override;
};

// The support desk's help center and request form. Each opening makes a fresh interface from the
// "Zendesk" template, waits for the SDK to initialise (at most InitTimeoutSeconds, after which it
// goes on as failed), fills the request's hidden fields when the form opens, and drops the
// interface when the player closes it. IsZendeskOpen holds while an interface exists, and is
// cleared on every path that leaves none.
class ZendeskManager {
public:
    static constexpr const char* TemplateName = "Zendesk";
    static constexpr double InitTimeoutSeconds = 10;

    static std::set<std::string>& IgnoredFields();
    static std::shared_ptr<IZendeskDataProvider>& ZendeskDataProvider();
    static std::shared_ptr<IZendeskAnalyticsDelegate>& ZendeskAnalyticsDelegate();
    static bool IsZendeskOpen();

    static void OpenSupport();
    static void OpenHelpCenter();
    // Field names to the ids of the template's custom-fields file.
    static std::map<std::int64_t, std::string> ParseCustomFields(const std::map<std::string, std::string>& fields);

    // The interface of the current opening, or none.
    static engine::SupportDeskSdk::Interface* Interface();
    // Forgets the template, the interface and the replaced collaborators; for tests.
    static void Reset();

private:
    static engine::Task<> Open(bool support);
    static void InstantiateZendesk();
    static engine::Task<int> InitializeZendesk(std::shared_ptr<engine::SupportDeskSdk::Interface> instance);
    static void OnSupportOpened();
    static void DestroyZendesk();
};

} // namespace orvani
