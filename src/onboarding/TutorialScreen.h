#pragma once

#include "hud/ITutorialOverlay.h"
#include "onboarding/TutorialPointerPresenter.h"
#include "onboarding/TutorialStepData.h"
#include "platform/core/Cancellation.h"
#include "platform/core/Event.h"
#include "platform/core/Task.h"
#include "platform/core/TaskScope.h"
#include "platform/scene/Handle.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
class Transform;
} // namespace engine

namespace lumvale {

class BoardPresenter;
class MainCanvas;
class OrvaniButton;
class Tutorial;
class TutorialObject;
class TypewriterEffect;

struct TutorialScreenIntent {
    std::shared_ptr<lumvale::Tutorial> Tutorial;
};

// The overlay a tutorial runs on: the step's text, its hand or arrow, input blockers around what
// the step allows, and the step's targets raised above it. It closes when the tutorial completes.
class TutorialScreen : public UIScreen<TutorialScreenIntent>, public ITutorialOverlay {
public:
    // Finding a step's targets and waiting for them to turn active share this limit, in real time.
    static constexpr double TargetWaitLimit = 5.0;
    static constexpr float DefaultTextAnchorPosition = 0.1f;

    static std::shared_ptr<const ScreenTemplate> Template();

    void Initialize(
        TutorialPointerPresenter::Factory& pointerFactory, BoardPresenter& boardPresenter, MainCanvas& mainCanvas);

    // Raises the targets of the id once they are active; a step change or the close cancels it.
    void ActivateTutorialStep(const std::string& tutorialStepId);
    void DeactivateTutorialStep(const std::string& tutorialStepId);
    // From now on a tap on the whole-screen blocker completes the source with true.
    void TrackTutorialBackgroundClick(std::shared_ptr<engine::TaskCompletionSource<bool>> source);
    void UntrackTutorialBackgroundClick();

    engine::Event<> Closed;

    engine::RectTransform* mainContainer = nullptr;
    engine::GameObject* textBoxContent = nullptr;
    TypewriterEffect* textBoxLabel = nullptr;
    engine::GameObject* allScreenBlocker = nullptr;
    engine::GameObject* upperScreenBlocker = nullptr;
    engine::GameObject* lowerScreenBlocker = nullptr;

    TutorialPointerPresenter* PointerPresenter() const { return pointerPresenter_.Get(); }
    bool IsClosing() const { return isClosing_; }

protected:
    void OnScreenLoading() override;
    void OnClose() override;
    void OnDestroy() override;
    // The back key does not end a lesson.
    void OnAndroidBackPressed() override { }

private:
    void OnStepDataUpdated(const TutorialStepData& stepData);
    void OnTutorialCompleted();
    void UpdateText(const std::string& text);
    void PlaceTextBox(float anchor);
    void UpdatePointer(std::shared_ptr<const TutorialPointer> pointer);
    void DestroyPointer();
    void CancelActivation();
    void UntrackBackgroundButton();
    void Raise(const std::vector<engine::Handle<TutorialObject>>& targets);
    static engine::Task<> ShowPointer(
        TutorialScreen* self, std::shared_ptr<const TutorialPointer> pointer, engine::CancellationToken token);
    static engine::Task<> Activate(TutorialScreen* self, std::string id, engine::CancellationToken token);

    TutorialPointerPresenter::Factory* pointerFactory_ = nullptr;
    BoardPresenter* boardPresenter_ = nullptr;
    MainCanvas* mainCanvas_ = nullptr;
    engine::Handle<TutorialPointerPresenter> pointerPresenter_;
    engine::Handle<OrvaniButton> backgroundButton_;
    bool isClosing_ = false;
    std::optional<TutorialStepData> previousStepData_;
    std::vector<engine::Handle<TutorialObject>> raised_;
    engine::CancellationTokenSource activation_;
    engine::TaskScope activations_;
    engine::TaskScope pointerRoutine_;
    engine::Subscription completed_;
    engine::Subscription stepDataUpdated_;
};

} // namespace lumvale
