// The game killed with SIGKILL at random instants while it saves every record over and over: each
// restart finds every record at the last generation the game finished or the one it was writing,
// and no damaged copies pile up beside them.
#include "SaveKillSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

namespace {

using namespace savekill;

TEST(SaveRandomKillSlowTest, ThreeHundredKillsLoseNothing)
{
    TrialDir dir;
    std::mt19937 random(20261229);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
    int finished = 0; // the last generation every path completed
    for (int kill = 0; kill < 300; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const int base = finished;
        const pid_t pid = ::fork();
        if (pid == 0) {
            const engine::ScopedLogHandler quiet { [](engine::LogLevel, std::string_view) {} };
            ::close(fds[0]);
            Game game(dir.Path());
            game.Load();
            for (int generation = base + 1;; ++generation) {
                for (const auto path : AllPaths)
                    game.Write(path, generation);
                // A generation is finished once the key writer has it on disk; a kill may lose
                // only what still waits there.
                engine::FileWriter::Shared().Flush();
                // One byte per finished generation; the first one says the game is up.
                if (::write(fds[1], "g", 1) != 1)
                    ::_exit(2);
            }
        }
        ::close(fds[1]);
        // Wait for the game to be up and saving, then kill it at a random instant.
        char byte = 0;
        int completed = ::read(fds[0], &byte, 1) == 1 ? 1 : 0;
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        for (ssize_t n; (n = ::read(fds[0], &byte, 1)) > 0;)
            ++completed;
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended on its own";

        const auto found = Restart(dir.Path());
        ASSERT_TRUE(found);
        // Finished: base + completed. Being written: the generation after it.
        const int done = base + completed;
        for (const auto path : AllPaths)
            for (const bool inventory : path == Path::Board ? std::vector { false, true } : std::vector { false }) {
                const int generation = Generation(*found, path, inventory);
                EXPECT_TRUE(generation == done || generation == done + 1)
                    << Name(path) << (inventory ? " inventory" : "") << " reads " << generation << ", finished "
                    << done;
            }
        EXPECT_EQ(found->corruptFiles, 0);
        if (HasFailure())
            return;
        // The next run starts above every generation that may be on disk.
        finished = done + 1;
    }
}

} // namespace
