/*
 * Drives two text fields through simulated taps and typed input, and checks which one receives the
 * characters and when its edit is reported as ended. Taps travel the pointer path and move the
 * focus; characters are queued in an Input and reach the fields when ui.ProcessInput runs. Each
 * field from the helper appends name=text to one shared log when its edit ends, so the
 * expectations depend on the order of the steps.
 */
#include "UiFixture.h"

#include "platform/render/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"

#include <string>
#include <vector>

namespace engine::testing {
namespace {

class InputFieldTest : public UiFixture {
protected:
    InputField& MakeField(const std::string& name, Vector2 at)
    {
        Image& box = MakeImage(name, canvas.GetTransform(), at, { 300, 100 });
        auto& field = box.GetGameObject().AddComponent<InputField>();
        // The name is captured by value, because the listener outlives the reference parameter.
        field.onEndEdit.AddListener([this, name](const std::string& text) { ended.push_back(name + "=" + text); });
        return field;
    }
    void Tap(float x, float y)
    {
        Pointer(PointerEvent::Type::Down, x, y);
        Pointer(PointerEvent::Type::Up, x, y);
    }

    Canvas& canvas = MakeCanvas("Canvas");
    Input input;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypedKeysReachOnlyTheFocusedFieldAndReturnOrAPressElsewhereEndsTheEdit)
{
    auto& first = MakeField("First", { 0, 300 });
    auto& second = MakeField("Second", { 0, -300 });
    second.contentType = InputField::ContentType::IntegerNumber;

    input.PushText("ignored");
    ui.ProcessInput(input);
    EXPECT_EQ(first.Text(), "");

    Tap(540, 660); // the first field, 300 units above the centre
    input.BeginFrame();
    input.PushText("ab");
    input.PressBackspace();
    ui.ProcessInput(input);
    EXPECT_EQ(first.Text(), "a");
    EXPECT_TRUE(ended.empty());

    Tap(540, 1260); // the second field: the first's edit ends
    EXPECT_EQ(ended, (std::vector<std::string> { "First=a" }));
    input.BeginFrame();
    input.PushText("-4x2");
    input.PressReturn();
    ui.ProcessInput(input);
    // The integer field drops the x from "-4x2" but keeps the leading minus.
    EXPECT_EQ(second.Text(), "-42");
    EXPECT_EQ(ended, (std::vector<std::string> { "First=a", "Second=-42" }));
    EXPECT_EQ(InputField::Focused(), nullptr);

    // A press on nothing while editing ends the edit too; a disabled field loses the focus.
    Tap(540, 660);
    Tap(100, 100);
    EXPECT_EQ(ended.back(), "First=a");
    // Nothing was typed in this third edit, yet its end is still reported with the old text.
    EXPECT_EQ(ended.size(), 3u);
    Tap(540, 660);
    first.GetGameObject().SetActive(false);
    // Deactivation ends the edit at once, with no frame or ProcessInput in between.
    EXPECT_EQ(ended.size(), 4u);
    EXPECT_EQ(InputField::Focused(), nullptr);
}

} // namespace
} // namespace engine::testing
