/*
 * Checks three small services: the stored GDPR consent answer, the building of mailto addresses,
 * and the support mail with its device details. Opened addresses are collected by the shared
 * UrlOpener, and TakePending both returns and empties that list, so each check sees only what was
 * opened since the last one. The fixture resets the shared device, opener, support config and SDK
 * around each test.
 */
#include "platform/device/AppInfo.h"
#include "platform/device/UrlOpener.h"
#include "platform/vendors/AndroidDevice.h"
#include "services/core/IDFAHelper.h"
#include "services/core/SDK.h"
#include "services/social/DataRegulationsManager.h"
#include "services/social/EmailHelper.h"
#include "services/social/SupportConfig.h"
#include "services/storage/PreferencesEx.h"
#include "support/ProcessFixture.h"

#include <gtest/gtest.h>

namespace {

using orvani::DataRegulationsManager;
using orvani::EmailHelper;
using orvani::SupportConfig;

class DataRegulationsAndSupportTest : public testsupport::ProcessFixture {
protected:
    DataRegulationsAndSupportTest()
    {
        engine::AndroidDevice::Instance().Reset();
        orvani::IDFAHelper::Reset();
        // Drops addresses that an earlier test opened, which would upset the counts below.
        engine::UrlOpener::Current().TakePending();
    }
    ~DataRegulationsAndSupportTest() override
    {
        SupportConfig::Destroy();
        SupportConfig::ClearLocalizationManagers();
        orvani::SDK::Reset();
    }
};

TEST_F(DataRegulationsAndSupportTest, ConsentAnswerIsStoredAndAnnouncedOnEveryWrite)
{
    DataRegulationsManager::InstallModule();
    auto* manager = orvani::SDK::DataRegulations();
    ASSERT_TRUE(manager);
    // Two questions are kept apart: whether an answer exists, and whether it is yes. Before the
    // first answer both are false; after a refusal only the second is.
    EXPECT_FALSE(manager->HasGDPRConsentStatus());
    EXPECT_FALSE(manager->GDPRConsentStatus());
    std::vector<bool> announced;
    auto subscription
        = manager->GDPRConsentStatusChanged().Subscribe([&](bool consent) { announced.push_back(consent); });

    manager->SetGDPRConsentStatus(false);
    EXPECT_TRUE(manager->HasGDPRConsentStatus());
    EXPECT_FALSE(manager->GDPRConsentStatus());
    manager->SetGDPRConsentStatus(true);
    // Repeats the stored value on purpose: the third announcement below comes from this call.
    manager->SetGDPRConsentStatus(true);
    EXPECT_TRUE(manager->GDPRConsentStatus());
    EXPECT_EQ(announced, (std::vector<bool> { false, true, true }));
    EXPECT_EQ(orvani::PreferencesEx::Store().GetInt(DataRegulationsManager::GDPRConsentStatusPrefsKey), 1);
    // Another stored number is no consent.
    orvani::PreferencesEx::Store().SetInt(DataRegulationsManager::GDPRConsentStatusPrefsKey, 2);
    EXPECT_FALSE(manager->GDPRConsentStatus());
}

TEST_F(DataRegulationsAndSupportTest, MailtoAddressEscapesSubjectAndBody)
{
    // A space becomes %20 and not a plus sign, a line break %0A, and a real plus %2B, so none of
    // them can be mistaken for another.
    EXPECT_EQ(EmailHelper::MailtoUrl("help@lumvale.example", "Lost my save", "Hi there\nplease+help"),
        "mailto:help@lumvale.example?subject=Lost%20my%20save&body=Hi%20there%0Aplease%2Bhelp");
    // An empty part is left out together with its name and separator, so the body alone follows
    // the question mark.
    EXPECT_EQ(EmailHelper::MailtoUrl("help@lumvale.example", "", "a b"), "mailto:help@lumvale.example?body=a%20b");
    EXPECT_EQ(EmailHelper::MailtoUrl("help@lumvale.example", "", ""), "mailto:help@lumvale.example");
    // Escaping works on UTF-8 bytes: the accented letter is the two bytes C3 and A9.
    EXPECT_EQ(EmailHelper::EscapeURL("é&="), "%C3%A9%26%3D");
}

TEST_F(DataRegulationsAndSupportTest, SupportEmailCarriesTheDeviceDetails)
{
    auto config = SupportConfig::Instance();
    ASSERT_TRUE(config);
    engine::AppInfo::Current().SetVersion("1.4.0");
    engine::AndroidDevice::Instance().versionCode = 77;
    config->SendEmailToSupport();
    auto opened = engine::UrlOpener::Current().TakePending();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].starts_with(
        "mailto:" + config->SupportEmail + "?subject=" + EmailHelper::EscapeURL(config->DefaultEmailTitle) + "&body="));

    // Built at the time of the call, so it shows the version and code set above as "1.4.0 (77)".
    const auto body = config->SupportEmailBody();
    EXPECT_TRUE(body.starts_with("\n\n\n____________________\nVersion: 1.4.0 (77)\nIDFA: "));
    EXPECT_NE(
        body.find("\nIDFV: " + engine::AndroidDevice::Instance().deviceUniqueIdentifier + "\n"), std::string::npos);
    // Without a localization library the user line is followed by the time zone.
    const auto user = body.find("\nUser: ");
    ASSERT_NE(user, std::string::npos);
    // The search starts one past the line break that opens the user line, and so finds the one
    // that ends it. Eleven is the length of the expected text, line break and trailing space
    // included.
    EXPECT_EQ(body.substr(body.find('\n', user + 1), 11), "\nTimeZone: ");
    EXPECT_NE(body.find("\nDevice: " + engine::AndroidDevice::Instance().deviceModel + "\n"), std::string::npos);
    EXPECT_NE(body.find(" dpi\n"), std::string::npos);
    EXPECT_TRUE(body.ends_with("\n"));

    // Once a library is registered, its callback's answer appears as a language line before the
    // region.
    SupportConfig::RegisterLocalizationManager("Lumvale.Localization", [] { return "German"; });
    const auto localized = config->SupportEmailBody();
    EXPECT_NE(localized.find("\nLanguage: German\nRegion: "), std::string::npos);

    // An empty title is used as it is.
    config->SendEmailToSupport(std::string());
    // The empty title does not fall back to the default one, so the subject vanishes and the body
    // comes first.
    EXPECT_TRUE(
        engine::UrlOpener::Current().TakePending().at(0).starts_with("mailto:" + config->SupportEmail + "?body="));
    config->OpenPrivacyPolicyUrl();
    config->OpenTermsAndConditionsUrl();
    EXPECT_EQ(engine::UrlOpener::Current().TakePending(),
        (std::vector<std::string> { config->PrivacyPolicyUrl, config->TermsAndConditionsUrl }));
}

} // namespace
