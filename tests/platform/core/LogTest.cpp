#include "platform/core/Log.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(LogTest, HandlerReceivesEveryLevelAndScopeRestoresThePreviousOne)
{
    testsupport::LogCapture outer;
    {
        testsupport::LogCapture inner;
        engine::Log::Info("a");
        engine::Log::Warning("b");
        engine::Log::Error("c");
        engine::Log::Exception(std::make_exception_ptr(std::runtime_error("boom")));
        ASSERT_EQ(inner.Lines().size(), 4u);
        EXPECT_EQ(inner.Lines()[3].level, engine::LogLevel::Exception);
        EXPECT_EQ(inner.Lines()[3].text, "boom");
    }
    engine::Log::Error("after");
    ASSERT_EQ(outer.Lines().size(), 1u);
    EXPECT_EQ(outer.Lines()[0].text, "after");
}
