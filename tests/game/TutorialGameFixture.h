#pragma once

#include "PlayedGameFixture.h"

#include "board/PlayerModel.h"
#include "game/GameTutorials.h"
#include "hud/ScreenHUD.h"
#include "hud/TypewriterEffect.h"
#include "onboarding/Tutorial.h"
#include "onboarding/TutorialScreen.h"
#include "platform/ui/Label.h"
#include "postcards/MetagameScreen.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace gametest {

// A tutorial that plays what the test tells it: its kind and priority are the test's, its steps
// are sent from outside.
class StubTutorial final : public Tutorial {
public:
    StubTutorial(TutorialServices services, TutorialType type, TutorialPriority priority = TutorialPriority::Last,
        std::int32_t lastStep = 3)
        : Tutorial(std::move(services))
        , type_(type)
        , priority_(priority)
        , lastStep_(lastStep)
    { }

    TutorialType Type() const override { return type_; }
    TutorialPriority Priority() const override { return priority_; }
    void Start() override
    {
        ++starts;
        if (onStart)
            onStart();
        Tutorial::Start();
    }

    void Ready(bool ready) { RaiseReadyToStartEvent(ready); }
    void Send(TutorialStepData data)
    {
        BeginStep();
        SetStepData(std::move(data));
    }
    TutorialScreen* OverlayScreen() const { return Screen(); }

    int starts = 0;
    std::function<void()> onStart;

protected:
    std::int32_t LastStepIndex() const override { return lastStep_; }

private:
    TutorialType type_;
    TutorialPriority priority_;
    std::int32_t lastStep_;
};

// The composed game with its tutorials playing, and the ways into them.
class TutorialGameFixture : public PlayedGameFixture {
protected:
    TutorialGameFixture() { playTutorials = true; }

    static GameTutorials& Tutorials()
    {
        return *engine::GameObject::Find("LumvaleApplication")->GetComponent<GameTutorials>();
    }
    TutorialServices Services()
    {
        auto& game = Installer();
        return { game.Player(), game.Board(), App().Navigation(), Tutorials().Hints(), game.Album(),
            [] { return std::int64_t { 7 }; } };
    }
    std::shared_ptr<StubTutorial> Stub(TutorialType type,
        Tutorial::TutorialPriority priority = Tutorial::TutorialPriority::Last, std::int32_t lastStep = 3)
    {
        auto stub = std::make_shared<StubTutorial>(Services(), type, priority, lastStep);
        stub->LoadStepIndex();
        return stub;
    }

    // From the lobby's Play button to the game screen.
    void PlayFromLobby()
    {
        ASSERT_TRUE(RunReal([&] { return Top<MetagameScreen>() != nullptr; }));
        RunFrames(40);
        Click("PlayButton");
        ASSERT_TRUE(RunReal([&] { return Top<ScreenHUD>() != nullptr || Top<TutorialScreen>() != nullptr; }));
    }

    static std::string ShownText(const TutorialScreen& screen)
    {
        if (!screen.textBoxContent->ActiveInHierarchy())
            return "";
        return screen.textBoxLabel->GetComponent<engine::Label>()->Text();
    }
    static float TextAnchor(const TutorialScreen& screen)
    {
        return static_cast<engine::RectTransform&>(screen.textBoxContent->GetTransform()).AnchorMin().y;
    }
};

} // namespace gametest
