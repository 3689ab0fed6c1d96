#include "platform/render/PlaceholderSprites.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PlaceholderSpritesTest, ANameIsDrawnOnceAndEachNameHasItsOwnPicture)
{
    PlaceholderSprites sprites(32);
    const auto first = sprites.Get("maren_happy_left");
    ASSERT_TRUE(first && first->texture);
    EXPECT_EQ(sprites.Get("maren_happy_left"), first) << "a second look-up draws nothing new";
    EXPECT_EQ(first->name, "maren_happy_left");
    EXPECT_EQ(first->texture->Width(), 32);

    const auto other = sprites.Get("maren_happy_right");
    const auto level = sprites.Get("icon_wood_4");
    EXPECT_NE(other->texture->Pixels(), first->texture->Pixels());
    EXPECT_NE(level->texture->Pixels(), sprites.Get("icon_wood_3")->texture->Pixels());
}

} // namespace
} // namespace engine
