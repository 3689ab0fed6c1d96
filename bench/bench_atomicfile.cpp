#include "platform/core/Log.h"
#include "platform/device/AtomicFile.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// One cloud key of about 6 KB, as a board save is.
std::string KeyBytes()
{
    std::string bytes = "{\"items\":[";
    while (bytes.size() < 6 * 1024)
        bytes += "{\"Id\":\"flower_3\",\"Abilities\":[]},";
    bytes.back() = ']';
    return bytes + "}";
}

// One folder for every benchmark of the run, so the floor and the writer meet the same disk.
const testsupport::TempDir& Folder()
{
    static const testsupport::TempDir folder;
    return folder;
}

// The floor of any durable replace, in plain system calls: the sibling written and fsynced, renamed
// over the target, the folder fsynced.
void BM_RawDurableReplace(benchmark::State& state)
{
    const auto& dir = Folder();
    const auto bytes = KeyBytes();
    const auto target = dir / "board.json";
    const auto temp = dir / "board.json.temp";
    for (auto _ : state) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0
            || ::close(fd) != 0 || ::rename(temp.c_str(), target.c_str()) != 0) {
            state.SkipWithError("raw write failed");
            break;
        }
        const int folder = ::open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(folder);
        ::close(folder);
    }
}
BENCHMARK(BM_RawDurableReplace)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same save through the game's writer, in both of its modes; the same folder as the floor's.
void BM_AtomicFileSave(benchmark::State& state)
{
    const auto& dir = Folder();
    engine::ScopedLogHandler quiet { [](engine::LogLevel, std::string_view) {} };
    const auto bytes = KeyBytes();
    const engine::AtomicFile::WriteOptions options {
        .replace = state.range(0) == 0 ? engine::AtomicFile::Replace::Copy : engine::AtomicFile::Replace::Move,
        .permissions = std::nullopt,
    };
    for (auto _ : state)
        if (!engine::AtomicFile::Write(dir / "board.json", bytes, options)) {
            state.SkipWithError("write failed");
            break;
        }
}
BENCHMARK(BM_AtomicFileSave)->ArgName("move")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
