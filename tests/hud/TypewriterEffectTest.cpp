#include "hud/TypewriterEffect.h"

#include "../platform/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumvale {
namespace {

class TypewriterEffectTest : public engine::testing::UiFixture { };

TEST_F(TypewriterEffectTest, PausesAfterSentenceEndsAndPunctuationAndEndsOnTheLastCharacter)
{
    engine::Canvas& canvas = MakeCanvas("Canvas");
    auto& object = MakeRect("Speech", canvas.GetTransform(), { 0, 0 }, { 1000, 200 }).GetGameObject();
    object.SetActive(false);
    auto& label = object.AddComponent<engine::Label>();
    label.SetText("Wait... really?!");
    auto& typewriter = object.AddComponent<TypewriterEffect>();
    // Whole frames of 1/128 s, exact in binary.
    typewriter.characterDuration = 1 / 128.0f;
    typewriter.punctuationDuration = 3 / 128.0f;
    typewriter.endOfSentenceDuration = 8 / 128.0f;
    object.SetActive(true);
    ui.Layout();

    // How many frames each visible count lasts.
    std::vector<int> framesShown;
    int last = label.MaxVisibleCharacters(), run = 0;
    for (int frame = 0; frame < 200 && typewriter.IsWriting(); ++frame) {
        loop.RunFrames(1, 1 / 128.0);
        ++run;
        if (label.MaxVisibleCharacters() != last) {
            framesShown.push_back(run);
            run = 0;
            last = label.MaxVisibleCharacters();
        }
    }
    EXPECT_FALSE(typewriter.IsWriting());
    EXPECT_EQ(last, 16);
    // After W a i t: 1 frame each; after each '.': 8; then ' ' r e a l l y: 1 each; after '?'
    // (an '!' follows): 1. The reveal ends on the final '!' without a wait.
    EXPECT_EQ(framesShown, (std::vector<int> { 1, 1, 1, 1, 8, 8, 8, 1, 1, 1, 1, 1, 1, 1, 1 }));

    typewriter.SetText("Hi, there", true);
    EXPECT_TRUE(typewriter.IsWriting());
    typewriter.FastForward();
    EXPECT_FALSE(typewriter.IsWriting());
    EXPECT_LT(label.MaxVisibleCharacters(), 0);
}

} // namespace
} // namespace lumvale
