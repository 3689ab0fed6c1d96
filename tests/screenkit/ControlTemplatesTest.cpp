/*
 * Checks the ready-made button, toggle and value label through what a player would see: scale,
 * alpha, colour, knob position and text. Their looks change over time, so the tests run frames of
 * 0.05 s between an action and the check of its settled look.
 */
#include "screenkit/ControlTemplates.h"

#include "../platform/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace lumvale {
namespace {

class ControlTemplatesTest : public engine::testing::UiFixture { };

TEST_F(ControlTemplatesTest, StockButtonSinksWhilePressedAndFadesWhenDisabled)
{
    engine::Canvas& canvas = MakeCanvas("Canvas");
    auto& button = ControlTemplates::Button(canvas.GetTransform(), "Ok", "OK");
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    // Gives the button its place, so that the press at (540, 960) can hit it.
    ui.Layout();
    loop.RunFrames(1, 0.05);

    using T = engine::PointerEvent::Type;
    Pointer(T::Down, 540, 960);
    loop.RunFrames(3, 0.05);
    // Checked while the finger is still down; the bound asks only for a visible sinking, not an
    // exact scale.
    EXPECT_LT(button.GetTransform().LocalScale().x, 0.95f);
    Pointer(T::Up, 540, 960);
    loop.RunFrames(5, 0.05);
    EXPECT_FLOAT_EQ(button.GetTransform().LocalScale().x, 1);
    EXPECT_EQ(clicks, 1);

    button.SetInteractable(false);
    loop.RunFrames(10, 0.05);
    EXPECT_FLOAT_EQ(button.GetComponent<engine::CanvasGroup>()->alpha, 0.5f);
}

TEST_F(ControlTemplatesTest, StockToggleMovesItsKnobAndStockCounterShowsItsChange)
{
    engine::Canvas& canvas = MakeCanvas("Canvas");
    auto& toggle = ControlTemplates::Toggle(canvas.GetTransform(), "Sound");
    auto& value = ControlTemplates::ValueLabel(canvas.GetTransform(), "Coins");
    // Finds a direct child by name. A missing one throws, so a renamed part fails the test instead
    // of giving a null.
    const auto child = [&toggle](const std::string& name) -> engine::GameObject& {
        for (std::size_t i = 0; i < toggle.GetTransform().ChildCount(); ++i)
            if (toggle.GetTransform().GetChild(i).GetGameObject().Name() == name)
                return toggle.GetTransform().GetChild(i).GetGameObject();
        throw std::out_of_range(name);
    };
    const auto& track = *toggle.GetComponent<engine::Image>();
    loop.RunFrames(5, 0.05);
    // Off and on differ by the track's colour and by the word shown, not only by the knob.
    struct Look {
        bool on;
        float knobX;
    };
    std::optional<engine::Color> offColour;
    // Off comes first because the on round compares against offColour, which is empty until an off
    // round has filled it. The last round checks that knob and labels go back.
    for (const Look look : { Look { false, -30 }, Look { true, 30 }, Look { false, -30 } }) {
        toggle.SetIsOn(look.on);
        loop.RunFrames(5, 0.05);
        SCOPED_TRACE(look.on ? "on" : "off");
        EXPECT_FLOAT_EQ(
            dynamic_cast<engine::RectTransform&>(child("Knob").GetTransform()).AnchoredPosition().x, look.knobX);
        EXPECT_EQ(child("OnLabel").ActiveSelf(), look.on);
        EXPECT_EQ(child("OffLabel").ActiveSelf(), !look.on);
        if (!look.on)
            offColour = track.color;
        else
            EXPECT_NE(track.color, *offColour);
    }

    // The first value is set without showing a change; the second shows 1500 - 1200 = +300 at
    // once, while the label itself is read after 0.5 s.
    value.SetValue(1200, false);
    value.SetValue(1500, true);
    auto* change = value.GetTransform().GetChild(0).GetGameObject().GetComponent<engine::Label>();
    EXPECT_EQ(change->Text(), "+300");
    loop.RunFrames(10, 0.05);
    EXPECT_EQ(value.GetComponent<engine::Label>()->Text(), "1,500");
}

} // namespace
} // namespace lumvale
