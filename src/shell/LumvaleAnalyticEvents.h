/*
 * Supplies analytics reporting with compile-time C strings, so that a name or key is spelled in
 * one place. There is no state and nothing to construct: a caller picks a constant for each part
 * of an event, appends to the prefixes and formats the patterns. The text is what gets reported,
 * so editing a value changes the data under an unchanged constant, while renaming a constant
 * leaves the data as it was. These are plain character pointers, so == between two of them
 * compares addresses; compare the contents instead.
 */
#pragma once

namespace lumvale {

// The game's analytics vocabulary: event names, screen names, argument types, payload keys and
// values. Several texts appear under more than one name; each name is used for its own role.
// Values ending in "_" are prefixes for a number or an id, values with "{0}" are patterns for
// engine::Format.
class LumvaleAnalyticEvents {
public:
    // Quests.
    static constexpr const char* NewQuestString = "Quest_New";
    static constexpr const char* CompleteQuestString = "Quest_Complete";
    // Names a single postcard, unlike PostcardSetId, whose "postcard_set_id" belongs to the
    // configuration ids.
    static constexpr const char* PostcardArgumentType = "postcard_id";
    static constexpr const char* QuestOrderArgumentType = "order_id";
    static constexpr const char* PayloadQuestLength = "quest_length";
    // Singular, as is the random counterpart; the payload keys "story_orders" and "random_orders"
    // are separate texts, so one cannot replace the other.
    static constexpr const char* StoryOrderSubGameValue = "story_order";
    static constexpr const char* RandomOrderSubGameValue = "random_order";

    // Screen names.
    static constexpr const char* HomeScreen = "Home";
    // Screen names join capitalised words with underscores, whereas most payload keys are lower
    // case. Keep the case when adding a screen, since "Home" and the source value "home" are
    // different texts.
    static constexpr const char* UserViewScreen = "User_View";
    static constexpr const char* StoryScreen = "Story";
    // Store and Shop are two screens with their own texts; swapping the constants compiles but
    // reports the other screen.
    static constexpr const char* StoreScreen = "Store";
    static constexpr const char* InventoryScreen = "Inventory";
    // The reported text is "Agenda", so a search of the data for an album screen has to use that
    // word; "album" is the text of a tab.
    static constexpr const char* AlbumScreen = "Agenda";
    static constexpr const char* NoMoreEnergyScreen = "No_More_Energy";
    static constexpr const char* OrderInfoScreen = "Order_Info";
    static constexpr const char* ShopScreen = "Shop";
    static constexpr const char* LevelInfoScreen = "Level_Info";
    static constexpr const char* CloudSaveConflictScreen = "Cloud_Save_Conflict";
    static constexpr const char* NotificationsScreen = "Notifications";
    static constexpr const char* ForceUpdatePopupScreen = "Force_Update";
    static constexpr const char* DebugMenuScreen = "Debug_Menu";
    static constexpr const char* SellWarningScreen = "Sell_Item_Warning";
    static constexpr const char* ItemInfoScreen = "Item_Info";
    // Shares "App_Start" with the event name AppStartName. The two can be changed separately, so
    // an edit to one does not carry over to the other.
    static constexpr const char* AppStartScreen = "App_Start";
    static constexpr const char* GiftBagScreen = "Gift_Bag";
    static constexpr const char* CutsceneStartScreen = "Cutscene_Start";
    static constexpr const char* CutsceneEndScreen = "Cutscene_End";
    static constexpr const char* PreRateUsScreen = "Pre_Rate_Us";
    static constexpr const char* RateUsScreen = "Rate_Us";
    static constexpr const char* FeedbackScreen = "Feedback";
    static constexpr const char* BlockOfflineScreen = "Block_Offline";

    // Event names.
    static constexpr const char* LevelUpEventName = "Level_Up";
    // Event names follow the same capitalised style as screen names, which keeps "Level_Up"
    // distinct from the transaction subtype "level_up".
    static constexpr const char* NewStickerEventName = "New_Sticker";
    static constexpr const char* ItemStackMoveEventName = "Item_Stack_Move";
    // Three near texts concern unlocking an item: this event "Unlock_Item", the button
    // "unlock_item" and the item type "item_unlock". They differ by case or word order, so pick by
    // role.
    static constexpr const char* UnlockItemEventName = "Unlock_Item";
    static constexpr const char* UnlockGridEventName = "Unlock_Grid";
    static constexpr const char* NewItemEventName = "New_Item";
    static constexpr const char* UnlockExpertEventName = "Unlock_Expert";
    static constexpr const char* SettingsChange = "Settings_Change";
    static constexpr const char* AppStartName = "App_Start";
    static constexpr const char* SessionStartSummaryName = "Session_Start_Summary";
    static constexpr const char* SessionEndSummaryName = "Session_End_Summary";
    static constexpr const char* StoreOpenEventName = "Store_Open";
    static constexpr const char* UserFunnelEventName = "User_Funnel";
    static constexpr const char* GameEventName = "Game_Event";
    // Both push names have no underscore between Push and Notification; building them from
    // separate words would give another text.
    static constexpr const char* PushNotificationReceived = "PushNotification_Received";
    static constexpr const char* PushNotificationOpen = "PushNotification_Opened";
    static constexpr const char* ScreenInteractionEventName = "Screen_Interaction";
    static constexpr const char* GameConfigSetupEventName = "Game_Config_Setup";

    // Transaction argument, payload values and item types.
    static constexpr const char* TransactionAmountArgumentType = "amount";
    static constexpr const char* TransactionsCurrencyPayloadValue = "currency";
    // Currencies are reported as short codes here, while the payload keys and buttons spell out
    // "coins" and "gems".
    static constexpr const char* TransactionsCoinsCurrencyValue = "SC";
    static constexpr const char* TransactionsGemsCurrencyValue = "HC";
    // Has the same text as PayloadBalanceTypeValue. A payload that used both constants as keys
    // would hold one entry, not two.
    static constexpr const char* BalanceTypePayloadValue = "balance_type";
    static constexpr const char* TransactionInventorySubtype = "inventory";
    static constexpr const char* TransactionInGameType = "in_game";
    static constexpr const char* TransactionUnlockSubtype = "unlock";
    static constexpr const char* OtherTransactionType = "other";
    static constexpr const char* LevelUpTransactionSubType = "level_up";
    static constexpr const char* QuestTransactionType = "quest";
    static constexpr const char* PostcardSubTypeValue = "postcard";
    static constexpr const char* OrderTransactionSubtype = "order";
    static constexpr const char* SeedTransactionType = "seed";
    // Plural, against the source value "inventory_slot"; the single letter is all that separates
    // the two texts.
    static constexpr const char* InventorySlotsValue = "inventory_slots";
    // Equal to the rewarded video placement for producers, as "chest_skip" is for chests. The
    // button values reverse the words, giving "skip_producer" and "skip_chest".
    static constexpr const char* ProducerSkipItemType = "producer_skip";
    static constexpr const char* ChestSkipItemType = "chest_skip";
    // Bubbles do not follow the producer and chest pattern: the item type is "bubble_unlock" but
    // the video placement is "bubble_skip".
    static constexpr const char* BubbleUnlockItemType = "bubble_unlock";
    static constexpr const char* ItemUnlockItemType = "item_unlock";
    static constexpr const char* SellSubType = "sell";
    static constexpr const char* CollectionSubtypeValue = "collection";
    static constexpr const char* PayloadTypeStickerValue = "sticker";
    // One word without an underscore, unlike the screen name "Gift_Bag", so lower-casing the
    // screen name does not produce it.
    static constexpr const char* PayloadGiftBagValue = "giftbag";

    // Screen interaction.
    static constexpr const char* ScreenInteractionArgumentType = "screen_element";
    static constexpr const char* CloseScreenArgumentValue = "close";
    static constexpr const char* YesClickScreenArgumentValue = "yes";
    static constexpr const char* NoClickScreenArgumentValue = "no";
    static constexpr const char* FastForwardCutsceneAction = "forward";
    static constexpr const char* SkipCutsceneAction = "skip";

    // Payload keys.
    static constexpr const char* PayloadDetailsValue = "details";
    static constexpr const char* PayloadPurchaseType = "purchase";
    // NotificationArgumentType has this same text, so a notification's type and a general payload
    // type cannot sit side by side in one flat object.
    static constexpr const char* PayloadTypeValue = "type";
    static constexpr const char* PayloadSubtypeValue = "subtype";
    static constexpr const char* PayloadSubtypeIdValue = "subtypeid";
    static constexpr const char* PayloadTransactionIdValue = "transaction_id";
    static constexpr const char* PayloadBalanceValue = "balance";
    static constexpr const char* PayloadItemTransactionItemType = "itemtype";
    // "itemid" and the later ItemId, "item_id", are two distinct keys. Data sent under one is not
    // found under the other.
    static constexpr const char* ItemIdNoUnderscore = "itemid";
    static constexpr const char* PayloadSourceValue = "source";
    static constexpr const char* PayloadButtonValue = "button";
    static constexpr const char* PayloadOffersValue = "offers";
    static constexpr const char* PayloadSourceAppStart = "app_start";
    static constexpr const char* PayloadOriginalValue = "original_value";
    static constexpr const char* PayloadGameTime = "game_time";
    static constexpr const char* PayloadTimeout = "timeout";
    static constexpr const char* PayloadApiLeft = "api_left";
    // PayloadLevelValue is also "level". If both were written to one payload, the player's level
    // and the other level would compete for a single key.
    static constexpr const char* PayloadPlayerLevel = "level";
    static constexpr const char* PayloadPlayerGems = "gems";
    static constexpr const char* PayloadPlayerCoins = "coins";
    static constexpr const char* PayloadPlayerEnergy = "energy";
    static constexpr const char* PayloadPlayerXp = "xp";
    // Available and empty are separate figures with their own keys, so neither should be written
    // in place of the other.
    static constexpr const char* PayloadGridAvailable = "grid_available";
    static constexpr const char* PayloadGridEmpty = "grid_empty";
    static constexpr const char* PayloadRandomOrders = "random_orders";
    // The bare key and the "_completed" key further down are different entries; adding the suffix
    // to this one gives exactly "story_orders_completed".
    static constexpr const char* PayloadStoryOrders = "story_orders";
    static constexpr const char* PayloadProducers = "producers";
    static constexpr const char* PayloadProducersAvailable = "producers_available";
    static constexpr const char* PayloadInventory = "inventory";
    static constexpr const char* PayloadInventoryAvailable = "inventory_available";
    // Plural "merges" here, while PayloadMergeValue is the singular "merge"; both are valid texts,
    // so a mix-up shows only in the data.
    static constexpr const char* PayloadMerges = "merges";
    static constexpr const char* PayloadItemProduced = "item_produced";
    static constexpr const char* PayloadStoryOrdersCompleted = "story_orders_completed";
    static constexpr const char* PayloadRandomOrdersCompleted = "random_orders_completed";
    static constexpr const char* PayloadBubbles = "bubbles";
    static constexpr const char* PayloadLevelValue = "level";
    static constexpr const char* PayloadFunnelLengthValue = "funnel_length";
    static constexpr const char* PayloadSessionLength = "session_length";
    static constexpr const char* PayloadBalanceTypeValue = "balance_type";
    static constexpr const char* PayloadConfigChangeValue = "config_change";
    static constexpr const char* PayloadPlayValue = "play";
    static constexpr const char* PayloadTaskValue = "task";
    static constexpr const char* PayloadConfigRefValue = "config_ref";
    static constexpr const char* PayloadDesignValue = "design";
    static constexpr const char* PayloadLoadingTime = "loading_time";
    static constexpr const char* PricePayloadValue = "price";
    // Not to be confused with RewardedPayloadValue, "rewarded", which is listed among the video
    // constants.
    static constexpr const char* PayloadRewards = "rewards";
    static constexpr const char* ItemId = "item_id";
    static constexpr const char* PayloadMergeValue = "merge";

    // Discovery levels and album tabs.
    static constexpr const char* DiscoveryLevelSilhouette = "silhouette";
    static constexpr const char* DiscoveryLevelFull = "full";
    // The argument type for the three tab values that follow; "stickers" is plural here, whereas
    // the payload type value is "sticker".
    static constexpr const char* TabArgumentTypeValue = "tab";
    static constexpr const char* TabArgumentStickersValue = "stickers";
    static constexpr const char* TabArgumentAlbumValue = "album";
    static constexpr const char* TabArgumentContactsValue = "contacts";

    // Sources and buttons.
    static constexpr const char* InventorySlotSourceValue = "inventory_slot";
    static constexpr const char* SkipChestButtonValue = "skip_chest";
    static constexpr const char* SkipProducerButtonValue = "skip_producer";
    static constexpr const char* BubbleButtonValue = "bubble";
    static constexpr const char* UnlockItemButtonValue = "unlock_item";
    // Source values say where something was opened from, and this one is more specific than the
    // plain "game_screen". A search for that shorter text also matches this one.
    static constexpr const char* TopGameScreenSourceValue = "top_game_screen";
    static constexpr const char* TopHomeSourceValue = "top_home";
    // "energy" serves as a button, a payload key and a video placement, so the text alone does not
    // say which was meant; the key it is sent under does.
    static constexpr const char* EnergyButtonValue = "energy";
    static constexpr const char* CoinsButtonValue = "coins";
    static constexpr const char* GemsButtonValue = "gems";
    // Capitalised, unlike the other argument types such as "tab" or "screen_element".
    static constexpr const char* ScreenArgumentType = "Screen";
    static constexpr const char* BottomGameScreenSourceValue = "bottom_game_Screen";
    static constexpr const char* TaskScreenDetailsReadyValue = "ready";
    static constexpr const char* TaskScreenDetailsNotReadyValue = "not_ready";
    static constexpr const char* QuickInfoPanelButtonValue = "quick_info";
    static constexpr const char* CarouselButtonValue = "carousel";
    static constexpr const char* ShopItemsButtonValue = "items";
    static constexpr const char* InventorySlotsAvailable = "slots_available";
    static constexpr const char* ShopOffersButtonValue = "offers";
    static constexpr const char* TaskScreenSourceValue = "task";
    static constexpr const char* GameScreenSourceValue = "game_screen";
    static constexpr const char* HomeScreenSourceValue = "home";

    // Settings.
    static constexpr const char* SettingsSoundType = "sound";
    static constexpr const char* SettingsMusicType = "music";
    static constexpr const char* SettingsNotificationsType = "notifications";
    static constexpr const char* SettingsLanguageType = "language";
    static constexpr const char* SettingsAllNotificationsDetails = "all";
    static constexpr const char* SettingsEnergyNotificationsDetails = "energy_refreshed";
    static constexpr const char* SettingsProducerNotificationDetails = "producer_refreshed";
    static constexpr const char* SettingsChestNotificationsDetails = "chest_opened";

    // App start and funnel steps.
    static constexpr const char* AppStartTimeType = "time";
    static constexpr const char* FtueArgumentType = "ftue";
    // The 1 is part of the finished text, so nothing is appended here, unlike the funnel values
    // ending in an underscore.
    static constexpr const char* AppStartFunnelValue = "app_start_1";
    // The number goes last, as in "order_complete_12". The milestone pattern
    // AllOrdersCompletionUAValue puts it in the middle, giving "order_12_complete".
    static constexpr const char* OrderCompleteFunnel = "order_complete_";
    static constexpr const char* CutsceneStartFunnelCount = "cutscene_start_count";
    // The skip prefix and "producer_cooldown_all" both begin with this text. Code or queries that
    // match on the prefix alone would take those in as well; check for them first.
    static constexpr const char* ProducerCooldownFunnel = "producer_cooldown_";
    static constexpr const char* ProducerCooldownSkipFunnel = "producer_cooldown_skip_";
    // A complete value, although the producer counterpart is a prefix; appending a number would
    // run straight on from "skip".
    static constexpr const char* ChestUnlockSkip = "chest_cooldown_skip";
    static constexpr const char* ChestReceivedFunnel = "chest_received_";
    static constexpr const char* ItemStackFunnel = "item_stack";
    static constexpr const char* NoMoreEnergyFunnel = "no_more_energy";
    static constexpr const char* CollectionFunnel = "collection_";
    static constexpr const char* OutOfItemArgumentType = "out_of_item";
    static constexpr const char* BlockArgumentType = "block";
    static constexpr const char* GridBlockedArgumentValue = "grid_blocked";
    static constexpr const char* UnlockChestArgumentValue = "unlock_chest";
    static constexpr const char* FunnelStartValue = "start";
    static constexpr const char* FunnelEndValue = "end";
    static constexpr const char* FunnelProducerCooldownAll = "producer_cooldown_all";
    // Cooldowns have several texts: "cooldown" for the game event, "producer_cooldown" as an
    // argument value and "producer_cooldown_" as a funnel prefix. The last differs from the second
    // only by its final underscore.
    static constexpr const char* GameEventProducerCooldownValue = "cooldown";
    static constexpr const char* CompleteFunnelValue = "complete";
    static constexpr const char* GameScreenReturnValue = "game_screen_return";
    // Here the id comes first, so the value needs formatting, not appending: the id "order_7"
    // gives "order_7_created". Sent unformatted, the braces would appear in the data.
    static constexpr const char* OrderIdCreatedFunnelArgumentValue = "{0}_created";
    static constexpr const char* CatalogIdArgumentValue = "catalog_id";
    static constexpr const char* ProducerCooldownArgumentValue = "producer_cooldown";

    // Notifications.
    static constexpr const char* NotificationArgumentType = "type";
    static constexpr const char* NotificationClientValue = "client";
    static constexpr const char* NotificationServerValue = "server";
    static constexpr const char* NotificationPayloadTemplateId = "template_id";

    // Advert check reason, session count and user-acquisition milestones.
    static constexpr const char* ReasonPayloadValue = "reason";
    static constexpr const char* SessionCountType = "count";
    // Starts with a capital, unlike the other milestone patterns; postcard 3 gives
    // "Postcard_3_complete".
    static constexpr const char* PostcardCompleteUAValue = "Postcard_{0}_complete";
    static constexpr const char* StoryOrderCompletionUAValue = "story_order_{0}_complete";
    // For 5 this gives "order_5_complete", which is also the tail of "story_order_5_complete".
    // Match these milestones on the whole text, or story orders are counted here too.
    static constexpr const char* AllOrdersCompletionUAValue = "order_{0}_complete";
    static constexpr const char* GemSpendUAValue = "gem_spend_{0}";

    // Configuration set ids.
    static constexpr const char* ItemConfigSetId = "item_config_set_id";
    static constexpr const char* PostcardSetId = "postcard_set_id";
    static constexpr const char* ExpertSetId = "expert_set_id";
    static constexpr const char* LevelSetId = "level_set_id";
    static constexpr const char* UnbubblingConfigId = "unbubbling_config_id";
    static constexpr const char* InventoryConfigId = "inventory_config_id";
    static constexpr const char* StartingGridId = "starting_grid_id";
    static constexpr const char* CutsceneConfigId = "cutscene_config_id";
    static constexpr const char* TaskIdArgumentTypeValue = "task_id";

    // Rewarded videos.
    static constexpr const char* RewardedVideoPlacementProducerCooldownSkip = "producer_skip";
    static constexpr const char* RewardedVideoPlacementChestSkip = "chest_skip";
    static constexpr const char* RewardedVideoPlacementBubbleCooldownSkip = "bubble_skip";
    static constexpr const char* RewardedVideoPlacementPiggyBank = "piggy";
    static constexpr const char* RewardedVideoPlacementEnergy = "energy";
    static constexpr const char* PlacementPayloadValue = "placement";
    static constexpr const char* CheckPassValue = "check_pass";
    static constexpr const char* AdLimitCheckRewardedEventName = "Ad_Limit_Check_Rewarded";
    // The check, its success and its failure are three separate events, so an outcome is read from
    // the event's name.
    static constexpr const char* AdReadyCheckRewardedEventName = "Ad_Ready_Check_Rewarded";
    static constexpr const char* AdReadyCheckSuccessRewardedEventName = "Ad_Ready_Check_Success_Rewarded";
    static constexpr const char* AdReadyCheckFailedRewardedEventName = "Ad_Ready_Check_Failed_Rewarded";
    static constexpr const char* AdOfferRewarded = "Ad_Offer_Rewarded";
    static constexpr const char* AdReceivedRewarded = "Ad_Received_Rewarded";
    static constexpr const char* RandomPayloadValue = "random";
    static constexpr const char* RewardedPayloadValue = "rewarded";
};

class LumvaleAnalyticsExt {
public:
    // Returns string literals, which live as long as the program, so the caller may keep the
    // pointer and must not free it.
    static const char* ToOnOffString(bool value) { return value ? "on" : "off"; }
};

} // namespace lumvale
