#pragma once

#include "platform/render/Input.h"

namespace engine {

// The mouse as pointer 0; a press with Ctrl held adds pointer 1 mirrored about the screen's
// centre until the release, so a mouse can pinch.
class MousePointers {
public:
    void Down(Input& input, float x, float y, bool ctrl, float screenWidth, float screenHeight);
    void Move(Input& input, float x, float y);
    void Up(Input& input, float x, float y);

private:
    bool mirrored_ = false;
    float width_ = 0, height_ = 0;
};

} // namespace engine
