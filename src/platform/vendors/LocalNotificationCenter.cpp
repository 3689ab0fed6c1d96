/*
 * Keeps notification channels and scheduled notifications in memory and mirrors them to a JSON
 * file. The constructor loads the file, and each change to channels or entries rewrites it whole
 * through Save. An entry starts as Scheduled and turns Delivered either during Load, when its time
 * has passed, or in DeliverDue, which a frame loop tick calls. DeliverDue alone logs, presents and
 * raises the event. The process-wide instance is rebuilt when the default file path changes, so a
 * reference from Current should not be kept across a change of data folder.
 */
#include "platform/vendors/LocalNotificationCenter.h"

#include "platform/core/Json.h"

#include "platform/core/Log.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/Paths.h"
#include "platform/device/UnreadableFile.h"

#include <nlohmann/json.hpp>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

// POSIX leaves it to the program to declare this; posix_spawn below hands it on so the child gets
// the game's environment.
extern char** environ;

namespace engine {

namespace {

nlohmann::json ToJson(const NotificationChannel& c)
{
    return { { "id", c.Id }, { "name", c.Name }, { "description", c.Description },
        { "importance", static_cast<std::int32_t>(c.Importance) }, { "can_bypass_dnd", c.CanBypassDnd },
        { "can_show_badge", c.CanShowBadge }, { "enable_lights", c.EnableLights },
        { "enable_vibration", c.EnableVibration }, { "vibration_pattern", c.VibrationPattern },
        { "lock_screen_visibility", c.LockScreenVisibility } };
}

// A missing member gives the fallback; a number that does not fit T refuses the file.
template <class T> T Member(const nlohmann::json& j, const char* key, T fallback)
{
    const auto it = j.find(key);
    if (it == j.end())
        return fallback;
    T value {};
    engine::GetValue(*it, value);
    return value;
}

NotificationChannel ChannelFrom(const nlohmann::json& j)
{
    NotificationChannel c;
    // A missing id throws, and Load then rejects the whole file; the other members fall back to
    // defaults when absent.
    c.Id = j.at("id").get<std::string>();
    c.Name = j.value("name", "");
    c.Description = j.value("description", "");
    // The fallback 4 is High. The cast checks no range, so a stored 3 stays 3 and is written back
    // as 3.
    c.Importance = static_cast<NotificationImportance>(Member<std::int32_t>(j, "importance", 4));
    c.CanBypassDnd = j.value("can_bypass_dnd", false);
    c.CanShowBadge = j.value("can_show_badge", false);
    c.EnableLights = j.value("enable_lights", false);
    c.EnableVibration = j.value("enable_vibration", false);
    c.VibrationPattern = Member<std::vector<std::int64_t>>(j, "vibration_pattern", {});
    c.LockScreenVisibility = Member<std::int32_t>(j, "lock_screen_visibility", 0);
    return c;
}

struct CurrentCenter {
    std::unique_ptr<LocalNotificationCenter> center;
};

CurrentCenter& Process()
{
    static CurrentCenter current;
    return current;
}

// Children of earlier desktop notifications, collected once they have ended.
std::vector<pid_t>& Children()
{
    static std::vector<pid_t> children;
    return children;
}

// Removes children that have ended, without blocking. With WNOHANG waitpid gives 0 while the child
// still runs, so only those stay listed; the pid (ended) or -1 (nothing to wait for) drops the
// entry.
void ReapChildren()
{
    auto& children = Children();
    std::erase_if(children, [](pid_t pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

// Tries the PATH folders in order and returns the first executable match. For "/usr/bin::/bin" it
// tests /usr/bin, skips the empty part, then tests /bin and stops because no colon is left.
std::optional<std::filesystem::path> FindOnPath(std::string_view program)
{
    const char* path = std::getenv("PATH");
    if (!path)
        return std::nullopt;
    std::string_view rest(path);
    while (true) {
        const auto colon = rest.find(':');
        // When no colon is left, colon is npos and substr takes the whole remainder, so the last
        // folder is tried before the loop returns.
        const auto folder = rest.substr(0, colon);
        if (!folder.empty()) {
            auto candidate = std::filesystem::path(folder) / program;
            if (access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        if (colon == std::string_view::npos)
            return std::nullopt;
        rest.remove_prefix(colon + 1);
    }
}

} // namespace

LocalNotificationCenter::LocalNotificationCenter(std::filesystem::path file)
    : file_(std::move(file))
{
    Load();
}

LocalNotificationCenter::~LocalNotificationCenter() = default;

std::filesystem::path LocalNotificationCenter::DefaultFile()
{
    return Paths::DataDir() / "local_notifications.json";
}

LocalNotificationCenter& LocalNotificationCenter::Current()
{
    auto& current = Process();
    const auto file = DefaultFile();
    // The old center is destroyed here when the path differs, along with its presenter, event
    // handlers and last intent, none of which are stored in the file.
    if (!current.center || current.center->File() != file)
        current.center = std::make_unique<LocalNotificationCenter>(file);
    return *current.center;
}

void LocalNotificationCenter::ResetCurrent()
{
    Process().center.reset();
}

void LocalNotificationCenter::Load()
{
    // On a first run neither file exists, which is no error. The temporary path counts too, so a
    // schedule present only there still reaches AtomicFile::Load.
    if (!std::filesystem::exists(file_) && !std::filesystem::exists(AtomicFile::TempPath(file_)))
        return;
    const auto result = AtomicFile::Load(file_, [&](std::string_view bytes) {
        const auto j = engine::ParseJsonOrDiscarded(bytes);
        if (j.is_discarded() || !j.is_object())
            return false;
        try {
            // Everything is parsed into locals and moved into the members only at the end, so an
            // exception halfway leaves the center unchanged instead of half filled.
            std::vector<NotificationChannel> channels;
            for (const auto& c : j.at("channels"))
                channels.push_back(ChannelFrom(c));
            std::vector<Entry> entries;
            for (const auto& e : j.at("notifications")) {
                Entry entry;
                entry.id = GetInteger<std::int32_t>(e.at("id"));
                entry.channelId = e.at("channel_id").get<std::string>();
                entry.notification.Title = e.value("title", "");
                entry.notification.Text = e.value("text", "");
                entry.notification.SmallIcon = e.value("small_icon", "");
                entry.notification.LargeIcon = e.value("large_icon", "");
                entry.notification.IntentData = e.value("intent_data", "");
                entry.notification.FireTime = DateTime { GetInteger<std::int64_t>(e.at("fire_time_ticks")) };
                entry.status
                    = e.value("delivered", false) ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
                entries.push_back(std::move(entry));
            }
            const auto nextId = Member<std::int32_t>(j, "next_id", 1);
            channels_ = std::move(channels);
            entries_ = std::move(entries);
            // Keeps ids positive: a stored 0 or -5 becomes 1.
            nextId_ = std::max<std::int32_t>(1, nextId);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    });
    if (result != AtomicFile::ReadResult::Read) {
        Log::Error("Local notifications: schedule " + file_.string() + " unreadable; starting with none");
        // If the bad file cannot be moved aside, writable_ turns false and Save stops writing, so
        // the file left in place is not overwritten. The center then works in memory only.
        if (result == AtomicFile::ReadResult::Unusable)
            writable_ = MoveUnreadableAside(file_, "Local notifications: schedule");
        return;
    }
    // What fell due while the game was away was shown in the tray then.
    if (auto* loop = FrameLoop::TryCurrent()) {
        // These entries change without a log line, presenter call or event, and DeliverDue will
        // pass over them because they are no longer Scheduled. The change is not saved here; a
        // later load with a clock derives it again from the fire time. Without a current loop
        // there is no clock, and the stored status stands.
        const auto now = loop->GetClock().LocalNow();
        for (auto& entry : entries_)
            if (entry.notification.FireTime <= now)
                entry.status = NotificationStatus::Delivered;
    }
}

void LocalNotificationCenter::Save() const
{
    nlohmann::json channels = nlohmann::json::array();
    for (const auto& c : channels_)
        channels.push_back(ToJson(c));
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& e : entries_)
        entries.push_back({ { "id", e.id }, { "channel_id", e.channelId }, { "title", e.notification.Title },
            { "text", e.notification.Text }, { "small_icon", e.notification.SmallIcon },
            { "large_icon", e.notification.LargeIcon }, { "intent_data", e.notification.IntentData },
            { "fire_time_ticks", e.notification.FireTime.ticks },
            { "delivered", e.status == NotificationStatus::Delivered } });
    // next_id is stored so that numbering continues after a restart instead of beginning again at
    // 1.
    const nlohmann::json j { { "next_id", nextId_ }, { "channels", channels }, { "notifications", entries } };
    if (writable_)
        AtomicFile::Write(file_, j.dump());
}

std::vector<NotificationChannel> LocalNotificationCenter::GetNotificationChannels() const
{
    return channels_;
}

void LocalNotificationCenter::RegisterNotificationChannel(NotificationChannel channel)
{
    // Replacing in place keeps the channel's position in the list and keeps ids unique; entries
    // refer to channels by id, so they now belong to the new definition.
    auto same = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.Id == channel.Id; });
    if (same != channels_.end())
        *same = std::move(channel);
    else
        channels_.push_back(std::move(channel));
    Save();
}

std::int32_t LocalNotificationCenter::SendNotification(
    const LocalNotification& notification, const std::string& channelId)
{
    // Checked before an id is taken, so a refused call uses up no id and writes nothing.
    if (std::none_of(channels_.begin(), channels_.end(), [&](const auto& c) { return c.Id == channelId; }))
        throw std::invalid_argument("no notification channel \"" + channelId + "\"");
    const auto id = nextId_;
    // Wraps before the increment could overflow: after 2147483647 the next id is 1.
    nextId_ = nextId_ == INT32_MAX ? 1 : nextId_ + 1;
    entries_.push_back({ id, channelId, notification, NotificationStatus::Scheduled });
    Save();
    return id;
}

void LocalNotificationCenter::CancelNotification(std::int32_t id)
{
    if (std::erase_if(entries_, [&](const Entry& e) { return e.id == id; }) > 0)
        Save();
}

void LocalNotificationCenter::CancelAllNotifications()
{
    entries_.clear();
    Save();
}

NotificationStatus LocalNotificationCenter::CheckScheduledNotificationStatus(std::int32_t id) const
{
    const auto* entry = Find(id);
    return entry ? entry->status : NotificationStatus::Unknown;
}

std::optional<NotificationIntent> LocalNotificationCenter::GetLastNotificationIntent() const
{
    // Held in memory only; Save does not write it, so it is empty in a newly built center.
    return lastIntent_;
}

void LocalNotificationCenter::SetLastNotificationIntent(std::optional<NotificationIntent> intent)
{
    lastIntent_ = std::move(intent);
}

std::optional<NotificationIntent> LocalNotificationCenter::IntentOf(std::int32_t id) const
{
    const auto* entry = Find(id);
    if (!entry)
        return std::nullopt;
    // Returns copies, so the intent stays valid after the entry is cancelled.
    return NotificationIntent { entry->id, entry->channelId, entry->notification };
}

FrameLoop::Registration LocalNotificationCenter::RunOn(FrameLoop& loop)
{
    // The tick captures this center and the loop by address, so the registration must end before
    // either is destroyed.
    return loop.AddTick([this, &loop] { DeliverDue(loop.GetClock().LocalNow()); });
}

void LocalNotificationCenter::DeliverDue(DateTime localNow)
{
    // Ids are collected rather than pointers, because handlers called below may add or remove
    // entries and so move the vector's elements.
    std::vector<std::int32_t> due;
    for (const auto& entry : entries_)
        if (entry.status == NotificationStatus::Scheduled && entry.notification.FireTime <= localNow)
            due.push_back(entry.id);
    // Runs on every tick, so leaving here avoids rewriting the file when nothing is due.
    if (due.empty())
        return;
    // Stable, so equal fire times keep their scheduling order: ids 4 (10:05), 5 (10:00) and 6
    // (10:05) are delivered as 5, 4, 6.
    std::stable_sort(due.begin(), due.end(), [&](std::int32_t a, std::int32_t b) {
        return Find(a)->notification.FireTime < Find(b)->notification.FireTime;
    });
    // All due entries are marked and saved before any handler runs. A handler that asks for the
    // status sees Delivered, and a nested DeliverDue does not pick the same entries again.
    for (auto& entry : entries_)
        if (std::find(due.begin(), due.end(), entry.id) != due.end())
            entry.status = NotificationStatus::Delivered;
    Save();
    for (const auto id : due) {
        // A handler may have cancelled a later one already.
        auto intent = IntentOf(id);
        if (!intent)
            continue;
        Log::Info("Local notification " + std::to_string(id) + " [" + intent->ChannelId
            + "]: " + intent->Notification.Title + " - " + intent->Notification.Text);
        // The result is ignored: the log line and the event happen whether or not the desktop
        // showed anything.
        if (presenter_)
            presenter_(intent->Notification.Title, intent->Notification.Text);
        NotificationReceived.Invoke(*intent);
    }
}

bool LocalNotificationCenter::ShowWithNotifySend(const std::string& title, const std::string& text)
{
    // Finished children are collected at the next call, so no call waits for notify-send to exit.
    ReapChildren();
    const auto program = FindOnPath("notify-send");
    if (!program)
        return false;
    std::string appName = "--app-name=Lumvale";
    std::string separator = "--";
    // argv needs writable char pointers, so the const texts are copied into locals that live until
    // posix_spawn returns.
    std::string titleArg = title;
    std::string textArg = text;
    std::string programArg = program->string();
    // Texts go as single arguments after "--": no shell, no option parsing of their content.
    char* argv[] = { programArg.data(), appName.data(), separator.data(), titleArg.data(), textArg.data(), nullptr };
    pid_t pid = 0;
    // posix_spawn returns the error number itself, with 0 for success. True from this method means
    // only that the process started, not that a notification appeared.
    if (posix_spawn(&pid, program->c_str(), nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("Local notifications: notify-send could not be started");
        return false;
    }
    Children().push_back(pid);
    return true;
}

// The pointer goes into entries_ and is valid only until an entry is added or removed.
LocalNotificationCenter::Entry* LocalNotificationCenter::Find(std::int32_t id)
{
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
    return it == entries_.end() ? nullptr : &*it;
}

const LocalNotificationCenter::Entry* LocalNotificationCenter::Find(std::int32_t id) const
{
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
    return it == entries_.end() ? nullptr : &*it;
}

} // namespace engine
