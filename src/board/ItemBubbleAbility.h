#pragma once

#include "board/ItemAbility.h"
#include "board/ItemAbilityServices.h"
#include "board/ItemConfig.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace lumvale {

// A bubbled item: trapped until its deadline pops it into an item of the bubble settings, or
// until the player frees it, which keeps the item.
class ItemBubbleAbility final : public ItemAbilityOf<ItemBubbleAbilityData> {
public:
    // Fixes the deadline when the record has none, so a saved bubble keeps its time.
    ItemBubbleAbility(Item& item, std::shared_ptr<ItemBubbleAbilityData> data, const ItemAbilityServices& services);

    void Initialize(const ItemAbilityServices& services);

    float Progress = 0;

    // The world's bubble settings; none when they are missing.
    const std::optional<BubbleConfig>& Config() const;
    bool IsFinished();
    std::int64_t SecondLeft() const;
    bool IsPaused() const { return paused_; }

    void Revalidate();
    void Pause() { paused_ = true; }
    void Resume() { paused_ = false; }

    bool ProcessClick(Cell cell) override;
    void ProcessTick(Cell cell) override;
    void Use() override;

private:
    const ItemAbilityServices* services_ = nullptr;
    bool paused_ = false;
};

} // namespace lumvale
