#pragma once

#include "progression/RewardConfig.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lumvale {

// One quest analytics event of the order book. The composition root turns it into the game's
// event record and logs it with the analytics service.
struct QuestReport {
    static constexpr const char* NewQuest = "Quest_New";
    static constexpr const char* CompleteQuest = "Quest_Complete";

    static constexpr const char* TaskArgumentType = "task_id";
    static constexpr const char* OrderArgumentType = "order_id";
    static constexpr const char* PostcardArgumentType = "postcard_id";
    static constexpr const char* StoryOrderSubGame = "story_order";
    static constexpr const char* HomeScreen = "Home";
    static constexpr const char* GameScreen = "Game_Screen";
    static constexpr const char* PayloadDetails = "details";
    static constexpr const char* PayloadQuestLength = "quest_length";

    std::string Name; // NewQuest or CompleteQuest
    std::string ArgumentType;
    std::string ArgumentValue;
    std::string ScreenName;
    std::optional<std::string> SubGame;
    std::optional<std::map<std::string, std::string>> Payload;
    // New quests only: the records the event summarises as "rewards".
    std::optional<std::vector<RewardConfig>> Rewards;
};

class IQuestAnalytics {
public:
    virtual ~IQuestAnalytics() = default;
    virtual void LogQuestEvent(const QuestReport& event) = 0;
    // A user-acquisition milestone event of that name.
    virtual void LogUserAcquisition(const std::string& eventName) = 0;
};

} // namespace lumvale
