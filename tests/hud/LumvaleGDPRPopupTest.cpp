/*
 * Drives the consent popup through the game's navigation host, with analytics and regulations kept
 * in memory so the tests can read what was recorded. Show pushes the screen, the player's answer
 * closes it, and the returned task completes either way. Links in the text end up in the pending
 * list of the UrlOpener or in a logged warning. The last test pins which way of showing a popup
 * adds it to the host's tracked screens.
 */
#include "hud/LumvaleGDPRPopup.h"
#include "hud/LumvaleNavigationScreen.h"
#include "screenkit/GDPRScreen.h"
#include "screenkit/SimplePopup.h"

#include "../screenkit/ConsentTestSupport.h"
#include "platform/device/UrlOpener.h"
#include "platform/ui/Canvas.h"
#include "screenkit/NavigationFixture.h"
#include "services/core/SDK.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumvale {
namespace {

class LumvaleGDPRPopupTest : public screenkittest::NavigationFixture<LumvaleNavigationScreen> {
protected:
    LumvaleGDPRPopupTest()
    {
        factory->ScreenTemplates.push_back(GDPRScreen::Template());
        factory->ScreenTemplates.push_back(SimplePopup::Template());
        orvani::SDK::AnalyticsSlot().Set(analytics);
        orvani::SDK::DataRegulationsSlot().Set(regulations);
        // Addresses left pending by an earlier test are dropped here; they would otherwise turn up
        // in the list that the link test compares.
        engine::UrlOpener::Current().TakePending();
    }
    // The SDK slots are static, so they are reset before a later test can find this fixture's
    // objects in them.
    ~LumvaleGDPRPopupTest() override { orvani::SDK::Reset(); }

    std::shared_ptr<kittest::RecordingAnalytics> analytics = std::make_shared<kittest::RecordingAnalytics>();
    std::shared_ptr<kittest::MemoryRegulations> regulations = std::make_shared<kittest::MemoryRegulations>();
    testsupport::LogCapture log;
};

TEST_F(LumvaleGDPRPopupTest, ConsentScreenCoversEverythingAndOnlyAcceptStoresConsent)
{
    struct Case {
        bool accept;
    };
    for (const Case& c : { Case { false }, Case { true } }) {
        // Both passes share the fixture, so the first one's records must go before the second.
        // Finding one screen on the stack again in pass two also shows that the first screen left
        // it.
        analytics->events.clear();
        regulations->consent.reset();
        orvani::GameServer server(nullptr);
        LumvaleGDPRPopup popup(server, *regulations, *host);
        auto shown = popup.Show("");
        ASSERT_EQ(host->Stack().size(), 1u);
        auto& screen = dynamic_cast<GDPRScreen&>(*host->Stack().back());
        EXPECT_EQ(screen.GetComponent<engine::Canvas>()->SortingOrder(), 32767);
        RunFrames(1);
        if (c.accept)
            screen.OnClickAccept();
        else
            PressBack();
        ASSERT_TRUE(RunUntil([&] { return shown.IsCompleted(); }));
        // Going back leaves the consent unset, which is not the same as a stored false, and it
        // sends no GDPR_Consent event.
        EXPECT_EQ(regulations->consent, c.accept ? std::optional<bool>(true) : std::nullopt);
        const std::vector<std::string> expected = c.accept ? std::vector<std::string> { "GDPR_View", "GDPR_Consent" }
                                                           : std::vector<std::string> { "GDPR_View" };
        EXPECT_EQ(analytics->Names(), expected);
        EXPECT_EQ(analytics->events.front().payload.at("type"), "gdpr_popup");
    }
}

TEST_F(LumvaleGDPRPopupTest, OnlyWebAddressesInTheTextOpen)
{
    struct Case {
        const char* link;
        bool opens;
    };
    for (const Case& c :
        { Case { "https://lumvale.example/privacy", true }, Case { "HTTP://lumvale.example/terms", true },
            Case { "javascript:alert(1)", false }, Case { "file:///etc/passwd", false }, Case { "https://", false },
            Case { "https://lumvale.example/a b", false }, Case { "intent://scan/#Intent;end", false } })
        EXPECT_EQ(GDPRScreen::IsOpenableLink(c.link), c.opens) << c.link;

    auto* screen = host->Push<GDPRScreen>(false);
    screen->text->SetText(
        "Read <link=\"https://lumvale.example/privacy\">this</link> or <link=\"file:///x\">that</link>. Plain");
    RunFrames(1);
    ui.Layout();
    const auto clickOn = [&](std::string_view word) {
        const auto& glyphs = screen->text->Glyphs();
        const std::string visible = "Read this or that. Plain";
        // The index counts visible letters, since the link tags produce no glyphs: "this" is at 5
        // and "that" at 13. The click lands on the word's first letter.
        const auto index = visible.find(word);
        const auto& glyph = glyphs.at(index);
        // Glyph positions are local to the label; the click comes in screen pixels (the world of a canvas).
        const auto world = screen->text->GetTransform().LocalToWorldMatrix().MultiplyPoint(
            { glyph.x + glyph.advance / 2, glyph.baseline + glyph.size / 4, 0 });
        engine::PointerEventData data;
        data.position = { world.x, world.y };
        screen->OnPointerClick(data);
    };
    clickOn("this");
    clickOn("that");
    clickOn("Plain");
    EXPECT_EQ(
        engine::UrlOpener::Current().TakePending(), std::vector<std::string> { "https://lumvale.example/privacy" });
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "file:///x"), 1);
}

TEST_F(LumvaleGDPRPopupTest, APopupShownThroughShowPopupIsNotTrackedByTheGameHost)
{
    INavigation& navigation = *host;
    auto answer = navigation.ShowPopup<SimplePopup>(SimplePopupIntent {}, false);
    ASSERT_EQ(host->Stack().size(), 1u);
    EXPECT_TRUE(host->TrackingScreens().empty()) << "ShowPopup uses the kit's own push";
    navigation.Push<SimplePopup>(SimplePopupIntent {}, false);
    // Only the second popup counts, though the first was never closed.
    EXPECT_EQ(host->TrackingScreens().size(), 1u);
}

} // namespace
} // namespace lumvale
