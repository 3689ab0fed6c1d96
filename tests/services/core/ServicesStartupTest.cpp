/*
 * Starts the services once on the state the base fixture has reset, then checks the returned
 * application, the facade, the logged init steps and two remote config values.
 */
#include "ServicesFixture.h"

#include "services/core/BaseApplication.h"
#include "services/core/RemoteConfig.h"
#include "services/core/ServicesStartup.h"

#include <gtest/gtest.h>

namespace {

using servicestest::ServicesTest;

class ServicesStartupTest : public ServicesTest { };

TEST_F(ServicesStartupTest, StartsWithTheBuiltInResourcesAndLogsEachStep)
{
    auto& app = orvani::StartServices();

    EXPECT_EQ(orvani::BaseApplication::Instance(), &app);
    EXPECT_TRUE(orvani::SDK::Initialized());
    EXPECT_TRUE(log.Contains("[OVSSDK] Init step: HostObject"));
    EXPECT_TRUE(log.Contains("[OVSSDK] Init step: CrashMetadata"));
    // Searches the whole captured log, so any new line mentioning either name fails the test.
    EXPECT_FALSE(log.Contains("GameServerConfig"));
    EXPECT_FALSE(log.Contains("RemoteConfig"));
    // The test sets neither value itself.
    EXPECT_EQ(orvani::SDK::RemoteConfig().GetInt("analytics_batching_delay"), 15000);
    EXPECT_TRUE(orvani::SDK::RemoteConfig().GetBool("analytics_binary_queue_force_flush"));
}

} // namespace
