// Start-up steps seen from play: the start-up popups the main screen shows, and the session
// summaries that reach the game server.
#include "PlayedGameFixture.h"

#include "postcards/MetagameScreen.h"
#include "screenkit/GDPRScreen.h"
#include "services/analytics/AnalyticsSessionHelper.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace {

using namespace gametest;

testsupport::LoopbackGameServer::Options ConsentRequired()
{
    testsupport::LoopbackGameServer::Options options;
    options.content["data_regulations"] = { { "gdpr", true } };
    return options;
}

class StartupPopupsIntegrationTest : public PlayedGameFixture {
protected:
    StartupPopupsIntegrationTest()
        : PlayedGameFixture(ConsentRequired())
    { }
};

TEST_F(StartupPopupsIntegrationTest, TheConsentScreenComesBeforeTheLobbyUntilItIsAnswered)
{
    LoadGame();
    ASSERT_NE(WaitForTop<GDPRScreen>(), nullptr);
    EXPECT_EQ(Top<MetagameScreen>(), nullptr);
    Click("GDPRScreen/AcceptButton");
    ASSERT_NE(WaitForTop<MetagameScreen>(), nullptr);

    // A reload registers the popups again, without a second consent screen.
    scenes.LoadScene(GameSceneName);
    RunFrames(2);
    ASSERT_NE(WaitForTop<MetagameScreen>(), nullptr);
    EXPECT_EQ(Top<GDPRScreen>(), nullptr);
}

class SessionSummaryIntegrationTest : public PlayedGameFixture {
protected:
    // The newest record of that name the server received.
    std::optional<nlohmann::ordered_json> Received(const std::string& name)
    {
        std::optional<nlohmann::ordered_json> found;
        for (const auto& event : loopback.Events())
            if (event.record.value("name", "") == name)
                found = event.record;
        return found;
    }
};

TEST_F(SessionSummaryIntegrationTest, TheFirstSessionOfAProcessIsSummarisedOnceTheWorldIsLoaded)
{
    LoadGame();
    ASSERT_NE(WaitForTop<MetagameScreen>(), nullptr);
    ASSERT_TRUE(RunReal([&] { return Received("Session_Start_Summary").has_value(); }));
    EXPECT_EQ(Received("Session_Start_Summary")->at("argument_value"), "1");

    // A reload is no new session.
    scenes.LoadScene(GameSceneName);
    RunFrames(2);
    ASSERT_NE(WaitForTop<MetagameScreen>(), nullptr);
    RunFrames(30);
    int summaries = 0;
    for (const auto& event : loopback.Events())
        summaries += event.record.value("name", "") == "Session_Start_Summary";
    EXPECT_EQ(summaries, 1);
}

TEST_F(SessionSummaryIntegrationTest, ANewSessionSendsBothSummariesWithTheBoardsFigures)
{
    auto& game = LoadGame();
    ASSERT_NE(WaitForTop<MetagameScreen>(), nullptr);

    // Ten minutes in the background end the session and start the next one.
    App().OnApplicationPause(true);
    clock.SetUtcNow(clock.UtcNow().AddSeconds(600));
    orvani::AnalyticsSessionHelper::Instance()->CheckForSessionRestart(false);
    // Read as the summaries are made; producers fill the board again afterwards.
    const auto freeCells = game.Board().GetFreeCells().size();
    const auto energy = game.Player().Energy.Value();
    App().OnApplicationPause(false);
    ASSERT_TRUE(RunReal([&] {
        const auto started = Received("Session_Start_Summary");
        return Received("Session_End_Summary") && started && started->at("argument_value") == "2";
    }));

    const auto ended = *Received("Session_End_Summary");
    EXPECT_EQ(ended.at("argument_type"), "count");
    EXPECT_EQ(ended.at("argument_value"), "1");
    const auto started = *Received("Session_Start_Summary");
    const auto& payload = started.at("payload");
    EXPECT_EQ(payload.at("grid_available"), std::to_string(game.Board().GetUnlockedCellCount()));
    EXPECT_EQ(payload.at("grid_empty"), std::to_string(freeCells));
    EXPECT_EQ(payload.at("energy"), std::to_string(energy));
    EXPECT_EQ(payload.at("level"), std::to_string(game.Player().Level()));
    EXPECT_TRUE(ended.at("payload").contains("session_length"));
}

} // namespace
