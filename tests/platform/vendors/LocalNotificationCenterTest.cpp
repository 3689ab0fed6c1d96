/*
 * Tests the notification schedule kept on disk: what survives a restart, what happens to a file
 * that can't be read or holds unusable numbers, and how a desktop notification is started. A
 * restart is played by dropping the current center with ResetCurrent and asking for it again,
 * which loads the schedule from the test's temporary data folder. Due times follow the fixture's
 * clock, so tests advance it and run frames to make a notification fall due.
 */
#include "platform/vendors/LocalNotificationCenter.h"

#include "platform/device/AtomicFile.h"
#include "platform/device/Paths.h"
#include "support/LogCapture.h"
#include "support/LoopFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using engine::LocalNotificationCenter;
using engine::NotificationStatus;

class LocalNotificationCenterTest : public testsupport::LoopFixture {
protected:
    // The members are built before this body runs, so the data folder is already redirected; the
    // destructor's body likewise runs before the redirect ends and the folder goes.
    LocalNotificationCenterTest() { LocalNotificationCenter::ResetCurrent(); }
    ~LocalNotificationCenterTest() override { LocalNotificationCenter::ResetCurrent(); }

    LocalNotificationCenter& Center()
    {
        auto& center = LocalNotificationCenter::Current();
        // A new center needs its presenter set again, so this is done on each call; shown then
        // gathers the notifications of the whole test, across restarts.
        center.SetPresenter([this](const std::string& title, const std::string& text) {
            shown.push_back(title + "|" + text);
            return true;
        });
        return center;
    }
    static engine::NotificationChannel Channel(std::string id)
    {
        engine::NotificationChannel channel;
        channel.Id = std::move(id);
        channel.Name = "Energy";
        return channel;
    }
    engine::LocalNotification In(double seconds, std::string title = "Full")
    {
        engine::LocalNotification n;
        n.Title = std::move(title);
        n.Text = "Come back";
        n.IntentData = "energy";
        n.FireTime = clock.LocalNow() + engine::TimeSpan::FromSeconds(seconds);
        return n;
    }

    // Must come before scoped, which uses its path and is destroyed first.
    testsupport::TempDir data;
    engine::Paths::ScopedDataDir scoped { data.Path() };
    testsupport::LogCapture log;
    std::vector<std::string> shown;
};

TEST_F(LocalNotificationCenterTest, ScheduleSurvivesARestartAndWhatFellDueWhileAwayCountsAsDelivered)
{
    auto& center = Center();
    center.RegisterNotificationChannel(Channel("Energy Refreshed"));
    const auto soon = center.SendNotification(In(60), "Energy Refreshed");
    const auto later = center.SendNotification(In(3600), "Energy Refreshed");
    EXPECT_THROW(center.SendNotification(In(60), "Unknown"), std::invalid_argument);

    // The app ends; two minutes pass before it starts again.
    LocalNotificationCenter::ResetCurrent();
    // 120 seconds pass the first notification's 60 but not the second one's 3600.
    clock.Advance(120);
    auto& restarted = Center();
    ASSERT_EQ(restarted.GetNotificationChannels().size(), 1u);
    EXPECT_EQ(restarted.GetNotificationChannels()[0].Name, "Energy");
    EXPECT_EQ(restarted.CheckScheduledNotificationStatus(soon), NotificationStatus::Delivered);
    EXPECT_EQ(restarted.CheckScheduledNotificationStatus(later), NotificationStatus::Scheduled);
    // Ids keep counting after a restart.
    EXPECT_GT(restarted.SendNotification(In(10), "Energy Refreshed"), later);

    std::vector<std::int32_t> received;
    auto subscription = restarted.NotificationReceived.Subscribe(
        [&](const engine::NotificationIntent& i) { received.push_back(i.Id); });
    // The center is tied to the loop only now, so the overdue notification has had its chance to
    // be wrongly announced once this frame has run.
    auto tick = restarted.RunOn(loop);
    RunFrames(1);
    EXPECT_TRUE(received.empty()) << "shown while away, not while running";
    restarted.CancelNotification(later);
    EXPECT_EQ(restarted.CheckScheduledNotificationStatus(later), NotificationStatus::Unknown);
    // Brings the third notification, due after 10 seconds, to its time; the cancelled one and the
    // one delivered while away must stay out of both lists.
    clock.Advance(10);
    RunFrames(1);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(shown, std::vector<std::string> { "Full|Come back" });
    EXPECT_TRUE(log.Contains("Full - Come back"));
}

TEST_F(LocalNotificationCenterTest, UnreadableScheduleStartsEmptyWithAnError)
{
    // Written before Center() is first called, since the schedule is read when the center comes
    // up.
    std::ofstream(LocalNotificationCenter::DefaultFile()) << "{ not json";
    auto& center = Center();
    EXPECT_TRUE(center.GetNotificationChannels().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "unreadable"), 1);
}

// A schedule file that cannot be read at all (a folder in its place) is moved aside before the
// first change is written, or, when it cannot be moved either, stays as it is with changes unsaved.
TEST_F(LocalNotificationCenterTest, AScheduleThatCannotBeReadIsNeverWrittenOver)
{
    const auto file = LocalNotificationCenter::DefaultFile();
    const std::filesystem::path aside = file.string() + ".corrupt";
    for (const bool movable : { true, false }) {
        SCOPED_TRACE(movable ? "moved aside" : "cannot be moved");
        LocalNotificationCenter::ResetCurrent();
        // Clears the traces of the previous round, including the temporary and moved-aside paths,
        // so the two rounds don't influence each other.
        for (const auto& path : { file, engine::AtomicFile::TempPath(file), aside })
            std::filesystem::remove_all(path);
        // The folder's content serves as a marker: wherever "held" is found afterwards is where
        // the unreadable entry ended up.
        std::filesystem::create_directories(file / "held");
        if (!movable)
            std::filesystem::create_directories(aside / "older");
        Center().RegisterNotificationChannel(Channel("energy"));
        EXPECT_EQ(std::filesystem::is_regular_file(file), movable);
        EXPECT_TRUE(std::filesystem::exists((movable ? aside : file) / "held"));
    }
    // The log covers both rounds, so a count of one means the successful move reported no such
    // error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "could not be read or moved aside"), 1);
}

TEST_F(LocalNotificationCenterTest, NumbersThatDoNotFitRefuseTheScheduleWithAnError)
{
    const std::string valid = R"({"channels":[{"id":"E","importance":4,"lock_screen_visibility":0,)"
                              R"("vibration_pattern":[1]}],"notifications":[{"id":1,"channel_id":"E",)"
                              R"("fire_time_ticks":1}],"next_id":2})";
    std::ofstream(LocalNotificationCenter::DefaultFile(), std::ios::trunc) << valid;
    // Shows that the unchanged text loads, so each refusal below comes from the replaced number
    // alone.
    EXPECT_EQ(Center().GetNotificationChannels().size(), 1u);

    // None of the numbers fits a signed 64-bit integer, and 1e400 is beyond a double as well. One
    // bad number must refuse the whole schedule, not just its own entry.
    for (const char* member : { "\"importance\":4", "\"lock_screen_visibility\":0", "[1]", "\"id\":1",
             "\"fire_time_ticks\":1", "\"next_id\":2" })
        for (const char* number : { "1e30", "-1e30", "1e400", "18446744073709551615", "-1e19" }) {
            SCOPED_TRACE(std::string(member) + " " + number);
            auto text = valid;
            const std::string key(member);
            // The first match is the right one: the channel's id is a string, so "id":1 finds only
            // the notification's.
            const auto at = text.find(key);
            const auto value
                = key.front() == '[' ? "[" + std::string(number) + "]" : key.substr(0, key.find(':') + 1) + number;
            text.replace(at, key.size(), value);
            std::ofstream(LocalNotificationCenter::DefaultFile(), std::ios::trunc) << text;
            LocalNotificationCenter::ResetCurrent();
            // Errors add up over the loop, so only the difference belongs to this load.
            const auto errors = log.Count(engine::LogLevel::Error, "unreadable");
            EXPECT_TRUE(Center().GetNotificationChannels().empty());
            EXPECT_EQ(log.Count(engine::LogLevel::Error, "unreadable"), errors + 1);
        }
}

TEST_F(LocalNotificationCenterTest, DesktopNotificationPassesTextsAsArgumentsWithoutAShell)
{
    // A stand-in notify-send that records its arguments one per line.
    const auto bin = data / "bin";
    std::filesystem::create_directories(bin);
    const auto record = data / "args.txt";
    {
        std::ofstream script(bin / "notify-send");
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << record.string() << "'; done\n";
    }
    // Without the execute permission the script couldn't be started as a program.
    chmod((bin / "notify-send").c_str(), 0755);
    // Copied into a string because setenv may invalidate the pointer getenv returned.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // With only this folder on the path, the recording script is the notify-send that gets found.
    setenv("PATH", bin.c_str(), 1);
    const bool started = LocalNotificationCenter::ShowWithNotifySend("$(touch pwned); x", "a `b` \"c\"");
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(started);
    // The script runs as a separate process, so wait up to 200 * 10 ms = 2 seconds for its file.
    for (int i = 0; i < 200 && !std::filesystem::exists(record); ++i)
        usleep(10'000);
    // The file appears with the first argument; the others are appended after it and need a moment
    // more.
    usleep(50'000);
    std::ifstream in(record);
    std::stringstream text;
    text << in.rdbuf();
    // The texts arrive character for character, and the -- before them ends the options, so a
    // title starting with a dash isn't taken for one.
    EXPECT_EQ(text.str(), "--app-name=Lumvale\n--\n$(touch pwned); x\na `b` \"c\"\n");
    // A shell would have run the $(touch pwned) in the title and left this file.
    EXPECT_FALSE(std::filesystem::exists("pwned"));

    // A path with no notify-send on it: the call must report failure.
    setenv("PATH", (data / "empty").c_str(), 1);
    EXPECT_FALSE(LocalNotificationCenter::ShowWithNotifySend("t", "b"));
    setenv("PATH", oldPath.c_str(), 1);
}

} // namespace
