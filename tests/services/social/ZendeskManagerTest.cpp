/*
 * Drives the static ZendeskManager against the one SupportDeskSdk instance, with a content folder
 * and a data provider that each test controls. An opening goes on over later frames of the loop,
 * so a test writes the template, calls an Open method, runs frames and then reads what the
 * interface recorded. Manager and SDK keep their state between tests, which is why the fixture
 * resets both on the way in and on the way out.
 */
#include "services/social/ZendeskManager.h"
#include "platform/vendors/SupportDeskSdk.h"
#include "services/core/SDK.h"
#include "support/LogCapture.h"
#include "support/LoopFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using orvani::ZendeskManager;

namespace {

// Answers with whatever its public members hold at the time of the call, so a test can change the
// credentials between two openings while the manager keeps the same provider. "Language" is absent
// from the fields, which the custom field test relies on.
struct FixedProvider : orvani::IZendeskDataProvider {
    std::map<std::string, std::string> GetFields() override { return fields; }
    orvani::UserCredentials GetUserCredentials() override { return credentials; }
    std::map<std::string, std::string> fields { { "User", "u-1" }, { "Device", "Pixel" } };
    orvani::UserCredentials credentials;
};

// The support desk over a content folder of the test's own, so each test writes the template.
class ZendeskManagerTest : public testsupport::LoopFixture {
protected:
    // The provider is static state of the manager, so it is set after the reset and not before it.
    ZendeskManagerTest()
    {
        ::setenv("LUMVALE_CONTENT_DIR", content.Path().c_str(), 1);
        std::filesystem::create_directories(content.Path() / "resources");
        Sdk().Reset();
        ZendeskManager::Reset();
        ZendeskManager::ZendeskDataProvider() = provider;
    }
    // Members are destroyed after this body, so the manager is reset while the provider, the log
    // capture and the content folder still exist.
    ~ZendeskManagerTest() override
    {
        ZendeskManager::Reset();
        Sdk().Reset();
        orvani::SDK::Reset();
        ::unsetenv("LUMVALE_CONTENT_DIR");
    }

    static engine::SupportDeskSdk& Sdk() { return engine::SupportDeskSdk::Instance(); }

    // The template names the field file without its extension: "Fields" leads to Fields.txt in the
    // same folder. Both streams are temporaries that close at the end of their statement, so the
    // files are complete before a test opens the form.
    void WriteTemplate(const std::string& customFields)
    {
        std::ofstream(content.Path() / "resources" / "Zendesk.json") << R"({"CustomFieldsFile": "Fields"})";
        std::ofstream(content.Path() / "resources" / "Fields.txt") << customFields;
    }

    testsupport::TempDir content;
    std::shared_ptr<FixedProvider> provider = std::make_shared<FixedProvider>();
    testsupport::LogCapture log;
};

TEST_F(ZendeskManagerTest, CustomFieldsFileLinesBecomeHiddenFieldsById)
{
    WriteTemplate("Title,Field ID\n"
                  "User,360001\n"
                  "\n"
                  "Device,,360002\n"
                  "Subject,360003\n"
                  "Language,360004\n"
                  "Lonely\n"
                  "OS,not-a-number\n");
    ZendeskManager::OpenSupport();
    RunFrames(2);
    auto* desk = ZendeskManager::Interface();
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(desk->requests, std::vector<std::string> { "" });
    // Empty cells are dropped, so "Device,,360002" still names its id; the header, an ignored
    // name, a field the provider lacks and lines without a numeric id add nothing.
    EXPECT_EQ(desk->hiddenFields, (std::map<std::int64_t, std::string> { { 360001, "u-1" }, { 360002, "Pixel" } }));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Can't find field 'Language'"), 1);
    // The two are "Lonely" and "OS,not-a-number". The header has no numeric id either, but it is
    // passed over without a warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "without a numeric id"), 2);
}

TEST_F(ZendeskManagerTest, CredentialsAreHandedOnlyWhenCompleteAndNoUserIsKnown)
{
    WriteTemplate("User,1\n");
    // Each row holds a title, the provider's credentials, whether the SDK already knows a user and
    // whether the credentials must reach the interface.
    const std::tuple<const char*, orvani::UserCredentials, bool, bool> cases[] = {
        { "empty, as the default provider gives", {}, false, false },
        { "name only", { "Ann", "" }, false, false },
        { "complete", { "Ann", "ann@example.org" }, false, true },
        { "complete, but the SDK knows an earlier user", { "Ann", "ann@example.org" }, true, false },
    };
    for (const auto& [title, credentials, authenticated, handed] : cases) {
        SCOPED_TRACE(title);
        provider->credentials = credentials;
        Sdk().earlierAuthenticated = authenticated;
        ZendeskManager::OpenSupport();
        RunFrames(2);
        ASSERT_NE(ZendeskManager::Interface(), nullptr);
        EXPECT_EQ(ZendeskManager::Interface()->credentials.has_value(), handed);
        // Close drops the manager's interface at once and the frame after it lets the object
        // itself go, so the next row reads a new interface and not the credentials left on this
        // one.
        ZendeskManager::Interface()->Close();
        RunFrames(1);
    }
}

TEST_F(ZendeskManagerTest, TwoOpeningsLeaveOneInterfaceAndClosingFreesTheBackKey)
{
    WriteTemplate("User,1\n");
    ZendeskManager::OpenHelpCenter();
    ZendeskManager::OpenHelpCenter();
    // No frame has run yet: the manager counts as open from the call on, not from the moment the
    // form appears.
    EXPECT_TRUE(ZendeskManager::IsZendeskOpen());
    RunFrames(2);
    // Each call makes an interface of its own, but the manager ends up holding the latest, and the
    // help center is shown once on it.
    EXPECT_EQ(Sdk().CreatedCount(), 2);
    auto* desk = ZendeskManager::Interface();
    ASSERT_EQ(desk, Sdk().Latest().get());
    EXPECT_EQ(desk->helpCenterShown, 1);
    desk->Close();
    EXPECT_FALSE(ZendeskManager::IsZendeskOpen());
    EXPECT_EQ(ZendeskManager::Interface(), nullptr);
    RunFrames(1);
    EXPECT_EQ(Sdk().Latest(), nullptr);
}

TEST_F(ZendeskManagerTest, FailedOpeningsFreeTheBackKey)
{
    // No template: nothing is made.
    ZendeskManager::OpenSupport();
    // The missing template is found inside the call itself, so the manager is closed again before
    // any frame runs.
    EXPECT_FALSE(ZendeskManager::IsZendeskOpen());
    EXPECT_EQ(Sdk().CreatedCount(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"Zendesk\" is missing"), 1);

    WriteTemplate("User,1\n");
    // With the template in place the opening gets one step further and fails at the creation of
    // the interface.
    Sdk().failCreate = true;
    ZendeskManager::OpenSupport();
    EXPECT_FALSE(ZendeskManager::IsZendeskOpen());

    // A silent SDK counts as failed after the wait; the form still opens and can be closed.
    Sdk().failCreate = false;
    Sdk().initialisation = engine::SupportDeskSdk::Initialisation::Never;
    ZendeskManager::OpenSupport();
    // 90 frames of 0.1 s make 9 s, and the request is still held back. The next 20 reach 11 s, by
    // which time it has been made, so the wait ends somewhere between the two.
    RunFrames(90, 0.1);
    EXPECT_TRUE(ZendeskManager::Interface()->requests.empty());
    RunFrames(20, 0.1);
    EXPECT_EQ(ZendeskManager::Interface()->requests.size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Failed to initialize zendesk. Current status is 2"), 1);
    ZendeskManager::Interface()->Close();
    EXPECT_FALSE(ZendeskManager::IsZendeskOpen());
}

} // namespace
