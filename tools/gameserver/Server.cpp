#include "gameserver/Server.h"

#include "gameserver/Crypto.h"
#include "gameserver/ErrorCodes.h"
#include "gameserver/JsonReader.h"
#include "gameserver/RequestContext.h"
#include "gameserver/StaticRoute.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>

namespace gameserver {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* ApiPrefix = "/api/v4";
constexpr int Refused = 422;
constexpr int BadRequest = 400;

// A refusal answered with the error body {"code", "message"}.
struct Refusal {
    int httpStatus;
    std::int64_t code;
    std::string message;
};

Refusal Malformed(std::string message)
{
    return Refusal { BadRequest, ErrorCodes::MalformedRequest, std::move(message) };
}

Refusal TooLarge(std::string message)
{
    return Refusal { 413, ErrorCodes::RequestTooLarge, std::move(message) };
}

// A request body, which must be a JSON object.
Json BodyObject(const std::string& text, std::size_t maxValues)
{
    auto read = ReadJson(text, maxValues);
    if (read.outcome == JsonOutcome::TooLarge)
        throw TooLarge("the body holds too many values");
    if (read.outcome != JsonOutcome::Read || !read.value.is_object())
        throw Malformed("the body must be a JSON object");
    return std::move(read.value);
}

std::int64_t UnixNow()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void Reply(httplib::Response& res, int status, const std::string& body)
{
    res.status = status;
    res.set_content(body, "application/json");
}

void ReplyError(httplib::Response& res, int status, std::int64_t code, const std::string& message)
{
    Reply(res, status, Json { { "code", code }, { "message", message } }.dump());
}

// A text member; empty when missing or null.
std::string Text(const Json& body, const char* name)
{
    const auto found = body.find(name);
    if (found == body.end() || found->is_null())
        return {};
    if (!found->is_string())
        throw Malformed(std::string(name) + " must be text");
    return found->get<std::string>();
}

std::int64_t Integer(const Json& body, const char* name, std::optional<std::int64_t> fallback)
{
    const auto found = body.find(name);
    if (found == body.end() || found->is_null()) {
        if (fallback)
            return *fallback;
        throw Malformed(std::string(name) + " is required");
    }
    if (!found->is_number_integer())
        throw Malformed(std::string(name) + " must be an integer");
    return found->get<std::int64_t>();
}

bool Boolean(const Json& body, const char* name)
{
    const auto found = body.find(name);
    if (found == body.end() || found->is_null())
        return false;
    if (!found->is_boolean())
        throw Malformed(std::string(name) + " must be a boolean");
    return found->get<bool>();
}

Json NewProgress()
{
    return Json { { "version", 0 }, { "xp", 0 }, { "level", 0 }, { "balance", 0 }, { "hard_balance", 0 },
        { "updated_at", 0 }, { "minimum_supported_version", "1.0.0" }, { "install_id", "" } };
}

// The uploaded progress record in the record's member order, its types checked.
Json UploadedProgress(const Json& record)
{
    Json progress = NewProgress();
    for (auto& [name, value] : progress.items()) {
        const auto found = record.find(name);
        if (found == record.end() || found->is_null())
            continue;
        if (value.is_number_integer() ? !found->is_number_integer() : !found->is_string())
            throw Refusal { Refused, ErrorCodes::InvalidSave, "progress member " + name + " has the wrong type" };
        value = *found;
    }
    return progress;
}

std::string SaveSignedText(const std::string& save, bool synchronize, const std::string& token)
{
    return "save=" + save + "&synchronize=" + (synchronize ? "true" : "false") + "&token=" + token;
}

std::string LoadSignedText(const std::string& save, const std::string& token)
{
    return "save=" + save + "&token=" + token;
}

// Admin requests carry the run's token, come as JSON (which a web page cannot send to another
// origin without asking first) and come from no web page at all.
void RequireAdmin(const httplib::Request& req, const std::string& token)
{
    if (req.has_header("Origin"))
        throw Refusal { 403, ErrorCodes::MalformedRequest, "Admin requests from a web page are refused" };
    if (!EqualsConstantTime(req.get_header_value(AdminTokenHeader), token))
        throw Refusal { 403, ErrorCodes::MalformedRequest, "Admin token missing or wrong" };
    const auto type = req.get_header_value("Content-Type");
    if (type != "application/json" && !type.starts_with("application/json;"))
        throw Refusal { 415, ErrorCodes::MalformedRequest, "Admin requests must be application/json" };
}

struct Provider {
    std::string name;
    std::string identity;
};

Provider ReadProvider(const Json& body, bool needsIdentity)
{
    Provider provider { Text(body, "provider"), needsIdentity ? Text(body, "access_token") : std::string() };
    if (provider.name != "facebook" && provider.name != "apple")
        throw Refusal { Refused, ErrorCodes::UnknownProvider, "Unknown provider" };
    if (needsIdentity && provider.identity.empty())
        throw Refusal { Refused, ErrorCodes::MissingAccessToken, "access_token is required" };
    return provider;
}

} // namespace

struct Server::Call {
    const Json& body;
    std::string token;
    Session session;
};

Server::Server(ServerSettings settings)
    : settings_(std::move(settings))
    , store_(settings_.database, settings_.maxSaveBytes)
    , http_(std::make_unique<GuardedHttpServer>(settings_.limits, settings_.maxBodyBytes,
          [this](std::string_view method, const std::string& path) { return TakeForced(method, path); }))
{
    // Headers and body go out in separate writes; without this each answer waits for a delayed ACK.
    http_->set_tcp_nodelay(true);
    AddRoutes();
    if (!settings_.staticDir.empty())
        AddStaticRoute(*http_, settings_.staticDir,
            [](const httplib::Request&, httplib::Response& res) { return AnswerForced(res); });
}

Server::~Server()
{
    Stop();
}

int Server::Bind(int port)
{
    if (port == 0) {
        port_ = http_->bind_to_any_port("127.0.0.1");
        if (port_ < 0)
            throw std::runtime_error("cannot bind a free loopback port");
    } else {
        if (!http_->bind_to_port("127.0.0.1", port))
            throw std::runtime_error("cannot bind 127.0.0.1:" + std::to_string(port));
        port_ = port;
    }
    http_->WidenAcceptQueue();
    return port_;
}

int Server::Start(int port)
{
    Bind(port);
    listening_ = true;
    thread_ = std::thread([this] {
        http_->listen_after_bind();
        listening_ = false;
    });
    // stop() is ignored until the accept loop runs, so wait for it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!http_->is_running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            thread_.detach();
            throw std::runtime_error("the server did not start");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return port_;
}

void Server::Stop()
{
    http_->CloseConnections();
    http_->stop();
    // stop() can miss an accept() already under way; a connection of our own wakes it.
    while (listening_) {
        httplib::Client poke("127.0.0.1", port_);
        poke.set_connection_timeout(0, 100000);
        poke.Get("/");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (thread_.joinable())
        thread_.join();
}

std::string Server::BaseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::optional<ForcedAnswer> Server::TakeForced(std::string_view method, const std::string& path)
{
    if (method == "POST" && path.starts_with(ApiPrefix)) {
        const auto endpoint = path.substr(std::string_view(ApiPrefix).size());
        return endpoints_.contains(endpoint) ? forced_.Take(endpoint) : std::nullopt;
    }
    if ((method == "GET" || method == "HEAD") && !settings_.staticDir.empty())
        return forced_.Take(path);
    return std::nullopt;
}

bool Server::AnswerForced(httplib::Response& res)
{
    const auto& forced = RequestScope::Current().forced;
    if (!forced || forced->httpStatus == 0)
        return false;
    ReplyError(res, forced->httpStatus, forced->code, forced->message);
    return true;
}

void Server::ClearForced(std::string_view endpoint)
{
    if (endpoint.empty())
        forced_.ClearAll();
    else
        forced_.Clear(std::string(endpoint));
    http_->EndDelays();
}

void Server::Serve(const std::string& endpoint, bool needsSession, Handler handler)
{
    endpoints_.insert(endpoint);
    http_->Post(ApiPrefix + endpoint,
        [this, endpoint, needsSession, handler](const httplib::Request& req, httplib::Response& res) {
            if (AnswerForced(res))
                return;
            try {
                CheckTime();
                const Json body = BodyObject(req.body, settings_.maxJsonValues);
                Call call { body, {}, {} };
                if (needsSession) {
                    call.token = Text(body, "token");
                    if (call.token.empty())
                        throw Refusal { Refused, ErrorCodes::TokenIsEmpty, "Token is empty" };
                    auto session = store_.FindSession(call.token);
                    if (!session)
                        throw Refusal { Refused, ErrorCodes::InvalidToken, "Invalid token" };
                    call.session = std::move(*session);
                }
                Reply(res, 200, handler(call));
            } catch (const Refusal& refusal) {
                ReplyError(res, refusal.httpStatus, refusal.code, refusal.message);
            } catch (const DeadlinePassed&) {
                ReplyError(res, 503, ErrorCodes::RequestTimedOut, "The request took too long");
            } catch (const nlohmann::ordered_json::exception&) {
                ReplyError(res, BadRequest, ErrorCodes::MalformedRequest, "Malformed request");
            } catch (const std::exception& error) {
                std::fprintf(stderr, "[gameserver] %s failed: %s\n", endpoint.c_str(), error.what());
                res.status = 500;
            }
        });
}

std::string Server::InitAnswer(const std::string& token, std::int64_t accountId)
{
    const Json& content = settings_.content;
    auto section = [&](const char* name, Json fallback) {
        const auto found = content.find(name);
        return found != content.end() ? *found : fallback;
    };
    auto progress = store_.LoadProgress(accountId);
    Json answer;
    answer["token"] = token;
    answer["account"] = { { "public_id", store_.PublicId(accountId) } };
    answer["settings"] = section("settings", Json::object());
    answer["asset_bundle_config"] = WithOwnAddress(section("asset_bundle_config", Json::object()));
    answer["data_regulations"] = section("data_regulations", Json { { "gdpr", false } });
    answer["debug"] = section("debug", Json { { "enabled", false } });
    answer["configs"] = WithOwnAddress(section("configs", Json::object()));
    answer["progress"] = progress ? std::move(*progress) : NewProgress();
    if (content.contains("soft_update"))
        answer["soft_update"] = content["soft_update"];
    return answer.dump();
}

Json Server::WithOwnAddress(Json entries) const
{
    if (!entries.is_object())
        return entries;
    for (auto& [name, entry] : entries.items()) {
        if (!entry.is_object())
            continue;
        auto url = entry.find("url");
        if (url != entry.end() && url->is_string()) {
            const auto& text = url->get_ref<const std::string&>();
            if (text.starts_with("/") && !text.starts_with("//"))
                *url = BaseUrl() + text;
        }
    }
    return entries;
}

Json Server::ProgressOf(std::int64_t accountId)
{
    auto progress = store_.LoadProgress(accountId);
    return progress ? std::move(*progress) : NewProgress();
}

void Server::AddRoutes()
{
    Serve("/install_init", false, [this](const Call& call) {
        const std::string installId = Text(call.body, "install_id");
        if (installId.empty())
            throw Malformed("install_id is required");
        const std::int64_t accountId = store_.AccountOfInstall(installId, Text(call.body, "external_id"));
        return InitAnswer(store_.OpenSession(installId, accountId), accountId);
    });

    Serve("/init", true, [this](const Call& call) { return InitAnswer(call.token, call.session.accountId); });

    Serve("/save", true, [this](const Call& call) {
        const std::string save = Text(call.body, "save");
        const std::string signature = Text(call.body, "signature");
        const bool synchronize = Boolean(call.body, "synchronize");
        const std::string expected
            = HmacSha256Hex(settings_.signatureKey, SaveSignedText(save, synchronize, call.token));
        if (!EqualsConstantTime(expected, signature))
            throw Refusal { Refused, ErrorCodes::InvalidSignature, "Invalid signature" };
        const auto document = Base64Decode(save);
        if (!document)
            throw Refusal { Refused, ErrorCodes::InvalidSave, "save is not Base64" };
        auto read = ReadJson(*document, settings_.maxJsonValues);
        if (read.outcome == JsonOutcome::TooLarge)
            throw TooLarge("save holds too many values");
        const Json& parsed = read.value;
        if (read.outcome != JsonOutcome::Read || !parsed.is_object() || !parsed.contains("progress")
            || !parsed["progress"].is_object() || !parsed.contains("data") || !parsed["data"].is_object())
            throw Refusal { Refused, ErrorCodes::InvalidSave, "save is not a save document" };
        try {
            const Json stored = store_.StoreSave(
                call.session.accountId, UploadedProgress(parsed["progress"]), parsed["data"], UnixNow());
            return Json { { "progress", stored } }.dump();
        } catch (const SaveTooLarge&) {
            throw Refusal { 413, ErrorCodes::SaveTooLarge, "The save would be larger than the server keeps" };
        }
    });

    Serve("/load", true, [this](const Call& call) {
        auto save = store_.LoadSave(call.session.accountId);
        if (!save)
            throw Refusal { Refused, ErrorCodes::SaveNotFound, "No save for this account" };
        const std::string encoded
            = Base64Encode(Json { { "progress", save->progress }, { "data", save->data } }.dump());
        return Json {
            { "save", encoded },
            { "signature", HmacSha256Hex(settings_.signatureKey, LoadSignedText(encoded, call.token)) }
        }.dump();
    });

    Serve("/events/log", true, [this](const Call& call) {
        const auto events = call.body.find("events");
        if (events == call.body.end() || !events->is_array())
            throw Malformed("events must be a list");
        for (const auto& record : *events) {
            if (!record.is_object())
                throw Malformed("every event must be an object");
        }
        store_.StoreEvents(call.session.accountId, Boolean(call.body, "wifi"), *events, UnixNow());
        return std::string("{}");
    });

    Serve("/rewards/unconsumed", true, [this](const Call& call) {
        return Json { { "items", store_.UnconsumedRewards(call.session.accountId) } }.dump();
    });

    Serve("/rewards/consume", true, [this](const Call& call) {
        const auto ids = call.body.find("user_reward_ids");
        if (ids == call.body.end() || !ids->is_array())
            throw Malformed("user_reward_ids must be a list");
        std::vector<std::int64_t> consumed;
        for (const auto& id : *ids) {
            if (!id.is_number_integer())
                throw Malformed("user_reward_ids must hold integers");
            consumed.push_back(id.get<std::int64_t>());
        }
        store_.ConsumeRewards(call.session.accountId, consumed);
        return std::string("{}");
    });

    Serve("/auth/handshake", true, [this](const Call& call) {
        const Provider provider = ReadProvider(call.body, true);
        const auto linked = store_.LinkedAccount(provider.name, provider.identity);
        if (linked == call.session.accountId)
            throw Refusal { Refused, ErrorCodes::AlreadyLinked, "Already logged in with this account" };
        // root: the social account owns no save of its own, so this account's save stays.
        return Json {
            { "root", !linked.has_value() }, { "progress", ProgressOf(linked.value_or(call.session.accountId)) }
        }.dump();
    });

    Serve("/auth/login", true, [this](const Call& call) {
        const Provider provider = ReadProvider(call.body, true);
        const auto linked = store_.LinkedAccount(provider.name, provider.identity);
        if (!linked)
            store_.Link(provider.name, provider.identity, call.session.accountId);
        else if (*linked != call.session.accountId)
            store_.MoveSession(call.token, *linked);
        return std::string("{}");
    });

    Serve("/auth/logout", true, [this](const Call& call) {
        const Provider provider = ReadProvider(call.body, false);
        const auto home = store_.HomeAccountOfInstall(call.session.installId);
        if (home && *home != call.session.accountId) {
            // The device plays on a social account's save: back to the device's own account.
            if (!store_.HasLink(provider.name, call.session.accountId))
                throw Refusal { Refused, ErrorCodes::NotLinked, "Not logged in with this provider" };
            store_.MoveSession(call.token, *home);
        } else if (!store_.Unlink(provider.name, call.session.accountId)) {
            throw Refusal { Refused, ErrorCodes::NotLinked, "Not logged in with this provider" };
        }
        return std::string("{}");
    });

    Serve("/merge/payments/catalog", true, [this](const Call& call) {
        const std::string worldId = std::to_string(Integer(call.body, "world_id", std::nullopt));
        const auto catalogs = settings_.content.find("catalogs");
        if (catalogs == settings_.content.end() || !catalogs->is_object() || !catalogs->contains(worldId))
            throw Refusal { Refused, ErrorCodes::UnknownWorld, "No catalog for world " + worldId };
        return (*catalogs)[worldId].dump();
    });

    liveOps_.Add(*http_, settings_.content, settings_.maxJsonValues);
    if (!settings_.adminToken.empty())
        AddAdminRoutes();
}

void Server::AddAdminRoutes()
{
    auto admin = [this](const char* path, std::function<std::string(const Json&)> handler) {
        http_->Post(path, [this, path, handler](const httplib::Request& req, httplib::Response& res) {
            try {
                RequireAdmin(req, settings_.adminToken);
                const Json body = BodyObject(req.body.empty() ? std::string("{}") : req.body, settings_.maxJsonValues);
                Reply(res, 200, handler(body));
            } catch (const Refusal& refusal) {
                ReplyError(res, refusal.httpStatus, refusal.code, refusal.message);
            } catch (const SaveTooLarge&) {
                ReplyError(res, 413, ErrorCodes::SaveTooLarge, "The save would be larger than the server keeps");
            } catch (const DeadlinePassed&) {
                ReplyError(res, 503, ErrorCodes::RequestTimedOut, "The request took too long");
            } catch (const nlohmann::ordered_json::exception&) {
                ReplyError(res, BadRequest, ErrorCodes::MalformedRequest, "Malformed request");
            } catch (const std::exception& error) {
                std::fprintf(stderr, "[gameserver] %s failed: %s\n", path, error.what());
                res.status = 500;
            }
        });
    };

    admin("/admin/force", [this](const Json& body) {
        const std::string endpoint = Text(body, "endpoint");
        if (!endpoints_.contains(endpoint))
            throw Malformed("unknown endpoint");
        ForcedAnswer answer;
        answer.httpStatus = static_cast<int>(Integer(body, "http_status", Refused));
        answer.code = Integer(body, "code", 0);
        answer.message = Text(body, "message");
        answer.times = static_cast<int>(Integer(body, "times", 1));
        answer.delayMs = static_cast<int>(Integer(body, "delay_ms", 0));
        forced_.Set(endpoint, std::move(answer));
        return std::string("{}");
    });

    admin("/admin/clear_forced", [this](const Json& body) {
        ClearForced(Text(body, "endpoint"));
        return std::string("{}");
    });

    // Another device of the account uploads: the save becomes the account's last one under the
    // next version, written by that device's install id.
    admin("/admin/hold_save", [this](const Json& body) {
        const auto account = store_.AccountByPublicId(Text(body, "public_id"));
        if (!account)
            throw Malformed("unknown public_id");
        const auto data = body.find("data");
        if (data == body.end() || !data->is_object())
            throw Malformed("data must be an object");
        const auto progress = body.find("progress");
        Json record = UploadedProgress(progress != body.end() && progress->is_object() ? *progress : Json::object());
        const std::string installId = Text(body, "install_id");
        record["install_id"] = installId.empty() ? std::string("another-device") : installId;
        return Json { { "progress", store_.StoreSave(*account, record, *data, UnixNow()) } }.dump();
    });

    admin("/admin/rewards", [this](const Json& body) {
        const auto account = store_.AccountByPublicId(Text(body, "public_id"));
        if (!account)
            throw Malformed("unknown public_id");
        const auto reward = body.find("reward");
        if (reward == body.end() || !reward->is_object())
            throw Malformed("reward must be an object");
        const auto metadata = body.find("metadata");
        const Json meta = metadata != body.end() && metadata->is_object() ? *metadata : Json::object();
        return Json { { "user_reward_id", store_.GrantReward(*account, *reward, meta) } }.dump();
    });
}

} // namespace gameserver
