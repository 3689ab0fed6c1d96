/*
 * Shows one text label and fills it when the screen loads. OnScreenLoading takes the text from
 * BuildText, which merges the story and random orders of the album's current postcard and passes
 * them to Section twice: once with the current orders and once with the uncompleted ones. Section
 * turns a list of orders into a need list and a purchase list. Initialize has to supply the
 * services before loading, or the text comes out empty.
 */
#include "extras/DebugRequiredItemsPopup.h"

#include "board/ItemLine.h"
#include "board/ItemRegistry.h"
#include "extras/ExtrasViews.h"
#include "platform/core/Format.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"
#include "progression/OrderHelper.h"
#include "progression/Postcard.h"
#include "progression/PostcardAlbum.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/Theme.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace lumvale {

namespace {

engine::GameObject& BuildDebugRequiredItemsPopup(engine::Transform& parent)
{
    auto& root = CreateScreenObject("DebugRequiredItemsPopup", parent);
    auto& screen = root.AddComponent<DebugRequiredItemsPopup>();
    screen.Transparent = true;
    auto& panel = extrasviews::Panel(root, { 980, 1800 });
    extrasviews::Text(panel, "Title", "<b>Required Items</b>", { 0, 830 }, { 900, 100 }, Theme::Type::Title);
    screen.label = &extrasviews::Text(panel, "Text", "", { 0, 10 }, { 920, 1500 }, Theme::Type::Amount);
    screen.label->SetAlignment(engine::TextAlignment::TopLeft);
    extrasviews::Button(panel, "CloseButton", "Close", { 0, -820 }, { 360, 110 }).onClick.AddListener([&screen] {
        screen.Close();
    });
    return root;
}

// Both vectors are taken by value, so the random orders are appended to this function's own list;
// the Order objects themselves are shared, not cloned.
std::vector<std::shared_ptr<Order>> Joined(
    std::vector<std::shared_ptr<Order>> story, std::vector<std::shared_ptr<Order>> random)
{
    story.insert(story.end(), random.begin(), random.end());
    return story;
}

// The needed items, largest quantity first, then the items the shop may offer for their lines.
std::string Section(const std::string& need, const std::string& purchases,
    const std::vector<std::shared_ptr<Order>>& orders, const ItemRegistry* registry)
{
    const auto summed = OrderHelper::GetAllRequiredItems(orders);
    std::vector<std::pair<std::string, std::int32_t>> items(summed.begin(), summed.end());
    // The sort is stable, so equal quantities keep the order they have in summed: a x2, b x5, c x2
    // becomes b x5, a x2, c x2.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string text = "=== " + need + " ===\n";
    std::vector<std::string> ids;
    for (const auto& [id, quantity] : items) {
        text += engine::Format("{0} x{1}\n", id, quantity);
        ids.push_back(id);
    }
    text += "\n=== " + purchases + " ===\n";
    // Without a registry the purchases heading stays, with nothing under it. ids holds the needed
    // items in their sorted order.
    if (registry)
        for (const auto* line : registry->GetItemLines(ids))
            if (line && !line->HasPermanentProducer)
                for (const auto& id : line->GetPurchasableItems())
                    text += id + "\n";
    return text;
}

} // namespace

std::shared_ptr<const ScreenTemplate> DebugRequiredItemsPopup::Template()
{
    return ScreenTemplate::Of<DebugRequiredItemsPopup>("DebugRequiredItemsPopup", BuildDebugRequiredItemsPopup);
}

void DebugRequiredItemsPopup::OnScreenLoading()
{
    UIScreen<EmptyIntent>::OnScreenLoading();
    if (label)
        label->SetText(BuildText());
}

std::string DebugRequiredItemsPopup::BuildText() const
{
    // No album or no current postcard gives an empty string, so the label is blank rather than
    // showing headings with no items.
    const auto* postcard = services_.album ? services_.album->CurrentPostcard().get() : nullptr;
    if (!postcard)
        return {};
    return Section("Need Now", "Need Now Purchases",
               Joined(postcard->GetCurrentStoryOrders(), postcard->GetCurrentRandomOrders()), services_.itemRegistry)
        + "\n\n\n"
        + Section("Need Later", "Need Later Purchases",
            Joined(postcard->GetUncompletedStoryOrders(), postcard->GetUncompletedRandomOrders()),
            services_.itemRegistry);
}

} // namespace lumvale
