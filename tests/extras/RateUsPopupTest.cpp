/*
 * Runs the rate-us popup both through the popup manager and directly, following each answer to its
 * end. The manager route needs the remote configuration set in the constructor and a registered
 * popup, and covers the once-only rule. The direct route covers what No, Yes and closing lead to.
 * In both, the returned task completes only when the player has finished with the last popup.
 */
#include "ExtrasFixture.h"

#include "extras/LumvaleRateUsPopup.h"
#include "platform/vendors/AndroidDevice.h"
#include "screenkit/PopupManager.h"
#include "services/storage/PreferencesEx.h"

#include <gtest/gtest.h>

using namespace lumvale;

namespace {

class RateUsPopupTest : public extrastest::ExtrasFixture {
protected:
    RateUsPopupTest()
    {
        // The popup is named both in the order and in the triggers; its app_starts entry holds 1
        // and 2, the two starts the first test makes.
        orvani::SDK::RemoteConfig().NewValuesFetched(orvani::RemoteConfig::ValueMap { { "popups",
            { { "order", { "Rate_Us" } },
                { "triggers",
                    { { "Rate_Us",
                        { { "conditions", { { { "app_starts", { 1, 2 } }, { "game_starts", { 0 } } } } } } } } } } } });
    }

    // One app start's popups; the sequence is what the start-up popup manager runs.
    engine::Task<> StartApp(PopupManager& manager)
    {
        // Counted before the popups are chosen, so the triggers see the present start included.
        manager.IncrementAppStartCount();
        return manager.ShowPopups("");
    }

    LumvaleRateUsPopup popup { *host };
};

TEST_F(RateUsPopupTest, ShownOncePerInstallationWhateverTheAnswer)
{
    PopupManager manager;
    manager.RegisterPopup(std::make_shared<LumvaleRateUsPopup>(*host));
    auto first = StartApp(manager);
    RunFrames(2);
    auto* rateUs = Top<RateUsPopup>();
    ASSERT_NE(rateUs, nullptr);
    // The flag is stored while the popup is still open, so no answer is needed for it to count as
    // shown.
    EXPECT_EQ(orvani::PreferencesEx::Store().GetInt(RateUsPopup::RateUsShownKey), 1);
    rateUs->OnClickClose();
    ASSERT_TRUE(RunUntil([&] { return first.IsCompleted(); }));

    auto second = StartApp(manager);
    ASSERT_TRUE(RunUntil([&] { return second.IsCompleted(); }));
    EXPECT_EQ(Top<RateUsPopup>(), nullptr);
}

TEST_F(RateUsPopupTest, NoLeadsToTheFeedbackPopupInItsPlaceAndYesToTheReviewDialog)
{
    auto sequence = popup.Show("");
    RunFrames(2);
    ASSERT_NE(Top<RateUsPopup>(), nullptr);
    Top<RateUsPopup>()->OnClickNo();
    RunFrames(2);
    auto* feedback = Top<LeaveFeedbackPopup>();
    ASSERT_NE(feedback, nullptr);
    // A stack of one shows that the feedback popup replaced the first instead of covering it.
    EXPECT_EQ(host->Stack().size(), 1u);
    EXPECT_FALSE(sequence.IsCompleted());
    feedback->OnClickClose();
    ASSERT_TRUE(RunUntil([&] { return sequence.IsCompleted(); }));

    // The list belongs to the shared device instance; clearing it makes the count below cover only
    // this run.
    engine::AndroidDevice::Instance().shownDialogs.clear();
    // Calling Show directly displays the popup a second time although it was already shown, so the
    // once-only rule is not applied here.
    auto again = popup.Show("");
    RunFrames(2);
    Top<RateUsPopup>()->OnClickYes();
    ASSERT_TRUE(RunUntil([&] { return again.IsCompleted(); }));
    EXPECT_EQ(Top<LeaveFeedbackPopup>(), nullptr);
    const auto& dialogs = engine::AndroidDevice::Instance().shownDialogs;
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, "Rate Pebblewick");
    // rfind with position 0 gives 0 only when the text begins with this prefix, so the app id
    // after it is left open.
    EXPECT_EQ(dialogs[0].storeUrl.rfind("https://play.google.com/store/apps/details?id=", 0), 0u);
}

} // namespace
