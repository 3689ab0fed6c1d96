#pragma once

#include "platform/render/Color.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "postcards/CutsceneRecords.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Image;
class PlaceholderSprites;
class Transform;
} // namespace engine

namespace lumvale {

class CharacterCollectionConfig;

// One portrait of a cutscene: the character's picture for its emotion and side, outlined while it
// speaks, tinted and shrunk while it does not speak at the front or stands at the back, and placed
// in its slot from the side's anchor toward the middle of the screen.
class CutsceneCharacterPresenter : public engine::Component {
public:
    class Factory {
    public:
        struct Settings {
            // Builds the portrait's object, carrying the presenter, under a parent.
            std::function<CutsceneCharacterPresenter&(engine::Transform& parent)> portraitTemplate;
        };

        Factory(Settings settings, const CharacterCollectionConfig& characterCollection,
            engine::PlaceholderSprites& sprites);
        CutsceneCharacterPresenter& Create(engine::Transform& parent) const;

    private:
        Settings settings_;
        const CharacterCollectionConfig& characterCollection_;
        engine::PlaceholderSprites& sprites_;
    };

    // The stock portrait: one image, its outline material and the non-speaking looks.
    static CutsceneCharacterPresenter& Template(engine::Transform& parent);

    std::string CharacterId;

    // Set by the template.
    engine::Image* image = nullptr;
    engine::Color nonspeakingFGColor = engine::Color::White();
    engine::Color nonspeakingBGColor = engine::Color::White();
    float nonspeakingFGScale = 1;
    float nonspeakingBGScale = 1;
    // The horizontal step between slots, in canvas units.
    float characterOffset = 0;

    void Initialize(const CharacterCollectionConfig& characterCollection, engine::PlaceholderSprites& sprites);
    void OnSpawn(const CutsceneCharacterConfig& config, engine::Transform& parent);
    void OnUpdate(const CutsceneCharacterConfig& config, engine::Transform& parent);
    void OnDespawn();

private:
    const CharacterCollectionConfig* characterCollection_ = nullptr;
    engine::PlaceholderSprites* sprites_ = nullptr;
    std::shared_ptr<engine::Material> imageMaterial_;
};

} // namespace lumvale
