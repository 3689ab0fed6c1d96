/*
 * Builds the card of an order's character and fills in its reward preview. Create lays out a
 * background, a face and a reward row, and stores pointers to the parts that change later.
 * ShowRewardSection then reduces a list of rewards to one icon and one amount. The story
 * character's card has the same parts, but its reward row starts hidden and its face is centred.
 */
#include "hud/CarouselOrderCharacterPresenter.h"

#include "hud/ItemCollectionConfig.h"
#include "platform/render/Color.h"
#include "platform/render/PlaceholderSprites.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "progression/CharacterCollectionConfig.h"
#include "progression/OrderRecords.h"
#include "progression/Reward.h"
#include "screenkit/Theme.h"

#include <algorithm>
#include <cctype>

namespace lumvale {

namespace {

constexpr float CardWidth = 170, FaceSize = 150;

// The lambda takes an unsigned char because tolower is undefined for negative values, which the
// bytes of non-ASCII text have where char is signed.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The box is 12 units taller than the font size, which leaves room for parts that reach above or
// below the line.
engine::Label& AddLabel(engine::Transform& parent, const std::string& name, engine::Vector2 at, float size)
{
    auto& object = engine::GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({ CardWidth - 10, size + 12 });
    rect.SetAnchoredPosition(at);
    auto& label = object.AddComponent<engine::Label>();
    label.SetFontSize(size);
    label.color = Theme::Palette::Ink();
    label.raycastTarget = false;
    return label;
}

// The neutral face, turned toward the ribbons: the story character's card faces right, the
// others left. None without a visual or without a neutral emotion.
std::shared_ptr<engine::Sprite> Face(
    const std::string& characterId, bool story, const CarouselOrderCharacterPresenter::Portraits& portraits)
{
    // Either source may be absent; the card is then built without a face.
    if (!portraits.characters || !portraits.sprites)
        return nullptr;
    const auto visual = portraits.characters->GetVisual(characterId);
    if (!visual)
        return nullptr;
    // The first neutral emotion decides. If it has no sprite name for the wanted side, the result
    // is null; neither the other side nor a later emotion is tried.
    for (const auto& emotion : visual->Emotions)
        if (emotion.Id == CharacterEmotion::DefaultEmotion) {
            const auto& name = story ? emotion.RightFacingSprite : emotion.LeftFacingSprite;
            return name.empty() ? nullptr : portraits.sprites->Get(name);
        }
    return nullptr;
}

} // namespace

// The card keeps the address of `collection`, so that object must outlive it. `portraits` is used
// only during this call.
CarouselOrderCharacterPresenter& CarouselOrderCharacterPresenter::Create(const std::string& characterId,
    engine::Transform& parent, const ItemCollectionConfig& collection, const Portraits& portraits)
{
    auto& object = engine::GameObject::Create("Character " + characterId, &parent);
    object.AddComponent<engine::RectTransform>().Stretch();
    auto& background = object.AddComponent<engine::Image>();
    background.color = Theme::Palette::Portrait();
    // This is switched off on every graphic of the card, so none of them catches a touch meant for
    // something behind it.
    background.raycastTarget = false;

    auto& card = object.AddComponent<CarouselOrderCharacterPresenter>();
    card.collection_ = &collection;
    // Only the given id is lowered, so the comparison ignores its case but relies on
    // StoryCharacterId being lower case.
    card.isStoryCharacter_ = Lower(characterId) == OrderData::StoryCharacterId;

    auto& face = engine::GameObject::Create("CharacterImage", &object.GetTransform());
    auto& faceRect = face.AddComponent<engine::RectTransform>();
    faceRect.SetSizeDelta({ FaceSize, FaceSize });
    // Alone on the story card; above the reward preview on the others.
    faceRect.SetAnchoredPosition({ 0, card.isStoryCharacter_ ? 0.0f : 60.0f });
    card.characterImage_ = &face.AddComponent<engine::Image>();
    card.characterImage_->raycastTarget = false;
    card.characterImage_->preserveAspect = true;
    card.characterImage_->sprite = Face(characterId, card.isStoryCharacter_, portraits);
    // Without a portrait the face object is switched off and the plain background remains.
    face.SetActive(card.characterImage_->sprite != nullptr);

    auto& reward = engine::GameObject::Create("Reward", &object.GetTransform());
    auto& rewardRect = reward.AddComponent<engine::RectTransform>();
    rewardRect.SetSizeDelta({ CardWidth - 10, 90 });
    rewardRect.SetAnchoredPosition({ 0, -100 });
    auto& iconObject = engine::GameObject::Create("Icon", &reward.GetTransform());
    auto& iconRect = iconObject.AddComponent<engine::RectTransform>();
    iconRect.SetSizeDelta({ 64, 64 });
    iconRect.SetAnchoredPosition({ -40, 0 });
    card.rewardIcon_ = &iconObject.AddComponent<engine::Image>();
    card.rewardIcon_->raycastTarget = false;
    card.rewardLabel_ = &AddLabel(reward.GetTransform(), "Amount", { 30, 0 }, Theme::Type::Amount);
    card.rewardContainer_ = &reward;
    // The row exists on the story card as well, just inactive, so the pointers to it are set on
    // every card.
    reward.SetActive(!card.isStoryCharacter_);
    return card;
}

// Needs a card made by Create, which sets the container; it also answers while the row is hidden.
engine::Vector3 CarouselOrderCharacterPresenter::RewardContainerPosition() const
{
    return rewardContainer_->GetTransform().Position();
}

// The very first config chooses what is shown. When there is none, the function returns early and
// the row keeps its earlier content and visibility. It does not look at isStoryCharacter_, so a
// call with a usable reward shows the row on the story card too.
void CarouselOrderCharacterPresenter::ShowRewardSection(const std::vector<std::shared_ptr<Reward>>& rewards)
{
    if (rewards.empty() || !rewards.front() || rewards.front()->RewardConfigs().empty())
        return;
    const auto& first = rewards.front()->RewardConfigs().front();
    std::int32_t amount = 0;
    std::string iconId;
    if (first.IsResource()) {
        // A resource is summed over all the rewards, skipping null ones. Rewards with 20 and 30 of
        // the first kind and 5 of another give 50; the other kind is not shown.
        const auto kind = first.ToResource().Type;
        for (const auto& reward : rewards)
            if (reward)
                for (const auto& collectable : reward->Collectables)
                    if (collectable.Type == kind)
                        amount += collectable.Amount;
        // Experience has an icon of its own; the catalogue has no item for it.
        iconId = kind == ResourceType::Reputation ? std::string() : collection_->GetResourceItemId(kind);
    } else {
        // For an item, the amount is that of the first config alone, with nothing added from the
        // rest. An item without an id leaves iconId empty.
        iconId = first.InternalId.value_or("");
        amount = first.Quantity;
    }
    // An empty id skips the lookup. With no visual the sprite is cleared, so an icon from an
    // earlier call cannot stay beside the new amount.
    const auto* visual = iconId.empty() ? nullptr : collection_->GetItemVisual(iconId);
    rewardIcon_->sprite = visual ? visual->Sprite : nullptr;
    rewardLabel_->SetText("+ " + std::to_string(amount));
    rewardContainer_->SetActive(true);
}

} // namespace lumvale
