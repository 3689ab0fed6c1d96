#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace gameserver {

struct Session {
    std::int64_t accountId = 0;
    std::string installId;
};

struct StoredSave {
    // The progress record as stored, members in the record's order.
    nlohmann::ordered_json progress;
    // One member per key, in the order of the uploaded document.
    nlohmann::ordered_json data;
};

struct StoredEvent {
    std::int64_t accountId = 0;
    bool wifi = false;
    nlohmann::ordered_json record;
};

// An upload that would make the account's stored save larger than the store keeps; nothing of it is
// stored.
struct SaveTooLarge : std::runtime_error {
    SaveTooLarge()
        : std::runtime_error("the save would be too large")
    { }
};

// The stand-in's database: accounts, installs, sessions, saves, analytics batches, rewards and
// social links in one SQLite file. Every statement is a prepared one with bound values. Safe to
// use from the server's worker threads. Calls made while a request is handled stop at its deadline
// (DeadlinePassed), also while they wait for another call; a transaction then is rolled back.
class Store {
public:
    // maxSaveBytes: the largest stored save data (as JSON text) of an account.
    Store(const std::filesystem::path& file, std::size_t maxSaveBytes);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // The account of the install, made together with a new account on the first call.
    std::int64_t AccountOfInstall(const std::string& installId, const std::string& externalId);
    std::optional<std::int64_t> HomeAccountOfInstall(const std::string& installId);
    std::string PublicId(std::int64_t accountId);
    std::optional<std::int64_t> AccountByPublicId(const std::string& publicId);

    // Replaces every session of the install by a new one and returns its token. Only a hash of the
    // token is kept.
    std::string OpenSession(const std::string& installId, std::int64_t accountId);
    std::optional<Session> FindSession(const std::string& token);
    void MoveSession(const std::string& token, std::int64_t accountId);

    std::optional<StoredSave> LoadSave(std::int64_t accountId);
    // The progress record of the account's last save alone.
    std::optional<nlohmann::ordered_json> LoadProgress(std::int64_t accountId);
    // Keeps the save as the account's last one under the next version and returns the stored
    // progress record (version and update time set here). The uploaded keys replace their stored
    // values; keys the upload does not carry keep theirs. Throws SaveTooLarge, storing nothing,
    // when the merged data would be larger than maxSaveBytes.
    nlohmann::ordered_json StoreSave(std::int64_t accountId, const nlohmann::ordered_json& progress,
        const nlohmann::ordered_json& data, std::int64_t nowUnixSeconds);

    void StoreEvents(
        std::int64_t accountId, bool wifi, const nlohmann::ordered_json& events, std::int64_t nowUnixSeconds);
    std::vector<StoredEvent> Events();

    std::int64_t GrantReward(
        std::int64_t accountId, const nlohmann::ordered_json& reward, const nlohmann::ordered_json& metadata);
    // The unconsumed rewards of the account as "items" entries, oldest first.
    nlohmann::ordered_json UnconsumedRewards(std::int64_t accountId);
    void ConsumeRewards(std::int64_t accountId, const std::vector<std::int64_t>& ids);

    std::optional<std::int64_t> LinkedAccount(const std::string& provider, const std::string& identity);
    void Link(const std::string& provider, const std::string& identity, std::int64_t accountId);
    // Removes the account's links of the provider; false when it had none.
    bool Unlink(const std::string& provider, std::int64_t accountId);
    bool HasLink(const std::string& provider, std::int64_t accountId);

private:
    class Statement;
    class Query;
    Query Prepare(const char* sql);
    void Execute(const char* sql);
    // Runs work in one immediate transaction: committed when it returns, rolled back when it throws.
    template <class TWork> auto InTransaction(TWork work);

    // Waits for the other calls until the current request's deadline at most.
    std::unique_lock<std::timed_mutex> Lock();

    const std::size_t maxSaveBytes_;
    std::timed_mutex mutex_;
    sqlite3* db_ = nullptr;
    std::map<std::string, std::unique_ptr<Statement>, std::less<>> statements_;
};

} // namespace gameserver
