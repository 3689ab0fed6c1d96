/*
 * Keeps accounts, sessions, saves, events, rewards and social links in one SQLite database. Public
 * methods take the store's lock, fetch a cached statement through Prepare, then bind, step and
 * read it; groups of writes that must stand or fall together run inside InTransaction. A request's
 * deadline limits both the wait for the lock and a running statement, and passing it ends in
 * DeadlinePassed. Each method takes the lock before it makes a Query, which means the statement is
 * reset before the lock is released. The mutex is not recursive: code holding it must not call
 * another public method.
 */
#include "gameserver/Store.h"

#include "gameserver/Crypto.h"
#include "gameserver/JsonReader.h"
#include "gameserver/RequestContext.h"

#include <sqlite3.h>

#include <stdexcept>
#include <type_traits>
#include <unordered_map>

namespace gameserver {

// Owns one prepared statement for as long as the cache keeps it. Parameters count from 1 (?1),
// result columns from 0.
class Store::Statement {
public:
    Statement(sqlite3* db, const char* sql)
        : db_(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("cannot prepare statement: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // A reset alone keeps the old bindings. Clearing them as well means a parameter the next use
    // forgets is NULL rather than a value left from an earlier call.
    void Reset()
    {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    Statement& Bind(int index, std::int64_t value)
    {
        Check(sqlite3_bind_int64(stmt_, index, value));
        return *this;
    }
    Statement& Bind(int index, std::string_view value)
    {
        // SQLITE_TRANSIENT makes SQLite copy the text during the call, which is why the view may
        // point into a temporary string. The explicit length means no terminating NUL is needed.
        Check(sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
        return *this;
    }
    // True while a row is ready; false when the statement is done.
    bool Step()
    {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        // The progress handler stops a statement whose request is out of time, and SQLite reports
        // that as SQLITE_INTERRUPT. It gets its own exception type to stay distinct from a
        // database error.
        if (rc == SQLITE_INTERRUPT)
            throw DeadlinePassed();
        Check(rc);
        return false;
    }
    void Run()
    {
        while (Step()) { }
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    std::string Text(int column) const
    {
        // The text is fetched before its byte count because the count refers to the converted
        // UTF-8 form. SQLite's pointer lasts only until the next step or reset, hence the copy; a
        // NULL column reads as an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text == nullptr ? std::string()
                               : std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
    }

private:
    void Check(int rc) const
    {
        if (rc != SQLITE_OK)
            throw std::runtime_error(std::string("database error: ") + sqlite3_errmsg(db_));
    }

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// One use of a cached statement; resetting it on the way out ends its read even when a caller
// returns after the first row or throws.
class Store::Query {
public:
    explicit Query(Statement& statement)
        : statement_(statement)
    { }
    ~Query() { statement_.Reset(); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    template <class T> Query& Bind(int index, const T& value)
    {
        statement_.Bind(index, value);
        return *this;
    }
    bool Step() { return statement_.Step(); }
    void Run() { statement_.Run(); }
    std::int64_t Int(int column) const { return statement_.Int(column); }
    std::string Text(int column) const { return statement_.Text(column); }
    // The first column of the first row; nothing when there is no row.
    std::optional<std::int64_t> FirstInt() { return Step() ? std::optional(Int(0)) : std::nullopt; }

private:
    Statement& statement_;
};

namespace {

// Run at every opening, in this order. IF NOT EXISTS leaves an existing table as it is, and a
// column changed here therefore does not reach a database created earlier. AUTOINCREMENT keeps
// reward ids from being reused, even after rows are deleted.
constexpr const char* schema[] = {
    "CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY, public_id TEXT NOT NULL UNIQUE)",
    "CREATE TABLE IF NOT EXISTS installs (install_id TEXT PRIMARY KEY, external_id TEXT NOT NULL,"
    " account_id INTEGER NOT NULL REFERENCES accounts(id))",
    "CREATE TABLE IF NOT EXISTS sessions (token_hash TEXT PRIMARY KEY, install_id TEXT NOT NULL,"
    " account_id INTEGER NOT NULL REFERENCES accounts(id))",
    "CREATE INDEX IF NOT EXISTS sessions_by_install ON sessions(install_id)",
    "CREATE TABLE IF NOT EXISTS saves (account_id INTEGER PRIMARY KEY REFERENCES accounts(id),"
    " version INTEGER NOT NULL, progress TEXT NOT NULL, data TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY, account_id INTEGER NOT NULL, received_at INTEGER NOT "
    "NULL,"
    " wifi INTEGER NOT NULL, name TEXT NOT NULL, record TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS rewards (id INTEGER PRIMARY KEY AUTOINCREMENT, account_id INTEGER NOT NULL,"
    " status INTEGER NOT NULL, reward TEXT NOT NULL, metadata TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS social_links (provider TEXT NOT NULL, identity_hash TEXT NOT NULL,"
    " account_id INTEGER NOT NULL REFERENCES accounts(id), PRIMARY KEY (provider, identity_hash))",
};

// Statements ask whether the request's time is up after this many steps of SQLite's machine.
constexpr int StepsBetweenTimeChecks = 1000;

// SQLite calls this on the way through a long statement; a nonzero result aborts it. A statement
// that finishes in fewer than StepsBetweenTimeChecks steps may never be asked.
int InterruptWhenTimeIsUp(void*)
{
    return TimeIsUp() ? 1 : 0;
}

// Text the store wrote itself; one that does not read is a damaged database.
nlohmann::ordered_json Stored(std::string_view text, const char* what)
{
    auto read = ReadJson(text);
    if (read.outcome != JsonOutcome::Read)
        throw std::runtime_error(std::string("a stored ") + what + " cannot be read");
    return std::move(read.value);
}

constexpr std::int64_t RewardUnconsumed = 0;
constexpr std::int64_t RewardConsumed = 1;

} // namespace

Store::Store(const std::filesystem::path& file, std::size_t maxSaveBytes)
    : maxSaveBytes_(maxSaveBytes)
{
    if (sqlite3_open_v2(
            file.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr)
        != SQLITE_OK) {
        // A failed open usually still yields a handle that holds the error text and has to be
        // closed. The text is copied first because closing frees it; the handle is null only when
        // SQLite could not allocate it.
        const std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open database " + file.string() + ": " + reason);
    }
    try {
        sqlite3_busy_timeout(db_, 5000);
        // WAL with normal syncing keeps a commit off the disk's flush path; a crash of the stand-in
        // can lose only the last commits.
        Execute("PRAGMA journal_mode=WAL");
        Execute("PRAGMA synchronous=NORMAL");
        // SQLite leaves foreign keys unenforced by default and the setting belongs to the
        // connection. Without this line the REFERENCES clauses of the schema would check nothing.
        Execute("PRAGMA foreign_keys=ON");
        for (const char* sql : schema)
            Execute(sql);
        // Installed last, which leaves the set-up above without time checks.
        sqlite3_progress_handler(db_, StepsBetweenTimeChecks, InterruptWhenTimeIsUp, nullptr);
    } catch (...) {
        // The destructor does not run when the constructor throws, making this the only clean-up
        // of the handle. The statements go first, since sqlite3_close refuses a connection that
        // still has unfinalized ones.
        statements_.clear();
        sqlite3_close(db_);
        throw;
    }
}

Store::~Store()
{
    statements_.clear();
    sqlite3_close(db_);
}

// Statements are cached by their SQL text, so values belong in ?n parameters: text built with
// values in it would add an entry per value. Two live Query objects for the same text would share
// one statement and disturb each other's rows. The map holds pointers, which keeps a Query's
// reference valid when more statements are added.
Store::Query Store::Prepare(const char* sql)
{
    auto found = statements_.find(std::string_view(sql));
    if (found == statements_.end())
        found = statements_.emplace(sql, std::make_unique<Statement>(db_, sql)).first;
    return Query(*found->second);
}

void Store::Execute(const char* sql)
{
    Prepare(sql).Run();
}

// Without a deadline the wait is unlimited. With one, it also covers time spent queueing behind
// other requests, and a request that runs out of time there leaves before it touches the database.
std::unique_lock<std::timed_mutex> Store::Lock()
{
    const auto& deadline = RequestScope::Current().deadline;
    if (!deadline)
        return std::unique_lock(mutex_);
    std::unique_lock lock(mutex_, std::defer_lock);
    if (!lock.try_lock_until(*deadline))
        throw DeadlinePassed();
    return lock;
}

// Runs work between BEGIN and COMMIT and hands back its result; an exception from work or from the
// commit undoes the changes and is passed on. The caller must hold the lock, and calls cannot be
// nested because SQLite refuses a BEGIN inside a transaction.
template <class TWork> auto Store::InTransaction(TWork work)
{
    // IMMEDIATE claims the write lock now, not at the first write. It stands outside the try
    // because a failed BEGIN leaves nothing to roll back.
    Execute("BEGIN IMMEDIATE");
    try {
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            Execute("COMMIT");
        } else {
            auto result = work();
            Execute("COMMIT");
            return result;
        }
    } catch (...) {
        // An interrupted statement may have ended the transaction already; the rollback itself must
        // not be interrupted.
        if (sqlite3_get_autocommit(db_) == 0) {
            const RequestScope untimed({});
            Execute("ROLLBACK");
        }
        throw;
    }
}

// Returns the install's account, creating it on first sight. externalId is used only on creation;
// for a known install the stored one stays. The inner block resets the lookup before the
// transaction begins, and the lock held throughout keeps two first calls through this store from
// both creating an account.
std::int64_t Store::AccountOfInstall(const std::string& installId, const std::string& externalId)
{
    const auto lock = Lock();
    {
        auto find = Prepare("SELECT account_id FROM installs WHERE install_id = ?1");
        find.Bind(1, installId);
        if (find.Step())
            return find.Int(0);
    }
    return InTransaction([&] {
        Prepare("INSERT INTO accounts (public_id) VALUES (?1)").Bind(1, RandomGuid()).Run();
        // Read before the next insert, which would replace it with the row id of the install.
        const std::int64_t accountId = sqlite3_last_insert_rowid(db_);
        Prepare("INSERT INTO installs (install_id, external_id, account_id) VALUES (?1, ?2, ?3)")
            .Bind(1, installId)
            .Bind(2, externalId)
            .Bind(3, accountId)
            .Run();
        return accountId;
    });
}

// Reads the account the install was created with. MoveSession changes only the session row, so
// this answer stays the same after a session has moved to another account.
std::optional<std::int64_t> Store::HomeAccountOfInstall(const std::string& installId)
{
    const auto lock = Lock();
    auto find = Prepare("SELECT account_id FROM installs WHERE install_id = ?1");
    find.Bind(1, installId);
    return find.FirstInt();
}

std::string Store::PublicId(std::int64_t accountId)
{
    const auto lock = Lock();
    auto find = Prepare("SELECT public_id FROM accounts WHERE id = ?1");
    find.Bind(1, accountId);
    if (!find.Step())
        throw std::runtime_error("unknown account");
    return find.Text(0);
}

std::optional<std::int64_t> Store::AccountByPublicId(const std::string& publicId)
{
    const auto lock = Lock();
    auto find = Prepare("SELECT id FROM accounts WHERE public_id = ?1");
    find.Bind(1, publicId);
    return find.FirstInt();
}

// An install has one session at a time: opening a new one ends the old. Both writes share a
// transaction, and if the insert fails the old session survives. Only the token's hash is stored,
// so the returned string is the sole copy.
std::string Store::OpenSession(const std::string& installId, std::int64_t accountId)
{
    std::string token = RandomHex(32);
    const auto lock = Lock();
    InTransaction([&] {
        Prepare("DELETE FROM sessions WHERE install_id = ?1").Bind(1, installId).Run();
        Prepare("INSERT INTO sessions (token_hash, install_id, account_id) VALUES (?1, ?2, ?3)")
            .Bind(1, Sha256Hex(token))
            .Bind(2, installId)
            .Bind(3, accountId)
            .Run();
    });
    return token;
}

std::optional<Session> Store::FindSession(const std::string& token)
{
    const std::string hash = Sha256Hex(token);
    const auto lock = Lock();
    auto find = Prepare("SELECT account_id, install_id FROM sessions WHERE token_hash = ?1");
    find.Bind(1, hash);
    if (find.Step())
        return Session { find.Int(0), find.Text(1) };
    return std::nullopt;
}

// An unknown token matches no row and changes nothing, without an error. The token itself stays
// valid and merely leads to the other account from now on.
void Store::MoveSession(const std::string& token, std::int64_t accountId)
{
    const std::string hash = Sha256Hex(token);
    const auto lock = Lock();
    Prepare("UPDATE sessions SET account_id = ?1 WHERE token_hash = ?2").Bind(1, accountId).Bind(2, hash).Run();
}

std::optional<StoredSave> Store::LoadSave(std::int64_t accountId)
{
    const auto lock = Lock();
    auto find = Prepare("SELECT progress, data FROM saves WHERE account_id = ?1");
    find.Bind(1, accountId);
    if (!find.Step())
        return std::nullopt;
    return StoredSave { Stored(find.Text(0), "progress record"), Stored(find.Text(1), "save") };
}

// Leaves the data column alone, which spares reading and parsing a whole save when only the
// progress record is wanted.
std::optional<nlohmann::ordered_json> Store::LoadProgress(std::int64_t accountId)
{
    const auto lock = Lock();
    auto find = Prepare("SELECT progress FROM saves WHERE account_id = ?1");
    find.Bind(1, accountId);
    if (!find.Step())
        return std::nullopt;
    return Stored(find.Text(0), "progress record");
}

// Merges an upload into the stored save and returns the progress record as written. With
// {"a":1,"b":2} at version 4, an upload of {"b":3,"c":4} gives {"a":1,"b":3,"c":4} at version 5.
// Merging works on top-level keys only: a nested object is replaced whole, and a key missing from
// the upload is never removed. Both documents must be JSON objects.
nlohmann::ordered_json Store::StoreSave(std::int64_t accountId, const nlohmann::ordered_json& progress,
    const nlohmann::ordered_json& data, std::int64_t nowUnixSeconds)
{
    const auto lock = Lock();
    return InTransaction([&] {
        std::int64_t version = 1;
        // An upload carries only the keys changed since the last one: the others stay as stored.
        nlohmann::ordered_json merged = nlohmann::ordered_json::object();
        {
            auto find = Prepare("SELECT version, data FROM saves WHERE account_id = ?1");
            find.Bind(1, accountId);
            if (find.Step()) {
                version = find.Int(0) + 1;
                merged = Stored(find.Text(1), "save");
            }
        }
        // Looked up by hash: walking the members for every uploaded key grows with their product.
        nlohmann::ordered_json::object_t::Container& members = merged.get_ref<nlohmann::ordered_json::object_t&>();
        std::unordered_map<std::string, std::size_t> places;
        // The map holds positions, not pointers, because appending may move the members in memory.
        // Existing positions stay right since members are only added at the end.
        for (std::size_t i = 0; i < members.size(); ++i)
            places.emplace(members[i].first, i);
        for (const auto& [key, value] : data.get_ref<const nlohmann::ordered_json::object_t&>()) {
            const auto found = places.find(key);
            if (found != places.end())
                members[found->second].second = value;
            else
                members.emplace_back(key, value);
        }
        const std::string mergedText = merged.dump();
        // The limit applies to the merged text, not the upload: a small upload can be refused when
        // the stored save is nearly full. A size equal to the limit passes. The exception rolls
        // back, leaving the earlier save and version.
        if (mergedText.size() > maxSaveBytes_)
            throw SaveTooLarge();
        // Merging and dumping happen outside SQLite, where the progress handler cannot notice that
        // time has run out.
        CheckTime();
        nlohmann::ordered_json stored = progress;
        // Set on the copy after the caller's fields, these replace any "version" or "updated_at"
        // that progress brought along.
        stored["version"] = version;
        stored["updated_at"] = nowUnixSeconds;
        Prepare("INSERT INTO saves (account_id, version, progress, data) VALUES (?1, ?2, ?3, ?4)"
                " ON CONFLICT(account_id) DO UPDATE SET version = excluded.version, progress = excluded.progress,"
                " data = excluded.data")
            .Bind(1, accountId)
            .Bind(2, version)
            .Bind(3, stored.dump())
            .Bind(4, mergedText)
            .Run();
        return stored;
    });
}

// The batch is stored whole or not at all. A record whose "name" is missing or not a string gets
// an empty name column, while its full JSON is still kept.
void Store::StoreEvents(
    std::int64_t accountId, bool wifi, const nlohmann::ordered_json& events, std::int64_t nowUnixSeconds)
{
    const auto lock = Lock();
    InTransaction([&] {
        for (const auto& record : events) {
            const auto name = record.find("name");
            Prepare("INSERT INTO events (account_id, received_at, wifi, name, record) VALUES (?1, ?2, ?3, ?4, ?5)")
                .Bind(1, accountId)
                .Bind(2, nowUnixSeconds)
                .Bind(3, wifi ? 1 : 0)
                .Bind(
                    4, name != record.end() && name->is_string() ? name->get_ref<const std::string&>() : std::string())
                .Bind(5, record.dump())
                .Run();
        }
    });
}

std::vector<StoredEvent> Store::Events()
{
    const auto lock = Lock();
    std::vector<StoredEvent> events;
    auto all = Prepare("SELECT account_id, wifi, record FROM events ORDER BY id");
    while (all.Step())
        events.push_back(StoredEvent { all.Int(0), all.Int(1) != 0, Stored(all.Text(2), "event") });
    return events;
}

std::int64_t Store::GrantReward(
    std::int64_t accountId, const nlohmann::ordered_json& reward, const nlohmann::ordered_json& metadata)
{
    const auto lock = Lock();
    Prepare("INSERT INTO rewards (account_id, status, reward, metadata) VALUES (?1, ?2, ?3, ?4)")
        .Bind(1, accountId)
        .Bind(2, RewardUnconsumed)
        .Bind(3, reward.dump())
        .Bind(4, metadata.dump())
        .Run();
    // This value belongs to the connection, not the statement; the lock keeps another insert from
    // changing it first.
    return sqlite3_last_insert_rowid(db_);
}

nlohmann::ordered_json Store::UnconsumedRewards(std::int64_t accountId)
{
    const auto lock = Lock();
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    auto find
        = Prepare("SELECT id, status, reward, metadata FROM rewards WHERE account_id = ?1 AND status = ?2 ORDER BY id");
    find.Bind(1, accountId).Bind(2, RewardUnconsumed);
    while (find.Step()) {
        // Every inner pair begins with a string, which makes the JSON library build an object here
        // instead of an array of arrays.
        items.push_back({ { "user_reward_id", find.Int(0) }, { "status", find.Int(1) },
            { "reward", Stored(find.Text(2), "reward") }, { "metadata", Stored(find.Text(3), "reward metadata") } });
    }
    return items;
}

// Matching the account as well as the id leaves another account's rewards untouched. Unknown,
// repeated or already consumed ids pass without an error, and consumed rows stay in the table with
// their new status.
void Store::ConsumeRewards(std::int64_t accountId, const std::vector<std::int64_t>& ids)
{
    const auto lock = Lock();
    InTransaction([&] {
        for (std::int64_t id : ids) {
            Prepare("UPDATE rewards SET status = ?1 WHERE id = ?2 AND account_id = ?3")
                .Bind(1, RewardConsumed)
                .Bind(2, id)
                .Bind(3, accountId)
                .Run();
        }
    });
}

std::optional<std::int64_t> Store::LinkedAccount(const std::string& provider, const std::string& identity)
{
    const std::string hash = Sha256Hex(identity);
    const auto lock = Lock();
    auto find = Prepare("SELECT account_id FROM social_links WHERE provider = ?1 AND identity_hash = ?2");
    find.Bind(1, provider).Bind(2, hash);
    return find.FirstInt();
}

// An identity leads to one account per provider, so linking it again moves it to the new account.
// An account, though, may hold several identities of one provider.
void Store::Link(const std::string& provider, const std::string& identity, std::int64_t accountId)
{
    const std::string hash = Sha256Hex(identity);
    const auto lock = Lock();
    Prepare("INSERT INTO social_links (provider, identity_hash, account_id) VALUES (?1, ?2, ?3)"
            " ON CONFLICT(provider, identity_hash) DO UPDATE SET account_id = excluded.account_id")
        .Bind(1, provider)
        .Bind(2, hash)
        .Bind(3, accountId)
        .Run();
}

// Removes all identities of that provider linked to the account; false means there were none. The
// change count is the connection's latest, and must be read while the lock is still held.
bool Store::Unlink(const std::string& provider, std::int64_t accountId)
{
    const auto lock = Lock();
    Prepare("DELETE FROM social_links WHERE provider = ?1 AND account_id = ?2")
        .Bind(1, provider)
        .Bind(2, accountId)
        .Run();
    return sqlite3_changes(db_) > 0;
}

bool Store::HasLink(const std::string& provider, std::int64_t accountId)
{
    const auto lock = Lock();
    auto find = Prepare("SELECT 1 FROM social_links WHERE provider = ?1 AND account_id = ?2");
    find.Bind(1, provider).Bind(2, accountId);
    return find.Step();
}

} // namespace gameserver
