/*
 * Exercises saving and loading records as JSON under a key, in the local store on disk and in a
 * cloud key store kept in memory. The rule behind most tests is that stored data which cannot be
 * read must not be overwritten by a default. A load then returns the caller's default, the old
 * data is moved aside under a ".corrupt" name where possible, and saving that same default writes
 * nothing. A changed value is written, unless the old data could not be moved. Failures show up as
 * log lines and return values, not as exceptions.
 */
#include "shell/MergeSave.h"

#include "ShellTestSupport.h"
#include "services/storage/SimpleStorage.h"
#include "support/LogCapture.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>

using lumvale::MergeSave;

namespace {

// Cloud key files in memory: a key is marked for upload only once its value is stored, as the
// cloud save does with its files.
class MemoryCloudStore final : public MergeSave::ICloudKeyStore {
public:
    // The object is MergeSave's cloud store for as long as it lives, and the destructor clears the
    // pointer so that none is left to a dead object. Two of them must not overlap, as the first to
    // go would unregister the other.
    MemoryCloudStore() { MergeSave::SetCloudKeyStore(this); }
    ~MemoryCloudStore() override { MergeSave::SetCloudKeyStore(nullptr); }

    void Save(const std::string& key, const nlohmann::ordered_json& value) override
    {
        // Throws before either container is touched, so a failed write leaves the old value and
        // the upload marks as they were.
        if (failWrites)
            throw std::runtime_error("disk full");
        // Converted to plain json, which sorts its members, so comparisons in the tests do not
        // depend on the order in which a record was written.
        values[key] = nlohmann::json(value);
        dirty.insert(key);
    }
    std::optional<nlohmann::json> Load(const std::string& key) const override
    {
        // An unreadable file is an exception and a missing one an empty optional. The two must
        // stay distinct, since only the second means that there is nothing to lose.
        if (unreadable.contains(key))
            throw std::runtime_error("the file of the key \"" + key + "\" is unusable (Input/output error)");
        const auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional(it->second);
    }
    std::optional<std::string> KeepAside(const std::string& key) override
    {
        const auto it = values.find(key);
        // An empty result means that nothing was moved, and a stuck value stays where it is.
        if (it == values.end() || stuck)
            return std::nullopt;
        // With the old file out of the way, the next value stored under the key is readable again.
        unreadable.erase(key);
        aside[key + ".corrupt"] = it->second;
        values.erase(it);
        return key + ".corrupt";
    }

    bool failWrites = false;
    // Keys whose file cannot be read; with stuck, it cannot be moved aside either.
    std::set<std::string> unreadable;
    bool stuck = false;
    std::map<std::string, nlohmann::json> values;
    std::map<std::string, nlohmann::json> aside;
    std::set<std::string> dirty;
};

// Reading throws when the JSON is not an object, or when "level" is missing or not a number. The
// tests rely on this to make a stored value fail as a record.
struct Record {
    int level = 1;
    friend void to_json(nlohmann::json& j, const Record& r) { j = { { "level", r.level } }; }
    friend void from_json(const nlohmann::json& j, Record& r) { j.at("level").get_to(r.level); }
};

class MergeSaveTest : public shelltest::ShellFixture {
protected:
    // Asks the store for the path, so a test can put an obstacle there or look for the ".corrupt"
    // neighbour without knowing how keys map to file names.
    std::filesystem::path LocalFile(const std::string& key) const
    {
        return orvani::SimpleStorage::Instance().FileOf(key);
    }
    testsupport::LogCapture log;
};

TEST_F(MergeSaveTest, FailedCloudWriteIsLoggedAndLeavesTheKeyUnmarked)
{
    MemoryCloudStore store;
    store.failWrites = true;
    EXPECT_NO_THROW(MergeSave::CloudSave("player_data", Record { 3 }));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"player_data\" not saved: disk full"), 1);
    EXPECT_TRUE(store.dirty.empty());

    // Saves the same record again: a failed write must not be remembered as done, or this save
    // could be skipped as unchanged.
    store.failWrites = false;
    MergeSave::CloudSave("player_data", Record { 3 });
    EXPECT_EQ(store.dirty.count("player_data"), 1u);
}

TEST_F(MergeSaveTest, FailedLocalWriteIsLogged)
{
    // A file where the key store's folder should be makes every write fail.
    std::filesystem::create_directories(dataDir.Path());
    std::ofstream(dataDir / "SimpleStorage") << "in the way";
    EXPECT_NO_THROW(MergeSave::LocalSave("settings", Record { 2 }));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Local key \"settings\" not saved"), 1);
}

TEST_F(MergeSaveTest, CorruptLocalKeyIsKeptAsideAndItsDefaultNotWrittenBack)
{
    // Valid JSON with a string where a number belongs, so the file parses and only the conversion
    // to Record fails.
    MergeSave::LocalSave("settings", nlohmann::json { { "level", "not a number" } });
    // Read before the load, to compare the file set aside with the original bytes.
    const auto original = dataDir.Read(LocalFile("settings").lexically_relative(dataDir.Path()));
    ASSERT_TRUE(original);

    const auto loaded = MergeSave::LocalLoad<Record>("settings", Record { 1 });
    EXPECT_EQ(loaded.level, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"settings\" does not read as its record"), 1);
    const auto aside = LocalFile("settings").string() + ".corrupt";
    ASSERT_TRUE(std::filesystem::exists(aside));
    EXPECT_EQ(dataDir.Read(std::filesystem::path(aside).lexically_relative(dataDir.Path())), original);

    // The model saves its untouched default: nothing is written.
    MergeSave::LocalSave("settings", loaded);
    EXPECT_FALSE(std::filesystem::exists(LocalFile("settings")));

    // Once the model changed, its writes go through again.
    MergeSave::LocalSave("settings", Record { 4 });
    EXPECT_EQ(MergeSave::LocalLoad<Record>("settings", Record {}).level, 4);
    // 1 is the default that was held back above. After a real change it is a value like any other,
    // so the hold has to end with the first differing save.
    MergeSave::LocalSave("settings", Record { 1 });
    EXPECT_EQ(MergeSave::LocalLoad<Record>("settings", Record {}).level, 1);
}

TEST_F(MergeSaveTest, CorruptCloudKeyIsKeptAsideAndItsDefaultNotWrittenBack)
{
    MemoryCloudStore store;
    store.values["player_data"] = nlohmann::json::array({ 1, 2 });

    const auto loaded = MergeSave::CloudLoad<Record>("player_data", Record { 1 });
    EXPECT_EQ(loaded.level, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "kept in player_data.corrupt"), 1);
    EXPECT_EQ(store.aside["player_data.corrupt"], nlohmann::json::array({ 1, 2 }));

    MergeSave::CloudSave("player_data", loaded);
    EXPECT_FALSE(store.values.contains("player_data"));
    EXPECT_TRUE(store.dirty.empty());

    MergeSave::CloudSave("player_data", Record { 2 });
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(store.values["player_data"], (nlohmann::json { { "level", 2 } }));
}

// A file that cannot be read at all is moved aside before the model's first change is written, or,
// when it cannot be moved, kept where it is with every write of its key refused.
TEST_F(MergeSaveTest, AnUnreadableCloudKeyFileIsNeverReplacedByTheFirstChange)
{
    for (const bool movable : { true, false }) {
        SCOPED_TRACE(movable ? "moved aside" : "cannot be moved");
        MemoryCloudStore store;
        const nlohmann::json stored { { "level", 5 } };
        store.values["shop"] = stored;
        store.unreadable = { "shop" };
        store.stuck = !movable;

        EXPECT_EQ(MergeSave::CloudLoad<Record>("shop", Record { 1 }).level, 1);
        EXPECT_TRUE(MergeSave::CloudKeyUnreadable("shop"));
        // The result tells whether the write was allowed. When the file can be moved, level 5 goes
        // to "shop.corrupt" and level 2 takes its place; otherwise the save is refused and level 5
        // remains.
        EXPECT_EQ(MergeSave::CloudSave("shop", Record { 2 }), movable);
        if (movable) {
            EXPECT_EQ(store.aside["shop.corrupt"], stored);
            EXPECT_EQ(store.values["shop"], (nlohmann::json { { "level", 2 } }));
        } else {
            EXPECT_EQ(store.values["shop"], stored);
            EXPECT_TRUE(store.dirty.empty());
            // The log spans both passes, so a count of 1 also shows that the pass with the movable
            // file logged no such line.
            EXPECT_EQ(log.Count(engine::LogLevel::Error, "could not be moved aside"), 1);
        }
    }
}

TEST_F(MergeSaveTest, AnUnreadableLocalKeyFileIsMovedAsideOrKeptWithItsWritesRefused)
{
    // A folder where the key's file should be cannot be read as one.
    const auto movable = LocalFile("settings");
    // The inner folder is the mark by which the test recognises the moved folder under its new
    // name.
    std::filesystem::create_directories(movable / "bytes");
    EXPECT_EQ(MergeSave::LocalLoad<Record>("settings", Record { 1 }).level, 1);
    EXPECT_TRUE(std::filesystem::exists(movable.string() + ".corrupt/bytes"));
    EXPECT_TRUE(MergeSave::LocalSave("settings", Record { 4 }));
    EXPECT_EQ(MergeSave::LocalLoad<Record>("settings", Record {}).level, 4);

    // A full ".corrupt" folder in the way: the file cannot be moved, so nothing replaces it.
    const auto stuck = LocalFile("unmovable_record");
    std::filesystem::create_directories(stuck / "bytes");
    // The child matters: a folder can be renamed onto an empty folder on POSIX systems, but not
    // onto one with something in it.
    std::filesystem::create_directories(stuck.string() + ".corrupt/older");
    EXPECT_EQ(MergeSave::LocalLoad<Record>("unmovable_record", Record { 1 }).level, 1);
    EXPECT_FALSE(MergeSave::LocalSave("unmovable_record", Record { 4 }));
    EXPECT_TRUE(std::filesystem::exists(stuck / "bytes"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"unmovable_record\" unreadable"), 1);
}

TEST_F(MergeSaveTest, MissingKeysReadAsTheDefaultWithoutHoldingWritesBack)
{
    MemoryCloudStore store;
    EXPECT_EQ(MergeSave::CloudLoad<Record>("board", Record { 7 }).level, 7);
    EXPECT_EQ(MergeSave::LocalLoad<Record>("Prefs", Record { 8 }).level, 8);
    // Unlike after a corrupt key, saving the very default that was returned does write, because no
    // stored data needs protecting.
    MergeSave::CloudSave("board", Record { 7 });
    MergeSave::LocalSave("Prefs", Record { 8 });
    EXPECT_TRUE(store.values.contains("board"));
    EXPECT_EQ(MergeSave::LocalLoad<Record>("Prefs", Record {}).level, 8);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

} // namespace
