/*
 * Builds the tutorial overlay and keeps it in step with the tutorial in its intent. Loading
 * subscribes to the tutorial and starts it; each step update is compared with the last one, and
 * just the changed text, text position or pointer is applied. Pointers and raised targets come
 * from cancellable routines, so a new step or the close can stop what is still waiting. Completion
 * takes down the pointer and the raised targets, then closes the screen, which raises the event
 * its owner waits for.
 */
#include "onboarding/TutorialScreen.h"

#include "board/PlayerSave.h"
#include "hud/BoardPresenter.h"
#include "hud/MainCanvas.h"
#include "hud/TutorialObject.h"
#include "hud/TypewriterEffect.h"
#include "onboarding/Tutorial.h"
#include "platform/core/Awaitables.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/Theme.h"

#include <algorithm>
#include <cmath>

namespace lumvale {

namespace {

// In seconds. Against the five-second limit this allows about a hundred searches for a step's
// targets.
constexpr double TargetSearchInterval = 0.05;
constexpr double RaiseDelay = 0.1;
constexpr double PointerDelay = 0.25;
// Reaches past any screen edge from the board's.
constexpr float BlockerReach = 4000;

engine::GameObject& Blocker(engine::Transform& parent, const char* name)
{
    auto& object = engine::GameObject::Create(name, &parent);
    object.AddComponent<engine::RectTransform>();
    object.AddComponent<engine::Image>().color = Theme::Palette::Lesson();
    return object;
}

engine::GameObject& BuildScreen(engine::Transform& parent)
{
    auto& root = CreateScreenObject("TutorialScreen", parent);
    auto& screen = root.AddComponent<TutorialScreen>();
    screen.Transparent = true;
    auto& rootTransform = root.GetTransform();

    auto& all = Blocker(rootTransform, "AllScreenBlocker");
    static_cast<engine::RectTransform&>(all.GetTransform()).Stretch();
    screen.allScreenBlocker = &all;
    auto& upper = Blocker(rootTransform, "UpperScreenBlocker");
    auto& upperRect = static_cast<engine::RectTransform&>(upper.GetTransform());
    upperRect.SetAnchors({ 0, 1 }, { 1, 1 });
    // With the pivot on its lower edge, the strip's position is where the blocked area begins, and
    // it grows upwards from there. At -300 it covers from 300 units below the top of the screen to
    // 3700 above it; the lower strip mirrors this.
    upperRect.SetPivot({ 0.5f, 0 });
    upperRect.SetSizeDelta({ 0, BlockerReach });
    screen.upperScreenBlocker = &upper;
    auto& lower = Blocker(rootTransform, "LowerScreenBlocker");
    auto& lowerRect = static_cast<engine::RectTransform&>(lower.GetTransform());
    lowerRect.SetAnchors({ 0, 0 }, { 1, 0 });
    lowerRect.SetPivot({ 0.5f, 1 });
    lowerRect.SetSizeDelta({ 0, BlockerReach });
    screen.lowerScreenBlocker = &lower;
    // The whole-screen blocker starts active and the strips hidden; this holds until a step
    // changes the pointer.
    upper.SetActive(false);
    lower.SetActive(false);

    auto& box = engine::GameObject::Create("TextBox", &rootTransform);
    auto& boxRect = box.AddComponent<engine::RectTransform>();
    boxRect.SetAnchors(
        { 0, TutorialScreen::DefaultTextAnchorPosition }, { 1, TutorialScreen::DefaultTextAnchorPosition });
    // The width is relative to the anchors, which span the screen: 40 units stay free on each
    // side, and the height is a fixed 220. The text inside is inset the same way, which leaves it
    // 180 high.
    boxRect.SetSizeDelta({ -80, 220 });
    auto& boxImage = box.AddComponent<engine::Image>();
    boxImage.color = Theme::Palette::Paper();
    // Neither the box nor its text takes taps, so a tap on them reaches what lies behind, such as
    // the blocker that listens for background taps.
    boxImage.raycastTarget = false;
    auto& text = engine::GameObject::Create("Text", &box.GetTransform());
    auto& textRect = text.AddComponent<engine::RectTransform>();
    textRect.Stretch();
    textRect.SetSizeDelta({ -60, -40 });
    auto& label = text.AddComponent<engine::Label>();
    label.SetFontSize(Theme::Type::Lead);
    label.SetAlignment(engine::TextAlignment::Center);
    label.color = Theme::Palette::Ink();
    label.raycastTarget = false;
    screen.textBoxLabel = &text.AddComponent<TypewriterEffect>();
    screen.textBoxContent = &box;

    auto& container = engine::GameObject::Create("MainContainer", &rootTransform);
    auto& containerRect = container.AddComponent<engine::RectTransform>();
    containerRect.Stretch();
    screen.mainContainer = &containerRect;
    return root;
}

std::string KindName(const Tutorial& tutorial)
{
    return std::string(ToString(tutorial.Type()));
}

} // namespace

std::shared_ptr<const ScreenTemplate> TutorialScreen::Template()
{
    return ScreenTemplate::Of<TutorialScreen>("TutorialScreen", BuildScreen);
}

// Keeps plain pointers, so all three objects must outlive the screen. It has to run before
// loading, or the strips are not moved to the board's edges, and before any step is activated,
// because the target search uses the canvas unchecked.
void TutorialScreen::Initialize(
    TutorialPointerPresenter::Factory& pointerFactory, BoardPresenter& boardPresenter, MainCanvas& mainCanvas)
{
    pointerFactory_ = &pointerFactory;
    boardPresenter_ = &boardPresenter;
    mainCanvas_ = &mainCanvas;
}

void TutorialScreen::OnScreenLoading()
{
    UIScreen<TutorialScreenIntent>::OnScreenLoading();
    AndroidBackClosesScreen = false;
    if (textBoxContent)
        textBoxContent->SetActive(false);
    if (!Intent || !Intent->Tutorial) {
        engine::Log::Error("The tutorial screen was opened without a tutorial");
        Close();
        return;
    }
    auto& tutorial = *Intent->Tutorial;
    completed_ = tutorial.Completed.Subscribe([this] { OnTutorialCompleted(); });
    stepDataUpdated_
        = tutorial.StepDataUpdated.Subscribe([this](const TutorialStepData& data) { OnStepDataUpdated(data); });
    // Both subscriptions come first, because Start may publish a step or even complete the
    // tutorial before it returns.
    tutorial.Start();
    if (boardPresenter_) {
        auto* upper = static_cast<engine::RectTransform*>(&upperScreenBlocker->GetTransform());
        auto* lower = static_cast<engine::RectTransform*>(&lowerScreenBlocker->GetTransform());
        upper->SetAnchoredPosition({ upper->AnchoredPosition().x, boardPresenter_->CanvasMaxPositionY() });
        lower->SetAnchoredPosition({ lower->AnchoredPosition().x, boardPresenter_->CanvasMinPositionY() });
    }
}

void TutorialScreen::OnDestroy()
{
    completed_.Reset();
    stepDataUpdated_.Reset();
    UIScreen<TutorialScreenIntent>::OnDestroy();
}

void TutorialScreen::OnStepDataUpdated(const TutorialStepData& stepData)
{
    // What an earlier step was still waiting to raise is that step's, not this one's.
    CancelActivation();
    // The first step is compared with default step data, so values equal to the defaults cause no
    // work.
    if (!previousStepData_)
        previousStepData_.emplace();
    auto& previous = *previousStepData_;
    const auto text = stepData.Text.value_or("");
    if (text != previous.Text.value_or("")) {
        UpdateText(text);
        previous.Text = text;
    }
    if (std::fabs(stepData.TextAnchor - previous.TextAnchor) > 1e-5f) {
        PlaceTextBox(stepData.TextAnchor);
        previous.TextAnchor = stepData.TextAnchor;
    }
    // Pointers are compared by identity: the same object in the next step leaves the view running,
    // while a new one with equal contents rebuilds it.
    if (stepData.Pointer != previous.Pointer) {
        UpdatePointer(stepData.Pointer);
        previous.Pointer = stepData.Pointer;
    }
    // Remembered so that completion can lower this step's targets by id.
    previous.TutorialObjectId = stepData.TutorialObjectId;
}

void TutorialScreen::UpdateText(const std::string& text)
{
    if (!textBoxContent || !textBoxLabel)
        return;
    const bool shown = textBoxContent->ActiveSelf();
    if (text.empty()) {
        if (shown) {
            // The label is emptied before the box is hidden, so the next text does not appear over
            // the old one.
            textBoxLabel->SetText("", false);
            textBoxLabel->FastForward();
            textBoxContent->SetActive(false);
        }
        return;
    }
    textBoxLabel->GetGameObject().SetActive(true);
    if (!shown) {
        textBoxContent->SetActive(true);
        textBoxLabel->SetText(text, true);
    } else {
        textBoxLabel->SetText(text, false);
    }
}

void TutorialScreen::PlaceTextBox(float anchor)
{
    if (!textBoxContent)
        return;
    // Zero stands for no position given. A step with 0 after one with 0.6 brings the box back from
    // 60 percent of the height to the default 10 percent.
    const float at = anchor == 0 ? DefaultTextAnchorPosition : anchor;
    auto& rect = static_cast<engine::RectTransform&>(textBoxContent->GetTransform());
    rect.SetAnchors({ 0, at }, { 1, at });
    rect.SetAnchoredPosition({ 0, 0 });
}

void TutorialScreen::UpdatePointer(std::shared_ptr<const TutorialPointer> pointer)
{
    // One pointer view: the routine making the previous one (its delay too) ends here.
    pointerRoutine_.Cancel();
    // A step without a pointer lifts all three blockers, leaving the game under the overlay open
    // to input.
    if (!pointer) {
        DestroyPointer();
        allScreenBlocker->SetActive(false);
        upperScreenBlocker->SetActive(false);
        lowerScreenBlocker->SetActive(false);
        return;
    }
    pointerRoutine_.Run(ShowPointer(this, std::move(pointer), pointerRoutine_.Token()));
}

engine::Task<> TutorialScreen::ShowPointer(
    TutorialScreen* self, std::shared_ptr<const TutorialPointer> pointer, engine::CancellationToken token)
{
    self->DestroyPointer();
    // A point pointer blocks the whole screen; taps and drags on the board block just the areas
    // above and below it.
    const bool point = dynamic_cast<const PointTutorialPointer*>(pointer.get()) != nullptr;
    self->allScreenBlocker->SetActive(point);
    self->upperScreenBlocker->SetActive(!point);
    self->lowerScreenBlocker->SetActive(!point);
    // The blockers are already switched here, so input is limited during the delay too. A newer
    // pointer cancels the routine at this wait, and no outdated view is made.
    if (pointer->NeedDelay)
        co_await engine::Delay(PointerDelay, token);
    if (self->pointerFactory_ && self->mainContainer)
        self->pointerPresenter_ = self->pointerFactory_->Create(pointer, self->mainContainer->GetTransform());
}

void TutorialScreen::DestroyPointer()
{
    if (auto* pointer = pointerPresenter_.Get())
        engine::Destroy(pointer->GetGameObject());
    pointerPresenter_.Reset();
}

void TutorialScreen::CancelActivation()
{
    activation_.Cancel();
    // A cancelled source stays cancelled, so later activations need tokens from a new one.
    activation_ = engine::CancellationTokenSource();
}

// Call this after the step's data has been published, since each update cancels the activations
// started before it.
void TutorialScreen::ActivateTutorialStep(const std::string& tutorialStepId)
{
    if (tutorialStepId.empty() || isClosing_)
        return;
    activations_.Run(Activate(this, tutorialStepId, activation_.Token()));
}

// Searches for the targets until some are found, then checks them once a frame until all are
// active in the hierarchy. Both phases share one deadline, and running out of time completes the
// tutorial instead of leaving the player stuck.
engine::Task<> TutorialScreen::Activate(TutorialScreen* self, std::string id, engine::CancellationToken token)
{
    const auto& clock = engine::FrameLoop::Current().GetClock();
    const double deadline = clock.RealtimeSinceStartup() + TargetWaitLimit;
    std::vector<engine::Handle<TutorialObject>> targets;
    bool allActive = false;
    while (!allActive && clock.RealtimeSinceStartup() < deadline) {
        if (targets.empty()) {
            for (auto* target : TutorialObject::FindUnder<TutorialObject>(self->mainCanvas_->RootRect(), id))
                targets.emplace_back(target);
            if (targets.empty()) {
                co_await engine::Delay(TargetSearchInterval, token, engine::TimeKind::Real);
                continue;
            }
        }
        // At least one frame passes, even for targets that are active already.
        co_await engine::NextFrame(token);
        // Targets can be destroyed during the wait. If one of two goes, the other is still waited
        // for; if both go, the list is empty and the search starts over.
        std::erase_if(targets, [](const auto& target) { return !target; });
        // The test for an empty list is needed because all_of is true when there is nothing to
        // check.
        allActive = !targets.empty() && std::all_of(targets.begin(), targets.end(), [](const auto& target) {
            return target->GetGameObject().ActiveInHierarchy();
        });
    }
    if (!allActive) {
        // Held by a copy of its own, because completing the tutorial closes this screen and
        // cancels this routine's token.
        auto tutorial = self->Intent ? self->Intent->Tutorial : nullptr;
        engine::Log::Warning("Tutorial '" + (tutorial ? KindName(*tutorial) : std::string("?"))
            + "' could not raise its targets '" + id + "' within " + std::to_string(static_cast<int>(TargetWaitLimit))
            + " s; it is completed");
        // Completing clears the board's restrictions, so nothing is left blocked.
        if (tutorial)
            tutorial->Complete();
        co_return;
    }
    // This pause comes on top of the time limit. Targets may vanish during it, which is why Raise
    // looks up each handle again.
    co_await engine::Delay(RaiseDelay, token, engine::TimeKind::Real);
    self->Raise(targets);
}

void TutorialScreen::Raise(const std::vector<engine::Handle<TutorialObject>>& targets)
{
    for (const auto& target : targets) {
        if (auto* live = target.Get()) {
            live->Activate();
            raised_.push_back(target);
        }
    }
}

void TutorialScreen::DeactivateTutorialStep(const std::string& tutorialStepId)
{
    if (tutorialStepId.empty() || !mainCanvas_)
        return;
    for (auto* target : TutorialObject::FindUnder<TutorialObject>(mainCanvas_->RootRect(), tutorialStepId))
        target->Deactivate();
    // Forgets the lowered targets together with handles whose object is gone; testing the handle
    // first keeps the id from being read through a dead one.
    std::erase_if(raised_, [&](const auto& target) { return !target || target->Id() == tutorialStepId; });
}

void TutorialScreen::TrackTutorialBackgroundClick(std::shared_ptr<engine::TaskCompletionSource<bool>> source)
{
    if (!allScreenBlocker || !source)
        return;
    // One button at a time: a second call replaces the first, whose source then gets no more taps.
    UntrackBackgroundButton();
    auto& button = allScreenBlocker->AddComponent<OrvaniButton>();
    button.transition = engine::Selectable::Transition::None;
    // TrySetResult lets repeated taps, or a source that is already complete, pass without an
    // error.
    button.onClick.AddListener([source = std::move(source)] { source->TrySetResult(true); });
    backgroundButton_ = &button;
}

void TutorialScreen::UntrackTutorialBackgroundClick()
{
    if (!backgroundButton_) {
        engine::Log::Warning("OrvaniButton component not found. Nothing to untrack!");
        return;
    }
    UntrackBackgroundButton();
}

void TutorialScreen::UntrackBackgroundButton()
{
    if (auto* button = backgroundButton_.Get()) {
        // Removing the listener releases the source right here, whenever the button itself is
        // destroyed.
        button->onClick.RemoveAllListeners();
        engine::Destroy(*button);
    }
    backgroundButton_.Reset();
}

void TutorialScreen::OnTutorialCompleted()
{
    // Pending activations are stopped first, so nothing can be raised after the targets below have
    // been lowered.
    CancelActivation();
    if (previousStepData_ && previousStepData_->TutorialObjectId)
        DeactivateTutorialStep(*previousStepData_->TutorialObjectId);
    // Whatever an earlier step raised and left up goes down too.
    for (const auto& target : raised_)
        if (auto* live = target.Get())
            live->Deactivate();
    raised_.clear();
    pointerRoutine_.Cancel();
    DestroyPointer();
    // The tutorial can also complete when the close has already begun, and the screen must not be
    // closed twice.
    if (!isClosing_)
        Close();
}

void TutorialScreen::OnClose()
{
    UIScreen<TutorialScreenIntent>::OnClose();
    // Set before the event is raised: a close during loading happens before the queue can
    // subscribe, and this flag is how it finds out.
    isClosing_ = true;
    CancelActivation();
    Closed.Invoke();
}

} // namespace lumvale
