/*
 * Shows a notification permission request as an in-game dialog by polling the push SDK. Build puts
 * the component on a root object and the visible dialog on a child overlay; Update then compares
 * the overlay with the SDK's pending count and the cutscene flag. The buttons answer the SDK and
 * leave the overlay alone, so the dialog goes away when the pending count reaches zero.
 */
#include "extras/PushPermissionPrompt.h"

#include "extras/ExtrasViews.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/vendors/PushSdk.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/SystemLayer.h"
#include "screenkit/Theme.h"

namespace lumvale {

namespace {

// Above the screens and the support panel, as a system dialog is.
constexpr int PromptSortingOrder = 30001;

} // namespace

PushPermissionPrompt& PushPermissionPrompt::Build(engine::Transform& canvasRoot)
{
    auto& root = engine::GameObject::Create("PushPermission", &canvasRoot);
    root.AddComponent<engine::RectTransform>().Stretch();
    auto& prompt = root.AddComponent<PushPermissionPrompt>();
    auto& overlay = engine::GameObject::Create("PushPermissionPrompt", &root.GetTransform());
    overlay.AddComponent<engine::RectTransform>().Stretch();
    auto& canvas = overlay.AddComponent<engine::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingLayerName(SystemSortingLayer);
    canvas.SetSortingOrder(PromptSortingOrder);
    overlay.AddComponent<engine::GraphicRaycaster>();
    auto& panel = extrasviews::Panel(overlay, { 860, 520 });
    extrasviews::Text(panel, "Title", "<b>Allow notifications?</b>", { 0, 170 }, { 800, 100 }, Theme::Type::Title);
    extrasviews::Text(panel, "Message", "Lumvale would like to send you notifications.", { 0, 40 }, { 780, 140 },
        Theme::Type::Counter);
    extrasviews::Button(panel, "AllowButton", "Allow", { 200, -160 }, { 340, 110 }).onClick.AddListener([] {
        Answer(Allowed);
    });
    extrasviews::Button(panel, "DenyButton", "Don't allow", { -200, -160 }, { 340, 110 }).onClick.AddListener([] {
        Answer(Denied);
    });
    prompt.panel = &overlay;
    // The overlay is hidden, not the root that carries the component, so polling does not hang on
    // the object it switches.
    overlay.SetActive(false);
    return prompt;
}

void PushPermissionPrompt::FollowCutsceneFlow(engine::Event<>& started, engine::Event<>& ended)
{
    // The flag starts false and changes with these two events alone, so subscribe before a flow
    // begins.
    cutsceneStarted_ = started.Subscribe([this] { cutsceneRunning_ = true; });
    cutsceneEnded_ = ended.Subscribe([this] { cutsceneRunning_ = false; });
}

void PushPermissionPrompt::Update()
{
    // With one request pending during a cutscene this is false; the first Update after the flow
    // ends makes it true.
    const bool shown = !cutsceneRunning_ && engine::PushSdk::Instance().PendingPermissionRequests() > 0;
    if (panel->ActiveSelf() != shown)
        panel->SetActive(shown);
}

void PushPermissionPrompt::Answer(int status)
{
    engine::PushSdk::Instance().AnswerPermissionRequests(status);
}

} // namespace lumvale
