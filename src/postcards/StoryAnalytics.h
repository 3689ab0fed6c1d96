#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace lumvale {

// The story's analytics events, sent when an analytics service is installed. Kept apart so the
// game's event catalogue and the order book's quest events never meet in one file.
namespace storyanalytics {

// "User_Funnel" on the story screen.
void LogFunnel(
    const std::string& step, std::int64_t funnelTime, const std::map<std::string, std::string>& payload = {});
// "Screen_Shown" of a cutscene's start or end, from the lobby.
void LogCutsceneShown(const std::string& screenName, const std::string& cutsceneId,
    const std::string* details = nullptr, const std::string* type = nullptr);
// "Screen_Interaction" with a cutscene control.
void LogCutsceneInteraction(const std::string& action, const std::string& cutsceneId);

} // namespace storyanalytics

} // namespace lumvale
