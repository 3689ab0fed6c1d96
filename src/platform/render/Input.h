#pragma once

#include "platform/render/Rect.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Move;
    int pointerId = 0; // the mouse is pointer 0
    float x = 0, y = 0; // screen pixels, y down
};

// Pointer and key input of the current frame. Backends (or tests) push events; BeginFrame()
// starts a new frame, keeping which pointers are held and where. The newest living Input is
// Current(), which components read during the frame.
class Input {
public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The newest living input; an input that never receives events when there is none.
    static const Input& Current();

    void BeginFrame();
    void Push(const PointerEvent& event);
    void PressBack() { backDown_ = true; }
    // Text typed this frame (UTF-8) and the edit keys, for the focused text field; a Backspace
    // stays in order with the text as '\b'.
    void PushText(const std::string& text) { typed_ += text; }
    void PressReturn() { returnDown_ = true; }
    void PressBackspace() { typed_ += '\b'; }
    // The window lost or regained focus, or was hidden (paused) or shown again, this frame.
    void SetFocused(bool focused) { focusChange_ = focused; }
    void SetPaused(bool paused) { pauseChange_ = paused; }

    std::span<const PointerEvent> Events() const { return events_; }
    bool BackKeyDown() const { return backDown_; }
    const std::string& TypedText() const { return typed_; }
    bool ReturnKeyDown() const { return returnDown_; }
    // Pointer 0 (the mouse or the first touch), as the board input reads it.
    bool PointerHeld() const { return held_; }
    bool PointerPressedThisFrame() const { return pressed_; }
    bool PointerReleasedThisFrame() const { return released_; }
    float PointerX() const { return x_; }
    float PointerY() const { return y_; }
    std::optional<bool> FocusChange() const { return focusChange_; }
    std::optional<bool> PauseChange() const { return pauseChange_; }

private:
    struct Detached { };
    explicit Input(Detached);

    std::vector<PointerEvent> events_;
    bool backDown_ = false;
    std::string typed_;
    bool returnDown_ = false;
    bool held_ = false;
    bool pressed_ = false;
    bool released_ = false;
    float x_ = 0, y_ = 0;
    std::optional<bool> focusChange_;
    std::optional<bool> pauseChange_;
    Input* previous_ = nullptr;
    bool registered_ = true;
};

enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct ScreenMetrics {
    ScreenMetrics() = default;
    ScreenMetrics(int width, int height, float dpi)
        : width(width)
        , height(height)
        , dpi(dpi)
    { }

    int width = 1080; // pixels
    int height = 1920;
    float dpi = 160;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    // The area not covered by a notch or rounded corners, in pixels, y up; the whole screen when
    // unset. A device may report an all-zero rectangle while it does not know yet.
    std::optional<Rect> safeArea;

    // The safe area inside the screen: a rectangle reaching outside is cut to the screen.
    Rect SafeArea() const;
    // The whole screen less a band at the top and at the bottom (a notch, a home indicator).
    void SetInsets(float top, float bottom);
    bool operator==(const ScreenMetrics&) const = default;
};

} // namespace engine
