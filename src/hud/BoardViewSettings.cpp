/*
 * Turns the "BoardView" JSON into a BoardViewSettings, all or nothing. The Read helpers check one
 * entry each and throw a LoadError that carries the entry's path; Load catches these and the JSON
 * library's own exceptions, logs a single error and hands back the defaults. LoadBuiltIn fetches
 * the asset and passes it to Load, so both ways in return a complete set of values.
 */
#include "hud/BoardViewSettings.h"

#include "platform/core/Log.h"
#include "platform/device/Resources.h"

#include <stdexcept>

namespace lumvale {

namespace {

// Marks entries that parsed as JSON but break a rule of this asset, so Load can catch them by type
// apart from nlohmann::json::exception.
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Only the array's shape is checked here. An element that is not a number makes get() throw the
// library's exception, which Load also catches, though its message lacks the path in `where`.
Int2 ReadInt2(const nlohmann::json& value, const std::string& where)
{
    if (!value.is_array() || value.size() != 2)
        throw LoadError(where + " is not two integers");
    return { value[0].get<std::int32_t>(), value[1].get<std::int32_t>() };
}

// A value that is not a string and a string that Parse refuses both fall through to the same
// throw.
engine::Color ReadColour(const nlohmann::json& value, const std::string& where)
{
    if (value.is_string()) {
        if (auto colour = engine::Color::Parse(value.get<std::string>()))
            return *colour;
    }
    throw LoadError(where + " is not a colour");
}

// The index goes into the path, so a bad second entry is reported as "BoardView.lockedColours[1]
// is not a colour".
std::vector<engine::Color> ReadColours(const nlohmann::json& value, const std::string& where)
{
    if (!value.is_array() || value.empty())
        throw LoadError(where + " is empty");
    std::vector<engine::Color> colours;
    for (std::size_t i = 0; i < value.size(); ++i)
        colours.push_back(ReadColour(value[i], where + "[" + std::to_string(i) + "]"));
    return colours;
}

// All three entries are required, since at() throws on a missing key. Both sides of the slot size
// must be above zero; the spacing has no such limit.
BoardSlotData ReadSlotData(const nlohmann::json& value, const std::string& where)
{
    BoardSlotData data;
    const auto& p = value.at("positionOfGrid");
    if (!p.is_array() || p.size() != 3)
        throw LoadError(where + ".positionOfGrid is not three numbers");
    data.positionOfGrid = { p[0].get<float>(), p[1].get<float>(), p[2].get<float>() };
    data.slotSize = ReadInt2(value.at("slotSize"), where + ".slotSize");
    data.spacing = ReadInt2(value.at("spacing"), where + ".spacing");
    if (data.slotSize.x <= 0 || data.slotSize.y <= 0)
        throw LoadError(where + ".slotSize is not positive");
    return data;
}

// A missing entry leaves the field at its default. An entry of the wrong type throws, and that
// costs the whole asset, not just this one field.
template <class T> void Optional(const nlohmann::json& asset, const char* name, T& field)
{
    if (asset.contains(name))
        field = asset.at(name).get<T>();
}

} // namespace

BoardViewSettings BoardViewSettings::Load(const nlohmann::json& asset)
{
    BoardViewSettings settings;
    try {
        settings.numberOfSlots = ReadInt2(asset.at("numberOfSlots"), "BoardView.numberOfSlots");
        // A slot shows the board cell of the same coordinates, so the grid is the board's.
        if (settings.numberOfSlots != Int2 { 7, 9 })
            throw LoadError("BoardView.numberOfSlots is not 7 x 9");
        settings.widerThan9By16Settings
            = ReadSlotData(asset.at("widerThan9By16Settings"), "BoardView.widerThan9By16Settings");
        settings.narrowerThan9By16Settings
            = ReadSlotData(asset.at("narrowerThan9By16Settings"), "BoardView.narrowerThan9By16Settings");
        const auto& border = asset.at("customBorderSize");
        if (!border.is_array() || border.size() != 4)
            throw LoadError("BoardView.customBorderSize is not four numbers");
        for (std::size_t i = 0; i < 4; ++i)
            settings.customBorderSize[i] = border[i].get<float>();
        settings.backgroundColour = ReadColour(asset.at("backgroundColour"), "BoardView.backgroundColour");
        settings.unlockedColours = ReadColours(asset.at("unlockedColours"), "BoardView.unlockedColours");
        settings.lockedColours = ReadColours(asset.at("lockedColours"), "BoardView.lockedColours");
        // With equal lengths, an index that is valid in one list is valid in the other.
        if (settings.unlockedColours.size() != settings.lockedColours.size())
            throw LoadError("BoardView.unlockedColours and BoardView.lockedColours differ in length");
        settings.inOrderColour = ReadColour(asset.at("inOrderColour"), "BoardView.inOrderColour");
        settings.readyToCollectColour = ReadColour(asset.at("readyToCollectColour"), "BoardView.readyToCollectColour");
        settings.lockedTint = ReadColour(asset.at("lockedTint"), "BoardView.lockedTint");
        // The entries from here on may be absent; those read above must all be present.
        Optional(asset, "itemSizeInCell", settings.itemSizeInCell);
        Optional(asset, "sortingOrderIfLocked", settings.sortingOrderIfLocked);
        Optional(asset, "scaleInBubble", settings.scaleInBubble);
        Optional(asset, "itemPoolSize", settings.itemPoolSize);
        Optional(asset, "flightDurationMin", settings.flightDurationMin);
        Optional(asset, "flightDurationMax", settings.flightDurationMax);
        Optional(asset, "maxXBoost", settings.maxXBoost);
        Optional(asset, "delayBeforeDestroy", settings.delayBeforeDestroy);
        Optional(asset, "flyingItemSize", settings.flyingItemSize);
        Optional(asset, "flyingItemPoolSize", settings.flyingItemPoolSize);
        Optional(asset, "flyingItemEffectPoolSize", settings.flyingItemEffectPoolSize);
        Optional(asset, "flyingItemBurstPoolSize", settings.flyingItemBurstPoolSize);
    } catch (const LoadError& error) {
        engine::Log::Error(
            std::string("The board view asset is not usable, using the built-in layout: ") + error.what());
        // A fresh object, because `settings` may already hold some of the asset's values next to
        // defaults.
        return {};
    } catch (const nlohmann::json::exception& error) {
        // Missing keys and wrong value types end here, with the library's text instead of a path.
        engine::Log::Error(
            std::string("The board view asset is not usable, using the built-in layout: ") + error.what());
        return {};
    }
    return settings;
}

BoardViewSettings BoardViewSettings::LoadBuiltIn()
{
    const auto asset = engine::Resources().LoadJson("BoardView");
    // A missing asset yields the same defaults as a refused one, but nothing is logged here.
    if (!asset)
        return {};
    return Load(*asset);
}

} // namespace lumvale
