/*
 * Checks the popup in both of its forms: as a screen on the navigation host's stack and as a
 * native dialog answered by the Android device object. The last argument of ShowPopup picks the
 * form, false for the screen and true for the dialog. A test fills an intent, shows it and
 * compares the texts, or waits for the returned task and compares its answer with the button
 * action that ran. The device is one shared instance, so the fixture resets it before and after
 * every test to keep scripted replies from leaking.
 */
#include "screenkit/SimplePopup.h"

#include "NavigationFixture.h"
#include "platform/vendors/AndroidDevice.h"
#include "screenkit/NativeSimplePopup.h"
#include "shell/LocalizationHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumvale {
namespace {

class SimplePopupTest : public screenkittest::NavigationFixture<> {
protected:
    SimplePopupTest()
    {
        factory->ScreenTemplates.push_back(SimplePopup::Template());
        engine::AndroidDevice::Instance().Reset();
    }
    ~SimplePopupTest() override { engine::AndroidDevice::Instance().Reset(); }

    static std::string Text(engine::Label* label) { return label ? label->Text() : "<none>"; }

    // Steps the loop until the task completes. A false result means that RunUntil gave up first,
    // which is why callers assert it before they read Result().
    bool RunUntilDone(const engine::Task<bool>& task)
    {
        return RunUntil([&] { return task.IsCompleted(); });
    }
};

TEST_F(SimplePopupTest, DefaultsAndKeysOverLiterals)
{
    SimplePopupIntent intent;
    intent.Message = "Sell it?";
    auto* popup = host->Push<SimplePopup>(intent, false);
    EXPECT_EQ(Text(popup->title), "Warning");
    EXPECT_EQ(Text(popup->text), "Sell it?");
    EXPECT_EQ(Text(popup->yesButtonText), "Yes");
    EXPECT_EQ(Text(popup->noButtonText), "No");
    EXPECT_TRUE(popup->noButton->ActiveSelf());

    SimplePopupIntent keyed;
    // Title and key are both set here. The key resolves to a term, so the literal title must lose.
    keyed.Title = "literal title";
    keyed.TitleKey = "GDPR/title";
    keyed.MessageKey = "No/such_term";
    keyed.Message = "literal message";
    keyed.YesButtonTextKey = "";
    keyed.YesButtonText = "Sure";
    auto* second = host->Push<SimplePopup>(keyed, false);
    EXPECT_EQ(Text(second->title), LocalizationHelper::FindTerm("GDPR/title").value());
    EXPECT_EQ(Text(second->text), "literal message") << "a key without a text falls back";
    EXPECT_EQ(Text(second->yesButtonText), "Sure") << "an empty key falls back";
}

TEST_F(SimplePopupTest, ButtonsAndTheBackKeyAnswerThroughShowPopup)
{
    struct Case {
        const char* name;
        bool hasNoButton;
        int action; // 0 yes button, 1 no button, 2 back key
        bool answer;
    };
    // The back key stands for the no button when there is one. With the yes button alone it
    // answers true, so a popup with a single choice can still be left.
    for (const Case& c : { Case { "yes", true, 0, true }, Case { "no", true, 1, false },
             Case { "back with a no button", true, 2, false }, Case { "back without one", false, 2, true } }) {
        std::vector<std::string> actions;
        SimplePopupIntent intent;
        intent.HasNoButton = c.hasNoButton;
        intent.YesButtonAction = [&] { actions.push_back("yes"); };
        intent.NoButtonAction = [&] { actions.push_back("no"); };
        auto answer = host->ShowPopup<SimplePopup>(intent, false);
        ASSERT_EQ(host->Stack().size(), 1u) << c.name;
        auto& popup = dynamic_cast<SimplePopup&>(*host->Stack().back());
        EXPECT_EQ(popup.noButton->ActiveSelf(), c.hasNoButton) << c.name;
        RunFrames(1);
        if (c.action == 0)
            popup.YesButtonClicked();
        else if (c.action == 1)
            popup.NoButtonClicked();
        else
            PressBack();
        ASSERT_TRUE(RunUntilDone(answer)) << c.name;
        EXPECT_EQ(answer.Result(), c.answer) << c.name;
        // Comparing the whole list proves that exactly one action ran, and that the back key runs
        // the action of the button it stands for.
        EXPECT_EQ(actions, std::vector<std::string> { c.answer ? "yes" : "no" }) << c.name;
        EXPECT_TRUE(host->Stack().empty()) << c.name;
    }
}

TEST_F(SimplePopupTest, NativeDialogsAnswerYesOnlyForTheirYesButton)
{
    auto& device = engine::AndroidDevice::Instance();
    struct Case {
        bool hasNoButton;
        const char* result;
        bool answer;
    };
    // "closed" names neither button. It counts as no when a no button exists and as yes in a
    // dialog with one button.
    for (const Case& c : { Case { true, "yes", true }, Case { true, "no", false }, Case { true, "closed", false },
             Case { false, "closed", true } }) {
        // The reply is scripted before the dialog opens, and the list is emptied so that the size
        // check below counts this case's dialog alone.
        device.dialogReply = engine::PluginReply::Answer(c.result);
        device.shownDialogs.clear();
        int yes = 0, no = 0;
        SimplePopupIntent intent;
        intent.HasNoButton = c.hasNoButton;
        intent.MessageKey = "GDPR/accept";
        intent.YesButtonAction = [&] { ++yes; };
        intent.NoButtonAction = [&] { ++no; };
        auto answer = host->ShowPopup<SimplePopup>(intent, true);
        EXPECT_TRUE(host->Stack().empty()) << "a native dialog pushes no screen";
        ASSERT_TRUE(RunUntilDone(answer));
        EXPECT_EQ(answer.Result(), c.answer) << c.result;
        EXPECT_EQ(yes, c.answer ? 1 : 0) << c.result;
        EXPECT_EQ(no, c.answer ? 0 : 1) << c.result;
        ASSERT_EQ(device.shownDialogs.size(), 1u);
        EXPECT_EQ(device.shownDialogs[0].message, LocalizationHelper::FindTerm("GDPR/accept").value());
        EXPECT_EQ(device.shownDialogs[0].buttons.size(), c.hasNoButton ? 2u : 1u);
    }
}

} // namespace
} // namespace lumvale
