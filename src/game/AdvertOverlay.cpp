/*
 * Builds a full-screen advert panel on its own canvas and keeps it in step with the mediation SDK.
 * Create lays the objects out once, Start connects the close button to the SDK, and Update polls
 * the SDK to show, hide and relabel the panel. The component keeps no playing state of its own:
 * closing is a request to the SDK, and the panel goes at the next Update that finds nothing
 * playing.
 */
#include "game/AdvertOverlay.h"

#include "platform/core/FrameLoop.h"
#include "platform/render/Color.h"
#include "platform/render/PlaceholderSprites.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/vendors/AdsMediationSdk.h"
#include "screenkit/SystemLayer.h"
#include "screenkit/Theme.h"

#include <algorithm>
#include <cmath>

namespace lumvale {

namespace {

engine::Label& AddLabel(engine::Transform& parent, const char* name, float size, engine::Vector2 position)
{
    auto& object = engine::GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({ 900, 120 });
    rect.SetAnchoredPosition(position);
    auto& label = object.AddComponent<engine::Label>();
    label.SetFontSize(size);
    label.SetAlignment(engine::TextAlignment::Center);
    return label;
}

// A function-local static, so the sprites are made at the first call and outlive any one overlay.
engine::PlaceholderSprites& Art()
{
    static engine::PlaceholderSprites sprites(256);
    return sprites;
}

} // namespace

AdvertOverlay& AdvertOverlay::Create()
{
    auto& root = engine::GameObject::Create("AdvertOverlay");
    root.AddComponent<engine::RectTransform>();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetSortingLayerName(SystemSortingLayer);
    canvas.SetSortingOrder(SortingOrder);
    root.AddComponent<engine::CanvasScaler>();
    root.AddComponent<engine::GraphicRaycaster>();
    auto& overlay = root.AddComponent<AdvertOverlay>();

    auto& panel = engine::GameObject::Create("Advert", &root.GetTransform());
    panel.AddComponent<engine::RectTransform>().Stretch();
    // Opaque and raycast: nothing below can be touched while an advert plays.
    panel.AddComponent<engine::Image>().color = Theme::Palette::Advert();
    overlay.panel = &panel;

    auto& art = engine::GameObject::Create("Art", &panel.GetTransform());
    auto& artRect = art.AddComponent<engine::RectTransform>();
    artRect.SetSizeDelta({ 640, 640 });
    artRect.SetAnchoredPosition({ 0, 120 });
    art.AddComponent<engine::Image>().sprite = Art().Get("advert");

    overlay.title = &AddLabel(panel.GetTransform(), "Title", Theme::Type::Heading, { 0, 620 });
    overlay.countdown = &AddLabel(panel.GetTransform(), "Countdown", Theme::Type::Message, { 0, -340 });

    auto& close = engine::GameObject::Create("CloseButton", &panel.GetTransform());
    auto& closeRect = close.AddComponent<engine::RectTransform>();
    closeRect.SetSizeDelta({ 360, 120 });
    closeRect.SetAnchoredPosition({ 0, -560 });
    close.AddComponent<engine::Image>().color = Theme::Palette::Loss();
    overlay.closeButton = &close.AddComponent<engine::Button>();
    AddLabel(close.GetTransform(), "Label", Theme::Type::Message, { 0, 0 }).SetText("Close");

    // Only the panel is switched off. The root that carries this component stays active, so Update
    // can bring the panel back.
    panel.SetActive(false);
    return overlay;
}

std::string AdvertOverlay::CountdownText(double secondsLeft)
{
    // Negative time is clamped to zero before rounding up, so 4.2 seconds left reads "Ends in 5 s"
    // and -0.3 reads "Ends in 0 s". Rounding up keeps the text from reaching 0 while time remains.
    const auto seconds = static_cast<long long>(std::ceil(std::max(secondsLeft, 0.0)));
    return "Ends in " + std::to_string(seconds) + " s";
}

void AdvertOverlay::Start()
{
    // The listener captures nothing, so it does not depend on this component's lifetime.
    closeButton->onClick.AddListener([] { engine::AdsMediationSdk::Instance().Close(); });
}

void AdvertOverlay::Update()
{
    const auto& playing = engine::AdsMediationSdk::Instance().Playing();
    // Set before the early return, so the panel is also hidden when an advert ends.
    panel->SetActive(playing.has_value());
    if (!playing)
        return;
    // Every format other than Rewarded shares the plain title.
    title->SetText(playing->format == engine::AdsMediationSdk::Format::Rewarded ? "Rewarded video" : "Advert");
    // The end time is compared with real time since startup, so endsAt has to be on that same
    // clock.
    const double now = engine::FrameLoop::Current().GetClock().RealtimeSinceStartup();
    countdown->SetText(CountdownText(playing->endsAt - now));
}

} // namespace lumvale
