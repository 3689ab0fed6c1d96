#pragma once

#include "ComposedGameFixture.h"

#include "board/Cell.h"
#include "platform/render/Input.h"
#include "platform/render/TtfFonts.h"
#include "platform/scene/VectorMath.h"
#include "platform/ui/UISystem.h"

#include <optional>
#include <string>
#include <utility>

namespace gametest {

// The canvas system outlives the scene, whose canvases leave it as the scene goes.
struct HeadlessScreen {
    static constexpr int Width = 432, Height = 768;

    engine::TtfFontProvider fonts;
    engine::UISystem ui { fonts, engine::ScreenMetrics { Width, Height, 160 } };
    engine::Input input;
};

// The composed game played by pointer events as a person plays it: each event goes into the
// engine's input, then through the canvas, as the desktop host feeds them.
class PlayedGameFixture : protected HeadlessScreen, public ComposedGameFixture {
public:
    // "Screen/Button" names the first object called Button under the first object called Screen.
    static engine::GameObject* FindPath(const std::string& path);
    // The object at the path is there and active.
    static bool Shown(const std::string& path);

protected:
    using ComposedGameFixture::ComposedGameFixture;

    void SetUp() override;

    // The centre of an object on the screen, in pixels with y down as the backends give them.
    engine::Vector2 ScreenCentre(const engine::GameObject& object);
    // A cell's centre on the screen, through the board camera.
    engine::Vector2 CellCentre(Cell cell);

    // One frame with one pointer event.
    void Pointer(engine::PointerEvent::Type type, engine::Vector2 at);
    void Tap(engine::Vector2 at);
    void Click(const engine::GameObject& object);
    // "Screen/Button" names the first object called Button under the first object called Screen;
    // the object must be active.
    void Click(const std::string& path);
    void Drag(Cell from, Cell to);
    // The back key, pressed for one frame and then released.
    void PressBack();

    // Waits for the new top screen and its open animation, so its buttons take pointers.
    template <class TScreen> TScreen* WaitForTop()
    {
        if (!RunReal([&] { return Top<TScreen>() != nullptr; }))
            return nullptr;
        RunFrames(40);
        return Top<TScreen>();
    }

    // Loads the game and goes from the lobby's Play to the game screen, opened.
    GameInstaller& OpenGameScreen();
    // From the idle lobby: the current postcard's story orders done, then Play, the board and back;
    // the lobby opens the postcard's party and is back, taking input, once it has played.
    void PassCurrentPostcardOnTheBoard();

    // Two movable items of one id that merge, the pair whose result an order asks for first.
    static std::optional<std::pair<Cell, Cell>> FindMerge(GameInstaller& game);
};

} // namespace gametest
