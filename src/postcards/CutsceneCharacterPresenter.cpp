/*
 * Creates cutscene portraits and keeps each one in step with its character's configuration. The
 * factory builds the object and passes in the character collection and sprites; OnSpawn then gives
 * the portrait its own material and applies the first configuration, and OnUpdate applies later
 * ones. OnDespawn ends it by destroying the object.
 */
#include "postcards/CutsceneCharacterPresenter.h"

#include "platform/render/PlaceholderSprites.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "progression/CharacterCollectionConfig.h"
#include "screenkit/Theme.h"

namespace lumvale {

CutsceneCharacterPresenter::Factory::Factory(
    Settings settings, const CharacterCollectionConfig& characterCollection, engine::PlaceholderSprites& sprites)
    : settings_(std::move(settings))
    , characterCollection_(characterCollection)
    , sprites_(sprites)
{ }

CutsceneCharacterPresenter& CutsceneCharacterPresenter::Factory::Create(engine::Transform& parent) const
{
    // A template from the settings wins; without one the stock portrait is built.
    auto& presenter = settings_.portraitTemplate ? settings_.portraitTemplate(parent) : Template(parent);
    presenter.Initialize(characterCollection_, sprites_);
    return presenter;
}

CutsceneCharacterPresenter& CutsceneCharacterPresenter::Template(engine::Transform& parent)
{
    auto& object = engine::GameObject::Create("CutsceneCharacter", &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors({ 0.5f, 0 }, { 0.5f, 0 });
    // The pivot is at the bottom middle, so shrinking a portrait keeps its lower edge in place.
    rect.SetPivot({ 0.5f, 0 });
    auto& presenter = object.AddComponent<CutsceneCharacterPresenter>();
    presenter.image = &object.AddComponent<engine::Image>();
    presenter.image->raycastTarget = false;
    auto material = std::make_shared<engine::Material>("CharacterOutline");
    material->outlineColor = Theme::Palette::Highlight();
    material->outlineWidth = 6;
    presenter.image->material = std::move(material);
    presenter.nonspeakingFGColor = Theme::Palette::Silent();
    presenter.nonspeakingBGColor = Theme::Palette::SilentGround();
    presenter.nonspeakingFGScale = 0.95f;
    presenter.nonspeakingBGScale = 0.85f;
    presenter.characterOffset = 180;
    return presenter;
}

void CutsceneCharacterPresenter::Initialize(
    const CharacterCollectionConfig& characterCollection, engine::PlaceholderSprites& sprites)
{
    characterCollection_ = &characterCollection;
    sprites_ = &sprites;
}

void CutsceneCharacterPresenter::OnSpawn(const CutsceneCharacterConfig& config, engine::Transform& parent)
{
    // The outline keyword is switched per portrait, so each has its own copy.
    if (image->material)
        imageMaterial_ = engine::Material::Instantiate(*image->material);
    else
        imageMaterial_ = std::make_shared<engine::Material>("CharacterOutline");
    // The image must draw with the same instance whose keyword OnUpdate switches, and OnUpdate
    // uses imageMaterial_ unchecked, so this comes before that call.
    image->material = imageMaterial_;
    OnUpdate(config, parent);
}

void CutsceneCharacterPresenter::OnUpdate(const CutsceneCharacterConfig& config, engine::Transform& parent)
{
    CharacterId = config.Id;
    auto& transform = GetGameObject().GetTransform();
    transform.SetParent(&parent, false);

    // If the character has no visual, or none for this emotion and side, the previous sprite
    // stays.
    if (const auto visual = characterCollection_->GetVisual(CharacterId))
        if (const auto sprite = visual->GetCharacterEmotion(config.Emotion, config.Side))
            image->sprite = sprites_->Get(*sprite);

    if (config.IsSpeaking)
        imageMaterial_->EnableKeyword(engine::Material::OutlineKeyword);
    else
        imageMaterial_->DisableKeyword(engine::Material::OutlineKeyword);

    auto& rect = static_cast<engine::RectTransform&>(transform);
    // The size follows the sprite, since emotions may have pictures of different sizes; the scale
    // below is applied on top.
    if (image->sprite)
        rect.SetSizeDelta({ image->sprite->rect.width, image->sprite->rect.height });

    float scale = 1;
    // With the stock values a front speaker has scale 1, a silent front character 0.95, and a back
    // character 0.85 whether it speaks or not.
    if (config.Depth == CharacterDepth::Front) {
        image->color = config.IsSpeaking ? engine::Color::White() : nonspeakingFGColor;
        scale = config.IsSpeaking ? 1 : nonspeakingFGScale;
        // Later siblings are drawn over earlier ones, so front portraits cover those at the back.
        transform.SetAsLastSibling();
    } else {
        image->color = nonspeakingBGColor;
        scale = nonspeakingBGScale;
        transform.SetSiblingIndex(0);
    }
    transform.SetLocalScale({ scale, scale, 1 });

    // Slots count from 1. With an offset of 180, position 1 gives 0 and position 3 gives 360,
    // which becomes -360 on the right side.
    const float step = characterOffset * static_cast<float>(config.Position - 1);
    rect.SetAnchoredPosition({ config.Side == CharacterSide::Left ? step : -step, 0 });
}

void CutsceneCharacterPresenter::OnDespawn()
{
    // Takes the whole object, this presenter included, so the portrait must not be used
    // afterwards.
    engine::Destroy(GetGameObject());
}

} // namespace lumvale
