#include "UiFixture.h"

#include "platform/ui/Dropdown.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

#include <string>
#include <vector>

namespace engine::testing {
namespace {

class ValueControlsTest : public UiFixture {
protected:
    void Tap(float x, float y)
    {
        Pointer(PointerEvent::Type::Down, x, y);
        Pointer(PointerEvent::Type::Up, x, y);
    }

    Canvas& canvas = MakeCanvas("Canvas");
};

TEST_F(ValueControlsTest, ASliderTakesItsValueFromWhereThePointerIsAlongIt)
{
    // 400 wide at the screen's centre: x 340 is the minimum, 740 the maximum.
    auto& track = MakeImage("Track", canvas.GetTransform(), { 0, 0 }, { 400, 60 });
    auto& fill = MakeRect("Fill", track.GetTransform());
    auto& slider = track.GetGameObject().AddComponent<Slider>();
    slider.fillRect = &fill;
    slider.SetMinValue(10);
    slider.SetMaxValue(20);
    std::vector<float> reported;
    slider.onValueChanged.AddListener([&](float value) { reported.push_back(value); });

    Pointer(PointerEvent::Type::Down, 640, 960);
    EXPECT_FLOAT_EQ(slider.Value(), 17.5f);
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 0.75f);
    Pointer(PointerEvent::Type::Move, 900, 960); // dragged past the end
    Pointer(PointerEvent::Type::Up, 900, 960);
    EXPECT_FLOAT_EQ(slider.Value(), 20);

    slider.SetWholeNumbers(true);
    Pointer(PointerEvent::Type::Down, 400, 960);
    Pointer(PointerEvent::Type::Up, 400, 960);
    EXPECT_FLOAT_EQ(slider.Value(), 12); // 11.5 rounded
    EXPECT_EQ(reported, (std::vector<float> { 17.5f, 20, 12 }));

    slider.SetValueWithoutNotify(30);
    EXPECT_FLOAT_EQ(slider.Value(), 20);
    slider.SetInteractable(false);
    Tap(340, 960);
    EXPECT_FLOAT_EQ(slider.Value(), 20);
    EXPECT_EQ(reported.size(), 3u);
}

TEST_F(ValueControlsTest, ADropdownOpensItsListOnAClickAndAPickClosesIt)
{
    auto& box = MakeImage("Box", canvas.GetTransform(), { 0, 0 }, { 400, 80 });
    auto& caption
        = MakeRect("Caption", box.GetTransform(), { 0, 0 }, { 400, 80 }).GetGameObject().AddComponent<Label>();
    auto& dropdown = box.GetGameObject().AddComponent<Dropdown>();
    dropdown.captionText = &caption;
    dropdown.AddOptions({ "a", "b", "c" });
    std::vector<int> reported;
    dropdown.onValueChanged.AddListener([&](int index) { reported.push_back(index); });
    EXPECT_EQ(caption.Text(), "a");

    Tap(540, 960);
    ASSERT_TRUE(dropdown.IsExpanded());
    ui.Layout();
    // The list hangs below the box, one 80-unit row per option: the third row's centre is 200
    // below the box's bottom edge at y 1000.
    Tap(540, 1000 + 200);
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_EQ(caption.Text(), "c");
    EXPECT_EQ(reported, std::vector<int> { 2 });

    // Picking the chosen option again, or setting a value out of range from code, reports nothing new.
    dropdown.SetValueWithoutNotify(7);
    EXPECT_EQ(dropdown.Value(), 2);
    Tap(540, 960);
    Tap(540, 1000 + 200);
    EXPECT_EQ(reported, std::vector<int> { 2 });
    dropdown.ClearOptions();
    EXPECT_EQ(caption.Text(), "");
}

} // namespace
} // namespace engine::testing
