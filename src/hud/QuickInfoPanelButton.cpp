/*
 * Builds and drives one action button, whose root object's active flag and isOpen_ change
 * together. Build makes it closed, Init supplies the item collection that price icons come from,
 * and Open and Close then show and hide it. SetText and SetPrice share one label and differ in
 * whether the icon beside it is visible. Hint and StopHint play clips on the same Animation
 * component, so starting one takes over from the other.
 */
#include "hud/QuickInfoPanelButton.h"

#include "hud/AnimationExtensions.h"
#include "hud/ItemCollectionConfig.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/Theme.h"

namespace lumvale {

namespace {

engine::Label& AddLabel(engine::Transform& parent, const std::string& name, engine::Vector2 position, float size)
{
    auto& object = engine::GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({ QuickInfoPanelButton::WideWidth, 60 });
    rect.SetAnchoredPosition(position);
    auto& label = object.AddComponent<engine::Label>();
    label.SetFontSize(size);
    label.SetAlignment(engine::TextAlignment::Center);
    label.color = Theme::Palette::OnAction();
    label.raycastTarget = false;
    return label;
}

} // namespace

QuickInfoPanelButton& QuickInfoPanelButton::Build(engine::Transform& parent, const std::string& name)
{
    auto& control = ControlTemplates::Button(parent, name, "", { NarrowWidth, Height });
    auto& root = control.GetGameObject();
    auto& button = root.AddComponent<QuickInfoPanelButton>();
    button.button_ = &control;
    // The stock label carries the title; the price sits under it with its icon beside.
    if (auto* title = root.GetComponentInChildren<engine::Label>()) {
        // The title is looked up before AddLabel runs below, so the search cannot return the price
        // label instead.
        button.titleLabel = title;
        static_cast<engine::RectTransform&>(title->GetTransform()).SetAnchoredPosition({ 0, 24 });
    }
    button.priceLabel = &AddLabel(root.GetTransform(), "Price", { 20, -28 }, Theme::Type::Amount);
    auto& icon = engine::GameObject::Create("PriceIcon", &root.GetTransform());
    auto& iconRect = icon.AddComponent<engine::RectTransform>();
    iconRect.SetSizeDelta({ 40, 40 });
    iconRect.SetAnchoredPosition({ -40, -28 });
    button.priceIcon = &icon.AddComponent<engine::Image>();
    button.priceIcon->raycastTarget = false;
    button.priceIcon->preserveAspect = true;
    // The icon stays hidden until SetPrice shows it, so a button given only text has no blank
    // image.
    icon.SetActive(false);
    button.hintAnimation_ = &root.AddComponent<engine::Animation>();
    button.hintAnimation_->playAutomatically = false;
    // Inactive to agree with isOpen_, which starts false. If the two differed, Close would return
    // early and leave the button on screen.
    root.SetActive(false);
    return button;
}

void QuickInfoPanelButton::Hint()
{
    if (isOpen_ && hintAnimation_)
        AnimationExtensions::PlayAnimationClip(*hintAnimation_, engine::ClipLibrary::Get("ItemHint"));
}

void QuickInfoPanelButton::StopHint()
{
    if (hintAnimation_ && hintAnimation_->IsPlaying())
        AnimationExtensions::PlayAnimationClip(*hintAnimation_, engine::ClipLibrary::Get("ItemIdle"));
}

void QuickInfoPanelButton::SetTitle(const std::string& text)
{
    if (titleLabel)
        titleLabel->SetText(text);
}

void QuickInfoPanelButton::SetText(const std::string& text)
{
    priceIcon->GetGameObject().SetActive(false);
    priceLabel->SetText(text);
}

void QuickInfoPanelButton::SetPrice(ResourceType type, std::int32_t amount)
{
    // The amount and the icon's visibility are set on each call, because SetText may have replaced
    // them since the last price.
    priceLabel->SetText(std::to_string(amount));
    priceIcon->GetGameObject().SetActive(true);
    // The sprite depends only on the type, so going from 50 to 80 of one resource changes the text
    // and skips the lookup. Init belongs before the first price.
    if (currentResourseType_ == type)
        return;
    currentResourseType_ = type;
    if (!itemCollection_)
        return;
    if (const auto* visual = itemCollection_->GetItemVisual(itemCollection_->GetResourceItemId(type)))
        priceIcon->sprite = visual->Sprite;
}

void QuickInfoPanelButton::Open(bool wide)
{
    // An open button keeps its width: Open(true) on one opened narrow does nothing. Close it first
    // to change the width.
    if (isOpen_)
        return;
    isOpen_ = true;
    isWide_ = wide;
    static_cast<engine::RectTransform&>(GetTransform()).SetSizeDelta({ wide ? WideWidth : NarrowWidth, Height });
    GetGameObject().SetActive(true);
}

void QuickInfoPanelButton::Close()
{
    if (!isOpen_)
        return;
    isOpen_ = false;
    GetGameObject().SetActive(false);
}

} // namespace lumvale
