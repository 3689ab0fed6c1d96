/*
 * Feeds mouse presses, drags and releases through MousePointers and compares the ordered list of
 * touch events that ends up in the Input.
 */
#include "platform/render/MousePointers.h"

#include <gtest/gtest.h>

namespace {

using engine::PointerEvent;

std::vector<std::tuple<PointerEvent::Type, int, float, float>> Events(const engine::Input& input)
{
    std::vector<std::tuple<PointerEvent::Type, int, float, float>> out;
    for (const auto& e : input.Events())
        out.emplace_back(e.type, e.pointerId, e.x, e.y);
    return out;
}

TEST(MousePointersTest, CtrlAtThePressAddsAFingerMirroredAboutTheCentreUntilTheRelease)
{
    engine::Input input;
    engine::MousePointers mouse;
    using T = PointerEvent::Type;
    mouse.Down(input, 100, 200, true, 1080, 1920);
    mouse.Move(input, 150, 200);
    mouse.Up(input, 150, 200);
    mouse.Down(input, 10, 20, false, 1080, 1920);
    mouse.Move(input, 30, 20);
    using E = std::tuple<T, int, float, float>;
    // The second finger sits at (width - x, height - y): 1080 - 100 = 980 and 1920 - 200 = 1720 at
    // the press, then 1080 - 150 = 930 after the move.
    EXPECT_EQ(Events(input),
        (std::vector<E> { { T::Down, 0, 100, 200 }, { T::Down, 1, 980, 1720 }, { T::Move, 0, 150, 200 },
            { T::Move, 1, 930, 1720 }, { T::Up, 0, 150, 200 }, { T::Up, 1, 930, 1720 }, { T::Down, 0, 10, 20 },
            { T::Move, 0, 30, 20 } }));
}

} // namespace
