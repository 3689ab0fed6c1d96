// Writes the seed corpus of every fuzz target with the project's own writers:
// fuzz_seeds <folder> fills <folder>/<target>/.

#include "BoardLogicFixture.h"
#include "board/PlayerSave.h"
#include "platform/device/Preferences.h"
#include "progression/PostcardRecords.h"
#include "services/analytics/BinaryQueue.h"
#include "services/analytics/Decimal.h"
#include "services/analytics/Stat.h"
#include "services/bundles/BundleFormat.h"
#include "services/cloudsave/CloudSaveProgress.h"
#include "services/liveops/LiveOpsRecords.h"
#include "services/server/GameServerRecords.h"
#include "support/TempDir.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Set once by main before any writer runs; Seed builds every path from it.
std::filesystem::path root;

// Creates the target's folder when needed and replaces a file of the same name, so repeated runs
// refresh the corpus. The target must equal the name given to LUMVALE_FUZZ_TARGET, because the
// replay test looks for seeds in a folder of that name.
void Seed(const std::string& target, const std::string& name, std::string_view bytes)
{
    std::filesystem::create_directories(root / target);
    std::ofstream(root / target / name, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Binary mode keeps bytes such as line ends unchanged. A file that cannot be opened gives an empty
// string.
std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Copies by iterators, so zero bytes inside the record do not cut the string short.
std::string Bytes(const orvani::Stat& stat)
{
    orvani::BinaryWriter writer;
    stat.Serialize(writer);
    return { writer.Bytes().begin(), writer.Bytes().end() };
}

orvani::Stat Record(int id)
{
    orvani::Stat stat;
    stat.Id = id;
    stat.Name = "Currency_Transaction";
    stat.GameType = "merge";
    stat.ArgumentType = "count";
    stat.ArgumentValue = "3";
    // One entry for each kind of payload value, so a single seed reaches every branch for them.
    // The values also test widths: 1 << 40 does not fit in 32 bits, 200 does not fit in a signed
    // byte, and the text holds a two-byte UTF-8 character.
    stat.Payload = orvani::analytics::ObjectMap { { "int", std::int32_t { -5 } }, { "long", std::int64_t { 1 } << 40 },
        { "byte", std::uint8_t { 200 } }, { "float", 1.5f }, { "double", 0.25 },
        { "decimal", orvani::Decimal::Parse("-12.3450") }, { "bool", true }, { "text", std::string("caf\xc3\xa9") },
        { "null", std::monostate {} } };
    stat.CreatedAt = "2026-01-01T10:00:00.1234567Z";
    stat.AppVersion = "1.2.3";
    stat.Offline = true;
    stat.SessionNumber = 9;
    return stat;
}

// Seeds the three targets that read board, player and item data. Everything comes from one test
// world, so item names in the board, inventory and player save are ones its catalog knows.
void BoardAndPlayer()
{
    boardtest::BoardWorld world;
    world.Place("flower_1", { 0, 0 });
    world.Place("flower_2", { 3, 4 }, { "bubble" });
    world.boardLogic.SetLockState(6, 8, true);
    // json::array states that the inventory is a list; plain braces around a single json value can
    // be taken as a copy of that value.
    const nlohmann::json board { { "board", world.records.BoardRecord() },
        { "inventory", nlohmann::json::array({ nlohmann::json(world.Record("flower_1")) }) } };
    Seed("saved_board", "board.json", board.dump());
    Seed("saved_board", "empty.json", nlohmann::json::object().dump());

    lumvale::PlayerSave save;
    save.Energy = 80;
    save.EnergyTimestamp = 1767225600;
    save.Coins = 50;
    save.Gems = 7;
    save.ItemStock = { world.Record("flower_2", { "bubble" }) };
    save.CompletedTutorials = std::vector<std::int32_t> { 0, 2 };
    save.TutorialsSteps = std::map<std::string, std::int32_t> { { "Order", 3 } };
    save.UnlockedFeatures = std::vector<std::string> { "shop" };
    Seed("player_data", "player.json", nlohmann::json(save).dump());
    // A default save next to the filled one gives the fuzzer both ends: fields left alone and
    // fields with content.
    Seed("player_data", "new.json", nlohmann::json(lumvale::PlayerSave {}).dump());

    lumvale::ItemCatalogResponse items;
    items.Id = 4;
    items.Items = { world.catalog.GetItemConfig("flower_1"), world.catalog.GetItemConfig("flower_2") };
    Seed("items_file", "items.json", nlohmann::json(items).dump());
    Seed("items_file", "test_catalog.json", boardtest::ReadDataFile("board_catalog.json").dump());
}

void Album()
{
    lumvale::PostcardAlbumData album;
    album.CurrentPostcardId = "p1";
    auto postcard = std::make_shared<lumvale::PostcardData>();
    postcard->Id = "p1";
    postcard->CompletedOrderIds = { "s1" };
    postcard->StartTime = 1767225600;
    album.Postcards.push_back(postcard);
    // Gives the field a default-built value, so the seed covers it without any real orders.
    album.PrioritizedTaskOrders.emplace();
    Seed("postcard_album", "album.json", nlohmann::json(album).dump());
}

// Lets Preferences write its own file and copies that, so the seed has exactly the stored format.
// One value is itself JSON text, which puts escaped quotes inside a string. Save must come before
// the read.
void Preferences()
{
    testsupport::TempDir dir;
    engine::Preferences preferences(dir / "preferences.json");
    preferences.SetInt("OVS_Analytics_EventCounter", 12);
    preferences.SetFloat("volume", 0.5f);
    preferences.SetString("OVS_CloudSave_KeysState", R"({"board":0})");
    preferences.Save();
    Seed("preferences_file", "preferences.json", ReadAll(dir / "preferences.json"));
}

void Analytics()
{
    Seed("analytics_record", "record.bin", Bytes(Record(1)));
    // Only a few fields are set, so this record has no payload entries and complements the full
    // one above.
    orvani::Stat warning;
    warning.Name = "BinaryQueueLoaded";
    warning.CreatedAt = "2026-01-01T10:00:00.0000000Z";
    warning.AppVersion = "1.2.3";
    Seed("analytics_record", "bare.bin", Bytes(warning));

    testsupport::TempDir dir;
    {
        // The inner block destroys the queue before its file is read below, so nothing is still
        // held by an open queue.
        orvani::BinaryQueue queue(false, dir / "queue");
        queue.Initialize();
        for (int id = 1; id <= 3; ++id) {
            const auto bytes = Bytes(Record(id));
            queue.Add(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        }
        // Three records are added and one removed, so the seed shows a queue that has already been
        // used, with two left.
        queue.Dequeue(1);
    }
    Seed("analytics_queue_file", "queue.bin", ReadAll(dir / "queue"));
}

void Bundles()
{
    testsupport::TempDir dir;
    dir.Write("content/config.json", R"({"scene":"p1"})");
    dir.Write("content/notes.txt", "notes");
    // These eight bytes are the PNG signature with no image data after it, so the entry is named
    // and marked as a picture but holds none.
    dir.Write("content/art/p1.png", std::string("\x89PNG\r\n\x1a\n", 8));
    // The archive and the manifest come from the same packing, so the two seeds describe the same
    // bundle.
    const auto packed = orvani::bundles::PackFolder(dir / "content", dir / "p1_bundle");
    Seed("bundle_archive", "bundle.zip", ReadAll(dir / "p1_bundle"));
    Seed("bundle_manifest", "bundle.manifest", orvani::bundles::ManifestText("p1_bundle", packed));
}

// Writes server answers as one leading byte followed by a JSON body. The byte lets the fuzzer vary
// the status code and record type along with the text.
void Answers()
{
    orvani::gameserver::InitCallResponse init;
    init.token = "tok";
    init.account = orvani::gameserver::InitCallResponse::Account { "p-1" };
    init.configs = std::map<std::string, std::optional<orvani::gameserver::InitCallResponse::Config>> { { "world",
        orvani::gameserver::InitCallResponse::Config { "http://127.0.0.1/world.json" } } };
    init.progress = nlohmann::json(orvani::CloudSaveProgress { 3, 10, 2, 100, 5, 1767225600, "1.0.0", "i-1" });
    // First byte: the status code (index mod 4 into 200, 204, 422, 500) and the record (index / 4).
    Seed("gameserver_answer", "init.bin", std::string(1, '\0') + nlohmann::json(init).dump());
    // Byte 2 selects status 422, as 2 mod 4 is 2, and record 0, as 2 / 4 is 0.
    Seed("gameserver_answer", "error.bin",
        std::string(1, '\2') + nlohmann::json(orvani::GameServerErrorResponse { 2020, "Invalid token" }).dump());
    // Byte 4 selects status 200, as 4 mod 4 is 0, and record 1.
    Seed("gameserver_answer", "rewards.bin",
        std::string(1, '\4') + R"({"items":[{"user_reward_id":1,"status":0,"reward":{"id":"r"},"metadata":{}}]})");
    // ordered_json keeps progress before data as written here; the plain json type would sort the
    // keys and put data first.
    const nlohmann::ordered_json document { { "progress", nlohmann::json(orvani::CloudSaveProgress {}) },
        { "data", { { "board", { { "items", nlohmann::json::array() } } } } } };
    // The escape is octal, so '\14' is 12: 12 mod 4 is 0 for status 200, and 12 / 4 is record 3.
    Seed("gameserver_answer", "save_document.bin", std::string(1, '\14') + document.dump());

    orvani::liveops::InitCallResponse liveops;
    liveops.catalog = orvani::liveops::Catalog {};
    // The byte is built with a count because a "\0" literal turned into a string would be empty,
    // and the body would lose its leading byte.
    Seed("liveops_answer", "init.bin", std::string(1, '\0') + nlohmann::json(liveops).dump());
    Seed("liveops_answer", "catalog.bin", std::string(1, '\4') + nlohmann::json(orvani::liveops::Catalog {}).dump());
}

} // namespace

int main(int argc, char** argv)
{
    // Any other number of arguments ends with code 2 before a file is written.
    if (argc != 2) {
        std::fputs("usage: fuzz_seeds <folder>\n", stderr);
        return 2;
    }
    // Must precede the writers below. They share nothing else, so their order among themselves
    // does not matter.
    root = argv[1];
    BoardAndPlayer();
    Album();
    Preferences();
    Analytics();
    Bundles();
    Answers();
    return 0;
}
