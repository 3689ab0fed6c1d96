/*
 * Gives the game typed access to its remote config values. Simple getters pass a fixed key to one
 * of three small helpers, which ask the SDK's remote config on each call, so a getter returns
 * whatever is current at that moment. Structured values are parsed into records instead, and the
 * world record is cached until the config's generation changes. The default album tab accepts
 * either a name or a number and falls back to the stickers tab.
 */
#include "shell/MergeRemoteConfig.h"

namespace lumvale {

namespace {
// Every key the getters read, and nothing else: the defaults test walks this list.
constexpr std::array<std::string_view, 27> kKeys = {
    "world",
    "energy_capacity",
    "energy_tick_interval",
    "init_coins_balance",
    "init_gems_balance",
    "total_count_of_orders",
    "max_count_of_random_orders",
    "story_order_completed_new_order_chance",
    "story_order_completed_postcard_completed_new_order_chance",
    "random_order_completed_new_order_chance",
    "random_order_completed_postcard_completed_new_order_chance",
    "start_session_new_order_chance",
    "start_session_postcard_completed_new_order_chance",
    "first_today_session_new_order_chance",
    "first_today_session_postcard_completed_new_order_chance",
    "expert_prioritization_story_order_number",
    "cloud_save_time_log_update",
    "active_producer_reset_time",
    "stickers_currency",
    "stickers_variable",
    "ad_remote_config",
    "shop_view_revamp",
    "shop_config",
    "shop_config_from_liveops",
    "default_settings",
    "liveops_attributes",
    "album_tab_default",
};

orvani::RemoteConfig& Remote()
{
    return orvani::SDK::RemoteConfig();
}

int Int(const char* key)
{
    return Remote().GetInt(key);
}

float Float(const char* key)
{
    return Remote().GetFloat(key);
}

bool Bool(const char* key)
{
    return Remote().GetBool(key);
}
} // namespace

void from_json(const nlohmann::json& j, LiveOpsAttributesConfig& config)
{
    // Starts from the defaults, so a missing or null list gives an empty one even when the record
    // is reused.
    config = {};
    if (auto it = j.find("ab_variant_ids"); it != j.end() && !it->is_null())
        it->get_to(config.AbVariantIds);
}

void to_json(nlohmann::json& j, const LiveOpsAttributesConfig& config)
{
    j = nlohmann::json { { "ab_variant_ids", config.AbVariantIds } };
}

// The length 27 is part of the type here and in the list itself, so adding a key means raising it
// in step. A length above the number of entries would still compile and leave empty names at the
// end.
const std::array<std::string_view, 27>& MergeRemoteConfig::Keys()
{
    return kKeys;
}

std::shared_ptr<const WorldConfig> MergeRemoteConfig::World()
{
    // Parsed once per set of values: the next postcard's poll and the fetches ask again and again.
    static std::uint64_t generation = 0;
    static std::shared_ptr<const WorldConfig> world;
    const auto current = Config().Generation();
    // While the generation stands still, callers share one record. After a change a new one is
    // built, and holders of the old pointer keep their record alive and unchanged.
    if (current != generation) {
        auto parsed = Config().GetObject<WorldConfig>("world");
        // A failed parse is cached as null as well, so it is not tried again until the next
        // generation; callers such as CurrentWorldId must handle null.
        world = parsed ? std::make_shared<const WorldConfig>(std::move(*parsed)) : nullptr;
        generation = current;
    }
    return world;
}

int MergeRemoteConfig::EnergyCapacity()
{
    return Int("energy_capacity");
}
int MergeRemoteConfig::EnergyTickInterval()
{
    return Int("energy_tick_interval");
}
int MergeRemoteConfig::InitCoinsBalance()
{
    return Int("init_coins_balance");
}
int MergeRemoteConfig::InitGemsBalance()
{
    return Int("init_gems_balance");
}
int MergeRemoteConfig::MaxTotalOrderCount()
{
    return Int("total_count_of_orders");
}
int MergeRemoteConfig::MaxCountOfRandomOrders()
{
    return Int("max_count_of_random_orders");
}

// The order chances come in pairs, one key for the plain case and one for a completed postcard.
// The getters return the raw value without clamping, and the caller picks which of the two
// applies.
float MergeRemoteConfig::StoryOrderCompletedNewOrderChance()
{
    return Float("story_order_completed_new_order_chance");
}
float MergeRemoteConfig::StoryOrderCompletedPostcardCompletedNewOrderChance()
{
    return Float("story_order_completed_postcard_completed_new_order_chance");
}
float MergeRemoteConfig::RandomOrderCompletedNewOrderChance()
{
    return Float("random_order_completed_new_order_chance");
}
float MergeRemoteConfig::RandomOrderCompletedPostcardCompletedNewOrderChance()
{
    return Float("random_order_completed_postcard_completed_new_order_chance");
}
float MergeRemoteConfig::StartSessionNewOrderChance()
{
    return Float("start_session_new_order_chance");
}
float MergeRemoteConfig::StartSessionPostcardCompletedNewOrderChance()
{
    return Float("start_session_postcard_completed_new_order_chance");
}
float MergeRemoteConfig::FirstTodaySessionNewOrderChance()
{
    return Float("first_today_session_new_order_chance");
}
float MergeRemoteConfig::FirstTodaySessionPostcardCompletedNewOrderChance()
{
    return Float("first_today_session_postcard_completed_new_order_chance");
}

int MergeRemoteConfig::ExpertPrioritizationOrdersNumber()
{
    return Int("expert_prioritization_story_order_number");
}
// The lookup goes by the key's text, which need not match the method's name; renaming the method
// must leave the key alone.
int MergeRemoteConfig::AutoSaveInterval()
{
    return Int("cloud_save_time_log_update");
}
float MergeRemoteConfig::ProducerResetTimeMultiplier()
{
    return Float("active_producer_reset_time");
}
int MergeRemoteConfig::StickersCurrency()
{
    return Int("stickers_currency");
}
int MergeRemoteConfig::StickersVariable()
{
    return Int("stickers_variable");
}
bool MergeRemoteConfig::ShopDesign()
{
    return Bool("shop_view_revamp");
}
bool MergeRemoteConfig::ShopConfigFromLiveOps()
{
    return Bool("shop_config_from_liveops");
}

// Not cached, unlike World: each call parses the value again and hands back its own copy.
std::optional<LiveOpsAttributesConfig> MergeRemoteConfig::LiveOpsAttributes()
{
    return Config().GetObject<LiveOpsAttributesConfig>("liveops_attributes");
}

AlbumScreenState MergeRemoteConfig::AlbumDefaultTab()
{
    // The raw value is looked at first because the setting may be text or a number. Names must
    // match exactly: "Contacts" selects that tab, while "contacts" is logged and gives Stickers.
    const auto* value = Config().Find("album_tab_default");
    if (value && value->is_string()) {
        const auto& name = value->get_ref<const std::string&>();
        if (name == "Albums")
            return AlbumScreenState::Albums;
        if (name == "Contacts")
            return AlbumScreenState::Contacts;
        if (name != "Stickers")
            engine::Log::Error("Remote \"album_tab_default\" names no tab: \"" + name + "\"");
        return AlbumScreenState::Stickers;
    }
    // Reached when the value is absent or is not text.
    const int number = Int("album_tab_default");
    // The check must come before the cast below, which would accept any number: 2 passes through,
    // while 3 or -1 is logged and becomes Stickers.
    if (number < 0 || number > 2) {
        engine::Log::Error("Remote \"album_tab_default\" names no tab: " + std::to_string(number));
        return AlbumScreenState::Stickers;
    }
    return static_cast<AlbumScreenState>(number);
}

} // namespace lumvale
