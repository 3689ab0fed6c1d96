#pragma once

#include "platform/core/Event.h"
#include "postcards/CutsceneCharacterPresenter.h"
#include "postcards/CutsceneRecords.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Label;
class Material;
class Transform;
} // namespace engine

namespace lumvale {

class CharacterCollectionConfig;
class FunnelAttributesManager;
class IPostcardForeground;
class IStoryFunnel;
class OrvaniButton;
class TypewriterEffect;

struct CutsceneScreenIntent {
    std::shared_ptr<const CutsceneConfig> Config;
};

// Plays one cutscene stage by stage over the postcard scene: dialogue stages with portraits,
// name tags and typed text, caption stages with a card. A tap completes the text or advances; the
// fast-forward control does the same and reveals the skip control; the last tap or the skip
// closes it. Reports its progress to analytics and raises Closed however it goes.
class CutsceneScreen : public UIScreen<CutsceneScreenIntent> {
public:
    using Intent = CutsceneScreenIntent;

    static constexpr std::int32_t cutscenesFunnelTrackingNumber = 3;
    static constexpr const char* CutsceneStartFunnelCount = "cutscene_start_count";

    // What the stock template hands every screen it builds.
    struct Services {
        const CutsceneCharacterPresenter::Factory& characterPresenterFactory;
        const CharacterCollectionConfig& characterCollection;
        FunnelAttributesManager& funnelAttributesManager;
        IPostcardForeground& foreground;
        const IStoryFunnel& funnel;
    };
    // The stock screen at the canvas's size: a dialogue panel with both portrait rows and name
    // tags, a caption card, the tap area and the two controls.
    static std::shared_ptr<const ScreenTemplate> Template(const Services& services);

    // Set in the template.
    engine::GameObject* dialogContent = nullptr;
    engine::GameObject* timePassContent = nullptr;
    engine::Transform* leftCharacterContainer = nullptr;
    engine::Transform* rightCharacterContainer = nullptr;
    engine::GameObject* leftNameTagContainer = nullptr;
    engine::GameObject* rightNameTagContainer = nullptr;
    engine::Label* leftNameTagText = nullptr;
    engine::Label* rightNameTagText = nullptr;
    // Each button with the plate it stands on, shown and hidden together.
    engine::GameObject* fastForwardButton = nullptr;
    engine::GameObject* skipCutsceneButton = nullptr;
    TypewriterEffect* dialogTypewriter = nullptr;
    engine::Label* timePassLabel = nullptr;
    std::shared_ptr<engine::Material> boldTextMaterial;

    engine::Event<> Closed;

    void Initialize(const Services& services);

    void OnNextClick();
    void OnFastForwardClick();
    void OnSkipCutsceneClick();
    bool IsAnimationInProgress() const;
    void FastForwardAnimation();
    void OnClose() override;

    std::int32_t StageIndex() const { return stageIndex_; }
    const std::vector<CutsceneCharacterPresenter*>& CharacterPresenters() const { return characterPresenters_; }

protected:
    void OnScreenLoading() override;

private:
    const CutsceneConfig& Config() const { return *cutsceneConfig_; }
    bool IsLastStage() const;
    void NextStage();
    void SetupDialogStage(const CutsceneStageConfig& stage);
    void SetupTimePassStage(const CutsceneStageConfig& stage);
    bool IsFunnelCutscene();
    void LogFunnelCutsceneCompletion(const std::map<std::string, std::string>& payload);
    void LogCutsceneEnd(const std::string& details, const std::string& type);

    const Services* services_ = nullptr;
    std::shared_ptr<const CutsceneConfig> cutsceneConfig_;
    std::string boldTextMaterialTag_;
    std::vector<CutsceneCharacterPresenter*> characterPresenters_;
    std::int32_t stageIndex_ = -1;
};

} // namespace lumvale
