#include "screenkit/ControlTemplates.h"

#include "../platform/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace lumvale {
namespace {

class ControlTemplatesTest : public engine::testing::UiFixture { };

TEST_F(ControlTemplatesTest, StockButtonSinksWhilePressedAndFadesWhenDisabled)
{
    engine::Canvas& canvas = MakeCanvas("Canvas");
    auto& button = ControlTemplates::Button(canvas.GetTransform(), "Ok", "OK");
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    ui.Layout();
    loop.RunFrames(1, 0.05);

    using T = engine::PointerEvent::Type;
    Pointer(T::Down, 540, 960);
    loop.RunFrames(3, 0.05);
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
    loop.RunFrames(1, 0.05);
    toggle.SetIsOn(true);
    loop.RunFrames(5, 0.05);
    EXPECT_FLOAT_EQ(dynamic_cast<engine::RectTransform&>(toggle.GetTransform().GetChild(0)).AnchoredPosition().x, 30);

    value.SetValue(1200, false);
    value.SetValue(1500, true);
    auto* change = value.GetTransform().GetChild(0).GetGameObject().GetComponent<engine::Label>();
    EXPECT_EQ(change->Text(), "+300");
    loop.RunFrames(10, 0.05);
    EXPECT_EQ(value.GetComponent<engine::Label>()->Text(), "1,500");
}

} // namespace
} // namespace lumvale
