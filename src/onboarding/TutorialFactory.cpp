/*
 * Turns a tutorial kind into its lesson object, already carrying the step stored for the player.
 * Kinds() lists what can be made and Create() does the making, so a new lesson needs an entry in
 * both.
 */
#include "onboarding/ChestTutorial.h"
#include "onboarding/InventoryTutorial.h"
#include "onboarding/ItemCollectionTutorial.h"
#include "onboarding/LevelUpTutorial.h"
#include "onboarding/OrderTutorial.h"
#include "onboarding/ProducerTutorial.h"
#include "onboarding/RandomOrderTutorial.h"
#include "onboarding/ShopTutorial.h"
#include "onboarding/Tutorial.h"
#include "onboarding/UnbubblingTutorial.h"
#include "platform/core/Format.h"

#include <stdexcept>

namespace lumvale {

// The services are mostly references and pointers, so the objects behind them must outlive the
// factory and the tutorials it makes.
Tutorial::Factory::Factory(TutorialServices services)
    : services_(std::move(services))
{ }

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. A kind listed here without a case in Create() would make that call throw.
const std::vector<TutorialType>& Tutorial::Factory::Kinds()
{
    static const std::vector<TutorialType> kinds { TutorialType::Order, TutorialType::Chest, TutorialType::Producer,
        TutorialType::Shop, TutorialType::Inventory, TutorialType::ItemCollection, TutorialType::Unbubbling,
        TutorialType::LevelUp, TutorialType::Random };
    return kinds;
}

std::shared_ptr<Tutorial> Tutorial::Factory::Create(TutorialType type) const
{
    std::shared_ptr<Tutorial> tutorial;
    switch (type) {
    case TutorialType::Order:
        tutorial = std::make_shared<OrderTutorial>(services_);
        break;
    case TutorialType::Chest:
        tutorial = std::make_shared<ChestTutorial>(services_);
        break;
    case TutorialType::Producer:
        tutorial = std::make_shared<ProducerTutorial>(services_);
        break;
    case TutorialType::Shop:
        tutorial = std::make_shared<ShopTutorial>(services_);
        break;
    case TutorialType::Inventory:
        tutorial = std::make_shared<InventoryTutorial>(services_);
        break;
    case TutorialType::ItemCollection:
        tutorial = std::make_shared<ItemCollectionTutorial>(services_);
        break;
    case TutorialType::Unbubbling:
        tutorial = std::make_shared<UnbubblingTutorial>(services_);
        break;
    case TutorialType::LevelUp:
        tutorial = std::make_shared<LevelUpTutorial>(services_);
        break;
    case TutorialType::Random:
        tutorial = std::make_shared<RandomOrderTutorial>(services_);
        break;
    // Reached by a value with no case above; the message carries its number, as the enum value may
    // have no name.
    default:
        throw std::invalid_argument(engine::Format("Unknown tutorial: '{0}'", static_cast<std::int32_t>(type)));
    }
    // Done here and not in the base constructor, because it calls the virtual Type(), which the
    // subclass supplies only once it has been constructed.
    tutorial->LoadStepIndex();
    return tutorial;
}

} // namespace lumvale
