// The fsync and fdatasync calls of a start of the composed game on its own file store: the first
// start on an empty data folder, and a later one (the scene loaded again to the main screen over
// the folder the first left). Every call the game makes is counted here, in front of the C
// library's; the game-server stand-in's database, in the same process, is left out. Target: 5 in
// a later start.
#include "ComposedGame.h"
#include "platform/device/FileWriter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

std::atomic<long> syncs { 0 };

// The stand-in server keeps its database in a folder of its own; the game never writes there.
bool ServersFile(int fd)
{
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
    if (error)
        return false;
    const auto folder = std::filesystem::is_directory(path, error) ? path : path.parent_path();
    return std::filesystem::exists(folder / "gameserver.db", error);
}

void Count(int fd)
{
    if (!ServersFile(fd))
        ++syncs;
}

template <class Function> Function Next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fsync(int fd)
{
    static const auto next = Next<int (*)(int)>("fsync");
    Count(fd);
    return next(fd);
}

extern "C" int fdatasync(int fd)
{
    static const auto next = Next<int (*)(int)>("fdatasync");
    Count(fd);
    return next(fd);
}

namespace {

void BM_FsyncsInAStart(benchmark::State& state)
{
    for (auto _ : state) {
        const long beforeFirst = syncs;
        lumvale::bench::ComposedGame process;
        engine::FileWriter::Shared().Flush();
        const long beforeLater = syncs;
        process.LoadScene();
        engine::FileWriter::Shared().Flush();
        state.counters["first_start"] = static_cast<double>(beforeLater - beforeFirst);
        state.counters["later_start"] = static_cast<double>(syncs - beforeLater);
    }
}
BENCHMARK(BM_FsyncsInAStart)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
