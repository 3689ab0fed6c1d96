/*
 * Fixes how values are written to JSON files, read back and recovered, both through the stores and
 * in the bytes on disk. SimpleStorage wraps a value together with its save time, while a
 * StorageContainer file holds the bare value. A save goes through a ".temp" sibling, which stays
 * as a spare copy unless the move switch is on. Background saves are written later, so a test
 * calls Flush, or another operation that waits for them, before it looks at the result.
 */
#include "StorageFixture.h"

#include "services/storage/SimpleStorage.h"
#include "services/storage/StorageContainer.h"

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>

namespace {

using orvani::JSON;
using orvani::SimpleStorage;
using orvani::StorageContainer;
using storagetest::StorageFixture;

class JSONFilesTest : public StorageFixture { };

TEST_F(JSONFilesTest, LifetimeFileHoldsValueThenSaveTimeAndKeepsTempBesideItWhileCopying)
{
    clock.SetUtcNow(engine::DateTime::FromParts(2026, 3, 10, 8, 30, 0));
    SimpleStorage::Instance().Save("k", 5);

    EXPECT_EQ(SimpleStorage::Instance().Load("k", 0), 5);
    // The text is compared as a whole, so another key order or a different number of fraction
    // digits fails here.
    EXPECT_EQ(data.Read("SimpleStorage/k.json"), R"({"value":5,"savedAt":"2026-03-10T08:30:00.0000000Z"})");
    EXPECT_EQ(data.Read("SimpleStorage/k.json.temp"), data.Read("SimpleStorage/k.json"));
}

TEST_F(JSONFilesTest, AValueTheFileHoldsKeepsTheFileAndItsSaveTime)
{
    auto& storage = SimpleStorage::Instance();
    clock.SetUtcNow(engine::DateTime::FromParts(2026, 3, 10, 8, 30, 0));
    storage.Save("k", 5);
    const auto first = data.Read("SimpleStorage/k.json");

    clock.SetUtcNow(engine::DateTime::FromParts(2026, 3, 11, 9, 0, 0));
    storage.Save("k", 5);
    // Neither the direct nor the background save may rewrite an equal value: the file keeps its
    // time of 10 March although the clock now reads 11 March.
    storage.SaveJsonInBackground("k", 5);
    storage.Flush();
    EXPECT_EQ(data.Read("SimpleStorage/k.json"), first);

    // A different value is written again and takes the current clock, and the spare copy follows
    // the target.
    storage.SaveJsonInBackground("k", 6);
    storage.Flush();
    EXPECT_EQ(data.Read("SimpleStorage/k.json"), R"({"value":6,"savedAt":"2026-03-11T09:00:00.0000000Z"})");
    EXPECT_EQ(data.Read("SimpleStorage/k.json.temp"), data.Read("SimpleStorage/k.json"));
}

TEST_F(JSONFilesTest, BackgroundSavesLandInOrderBeforeEveryOtherOperation)
{
    auto& storage = SimpleStorage::Instance();
    for (int i = 1; i <= 30; ++i)
        storage.SaveJsonInBackground("k", i);
    EXPECT_EQ(storage.Load("k", 0), 30) << "a load waits for the writes";

    for (int i = 31; i <= 60; ++i)
        storage.SaveJsonInBackground("k", i);
    // This save has to queue up behind the thirty before it. If it overtook them, a value such as
    // 60 would land last and replace 100.
    storage.Save("k", 100);
    storage.Flush();
    EXPECT_THAT(data.Read("SimpleStorage/k.json"), testing::Optional(testing::HasSubstr(R"("value":100,)")))
        << "no earlier write lands over a later save";

    storage.SaveJsonInBackground("k", 101);
    storage.SaveJsonInBackground("other", 1);
    // The delete must come after the queued 101, or that write would bring the file back. "other"
    // is queued in between and has to survive.
    storage.Delete("k");
    storage.Flush();
    EXPECT_FALSE(data.Exists("SimpleStorage/k.json"));
    EXPECT_FALSE(data.Exists("SimpleStorage/k.json.temp"));
    EXPECT_EQ(storage.Load("other", 0), 1);

    moveSwitch = true;
    storage.SaveJsonInBackground("moved", 1);
    // The save of "moved" may still be waiting here. Written after the clearing, it would create
    // the folder again.
    storage.DeleteAll();
    storage.Flush();
    EXPECT_FALSE(data.Exists("SimpleStorage")) << "clearing the data leaves nothing to come back";

    storage.SaveJsonInBackground("moved", 2);
    storage.Flush();
    EXPECT_EQ(storage.Load("moved", 0), 2);
    EXPECT_FALSE(data.Exists("SimpleStorage/moved.json.temp")) << "the move switch holds for background saves";
}

TEST_F(JSONFilesTest, MoveSwitchReplacesTargetAndLeavesNoTemp)
{
    SimpleStorage::Instance().Save("k", 5);
    // The copying save must have left a spare first, otherwise its absence at the end would prove
    // nothing about the move.
    ASSERT_TRUE(data.Exists("SimpleStorage/k.json.temp"));

    moveSwitch = true;
    SimpleStorage::Instance().Save("k", 6);

    EXPECT_FALSE(data.Exists("SimpleStorage/k.json.temp"));
    EXPECT_EQ(SimpleStorage::Instance().Load("k", 0), 6);
}

TEST_F(JSONFilesTest, KeyWithSlashGoesToSubfolder)
{
    // The slash becomes a folder level and ".json" goes on the last part, so the save has to
    // create the subfolder as well.
    SimpleStorage::Instance().Save("OVSAnalytics/remote_config", nlohmann::json { { "a", 1 } });
    EXPECT_TRUE(data.Exists("SimpleStorage/OVSAnalytics/remote_config.json"));
}

TEST_F(JSONFilesTest, DeletedKeyIsNotRecoveredFromItsTempSibling)
{
    SimpleStorage::Instance().Save("k", 5);
    StorageContainer container("DailyStorage");
    container.Save("k", 7);

    // The move switch is off, so each save left a ".temp" copy. A delete has to take it along, or
    // a later load could fall back to it and return 5 or 7.
    SimpleStorage::Instance().Delete("k");
    container.Delete("k");

    EXPECT_EQ(SimpleStorage::Instance().Load("k", 0), 0);
    EXPECT_EQ(container.Load("k", 0), 0);
}

TEST_F(JSONFilesTest, UnreadableTargetFallsBackToIntactTemp)
{
    StorageContainer container("SessionStorage");
    container.Save("k", 7);
    // Only the target is torn; the copy beside it still holds 7.
    data.Write("SessionStorage/k.json", "{tor");

    EXPECT_EQ(container.Load("k", 0), 7);
}

TEST_F(JSONFilesTest, CorruptFilesGiveTheDefaultAndAreKeptAside)
{
    // Written straight to disk, so there is no ".temp" sibling to fall back to and the default is
    // all that is left.
    data.Write("SimpleStorage/k.json", "not json");
    data.Write("SessionStorage/k.json", "not json");

    EXPECT_EQ(SimpleStorage::Instance().Load("k", 3), 3);
    EXPECT_TRUE(data.Exists("SimpleStorage/k.json.corrupt"));

    // Drops what the SimpleStorage load logged, so that the counts below belong to the container
    // alone.
    log.Clear();
    EXPECT_EQ(StorageContainer("SessionStorage").Load("k", 4), 4);
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                  "[OVSSDK] Failed to deserialize json file \"" + (data / "SessionStorage/k.json").string() + "\""),
        1);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1);
    EXPECT_TRUE(data.Exists("SessionStorage/k.json.corrupt"));
}

TEST_F(JSONFilesTest, DeeplyNestedFilesGiveTheDefaultWithAnError)
{
    // The brackets balance, so this is valid JSON and the depth limit alone refuses it. Recursion
    // without a limit over 10000 levels would risk running out of stack.
    const std::string deep = std::string(10000, '[') + std::string(10000, ']');
    data.Write("SimpleStorage/k.json", R"({"value":)" + deep + R"(,"savedAt":"2026-01-01T00:00:00.0000000Z"})");
    data.Write("SessionStorage/k.json", deep);

    EXPECT_EQ(SimpleStorage::Instance().Load("k", nlohmann::json(3)), 3);
    EXPECT_EQ(StorageContainer("SessionStorage").Load("k", nlohmann::json(4)), 4);
    EXPECT_EQ(JSON::DeserializeWithExplicitDefaultValue<nlohmann::json>(deep, 5), 5);
    EXPECT_TRUE(log.Contains("deeper than 128 levels"));
}

TEST_F(JSONFilesTest, NullOrEmptyFilesCountAsMissing)
{
    data.Write("SimpleStorage/a.json", "null");
    data.Write("SimpleStorage/b.json", "");
    data.Write("SimpleStorage/c.json", R"({"value":null,"savedAt":"2026-01-01T00:00:00.0000000Z"})");
    for (const char* key : { "a", "b", "c" })
        EXPECT_EQ(SimpleStorage::Instance().Load(key, 9), 9) << key;

    // A record type reads "no object" silently; a plain value counts as a failure.
    data.Write("DailyStorage/n.json", "null");
    log.Clear();
    // For an optional, null is a value of its own, so the result is nullopt and not the default 1.
    // An int cannot hold null, so the next read gives the default and logs an error.
    EXPECT_EQ(JSON::DeserializeFromFile<std::optional<int>>(data / "DailyStorage/n.json", 1), std::nullopt);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(JSON::DeserializeFromFile<int>(data / "DailyStorage/n.json", 1), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Failed to deserialize json file"), 1);
}

TEST_F(JSONFilesTest, MissingFileGivesDefaultSilently)
{
    EXPECT_EQ(JSON::DeserializeFromFile<int>(data / "nothing.json", 8), 8);
    EXPECT_EQ(StorageContainer("DailyStorage").Load("nothing", 8), 8);
    // A missing file is an ordinary case and logs nothing at any level, unlike one that is there
    // but cannot be read.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(JSONFilesTest, StringDeserializeLogsAndGivesDefault)
{
    EXPECT_EQ(JSON::DeserializeWithExplicitDefaultValue<int>("", 2), 2);
    EXPECT_EQ(JSON::DeserializeWithExplicitDefaultValue<int>("12", 2), 12);
    EXPECT_EQ(JSON::DeserializeWithExplicitDefaultValue<int>("{x", 2), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "[OVSSDK] Failed to deserialize json string {x"), 1);
    // Without a default there is nothing to return in place of the value, so this form lets the
    // error out.
    EXPECT_THROW(JSON::Deserialize<int>("{x"), std::exception);
}

TEST_F(JSONFilesTest, FailedWriteThrowsAndKeepsPreviousTarget)
{
    StorageContainer container("DailyStorage");
    container.Save("k", 1);
    // A folder where the ".temp" file must go makes the write fail.
    std::filesystem::remove(data / "DailyStorage/k.json.temp");
    // The inner folder keeps the ".temp" folder from being empty, so a plain remove of that path
    // cannot clear the way.
    std::filesystem::create_directories(data / "DailyStorage/k.json.temp/blocker");

    EXPECT_THROW(container.Save("k", 2), std::runtime_error);
    // The target is replaced only after its temporary file has been written, so the old value
    // stays whole.
    EXPECT_EQ(data.Read("DailyStorage/k.json"), "1");
}

TEST_F(JSONFilesTest, EncipheredFileRoundTripsAndPlainFileIsNotEnciphered)
{
    const auto file = data / "CloudSave/board.json";
    JSON::SerializeToEncryptedFile(file, nlohmann::json { { "cells", { 1, 2, 3 } } });

    const auto bytes = data.Read("CloudSave/board.json");
    ASSERT_TRUE(bytes);
    // One marker byte comes first and the rest is a multiple of 16 bytes. JSON text cannot begin
    // with this byte, so it can tell the two kinds of file apart.
    EXPECT_EQ((*bytes)[0], '\x01');
    EXPECT_EQ((bytes->size() - 1) % 16, 0u);
    EXPECT_EQ(bytes->find("cells"), std::string::npos);
    EXPECT_EQ(JSON::ReadEncryptedFile(file), R"({"cells":[1,2,3]})");
    EXPECT_EQ(JSON::DeserializeFromEncryptedFile<nlohmann::json>(file, {})["cells"][2], 3);

    data.Write("plain.json", R"({"a":1})");
    EXPECT_EQ(JSON::ReadEncryptedFile(data / "plain.json"), std::nullopt);
    data.Write("empty.json", "");
    EXPECT_EQ(JSON::ReadEncryptedFile(data / "empty.json"), std::nullopt);
    EXPECT_EQ(JSON::ReadEncryptedFile(data / "missing.json"), std::nullopt);
}

TEST_F(JSONFilesTest, EncipheredFileNeedsTheSameKeyText)
{
    const auto file = data / "secret.json";
    JSON::SetEncryptionKeySource([] { return std::string("one"); });
    JSON::SerializeToEncryptedFile(file, 42);
    JSON::SetEncryptionKeySource([] { return std::string("two"); });
    // The check asks only that the text differs from "42"; it does not settle whether another key
    // gives no value or a wrong one.
    EXPECT_NE(JSON::ReadEncryptedFile(file), "42");
    JSON::SetEncryptionKeySource([] { return std::string("one"); });
    EXPECT_EQ(JSON::ReadEncryptedFile(file), "42");
    // The key source is static and the fixture resets only the move switch, so it has to be
    // cleared here for the tests that follow.
    JSON::SetEncryptionKeySource({});
}

} // namespace
