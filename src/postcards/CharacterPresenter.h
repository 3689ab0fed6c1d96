#pragma once

#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "progression/CharacterRecords.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Image;
class Label;
class Transform;
struct Sprite;
} // namespace engine

namespace lumvale {

class CharacterCollectionConfig;
class CharacterRegistry;

// The album's contact card of one character: its neutral picture facing the middle, its name and
// description once met (a black silhouette and "?" before), on its category's background.
class CharacterPresenter : public engine::Component {
public:
    using SpriteSource = std::function<std::shared_ptr<engine::Sprite>(const std::string& name)>;

    // Makes cards from the left and right stock templates.
    class Factory {
    public:
        Factory(const CharacterRegistry& registry, const CharacterCollectionConfig& collection, SpriteSource sprites)
            : registry_(registry)
            , collection_(collection)
            , sprites_(std::move(sprites))
        { }
        CharacterPresenter& Create(
            AlbumContactsPosition position, const std::string& characterId, engine::Transform& parent) const;

    private:
        const CharacterRegistry& registry_;
        const CharacterCollectionConfig& collection_;
        SpriteSource sprites_;
    };

    CharacterCategory Category = CharacterCategory::Family;

    // Set by the template.
    engine::Label* nameLabel = nullptr;
    engine::Label* descriptionLabel = nullptr;
    engine::Image* image = nullptr;
    engine::Image* backgroundImage = nullptr;
    engine::Image* patternImage = nullptr;
    std::shared_ptr<engine::Sprite> familyBackground;
    engine::Color familyPatternColour = engine::Color::White();
    std::shared_ptr<engine::Sprite> expertsBackground;
    engine::Color expertsPatternColour = engine::Color::White();
    std::shared_ptr<engine::Sprite> clientsBackground;
    engine::Color clientsPatternColour = engine::Color::White();

    void Initialize(AlbumContactsPosition position, const std::string& characterId, engine::Transform& parent,
        const CharacterRegistry& registry, const CharacterCollectionConfig& collection, const SpriteSource& sprites);
};

} // namespace lumvale
