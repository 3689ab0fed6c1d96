/*
 * Builds a contact card and fills it with one character's data. The factory first builds the
 * object tree and stores pointers to its images and labels in the presenter, then calls
 * Initialize, which turns the character into a ContactCard and copies its picture, texts and
 * category look into those parts. Initialize skips parts that are not set, so a template may leave
 * some out.
 */
#include "postcards/CharacterPresenter.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "postcards/AlbumViews.h"
#include "progression/ContactCard.h"
#include "screenkit/Theme.h"
#include "shell/LocalizationHelper.h"

namespace lumvale {

namespace {

using albumviews::Box;
using albumviews::Text;

constexpr engine::Vector2 CardSize { 880, 300 };

// Hands text lookups on to LocalizationHelper. It has no state, so a temporary is enough for each
// card.
class LocalizedTexts final : public ICharacterTexts {
public:
    std::string GetCharacterName(const std::string& id) const override
    {
        return LocalizationHelper::GetCharacterName(id);
    }
    std::string GetCharacterDescription(const std::string& id) const override
    {
        return LocalizationHelper::GetCharacterDescription(id);
    }
};

// The picture sits on the card's side; the texts take the rest.
CharacterPresenter& BuildCard(engine::Transform& parent, AlbumContactsPosition position)
{
    // The sign mirrors the layout. For Left it is -1, putting the picture at x = -290 and the
    // texts at +140; around those centres the picture covers -420 to -160 and the texts -130 to
    // 410, within the card's half width of 440.
    const float side = position == AlbumContactsPosition::Left ? -1.0f : 1.0f;
    auto& object = albumviews::Element(parent, "ContactCard", CardSize);
    auto& card = object.AddComponent<CharacterPresenter>();
    auto& root = object.GetTransform();
    auto& background = Box(root, "Background", CardSize, { 0, 0 }, engine::Color::White());
    card.backgroundImage = background.GetComponent<engine::Image>();
    // With a height of 300 the centre lies at -150 + 12 = -138, so the 24-high strip ends flush
    // with the card's lower edge.
    auto& pattern = Box(root, "Pattern", { CardSize.x, 24 }, { 0, -CardSize.y / 2 + 12 }, engine::Color::White());
    card.patternImage = pattern.GetComponent<engine::Image>();
    auto& picture = Box(root, "Image", { 260, 260 }, { side * 290, 0 }, engine::Color::White());
    card.image = picture.GetComponent<engine::Image>();
    card.image->preserveAspect = true;
    card.nameLabel = &Text(root, "NameLabel", { 540, 70 }, { -side * 140, 80 }, Theme::Type::Body, "");
    card.nameLabel->SetStyle(engine::FontStyle::Bold);
    card.descriptionLabel
        = &Text(root, "DescriptionLabel", { 540, 150 }, { -side * 140, -40 }, Theme::Type::Amount, "");
    card.familyPatternColour = Theme::Palette::Family();
    card.expertsPatternColour = Theme::Palette::Experts();
    card.clientsPatternColour = Theme::Palette::Clients();
    return card;
}

} // namespace

CharacterPresenter& CharacterPresenter::Factory::Create(
    AlbumContactsPosition position, const std::string& characterId, engine::Transform& parent) const
{
    auto& card = BuildCard(parent, position);
    // Must follow BuildCard, which sets the pointers and pattern colours that Initialize reads.
    card.Initialize(position, characterId, parent, registry_, collection_, sprites_);
    return card;
}

void CharacterPresenter::Initialize(AlbumContactsPosition position, const std::string& characterId,
    engine::Transform& parent, const CharacterRegistry& registry, const CharacterCollectionConfig& collection,
    const SpriteSource& sprites)
{
    const auto card = ContactCard::Make(position, characterId, registry, collection, LocalizedTexts {});
    Category = card.Category;
    if (image) {
        // The picture is cleared when the card names no sprite or no source function was given;
        // calling an empty std::function would throw.
        image->sprite = card.Sprite && sprites ? sprites(*card.Sprite) : nullptr;
        // Black tints the picture down to its outline shape, while white leaves its colours as
        // they are.
        image->color = card.Silhouette ? engine::Color::Black() : engine::Color::White();
    }
    std::shared_ptr<engine::Sprite> background;
    auto pattern = engine::Color::White();
    switch (Category) {
    case CharacterCategory::Client:
        background = clientsBackground;
        pattern = clientsPatternColour;
        break;
    case CharacterCategory::Expert:
        background = expertsBackground;
        pattern = expertsPatternColour;
        break;
    // Family shares its branch with default, so a value outside the enum also gets the family
    // look.
    case CharacterCategory::Family:
    default:
        background = familyBackground;
        pattern = familyPatternColour;
        break;
    }
    if (backgroundImage)
        backgroundImage->sprite = background;
    if (patternImage)
        patternImage->color = pattern;
    if (nameLabel)
        nameLabel->SetText(card.Name);
    if (descriptionLabel)
        descriptionLabel->SetText(card.Description);
    // A card from the factory is already under this parent, so it moves only when Initialize is
    // given another one.
    if (GetTransform().Parent() != &parent)
        GetTransform().SetParent(&parent, false);
}

} // namespace lumvale
