#pragma once

#include "board/ItemAbility.h"
#include "board/ItemAbilityServices.h"
#include "platform/core/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace lumvale {

// A scripted producer a tutorial puts on top of a tap producer: it gives its listed items at the
// listed cells, then removes itself and hands the tap over to the tap producer.
class ItemTutorialProducerAbility final : public ItemAbilityOf<ItemTutorialProducerAbilityData> {
public:
    ItemTutorialProducerAbility(Item& item, std::shared_ptr<ItemTutorialProducerAbilityData> data);

    void Initialize(const ItemAbilityServices& services);

    engine::Event<> Produced;

    std::vector<std::string>& ProduceItemIds() { return TypedData().ProduceItemIds; }
    std::vector<Cell>& ProducePositions() { return TypedData().ProducePositions; }
    // The item's "active_producer" entry; its energy cost pays the scripted spawns.
    ProducerConfig Config() const;

    bool CanProduce() const;
    bool ProduceItem(const std::string& itemId, Cell pos, Cell producerPosition);

    bool ProcessClick(Cell cell) override;

private:
    const ItemAbilityServices* services_ = nullptr;
};

} // namespace lumvale
