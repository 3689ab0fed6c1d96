#include "platform/device/Preferences.h"
#include "platform/device/SecureStore.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

using engine::LogLevel;

// A store's file that cannot be read at all (here a folder stands where it should be) is never
// replaced by the store's first change: it is moved aside first, or, when that fails too (a full
// ".corrupt" folder in the way), it stays as it is and every change is refused for the run.
TEST(UnreadableFileTest, AStoreNeverWritesOverAFileItCouldNotRead)
{
    struct Store {
        const char* name;
        // Opens the store, checks it starts empty and makes one change; whether it was stored.
        std::function<bool(const std::filesystem::path&)> change;
        // Whether a store opened again holds the change.
        std::function<bool(const std::filesystem::path&)> holdsChange;
    };
    const Store stores[] = {
        { "preferences",
            [](const std::filesystem::path& file) {
                engine::Preferences prefs(file);
                EXPECT_FALSE(prefs.HasKey("coins"));
                prefs.SetInt("coins", 5);
                return prefs.Save();
            },
            [](const std::filesystem::path& file) { return engine::Preferences(file).GetInt("coins") == 5; } },
        { "secure store",
            [](const std::filesystem::path& file) {
                engine::SecureStore store(file);
                EXPECT_FALSE(store.Has("session"));
                return store.Set("session", "s-1");
            },
            [](const std::filesystem::path& file) { return engine::SecureStore(file).Get("session") == "s-1"; } },
    };
    for (const auto& store : stores) {
        for (const bool movable : { true, false }) {
            SCOPED_TRACE(std::string(store.name) + (movable ? ", moved aside" : ", cannot be moved"));
            testsupport::TempDir temp;
            const auto file = temp / "store.json";
            const std::filesystem::path aside = file.string() + ".corrupt";
            std::filesystem::create_directories(file / "held");
            if (!movable)
                std::filesystem::create_directories(aside / "older");

            testsupport::LogCapture log;
            EXPECT_EQ(store.change(file), movable);
            EXPECT_EQ(log.Count(LogLevel::Error, "could not be read"), 1);
            if (movable) {
                EXPECT_TRUE(std::filesystem::exists(aside / "held"));
                EXPECT_TRUE(store.holdsChange(file));
            } else {
                EXPECT_TRUE(std::filesystem::exists(file / "held"));
                EXPECT_TRUE(std::filesystem::exists(aside / "older"));
            }
        }
    }
}

} // namespace
