/*
 * Tests a label that counts from its old number to a new one, and the small notification that
 * shows the change beside it. MakeCounter wires both up in a canvas, tests set values with or
 * without animation, and Frame advances the loop by a fixed step so that intermediate texts can be
 * predicted exactly. The last two tests call Format directly and need no frames: they cover the
 * monospace tags and the compact form of large values.
 */
#include "screenkit/OrvaniValueLabel.h"
#include "screenkit/OrvaniValueNotificationLabel.h"

#include "../platform/ui/UiFixture.h"
#include "KitTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace lumvale {
namespace {

class ValueLabelTest : public engine::testing::UiFixture {
protected:
    // Plain pointers to components owned by their scene objects. Both notification pointers are
    // null when the counter was made without one.
    struct Counter {
        OrvaniValueLabel* value;
        engine::Label* text;
        OrvaniValueNotificationLabel* notification;
        engine::Label* notificationText;
    };

    Counter MakeCounter(bool withNotification)
    {
        engine::Canvas& canvas = MakeCanvas("Canvas");
        auto& rect = MakeRect("Coins", canvas.GetTransform());
        auto& object = rect.GetGameObject();
        auto& text = object.AddComponent<engine::Label>();
        Counter counter { nullptr, &text, nullptr, nullptr };
        if (withNotification) {
            auto& changeRect = MakeRect("Change", canvas.GetTransform());
            auto& changeObject = changeRect.GetGameObject();
            // The object is inactive while its label and clips are assigned, so the component does
            // not start half wired.
            changeObject.SetActive(false);
            changeObject.AddComponent<engine::Animation>();
            counter.notificationText = &changeObject.AddComponent<engine::Label>();
            counter.notification = &changeObject.AddComponent<OrvaniValueNotificationLabel>();
            counter.notification->label = counter.notificationText;
            counter.notification->openAnimation = kittest::Clip("Open", 0.2f);
            counter.notification->closeAnimation = kittest::Clip("Close", 0.2f);
            changeObject.SetActive(true);
        }
        // The text was added to an active object. It is switched off before the value label is
        // added, so that notificationLabel is set by the time that component starts.
        object.SetActive(false);
        counter.value = &object.AddComponent<OrvaniValueLabel>();
        counter.value->notificationLabel = counter.notification;
        object.SetActive(true);
        return counter;
    }
    // Frames of 1/16 s, exact in binary, so the count's fractions are too.
    void Frame() { loop.RunFrames(1, 0.0625); }
};

TEST_F(ValueLabelTest, CountsWithSeparatorsInFloorStepsAndEndsOnTheTarget)
{
    auto counter = MakeCounter(false);
    counter.value->useCommaSeparatorFormat = true;
    counter.value->duration = 0.25f;
    Frame();
    int changes = 0;
    counter.value->onValueChanged.AddListener([&] { ++changes; });
    // Without animation the text is written at once, with no frame in between.
    counter.value->SetValue(1000, false);
    EXPECT_EQ(counter.text->Text(), "1,000");
    EXPECT_EQ(changes, 0) << "the first text written raises nothing";
    counter.value->SetValue(1000, false);
    EXPECT_EQ(changes, 0) << "the same value again changes nothing";

    counter.value->SetValue(1500, true);
    std::vector<std::string> shown { counter.text->Text() };
    for (int i = 0; i < 6; ++i) {
        Frame();
        shown.push_back(counter.text->Text());
    }
    // 0.25 s in frames of 1/16 s: 0, 1/4, 2/4, 3/4 of the way, one frame more, then the target.
    EXPECT_EQ(shown, (std::vector<std::string> { "1,000", "1,125", "1,250", "1,375", "1,375", "1,500", "1,500" }));
    EXPECT_FALSE(counter.value->IsUpdating());
    // Of the texts listed above, 1,125, 1,250, 1,375 and 1,500 differ from the one before. Frames
    // that repeat a text raise no event.
    EXPECT_EQ(changes, 4);

    counter.value->SetValue(-1001, true);
    Frame();
    // A quarter of -2501 is -625.25, which floors to -626 and gives 874. Cutting toward zero would
    // give 875.
    EXPECT_EQ(counter.text->Text(), "874") << "counting down floors too: 1500 + floor(-2501 / 4)";
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(counter.text->Text(), "-1,001");
}

TEST_F(ValueLabelTest, QuickChangesShowTheirSumAndAHiddenLabelJumpsWithoutNotification)
{
    auto counter = MakeCounter(true);
    Frame();
    counter.value->SetValue(1000, false);
    counter.value->SetValue(1100, true);
    EXPECT_EQ(counter.notificationText->Text(), "+100");
    Frame();
    // This change arrives while the count to 1100 is still running, so the notification adds it to
    // the pending one: 100 + 50 = 150.
    counter.value->SetValue(1150, true);
    EXPECT_EQ(counter.notificationText->Text(), "+150");
    // Eight frames are 0.5 s, enough for the count to end, and with it the running sum.
    for (int i = 0; i < 8; ++i)
        Frame();
    EXPECT_EQ(counter.value->CurrentValue(), 1150);
    EXPECT_EQ(counter.text->Text(), "1150");

    counter.value->SetValue(1150, true);
    EXPECT_EQ(counter.notificationText->Text(), "+150") << "a change of 0 shows nothing";
    // The earlier count is finished, so the sum starts afresh. The notification shows 1100 - 1150
    // = -50 and not 150 - 50.
    counter.value->SetValue(1100, true);
    EXPECT_EQ(counter.notificationText->Text(), "-50");
    // Emptied so that a notification written while the label is hidden would be noticed below.
    counter.notificationText->SetText("");

    counter.value->GetGameObject().SetActive(false);
    EXPECT_EQ(counter.text->Text(), "1100") << "hiding a counting label shows its target";
    // Animation is asked for, but a hidden label has nobody to count for. It takes the new value
    // at once and shows no notification.
    counter.value->SetValue(2000, true);
    EXPECT_EQ(counter.text->Text(), "2000");
    EXPECT_EQ(counter.notificationText->Text(), "");
    counter.value->GetGameObject().SetActive(true);
    counter.value->SetValue(2100, true);
    EXPECT_TRUE(counter.value->IsUpdating()) << "a count stopped by hiding does not block the next one";
}

TEST_F(ValueLabelTest, MonospaceTagsWrapEachDigitGroupAndTheSeparators)
{
    auto counter = MakeCounter(false);
    counter.value->monospaceFont = true;
    counter.value->monospaceWidth = 0.55f;
    counter.value->commaSeparatorMonospaceWidth = 0.25f;
    EXPECT_EQ(counter.value->Format(42), "<mspace=0.55em>42");
    counter.value->useCommaSeparatorFormat = true;
    // The minus sign stays inside the first digit group. A comma switches to its own width, and
    // the digit width has to be set again after it or the next group would be squeezed.
    EXPECT_EQ(counter.value->Format(-1234567),
        "<mspace=0.55em>-1<mspace=0.25em>,<mspace=0.55em>234<mspace=0.25em>,<mspace=0.55em>567");
}

// A counter of fixed width holds the largest balance: from the threshold on, three figures and a
// unit, cut and never rounded up.
TEST_F(ValueLabelTest, LargeValuesTakeTheCompactFormFromTheThreshold)
{
    auto counter = MakeCounter(false);
    counter.value->useCommaSeparatorFormat = true;
    // The threshold applies to the size of the number, so -999,999 stays in full as 999,999 does.
    // Figures are cut: 1,067,999 gives 1.06M, not 1.07M, and 999,999,999 stays 999M instead of
    // becoming 1.00B. The smallest 64-bit value is listed because its positive counterpart does
    // not fit the type.
    counter.value->compactFrom = 1'000'000;
    const std::pair<std::int64_t, const char*> cases[] { { 999'999, "999,999" }, { 1'000'000, "1.00M" },
        { 1'067'999, "1.06M" }, { 12'345'678, "12.3M" }, { 999'999'999, "999M" }, { 2'147'483'647, "2.14B" },
        { -2'147'483'648, "-2.14B" }, { -999'999, "-999,999" },
        { std::numeric_limits<std::int64_t>::min(), "-9.22E" } };
    for (const auto& [value, shown] : cases)
        EXPECT_EQ(counter.value->Format(value), shown) << value;
    // A threshold of 0 turns the compact form off; it does not make every value compact.
    counter.value->compactFrom = 0;
    EXPECT_EQ(counter.value->Format(2'147'483'647), "2,147,483,647");
}

} // namespace
} // namespace lumvale
