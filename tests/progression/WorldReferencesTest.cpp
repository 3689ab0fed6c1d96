/*
 * Reads a content folder through the game's own records and checks that the ids named there exist
 * and that the features can be reached. Each reader, run once by the WorldReferences constructor,
 * registers the ids it defines and notes the ids it names. Failures compares the two afterwards,
 * so a file may name what a later one defines. It then adds checks on abilities, rewards, cutscene
 * triggers and the scripted order tutorial. One test expects no failure from the real content, the
 * other expects listed messages from a broken copy.
 */
#include "board/BoardRecords.h"
#include "board/ItemAbilityData.h"
#include "board/ItemConfig.h"
#include "platform/render/SpriteAtlas.h"
#include "progression/CharacterRecords.h"
#include "progression/ExpertRecords.h"
#include "progression/LevelTable.h"
#include "progression/OrderRecords.h"
#include "progression/PostcardRecords.h"
#include "shell/MergeRemoteConfig.h"
#include "shell/WorldConfig.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace lumvale;

namespace {

// What the order tutorial's script does on the board: its merge cells and what its producer
// spawns where. The starting grid has to fit it; the tutorial never looks.
struct GridCell {
    int x;
    int y;
    bool operator==(const GridCell&) const = default;
};
constexpr GridCell Step1FromPos { 3, 4 };
constexpr GridCell Step1ToPos { 3, 3 };
constexpr GridCell Step2ToPos { 3, 5 };
constexpr GridCell Step3ToPos { 4, 5 };
constexpr GridCell Step6ToPos { 4, 4 };
// All of these must be known items, but the merge check in CheckOrderTutorial uses only the first
// two, which have to be alike.
const std::vector<std::string> ProduceItemIds { "tools_1", "tools_1", "tools_1", "cleaning_supplies_1", "tools_1",
    "tools_1" };
// Both cells are emptied by the script's own merges: the first takes the item off (3, 4), the
// second takes the result off (3, 3).
const std::vector<GridCell> ProducePositions { { 3, 3 }, { 3, 4 } };
// The starting grid is a flat list, row after row, with cell (x, y) at y * 7 + x; (3, 4) is entry
// 31.
constexpr int BoardWidth = 7;

// One named id and where it is named; its kind says what it has to be (an item, a story order,
// a character visual...). A failure names the file, the referrer and the missing id, so a broken
// file is found without a debugger.
struct Reference {
    std::string kind;
    std::string file;
    std::string referrer;
    std::string id;
};

// Throws on an absent file and on malformed JSON. An exception here ends the construction of
// WorldReferences, so such a file stops the whole check and is not listed among the failures.
nlohmann::json ReadJson(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("missing " + file.string());
    return nlohmann::json::parse(in);
}

std::string CellName(std::size_t index)
{
    // The reverse of the index made in Cell: entry 1 is cell (1, 0) and entry 31 is cell (3, 4).
    return "cell (" + std::to_string(index % BoardWidth) + ", " + std::to_string(index / BoardWidth) + ")";
}

// Letters, digits, "_" and "-": a name that can never step out of a folder or a bundle.
bool IsPlainName(const std::string& name)
{
    // all_of is true for an empty range, so an empty name has to be refused first.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        // isalnum is defined only for unsigned char values and EOF. The lambda's parameter type
        // converts a negative char into that range.
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

// The atlas the build drew from content/art.
const engine::SpriteAtlas& BuiltAtlas()
{
    // Loaded on first use and then shared: both tests compare their content with the same built
    // atlas.
    static const auto atlas = engine::SpriteAtlas::Load(std::filesystem::path(LUMVALE_BINARY_DIR) / "packed" / "art");
    return atlas;
}

// All reading happens in the constructor. Afterwards the object no longer changes, so the checks
// are const and Failures gives the same list when it is called again.
class WorldReferences {
public:
    explicit WorldReferences(const std::filesystem::path& contentDir)
        : resources_(contentDir / "resources")
    {
        // Comes first because its world section holds the addresses of the other world files.
        remote_ = ReadJson(resources_ / "RemoteConfig.txt");
        world_ = remote_.at("world").get<WorldConfig>();
        settings_ = ReadJson(resources_ / "GameSettings.json");
        ReadTerms(ReadJson(contentDir / "localization" / "Terms.json"));
        ReadItems();
        ReadWorldSettings();
        ReadExpertsAndContacts();
        // Has to run before ReadCutscenes, which looks into sceneItems_ at once and leaves no
        // reference for later.
        ReadPostcards();
        ReadCutscenes();
        ReadGrid();
        ReadLevels();
        // Has to run before ReadItemCollection. Both fill cellLines_, where the first sprite on a
        // picture claims it for its line and a later one from another line is reported.
        ReadVisuals();
        ReadItemCollection();
        ReadSounds();
    }

    std::vector<std::string> Failures() const
    {
        // A copy of the failures found while reading, so that the checks below can append to it.
        auto failures = failures_;
        for (const auto& reference : references_) {
            const auto known = known_.find(reference.kind);
            // A kind that nobody registered counts as missing too, so a misspelt kind gives
            // failures and does not pass unnoticed.
            if (known == known_.end() || !known->second.contains(reference.id))
                failures.push_back(reference.file + ": " + reference.referrer + " names a missing " + reference.kind
                    + " \"" + reference.id + "\"");
        }
        CheckAbilitiesReachable(failures);
        CheckRewardTypesReachable(failures);
        CheckOrderTutorial(failures);
        return failures;
    }

private:
    // Cuts off the scheme. What is left, such as World/Items, is both the path below the resources
    // folder and the file name used in failures. An unset address or another scheme throws.
    static std::string UrlName(const std::optional<std::string>& url)
    {
        constexpr std::string_view scheme = "resources://";
        if (!url || !url->starts_with(scheme))
            throw std::runtime_error("not a built-in address: " + url.value_or("<none>"));
        return url->substr(scheme.size());
    }

    nlohmann::json WorldFile(const std::optional<std::string>& url) const
    {
        // The world files end in .txt, but their content is JSON.
        return ReadJson(resources_ / (UrlName(url) + ".txt"));
    }

    // Repeated references are kept, so an id named twice by one referrer is reported twice.
    void Refer(std::string kind, const std::string& file, const std::string& referrer, const std::string& id)
    {
        references_.push_back({ std::move(kind), file, referrer, id });
    }

    // Ids are kept per kind, so the same text can be known as an order and still be missing as an
    // item. Registering an id again changes nothing.
    void Know(const std::string& kind, const std::string& id) { known_[kind].insert(id); }

    void NeedTerm(const std::string& file, const std::string& referrer, const std::string& key)
    {
        Refer("term", file, referrer, key);
    }

    void ReadTerms(const nlohmann::json& table)
    {
        // Only the first listed language counts. A key whose text is empty in that language stays
        // unknown and is reported like an absent one.
        const auto language = table.at("languages").at(0).get<std::string>();
        for (const auto& [key, forms] : table.at("terms").items())
            if (!forms.value(language, "").empty())
                Know("term", key);
    }

    void ReadItems()
    {
        const auto file = UrlName(world_.ItemsUrl);
        catalog_ = WorldFile(world_.ItemsUrl).get<ItemCatalogResponse>();
        // This list serves two purposes: a merge bonus may name only these abilities, and
        // CheckAbilitiesReachable expects the world to make use of each of them.
        for (const auto& type : { ItemAbilityData::LockType, ItemAbilityData::CollectableType,
                 ItemAbilityData::PassiveProducerType, ItemAbilityData::ActiveProducerType, ItemAbilityData::BubbleType,
                 ItemAbilityData::ImmovableAbility, ItemAbilityData::BlockMergeAbility, ItemAbilityData::GiftBagType,
                 ItemAbilityData::UnsellableType, ItemAbilityData::TutorialProducerType })
            Know("ability", std::string(type));
        for (const auto& item : catalog_.Items) {
            Know("item", item.Id);
            // Points into catalog_.Items, which is complete by now. The catalogue must not be
            // changed or reloaded after this, or the pointers would dangle.
            items_[item.Id] = &item;
        }
        for (const auto& line : catalog_.Lines) {
            Know("item line", line.Id);
            Refer("item", file, "line " + line.Id, line.ItemId);
            NeedTerm(file, "line " + line.Id, "Lines/" + line.Id);
        }
        for (const auto& item : catalog_.Items) {
            const auto referrer = "item " + item.Id;
            NeedTerm(file, referrer, "Items/" + item.Id);
            // The visual is looked up under the item's own id; ReadVisuals registers the visuals
            // later.
            Refer("item visual", file, referrer, item.Id);
            if (item.MergeInto)
                Refer("item", file, referrer + " merge", *item.MergeInto);
            // value_or returns a vector by value and the loop keeps it alive to its end, so an
            // absent list simply gives no passes.
            for (const auto& bonus : item.MergeSpawnProbabilityList.value_or(std::vector<ItemProduceProbability> {})) {
                Refer("item", file, referrer + " merge bonus", bonus.Id);
                if (bonus.AdditionalAbility)
                    Refer("ability", file, referrer + " merge bonus", *bonus.AdditionalAbility);
            }
            // Loops over pointers to the two optional producers so that both share one body. One
            // dereference reaches the optional, a second its value.
            for (const auto* producer : { &item.ActiveProducer, &item.PassiveProducer }) {
                if (!*producer)
                    continue;
                for (const auto& entry : (*producer)->ProduceList)
                    Refer("item", file, referrer + " producer", entry.Id);
                if ((*producer)->TransformsInto)
                    Refer("item", file, referrer + " producer", *(*producer)->TransformsInto);
            }
            if (item.Lock && item.Lock->TransformsInto)
                Refer("item", file, referrer + " chest", *item.Lock->TransformsInto);
        }
        // Ids that are fixed in code are looked up in the catalogue as well, with the part of the
        // code standing in for the file name.
        Refer("item", "the player model", "the gift bag", MergeRemoteConfig::GiftBagId);
        for (const auto& id : ProduceItemIds)
            Refer("item", "the order tutorial", "its tutorial producer", id);
    }

    void ReadWorldSettings()
    {
        const auto& bubble = remote_.at("world").at("unbubbling_configuration");
        for (const auto& entry : bubble.at("transforms_into"))
            Refer("item", "RemoteConfig", "the bubble settings", entry.at("id").get<std::string>());
        // An empty list names no id, so no reference could bring this up; it needs a failure of
        // its own.
        if (bubble.at("transforms_into").empty())
            failures_.push_back("RemoteConfig: a popped bubble leaves nothing behind");
        // An absent setting is not passed over: it is referred to with an empty id and goes
        // through the same lookup.
        const auto unlocking = remote_.at("world").at("inventory").value("unlocking_story_order_id", "");
        Refer("story order", "RemoteConfig", "the inventory settings", unlocking);
        // Finds an address whose postcard has no preview. ReadPostcards covers the other
        // direction, a preview without an address.
        for (const auto& [postcard, url] : world_.PostcardsUrls)
            Refer("postcard", "RemoteConfig", "postcards_urls", postcard);
    }

    void ReadExpertsAndContacts()
    {
        const auto expertsFile = UrlName(world_.ExpertsUrl);
        // The loop runs over a member of a temporary response; binding to that member keeps the
        // whole response alive until the loop ends.
        for (const auto& expert : WorldFile(world_.ExpertsUrl).get<ExpertsResponse>().Experts) {
            const auto referrer = "expert " + expert.Id;
            Know("expert", expert.Id);
            Refer("item line", expertsFile, referrer, expert.ItemLineId);
            Refer("postcard", expertsFile, referrer, expert.FromPostcard);
            // The last postcard may be left open with an empty id, the first one may not.
            if (!expert.ToPostcard.empty())
                Refer("postcard", expertsFile, referrer, expert.ToPostcard);
            // An expert's id is a character id as well, so it also needs a visual, a default
            // emotion, a name and a description.
            NeedCharacter(expertsFile, referrer, expert.Id);
        }
        const auto contactsFile = UrlName(world_.ContactsUrl);
        for (const auto& contact : WorldFile(world_.ContactsUrl).get<ContactsResponse>().Contacts)
            NeedCharacter(contactsFile, "contact " + contact.CharacterId, contact.CharacterId);
        NeedCharacter("the order records", "the story character", OrderData::StoryCharacterId);
    }

    void NeedCharacter(const std::string& file, const std::string& referrer, const std::string& id)
    {
        Refer("character visual", file, referrer, id);
        // Emotions are known as character and emotion together, as in maren/angry, so an emotion
        // drawn for one character does not count for another.
        Refer("emotion", file, referrer, id + "/" + CharacterEmotion::DefaultEmotion);
        NeedTerm(file, referrer, "Characters/" + id + "_name");
        NeedTerm(file, referrer, "Characters/" + id + "_description");
    }

    void NeedRewards(const std::string& file, const std::string& referrer, const std::vector<RewardConfig>& rewards)
    {
        for (const auto& reward : rewards) {
            const auto type = reward.Type.value_or("");
            // Stored whatever the type is, even empty or unknown; CheckRewardTypesReachable only
            // asks whether the types it wants are among them.
            rewardTypes_.insert(type);
            if (reward.IsItem())
                Refer("item", file, referrer + " reward", reward.InternalId.value_or(""));
            if (reward.IsExpert())
                Refer("expert", file, referrer + " reward", reward.InternalId.value_or(""));
            if (!reward.IsGiftBag())
                continue;
            // An empty bag names no item, so it is reported here directly.
            if (!reward.Content || reward.Content->empty())
                failures_.push_back(file + ": " + referrer + " pays an empty gift bag");
            // Content is looked up as items whatever type an entry carries, and its types do not
            // go into rewardTypes_.
            for (const auto& entry : reward.Content.value_or(std::vector<RewardConfig> {})) {
                Refer("item", file, referrer + " gift bag", entry.InternalId.value_or(""));
                // Stays true once set, since one locked entry anywhere is enough to make the
                // immovable ability reachable.
                lockedGiftContent_ = lockedGiftContent_ || entry.IsLocked();
            }
            giftBagReward_ = true;
        }
    }

    void NeedOrder(const std::string& file, const OrderConfig& order, const std::string& referrer)
    {
        for (const auto& item : order.RequiredItems.value_or(std::vector<RequiredItemConfig> {}))
            Refer("item", file, referrer, item.Id);
        NeedRewards(file, referrer, order.Rewards.value_or(std::vector<RewardConfig> {}));
        // Tasks can ask for items and pay rewards of their own, besides those of the order itself,
        // so both levels are followed.
        for (const auto& task : order.Tasks.value_or(std::vector<OrderTaskConfig> {})) {
            for (const auto& item : task.RequiredItems.value_or(std::vector<RequiredItemConfig> {}))
                Refer("item", file, referrer + " task " + task.Id, item.Id);
            NeedRewards(file, referrer + " task " + task.Id, task.Rewards.value_or(std::vector<RewardConfig> {}));
        }
        // The text goes by Id, also for random orders, which are registered and reported by their
        // RandomOrderId.
        NeedTerm(file, referrer, "Orders/" + order.Id);
    }

    void ReadPostcards()
    {
        const auto previewsFile = UrlName(world_.PostcardPreviewsUrl);
        auto previews = WorldFile(world_.PostcardPreviewsUrl).get<PostcardPreviewsResponse>().Postcards;
        // The files may list postcards in another order. Sorting puts the story's first postcard
        // at the front of postcards_, where CheckOrderTutorial takes it from.
        std::sort(
            previews.begin(), previews.end(), [](const auto& a, const auto& b) { return a.Position < b.Position; });
        for (const auto& preview : previews) {
            Know("postcard", preview.Id);
            NeedTerm(previewsFile, "postcard " + preview.Id, "Postcards/" + preview.Id);
            const auto url = world_.PostcardUrl(preview.Id);
            // A preview without an address is reported and skipped before either list grows, so
            // postcards_ and postcardFiles_ stay the same length and one index fits both.
            if (!url) {
                failures_.push_back("RemoteConfig: postcard " + preview.Id + " has no file");
                continue;
            }
            postcards_.push_back(WorldFile(url).get<PostcardResponse>().Postcard);
            postcardFiles_.push_back(UrlName(url));
        }
        for (const auto& postcard : postcards_)
            for (const auto& order : postcard.StoryOrders) {
                // One story order is known under three kinds: prerequisites ask for a story order,
                // cutscenes for an order, and triggers that wait for a completed trigger ask for a
                // scene change.
                Know("story order", order.Id);
                Know("order", order.Id);
                Know("scene change", order.Id);
            }
        for (std::size_t p = 0; p < postcards_.size(); ++p) {
            const auto& postcard = postcards_[p];
            const auto& file = postcardFiles_[p];
            for (const auto& order : postcard.StoryOrders) {
                NeedOrder(file, order, "story order " + order.Id);
                for (const auto& before : order.PrerequisiteOrders.value_or(std::vector<std::string> {}))
                    Refer("story order", file, "story order " + order.Id, before);
            }
            for (const auto& order : postcard.RandomOrders) {
                // Known only as an order, so a prerequisite or an inventory setting that names a
                // random order is reported.
                Know("order", order.RandomOrderId);
                Refer("expert", file, "random order " + order.RandomOrderId, order.Expert);
                NeedOrder(file, order, "random order " + order.RandomOrderId);
            }
            NeedRewards(file, postcard.Id, postcard.Rewards.value_or(std::vector<RewardConfig> {}));
            for (const auto& trigger : postcard.Triggers.value_or(std::vector<PostcardTriggerConfig> {})) {
                Know("scene change", trigger.ResultId);
                // Holds only what triggers unlock, while the scene change kind includes story
                // orders too. A cutscene that waits for an asset has to find it here.
                sceneItems_.insert(trigger.ResultId);
                const auto referrer = "trigger " + trigger.ResultId;
                for (const auto& id : trigger.StoryOrderIds.value_or(std::vector<std::string> {}))
                    Refer("story order", file, referrer, id);
                // The type decides what ArgumentId names; for types other than these two it is not
                // looked up.
                if (trigger.Type == PostcardTriggerConfig::TypeCutsceneCompleted)
                    Refer("cutscene", file, referrer, trigger.ArgumentId);
                if (trigger.Type == PostcardTriggerConfig::TypeTriggerCompleted)
                    Refer("scene change", file, referrer, trigger.ArgumentId);
            }
        }
    }

    void ReadCutscenes()
    {
        // Says what trigger_value has to name for each trigger type. first_start is not in the
        // table, and asset_displayed is checked against sceneItems_ below.
        const std::map<std::string, std::string> valueKinds { { "postcard_unlocked", "postcard" },
            { "expert_unlocked", "expert" }, { "order_completed", "order" } };
        // CheckRewardTypesReachable goes through these names again, so a trigger added here also
        // needs a cutscene that uses it.
        for (const auto& trigger :
            { "first_start", "postcard_unlocked", "expert_unlocked", "order_completed", "asset_displayed" })
            Know("cutscene trigger", trigger);
        for (const auto& url : world_.CutscenesConfig.value().Urls) {
            const auto file = UrlName(url);
            const auto cutscenes = WorldFile(url);
            for (const auto& cutscene : cutscenes.at("values")) {
                const auto id = cutscene.at("id").get<std::string>();
                const auto referrer = "cutscene " + id;
                const auto type = cutscene.at("trigger_type").get<std::string>();
                Know("cutscene", id);
                cutsceneTriggers_.insert(type);
                Refer("cutscene trigger", file, referrer, type);
                const auto value = cutscene.value("trigger_value", "");
                // A known scene item falls through to the second condition, where asset_displayed
                // has no entry, and nothing more happens. The value of first_start or of an
                // unknown type is left unchecked in the same way.
                if (type == "asset_displayed" && !sceneItems_.contains(value))
                    failures_.push_back(
                        file + ": " + referrer + " waits for a scene item no trigger unlocks \"" + value + "\"");
                else if (valueKinds.contains(type))
                    Refer(valueKinds.at(type), file, referrer, value);
                for (const auto& stage : cutscene.at("stages")) {
                    const auto background = stage.value("background_id", "");
                    if (!background.empty())
                        Refer("background", file, referrer, background);
                    // Only the opening stage of a first_start cutscene must bring a background. It
                    // is recognised by its address, which works because at and front return
                    // references into the same parsed document.
                    if (type == "first_start" && &stage == &cutscene.at("stages").front() && background.empty())
                        failures_.push_back(file + ": " + referrer + " opens without a background");
                    for (const auto& character : stage.at("characters")) {
                        const auto who = character.at("id").get<std::string>();
                        NeedCharacter(file, referrer, who);
                        // NeedCharacter asks for the default emotion only, so the one shown in
                        // this stage is referred to as well.
                        Refer("emotion", file, referrer, who + "/" + character.at("emotion").get<std::string>());
                    }
                }
            }
        }
    }

    void ReadGrid()
    {
        const auto file = UrlName(world_.StartingGridUrl);
        grid_ = WorldFile(world_.StartingGridUrl).get<StartingGridResponse>().StartingGrid;
        // An empty item id marks a free cell, which names nothing. The index is kept because
        // CellName turns it into coordinates for the failure.
        for (std::size_t i = 0; i < grid_.size(); ++i)
            if (!grid_[i].ItemId.empty())
                Refer("item", file, CellName(i), grid_[i].ItemId);
    }

    void ReadLevels()
    {
        const auto file = UrlName(world_.LevelsUrl);
        for (const auto& level : WorldFile(world_.LevelsUrl).get<LevelsResponse>().Levels)
            NeedRewards(
                file, "level " + std::to_string(level.Level), level.Rewards.value_or(std::vector<RewardConfig> {}));
    }

    // line: the first item of the sprite's item line; items of two lines must never look alike.
    void NeedSprite(
        const std::string& file, const std::string& referrer, const std::string& sprite, const std::string& line = {})
    {
        // The name is checked before it is looked up, and each early return leaves a single
        // failure for one sprite.
        if (!IsPlainName(sprite)) {
            failures_.push_back(file + ": " + referrer + " has a sprite name that is not plain \"" + sprite + "\"");
            return;
        }
        const auto cell = BuiltAtlas().Find(sprite);
        if (!cell) {
            failures_.push_back(
                file + ": " + referrer + " sprite \"" + sprite + "\" has no picture in the sprite atlas");
            return;
        }
        // Characters and backgrounds pass no line, so they may share a picture.
        if (line.empty())
            return;
        // emplace leaves an existing entry as it is and returns it. In the broken copy icon_wood_1
        // claims the cell first; the sprite wood_1 of item stone_1 then lands on the same cell
        // from another line, and the failure names both sprites. Sprites of one line may share a
        // cell.
        const auto [drawn, added] = cellLines_.emplace(std::pair { cell->x, cell->y }, std::pair { line, sprite });
        if (!added && drawn->second.first != line)
            failures_.push_back(file + ": " + referrer + " sprite \"" + sprite + "\" draws the same picture as \""
                + drawn->second.second + "\" of another line");
    }

    // The lines the board draws its items from.
    void ReadItemCollection()
    {
        const auto collection = ReadJson(resources_ / "ItemCollection.json");
        for (const auto& line : collection.at("Lines")) {
            // A line goes by the id of its first item, here and in ReadVisuals. Because both use
            // that id, the same line may draw the same picture in both files.
            const auto first = line.at("items").at(0).at("Id").get<std::string>();
            for (const auto& item : line.at("items"))
                NeedSprite("ItemCollection", "item " + item.at("Id").get<std::string>(),
                    item.at("Sprite").get<std::string>(), first);
        }
    }

    void ReadVisuals()
    {
        const auto characters = settings_.at("character_collection").get<CharacterCollectionAsset>();
        for (const auto& character : characters.Characters) {
            Know("character visual", character.Id);
            NeedSprite("GameSettings", "character " + character.Id, character.SquareIcon);
            for (const auto& emotion : character.Emotions) {
                // Registered with the character's id in front, the same form that NeedCharacter
                // and ReadCutscenes ask for.
                Know("emotion", character.Id + "/" + emotion.Id);
                NeedSprite("GameSettings", "character " + character.Id, emotion.LeftFacingSprite);
                NeedSprite("GameSettings", "character " + character.Id, emotion.RightFacingSprite);
            }
        }
        for (const auto& background : characters.Backgrounds) {
            Know("background", background.Id);
            NeedSprite("GameSettings", "background " + background.Id, background.Sprite);
        }
        for (const auto& entry : settings_.at("postcard_collection").at("entries")) {
            const auto id = entry.at("id").get<std::string>();
            Refer("postcard", "GameSettings", "postcard art " + id, id);
            // Drawn into the postcard's bundle, not the atlas.
            for (const auto* key : { "complete_sprite", "incomplete_sprite" })
                if (!IsPlainName(entry.at(key).get<std::string>()))
                    failures_.push_back("GameSettings: postcard art " + id + " has a sprite name that is not plain \""
                        + entry.at(key).get<std::string>() + "\"");
        }
        const auto& items = settings_.at("item_collection");
        for (const auto& line : items.at("lines"))
            for (const auto& visual : line.at("items")) {
                // Registers the visuals that the items, the reward bands and the shop icons refer
                // to.
                Know("item visual", visual.at("id").get<std::string>());
                NeedSprite("GameSettings", "item visual " + visual.at("id").get<std::string>(),
                    visual.at("sprite").get<std::string>(), line.at("items").at(0).at("id").get<std::string>());
            }
        for (const auto& resource : items.at("resource_items")) {
            Know("resource", resource.at("type").get<std::string>());
            Refer("item", "GameSettings", "resource item", resource.at("item_id").get<std::string>());
        }
        // These counters are asked for by this list and not by a file, so one that resource_items
        // leaves out is still reported.
        for (const auto& type : { "Coins", "Energy", "Gems", "Reputation" })
            Refer("resource", "GameSettings", "the resource counters", type);
        for (const auto& band : items.at("reward_entries")) {
            const auto type = band.at("type").get<std::string>();
            Know("reward band", type);
            for (const auto& entry : band.at("entries")) {
                // An icon id has to be an item of the catalogue and also have a visual; the two
                // lookups can fail separately.
                Refer("item", "GameSettings", "reward band " + type, entry.at("icon_id").get<std::string>());
                Refer("item visual", "GameSettings", "reward band " + type, entry.at("icon_id").get<std::string>());
            }
        }
        // Also a fixed demand: the broken copy lacks energy_refresh and is reported with the
        // reward views as the referrer.
        for (const auto& type : { "coins", "energy", "gems", "xp", "energy_refresh" })
            Refer("reward band", "GameSettings", "the reward views", type);
        for (const auto& list : { "shop_coin_icons", "shop_gems_icons" })
            for (const auto& icon : items.at(list))
                Refer("item visual", "GameSettings", list, icon.get<std::string>());
        // at throws when a setting itself is absent, while an icon without a visual becomes an
        // ordinary failure.
        for (const auto& single :
            { "shop_energy_icon", "shop_inventory_slot_icon", "shop_piggy_bank_icon", "shop_energy_chest_icon" })
            Refer("item visual", "GameSettings", single, items.at(single).get<std::string>());
    }

    void ReadSounds()
    {
        const auto sounds = ReadJson(resources_ / "Audio" / "Sounds.json");
        // Only the form of the names is checked here, not whether a sound file goes with each.
        for (const auto& sound : sounds.at("sounds")) {
            const auto name = sound.at("name").get<std::string>();
            if (!IsPlainName(name))
                failures_.push_back("Audio/Sounds: a sound name that is not plain \"" + name + "\"");
        }
    }

    // Null for an unknown id. Merged and the ability check use that to mean no merge and no such
    // item.
    const ItemConfig* FindItem(const std::string& id) const
    {
        const auto found = items_.find(id);
        return found == items_.end() ? nullptr : found->second;
    }

    // Gathers the abilities that items can come by: from their own config, a merge bonus, a locked
    // grid cell, a locked gift, the gift bag item and the tutorial. Every registered ability
    // outside that set becomes a failure.
    void CheckAbilitiesReachable(std::vector<std::string>& failures) const
    {
        std::set<std::string> reached;
        for (const auto& item : catalog_.Items) {
            if (item.Lock)
                reached.insert(std::string(ItemAbilityData::LockType));
            if (item.Collectable)
                reached.insert(std::string(ItemAbilityData::CollectableType));
            if (item.PassiveProducer)
                reached.insert(std::string(ItemAbilityData::PassiveProducerType));
            if (item.ActiveProducer)
                reached.insert(std::string(ItemAbilityData::ActiveProducerType));
            for (const auto& bonus : item.MergeSpawnProbabilityList.value_or(std::vector<ItemProduceProbability> {}))
                if (bonus.AdditionalAbility) {
                    // An item spawned with an extra ability also counts as blocked from merging,
                    // so one bonus reaches two abilities. A bonus is the only source here for the
                    // bubble ability.
                    reached.insert(*bonus.AdditionalAbility);
                    reached.insert(std::string(ItemAbilityData::BlockMergeAbility));
                }
        }
        // Either lock is enough, but only when the cell holds an item that can carry the ability.
        for (const auto& cell : grid_)
            if (!cell.ItemId.empty() && (cell.ItemLocked || cell.CellLocked))
                reached.insert(std::string(ItemAbilityData::ImmovableAbility));
        if (lockedGiftContent_)
            reached.insert(std::string(ItemAbilityData::ImmovableAbility));
        // Both halves are needed: some reward pays a gift bag, and the catalogue has the item that
        // stands for it.
        if (giftBagReward_ && FindItem(MergeRemoteConfig::GiftBagId))
            reached.insert(std::string(ItemAbilityData::GiftBagType));
        if (TutorialProducer()) {
            reached.insert(std::string(ItemAbilityData::TutorialProducerType));
            reached.insert(std::string(ItemAbilityData::UnsellableType));
        }
        // ReadItems has filled this kind, so at finds it. An ability named only by a bonus is not
        // in it and is reported as a missing reference instead.
        for (const auto& kind : known_.at("ability"))
            if (!reached.contains(kind))
                failures.push_back("the world: no item ever gets the \"" + kind + "\" ability");
    }

    void CheckRewardTypesReachable(std::vector<std::string>& failures) const
    {
        // The types were collected from orders, their tasks, postcards and levels. A type that
        // occurs only inside a gift bag counts as unpaid.
        for (const auto& type : { RewardConfig::TypeCoins, RewardConfig::TypeGems, RewardConfig::TypeXp,
                 RewardConfig::TypeEnergy, RewardConfig::TypeItem, RewardConfig::TypeExpert, RewardConfig::TypeGiftBag,
                 RewardConfig::TypeEnergyRefresh, RewardConfig::TypeRefreshAllProducers,
                 RewardConfig::TypeInventorySlot })
            if (!rewardTypes_.contains(std::string(type)))
                failures.push_back("the world: nothing pays a \"" + std::string(type) + "\" reward");
        // Uses the trigger names registered by ReadCutscenes, so a trigger that no cutscene has is
        // reported even though no reference to it is wrong.
        for (const auto& trigger : known_.at("cutscene trigger"))
            if (!cutsceneTriggers_.contains(trigger))
                failures.push_back("the world: no cutscene plays on \"" + trigger + "\"");
    }

    const GridCellConfig* Cell(GridCell cell) const
    {
        // Cell (4, 5) is entry 5 * 7 + 4 = 39. A negative index turns into a huge unsigned value,
        // so the one comparison below catches it along with a grid that is too short.
        const auto index = static_cast<std::size_t>(cell.y * BoardWidth + cell.x);
        return index < grid_.size() ? &grid_[index] : nullptr;
    }

    // The item a merge of the two cells' items makes, or none when they cannot merge.
    const ItemConfig* Merged(const std::string& a, const std::string& b) const
    {
        const auto* item = FindItem(a);
        // Two items merge only when their ids are equal, so looking up the first is enough.
        if (a != b || !item || !item->MergeInto)
            return nullptr;
        // Null as well when the named result is not in the catalogue; ReadItems has already noted
        // that reference.
        return FindItem(*item->MergeInto);
    }

    // The producer the tutorial's third merge makes, when the grid holds the chain it scripts.
    const ItemConfig* TutorialProducer() const
    {
        // All five cells must exist, be unlocked and hold an item. The lines below, and
        // CheckOrderTutorial once it has a producer, dereference Cell without a check because of
        // this.
        for (const auto cell : { Step1FromPos, Step1ToPos, Step2ToPos, Step3ToPos, Step6ToPos }) {
            const auto* config = Cell(cell);
            if (!config || config->CellLocked || config->ItemLocked || config->ItemId.empty())
                return nullptr;
        }
        // Each result must have the same id as the item waiting on the next cell: two of a make b,
        // b with b makes c, and c with c makes the producer. A null at one step carries through to
        // the end.
        const auto* second = Merged(Cell(Step1FromPos)->ItemId, Cell(Step1ToPos)->ItemId);
        const auto* third = second ? Merged(second->Id, Cell(Step2ToPos)->ItemId) : nullptr;
        const auto* producer = third ? Merged(third->Id, Cell(Step3ToPos)->ItemId) : nullptr;
        // A chain that ends in an item without an active producer counts as no chain.
        return producer && producer->ActiveProducer ? producer : nullptr;
    }

    // Follows the script's merges by item id alone. A broken chain, a failed spawn merge or the
    // lack of a first order ends the check, because the later steps need that result; a blocked
    // spawn cell is only noted.
    void CheckOrderTutorial(std::vector<std::string>& failures) const
    {
        const auto fail = [&](const std::string& what) { failures.push_back("the order tutorial: " + what); };
        const auto* producer = TutorialProducer();
        if (!producer) {
            fail("the starting grid's chain on its cells does not end in a tap producer");
            return;
        }
        // After the first three merges only the producer's cell holds a chain item.
        for (const auto cell : ProducePositions) {
            const auto* config = Cell(cell);
            // The cells the three merges leave empty. Step3ToPos is not among them, since the
            // producer stays there.
            const bool vacated = cell == Step1FromPos || cell == Step1ToPos || cell == Step2ToPos;
            if (!config || config->CellLocked || (!vacated && !config->ItemId.empty()))
                fail("its producer spawns onto a cell that is not free");
        }
        // Two spawned items merge first, and their result must equal the item on Step6ToPos for
        // the last merge to work.
        const auto* spawned = Merged(ProduceItemIds[0], ProduceItemIds[1]);
        const auto* last = spawned ? Merged(spawned->Id, Cell(Step6ToPos)->ItemId) : nullptr;
        if (!last) {
            fail("its spawned items do not merge with the item on its last cell");
            return;
        }
        if (postcards_.empty() || postcards_.front().StoryOrders.empty()) {
            fail("there is no first story order");
            return;
        }
        const auto& orders = postcards_.front().StoryOrders;
        // The lowest Position decides, not the order in the file. The check for empty orders above
        // makes the dereference valid.
        const auto& first = *std::min_element(
            orders.begin(), orders.end(), [](const auto& a, const auto& b) { return a.Position < b.Position; });
        // When the order has tasks, the first task says what is asked for; the order's own list
        // counts only without tasks.
        const auto asked
            = first.Tasks && !first.Tasks->empty() ? first.Tasks->front().RequiredItems : first.RequiredItems;
        // Before the last merge the board holds every open item but the merge's result.
        std::map<std::string, int> before;
        for (const auto& cell : grid_)
            if (!cell.ItemId.empty() && !cell.CellLocked && !cell.ItemLocked)
                ++before[cell.ItemId];
        // Takes away the four items the chain uses up. The producer they become and the items it
        // spawns are not added.
        for (const auto cell : { Step1FromPos, Step1ToPos, Step2ToPos, Step3ToPos })
            --before[Cell(cell)->ItemId];
        auto after = before;
        // The two boards differ only by this merge: one item from its cell goes and the result
        // comes.
        --after[Cell(Step6ToPos)->ItemId];
        ++after[last->Id];
        const auto ready = [&](const std::map<std::string, int>& board) {
            // Subtracts from a copy, so several entries for one item need their sum: with 2 on the
            // board, entries of 1 and 2 leave 1 and then -1, which is not ready. An item the board
            // lacks starts at 0.
            auto left = board;
            for (const auto& item : asked.value_or(std::vector<RequiredItemConfig> {}))
                if ((left[item.Id] -= item.Quantity) < 0)
                    return false;
            return true;
        };
        // The order has to become ready through this very merge. One that was ready before it is
        // reported too, and so is an order that asks for nothing.
        if (!ready(after) || ready(before))
            fail("its last merge (" + last->Id + ") does not make story order " + first.Id + " ready");
    }

    std::filesystem::path resources_;
    nlohmann::json remote_;
    nlohmann::json settings_;
    WorldConfig world_;
    ItemCatalogResponse catalog_;
    std::map<std::string, const ItemConfig*> items_;
    std::vector<PostcardConfig> postcards_;
    std::vector<std::string> postcardFiles_;
    std::vector<GridCellConfig> grid_;
    // Trigger results collected by ReadPostcards, for the lookup in ReadCutscenes.
    std::set<std::string> sceneItems_;
    std::set<std::string> rewardTypes_;
    std::set<std::string> cutsceneTriggers_;
    bool giftBagReward_ = false;
    bool lockedGiftContent_ = false;
    std::map<std::pair<int, int>, std::pair<std::string, std::string>> cellLines_; // cell: line, sprite
    // Ids that exist, by kind.
    std::map<std::string, std::set<std::string>> known_;
    std::vector<Reference> references_;
    // Failures noticed while reading, which no reference can express, such as an empty gift bag.
    std::vector<std::string> failures_;
};

TEST(WorldReferencesTest, EveryIdEveryFileNamesExistsAndEveryFeatureIsReachable)
{
    const WorldReferences world(std::filesystem::path(LUMVALE_SOURCE_DIR) / "content");
    // ADD_FAILURE does not stop the test, so one run lists everything that is wrong.
    for (const auto& failure : world.Failures())
        ADD_FAILURE() << failure;
}

// A small world with one break of each kind the check must name.
TEST(WorldReferencesTest, ABrokenCopyIsReportedByFileReferrerAndMissingId)
{
    const WorldReferences world(
        std::filesystem::path(LUMVALE_SOURCE_DIR) / "tests" / "progression" / "data" / "broken_world");
    const auto failures = world.Failures();
    // Whole messages are compared, so a change to the wording of a failure has to be made here as
    // well.
    const std::vector<std::string> expected {
        "World/Items: item wood_2 merge names a missing item \"wood_9\"",
        "World/Items: item wood_1 merge bonus names a missing ability \"sparkle\"",
        "World/StartingGrid: cell (1, 0) names a missing item \"stone_1\"",
        "World/Postcard_1: story order p1_gate names a missing story order \"p1_nowhere\"",
        "World/Postcard_1: random order tess_order_1 names a missing expert \"tess\"",
        "World/Postcard_1: trigger postcard_1_scene_1 names a missing cutscene \"intro_9\"",
        "World/Cutscenes_1: cutscene intro_1 names a missing emotion \"maren/angry\"",
        "World/Cutscenes_1: cutscene intro_1 names a missing background \"harbour\"",
        "World/Experts: expert hilda names a missing item line \"bread\"",
        "RemoteConfig: the inventory settings names a missing story order \"p1_later\"",
        "GameSettings: reward band coins names a missing item visual \"coin_7\"",
        "GameSettings: the reward views names a missing reward band \"energy_refresh\"",
        "World/Items: item wood_1 names a missing term \"Items/wood_1\"",
        "GameSettings: character maren has a sprite name that is not plain \"../maren\"",
        "ItemCollection: item wood_2 sprite \"bucket_9\" has no picture in the sprite atlas",
        "ItemCollection: item stone_1 sprite \"wood_1\" draws the same picture as \"icon_wood_1\" of another line",
        "the order tutorial: the starting grid's chain on its cells does not end in a tap producer",
        "the world: nothing pays a \"inventory_slot\" reward",
    };
    // Asks only that each message is present; the order and further failures do not matter to this
    // loop.
    for (const auto& failure : expected)
        EXPECT_NE(std::find(failures.begin(), failures.end(), failure), failures.end()) << "not reported: " << failure;
    // Only the breaks are reported: nothing the copy holds is named missing.
    for (const auto& failure : failures)
        EXPECT_EQ(failure.find("\"wood_2\""), std::string::npos) << failure;
}

} // namespace
