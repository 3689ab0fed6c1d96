/*
 * Checks that BubbleSettings takes its configuration from the remote "world" value at construction
 * and again after an update. The test applies values in memory and reads Config after each; a
 * value that can't be read leaves no configuration at all, not the previous one.
 */
#include "board/BubbleSettings.h"
#include "services/core/RemoteConfig.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace lumvale;

namespace {

// Remote values applied in memory, as the init response would bring them.
class AppliedRemoteConfig final : public orvani::RemoteConfig {
public:
    void Apply(ValueMap values)
    {
        // The values go in before the signal, so a listener that reads on Updated finds the new
        // ones.
        LoadRemoteConfig(values);
        Updated.Invoke();
    }
};

TEST(BubbleSettingsTest, ReadsWorldOnceAndAgainOnUpdate)
{
    AppliedRemoteConfig remote;
    remote.Apply({ { "world", nlohmann::json::parse(R"({"world_id":3,"unbubbling_configuration":
        {"id":7,"bubbling_timeout":60,"transforms_into":[{"id":"coins_1","probability":1}]}})") } });
    BubbleSettings settings(remote);
    ASSERT_TRUE(settings.Config());
    EXPECT_EQ(settings.Config()->Id, 7);
    EXPECT_EQ(settings.Config()->BreakTimeout, 60);
    ASSERT_EQ(settings.Config()->TransformsInto.size(), 1u);
    EXPECT_EQ(settings.Config()->TransformsInto[0].Id, "coins_1");

    remote.Apply(
        { { "world", nlohmann::json::parse(R"({"unbubbling_configuration":{"id":8,"bubbling_timeout":5}})") } });
    ASSERT_TRUE(settings.Config());
    EXPECT_EQ(settings.Config()->Id, 8);
    EXPECT_TRUE(settings.Config()->TransformsInto.empty());

    // Starts after the good updates, so the single error counted comes from the bad value below.
    testsupport::LogCapture log;
    remote.Apply({ { "world", nlohmann::json::parse(R"({"unbubbling_configuration":{"bubbling_timeout":"soon"}})") } });
    EXPECT_FALSE(settings.Config());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "unbubbling_configuration"), 1);

    remote.Apply({ { "world", nullptr } });
    EXPECT_FALSE(settings.Config());
}

} // namespace
