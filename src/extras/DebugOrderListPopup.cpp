/*
 * Writes a text report of random orders into one label while the screen loads. OnScreenLoading
 * takes the whole string from BuildText, which walks the album's postcard records, keeps those
 * positioned no later than the current postcard, groups their unlocked orders by expert and marks
 * every order by its progress. Two static helpers turn an order's requirements and its state into
 * rich text. The report is a snapshot: it is built once per load.
 */
#include "extras/DebugOrderListPopup.h"

#include "extras/ExtrasViews.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"
#include "progression/ExpertManager.h"
#include "progression/OrderRecords.h"
#include "progression/Postcard.h"
#include "progression/PostcardAlbum.h"
#include "progression/PostcardRecords.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/Theme.h"

#include <algorithm>
#include <vector>

namespace lumvale {

namespace {

engine::GameObject& BuildDebugOrderListPopup(engine::Transform& parent)
{
    auto& root = CreateScreenObject("DebugOrderListPopup", parent);
    auto& screen = root.AddComponent<DebugOrderListPopup>();
    screen.Transparent = true;
    auto& panel = extrasviews::Panel(root, { 980, 1800 });
    extrasviews::Text(panel, "Title", "<b>Order List</b>", { 0, 830 }, { 900, 100 }, Theme::Type::Title);
    screen.label = &extrasviews::Text(panel, "Text", "", { 0, 10 }, { 920, 1500 }, Theme::Type::Amount);
    screen.label->SetAlignment(engine::TextAlignment::TopLeft);
    extrasviews::Button(panel, "CloseButton", "Close", { 0, -820 }, { 360, 110 }).onClick.AddListener([&screen] {
        screen.Close();
    });
    return root;
}

// The pointers refer into config.RandomOrders, so they hold only while that configuration stays in
// place; BuildText uses them within one call and keeps none.
std::vector<const OrderConfig*> UnlockedRandomOrders(const PostcardConfig& config, const ExpertManager& experts)
{
    std::vector<const OrderConfig*> orders;
    for (const auto& order : config.RandomOrders)
        if (experts.IsUnlocked(order.Expert))
            orders.push_back(&order);
    return orders;
}

} // namespace

std::shared_ptr<const ScreenTemplate> DebugOrderListPopup::Template()
{
    return ScreenTemplate::Of<DebugOrderListPopup>("DebugOrderListPopup", BuildDebugOrderListPopup);
}

// The order's own items come first, then those of its tasks in turn, each followed by a space: two
// of toolbox_1 and one of toolbox_2 give "toolbox_1 x2 toolbox_2 x1 ". An order with neither list
// gives an empty string.
std::string DebugOrderListPopup::GetRequiredItemList(const OrderConfig& order)
{
    std::string text;
    const auto append = [&](const std::optional<std::vector<RequiredItemConfig>>& items) {
        if (items)
            for (const auto& item : *items)
                text += engine::Format("{0} x{1} ", item.Id, item.Quantity);
    };
    append(order.RequiredItems);
    if (order.Tasks)
        for (const auto& task : *order.Tasks)
            append(task.RequiredItems);
    return text;
}

std::string DebugOrderListPopup::GetFormattedLine(Formatting formatting, const std::string& line)
{
    switch (formatting) {
    case Formatting::Strikethrough:
        // BuildText passes the line with its newline already at the end, so a marker goes in front
        // and the closing italic tag lands after the line break.
        return "--" + line;
    case Formatting::Italic:
        return "<i>" + line + "</i>";
    case Formatting::Normal:
        break;
    }
    return line;
}

void DebugOrderListPopup::OnScreenLoading()
{
    UIScreen<EmptyIntent>::OnScreenLoading();
    if (label)
        label->SetText(BuildText());
}

std::string DebugOrderListPopup::BuildText() const
{
    // The label is a precondition too, because its font size sets the size of the item text. If
    // anything needed here is absent, or the current postcard has no configuration, the label is
    // set to an empty string.
    if (!services_.album || !services_.experts || !services_.postcardConfig || !label)
        return {};
    const auto& current = services_.album->CurrentPostcard();
    const auto* currentConfig = current ? current->Config() : nullptr;
    if (!currentConfig)
        return {};
    const auto& experts = *services_.experts;
    const auto size = static_cast<std::int32_t>(label->FontSize() * 0.85f);
    const auto currentList = UnlockedRandomOrders(*currentConfig, experts);
    std::string text;
    for (const auto& record : services_.album->Data().Postcards) {
        if (!record)
            continue;
        const auto* config = services_.postcardConfig(record->Id);
        if (!config) {
            engine::Log::Warning("Order list: postcard " + record->Id + " has no loaded configuration; skipped");
            continue;
        }
        if (config->Position > currentConfig->Position)
            continue;
        const bool isCurrent = record->Id == current->Id();
        text += "=== " + record->Id + " ===\n";
        std::vector<std::pair<std::string, std::vector<const OrderConfig*>>> groups;
        for (const auto* order : UnlockedRandomOrders(*config, experts)) {
            // A vector searched by id keeps the experts in the order they first appear in the
            // configuration, and the colours are dealt out in that order.
            auto group
                = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == order->Expert; });
            if (group == groups.end())
                group = groups.insert(groups.end(), { order->Expert, {} });
            group->second.push_back(order);
        }
        std::size_t colour = 0;
        for (auto& [expertId, orders] : groups) {
            // The numbering below counts along this order, so the sort has to come first; orders
            // with equal positions keep their configuration order.
            std::stable_sort(orders.begin(), orders.end(),
                [](const OrderConfig* a, const OrderConfig* b) { return a->Position < b->Position; });
            const auto& all = experts.Experts();
            // The init-capture gives the structured binding a plain name, since C++17 does not let
            // a lambda capture the binding itself.
            const auto expert = std::find_if(
                all.begin(), all.end(), [&, &id = expertId](const auto& e) { return e && e->Id() == id; });
            // An expert missing from the list leaves data null: done stays 0 and no order of the
            // group turns italic.
            const ExpertData* data = expert != all.end() ? &(*expert)->Data() : nullptr;
            std::int32_t done = 0;
            if (data)
                for (const auto& statistics : data->PostcardOrderStatistics)
                    if (statistics.PostcardId == record->Id) {
                        done = statistics.CompletedCount;
                        break;
                    }
            // Counts from 1 within the expert's group, because CompletedCount is a number of
            // orders and not a position. With a count of 2 and orders at positions 3, 5 and 8,
            // those at 3 and 5 are done and the one at 8 goes on to the next test.
            std::int32_t number = 0;
            for (const auto* order : orders) {
                ++number;
                auto formatting = Formatting::Normal;
                if (isCurrent) {
                    // On the current postcard progress is compared by position: with OrderIndex 2,
                    // positions 1 and 2 turn italic and 3 stays plain. Nothing here is struck
                    // through.
                    if (data && order->Position <= data->OrderIndex)
                        formatting = Formatting::Italic;
                } else if (number <= done) {
                    formatting = Formatting::Italic;
                } else if (std::none_of(currentList.begin(), currentList.end(), [&](const OrderConfig* offered) {
                               // An unfinished order of an earlier postcard stays plain if the
                               // current postcard has an unlocked order with the same expert and
                               // position; otherwise it counts as missed.
                               return offered->Expert == order->Expert && offered->Position == order->Position;
                           })) {
                    formatting = Formatting::Strikethrough;
                }
                const auto line = engine::Format("<color={0}>{1}</color> <size={2}>{3}</size>\n", colors[colour],
                    engine::Format("{0}[{1}]:", order->Expert, order->Position), size, GetRequiredItemList(*order));
                text += GetFormattedLine(formatting, line);
            }
            // The index wraps after the last colour, so an eighth expert gets the first one again.
            // It restarts for each postcard, so an expert's colour can differ between postcards.
            colour = (colour + 1) % colors.size();
        }
        text += "\n\n\n";
    }
    return text;
}

} // namespace lumvale
