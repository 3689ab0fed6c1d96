#pragma once

#include "board/Cell.h"
#include "hud/BaseItemSelected.h"
#include "hud/IHintable.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"

#include <map>
#include <memory>
#include <string>

namespace engine {
class Label;
class Transform;
} // namespace engine

namespace lumvale {

class BoardLogic;
class GameSave;
class IItemRewardedVideos;
class INavigation;
class InputController;
class ItemCollectionConfig;
class QuickInfoPanelButton;

// The panel under the board: the selected item's name, description and actions.
class QuickInfoPanel final : public engine::Component, public IHintable {
public:
    static constexpr const char* ItemInformation = "Item Information";
    static constexpr const char* SelectItemForDescription = "Tap on an item to see information about it";

    // The panel of the game screen, anchored to the bottom of parent.
    static QuickInfoPanel& Build(engine::Transform& parent);

    engine::Event<Cell> OnUndoAction;
    engine::Event<> UnbubbleSkipClicked;
    engine::Event<> OnItemUnbubbled;

    engine::Transform* buttonsPlaceholder = nullptr;
    engine::Label* infoHeader = nullptr;
    engine::Label* infoBody = nullptr;
    // Opens the selected item's information; shown while an item is selected.
    engine::GameObject* infoButton = nullptr;

    void Initialize(INavigation& navigation, BoardLogic& boardLogic, GameSave* gameSave,
        const ItemCollectionConfig* itemCollection, IItemRewardedVideos& videos,
        BaseItemSelected::Factory selectedLogicFactory);
    // Follows the selection of this board input.
    void Listen(InputController& inputController);

    QuickInfoPanelButton* RegisterButton(const std::string& key);
    bool UnregisterButton(const std::string& key);
    QuickInfoPanelButton* FindButton(const std::string& key) const;
    void SetTitleText(const std::string& text);
    void SetInfoText(const std::string& text);
    // Shows the default state when the logic may go.
    void DisposeCurrentLogic();
    void OnInfoClick();
    // Handed to the current selection logic, if any.
    void Hint(const HintData& data) override;
    void StopHint(const HintData& data) override;

    INavigation& Navigation() const { return *navigation_; }
    BoardLogic& Board() const { return *boardLogic_; }
    GameSave* Save() const { return gameSave_; }
    IItemRewardedVideos& Videos() const { return *videos_; }
    BaseItemSelected* CurrentSelectionLogic() const { return currentSelectionLogic_.get(); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnSlotSelected(Cell cell);
    void OnSlotDeselected();
    void SetDefaultPanelState();
    void LayoutButtons();

    INavigation* navigation_ = nullptr;
    BoardLogic* boardLogic_ = nullptr;
    GameSave* gameSave_ = nullptr;
    const ItemCollectionConfig* itemCollection_ = nullptr;
    IItemRewardedVideos* videos_ = nullptr;
    BaseItemSelected::Factory selectedLogicFactory_;
    std::map<std::string, QuickInfoPanelButton*> buttonsDict_;
    std::unique_ptr<BaseItemSelected> currentSelectionLogic_;
    engine::Subscription selected_;
    engine::Subscription deselected_;
    engine::Subscription undone_;
    engine::Subscription sold_;
    engine::Subscription unbubbleSkipClicked_;
    engine::Subscription itemUnbubbled_;
};

} // namespace lumvale
