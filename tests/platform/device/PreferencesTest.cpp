/*
 * Tests a store of ints, floats and strings that loads its file when constructed and writes it on
 * Save. Most tests save with one object and read with a second one on the same file, because only
 * a fresh object shows what reached the disk. The rest feed it damaged or partly usable files and
 * check what is loaded, what is logged and which bytes are kept aside.
 */
#include "platform/device/Preferences.h"

#include "platform/device/Paths.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string_view>

namespace {

using engine::LogLevel;
using engine::Preferences;

TEST(PreferencesTest, ValuesSurviveSaveAndReloadWithTheirKinds)
{
    testsupport::TempDir temp;
    const auto file = temp / "preferences.json";
    {
        testsupport::LogCapture log;
        Preferences prefs(file);
        prefs.SetInt("level", -42);
        prefs.SetFloat("volume", 0.1f);
        // A float without a fraction could easily come back from JSON as an int. The kind must
        // survive, as the GetInt call on "whole" further down expects its default.
        prefs.SetFloat("whole", 1.0f);
        prefs.SetString("name", "Mira \xe2\x9c\xbf");
        prefs.SetString("empty", "");
        prefs.SetInt("gone", 7);
        prefs.DeleteKey("gone");
        ASSERT_TRUE(prefs.Save());
    }

    // Capturing starts before the load, so that a complaint from the constructor would be seen.
    testsupport::LogCapture log;
    Preferences prefs(file);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(prefs.GetInt("level"), -42);
    // Compared exactly: 0.1f is not quite 0.1, so the file must hold enough digits to give back
    // the very same float.
    EXPECT_EQ(prefs.GetFloat("volume"), 0.1f);
    EXPECT_EQ(prefs.GetFloat("whole"), 1.0f);
    EXPECT_EQ(prefs.GetString("name"), "Mira \xe2\x9c\xbf");
    EXPECT_TRUE(prefs.HasKey("empty"));
    EXPECT_FALSE(prefs.HasKey("gone"));

    // A key read as another kind answers the default.
    EXPECT_EQ(prefs.GetInt("whole", 5), 5);
    EXPECT_EQ(prefs.GetString("level", "none"), "none");
    EXPECT_EQ(prefs.GetFloat("level", 2.5f), 2.5f);

    // Setting a key of another kind replaces it.
    prefs.SetString("level", "high");
    EXPECT_EQ(prefs.GetInt("level", 0), 0);
    EXPECT_EQ(prefs.GetString("level"), "high");
    // Text written over longer text in place, and keys given as views of a longer text.
    prefs.SetString("name", "Ada");
    // The view substr(0, 5) is "level" with "name" right behind it and no zero byte between. Code
    // that read on to the terminator would use the key "levelname", which is why that whole text
    // must not exist as a key afterwards.
    const std::string_view keys = "levelname";
    EXPECT_EQ(prefs.GetString(keys.substr(5)), "Ada");
    prefs.SetInt(keys.substr(0, 5), 3);
    EXPECT_EQ(prefs.GetInt("level"), 3);
    EXPECT_FALSE(prefs.HasKey(keys));

    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("name"));
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(Preferences(file).HasKey("name"));
}

TEST(PreferencesTest, UnsavedChangesStayInMemory)
{
    testsupport::TempDir temp;
    testsupport::LogCapture log;
    const auto file = temp / "preferences.json";
    Preferences prefs(file);
    prefs.SetInt("coins", 10);
    ASSERT_TRUE(prefs.Save());
    prefs.SetInt("coins", 20);
    // The second object loads the saved 10 while the first still holds 20, so setting a value
    // alone does not touch the file.
    EXPECT_EQ(Preferences(file).GetInt("coins"), 10);
}

TEST(PreferencesTest, BadFileStartsEmptyWithOneErrorAndKeepsItsBytes)
{
    const struct {
        const char* name;
        // A std::string with an explicit length, because the garbage holds zero bytes: built from
        // the bare literal it would stop after 8 of its 11 bytes.
        std::string bytes;
    } cases[] = {
        { "truncated", "{\n\t\"coins\": 120,\n\t\"name\": \"Mi" },
        { "garbage", std::string("\x89PNG\r\n\x1a\n\0\0\xff", 11) },
        { "empty", "" },
        { "not an object", "[1, 2, 3]" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir temp;
        const auto file = temp.Write("preferences.json", c.bytes);

        testsupport::LogCapture log;
        Preferences prefs(file);
        // The truncated case still has a complete "coins": 120 in its text, yet nothing is
        // salvaged from a file that does not parse as a whole.
        EXPECT_FALSE(prefs.HasKey("coins"));
        EXPECT_EQ(prefs.GetInt("coins", -1), -1);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Count(LogLevel::Error, file.string()), 1);
        // An empty file holds nothing worth keeping.
        const auto kept = c.bytes.empty() ? std::nullopt : std::optional(c.bytes);
        EXPECT_EQ(temp.Read("preferences.json.corrupt"), kept);

        // Saving afterwards writes the new values and leaves the kept bytes as they were.
        prefs.SetInt("coins", 5);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(Preferences(file).GetInt("coins"), 5);
        // The load in the line above read a good file, and that must not replace or remove the
        // bytes kept from the bad one.
        EXPECT_EQ(temp.Read("preferences.json.corrupt"), kept);
    }
}

// A first start finds no file: that is news, not an error.
TEST(PreferencesTest, MissingFileStartsEmptyWithOneInfoLine)
{
    testsupport::TempDir temp;
    testsupport::LogCapture log;
    Preferences prefs(temp / "preferences.json");
    EXPECT_FALSE(prefs.HasKey("anything"));
    EXPECT_EQ(log.Count(LogLevel::Info, "preferences.json is missing"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(PreferencesTest, EntriesOfNoKindAreLeftOutAndTheFileIsCopiedAside)
{
    testsupport::TempDir temp;
    // Only "coins" fits a kind. "huge" is a whole number, but 99999999999 is above 2147483647, the
    // top of a 32-bit int, so it is left out instead of being wrapped.
    const std::string bytes = R"({"coins": 3, "flag": true, "list": [1], "huge": 99999999999, "nothing": null})";
    const auto file = temp.Write("preferences.json", bytes);

    testsupport::LogCapture log;
    Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("coins"), 3);
    for (const char* key : { "flag", "list", "huge", "nothing" })
        EXPECT_FALSE(prefs.HasKey(key)) << key;
    // Four entries are dropped, but the file gets one error line, not one per entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, file.string()), 1);
    // The copy holds the whole file, not just the entries left out, so they can still be found
    // after a later save.
    EXPECT_EQ(temp.Read("preferences.json.corrupt"), bytes);
}

TEST(PreferencesTest, NonFiniteFloatIsRefusedSoTheFileStaysLoadable)
{
    testsupport::TempDir temp;
    testsupport::LogCapture log;
    const auto file = temp / "preferences.json";
    Preferences prefs(file);
    prefs.SetFloat("speed", 2.0f);

    // JSON has no number for NaN or infinity. The refused call changes nothing: "speed" keeps its
    // 2.0 and "other" never comes into being.
    prefs.SetFloat("speed", std::nanf(""));
    prefs.SetFloat("other", INFINITY);
    EXPECT_EQ(log.Count(LogLevel::Error, "cannot hold"), 2);
    EXPECT_EQ(prefs.GetFloat("speed"), 2.0f);
    EXPECT_FALSE(prefs.HasKey("other"));
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Preferences(file).GetFloat("speed"), 2.0f);
}

TEST(PreferencesTest, DefaultFileIsInTheDataFolder)
{
    testsupport::TempDir temp;
    // The default file follows the override, so the test does not depend on the data folder of the
    // run.
    engine::Paths::ScopedDataDir dataDir(temp.Path());
    EXPECT_EQ(Preferences::DefaultFile(), temp / "preferences.json");
}

} // namespace
