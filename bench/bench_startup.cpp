// Start-up of the built game, measured from outside as a player's launcher sees it: each iteration
// forks and execs build/<preset>/src/app/lumvale headless in a data folder of its own.
//
// - exec to main: the child stops at its exec, a breakpoint goes on `main`, the time runs to the trap;
// - exec to first frame: "--seconds 0" ends the loop after its first frame, whose end the log reports.
#include <benchmark/benchmark.h>

#include <elf.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path Game = fs::path(LUMVALE_BINARY_DIR) / "src/app/lumvale";

// Google Benchmark takes manual iteration times as seconds in a double.
double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// The process id keeps benchmark processes running at the same time apart; anything left under the
// same name is removed first, so the folder starts empty.
fs::path FreshFolder(const std::string& name)
{
    const auto folder = fs::temp_directory_path() / ("bench_startup_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// The file offset of `main` in the binary's symbol table and whether the binary is position-independent.
struct MainSymbol {
    // Holds the symbol's st_value: relative to the load base when positionIndependent is set,
    // otherwise the run-time address itself.
    std::uint64_t address = 0;
    bool positionIndependent = false;
};

// Reads the whole binary into memory and copies each ELF structure out with memcpy, since the byte
// buffer promises no alignment for them. A file that can't be opened yields no bytes and fails the
// first size check.
MainSymbol FindMain(const fs::path& binary)
{
    std::ifstream in(binary, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < sizeof(Elf64_Ehdr))
        throw std::runtime_error("not an ELF file: " + binary.string());
    Elf64_Ehdr header;
    std::memcpy(&header, bytes.data(), sizeof header);
    // The end of the section table is compared with the file size because the table is copied
    // whole just below.
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64
        || header.e_shoff + std::uint64_t(header.e_shnum) * sizeof(Elf64_Shdr) > bytes.size())
        throw std::runtime_error("not a 64-bit ELF file: " + binary.string());
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    std::memcpy(sections.data(), bytes.data() + header.e_shoff, sections.size() * sizeof(Elf64_Shdr));
    for (const auto& section : sections) {
        if (section.sh_type != SHT_SYMTAB || section.sh_link >= sections.size())
            continue;
        // A symbol table's sh_link is the index of the string table holding its names; st_name is
        // an offset into that table.
        const auto& names = sections[section.sh_link];
        if (section.sh_offset + section.sh_size > bytes.size() || names.sh_offset + names.sh_size > bytes.size())
            break;
        for (std::uint64_t at = section.sh_offset; at + sizeof(Elf64_Sym) <= section.sh_offset + section.sh_size;
             at += sizeof(Elf64_Sym)) {
            Elf64_Sym symbol;
            std::memcpy(&symbol, bytes.data() + at, sizeof symbol);
            if (ELF64_ST_TYPE(symbol.st_info) == STT_FUNC && symbol.st_name < names.sh_size
                && std::strcmp(bytes.data() + names.sh_offset + symbol.st_name, "main") == 0)
                return { symbol.st_value, header.e_type == ET_DYN };
        }
    }
    throw std::runtime_error("no symbol main in " + binary.string() + " (stripped?)");
}

// Where a position-independent binary was loaded: its first mapping's start.
std::uint64_t LoadBase(pid_t pid)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    std::getline(maps, line);
    return std::stoull(line.substr(0, line.find('-')), nullptr, 16);
}

// The pointers borrow the strings' own storage, so args must outlive the result and stay
// unchanged. execv finds the end of the list by the trailing null.
std::vector<char*> Argv(std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    return argv;
}

// The child asks to be traced, which stops it once its exec has succeeded. The parent then plants
// a breakpoint at main and lets it run. The measured span opens before the fork, so it includes
// the fork and the planting.
void BM_ExecToMain(benchmark::State& state)
{
    const auto symbol = FindMain(Game);
    const auto data = FreshFolder("main");
    std::vector<std::string> args { Game.string(), "--headless", "--seconds", "0", "--data-dir", data.string() };
    for (auto _ : state) {
        const auto start = Clock::now();
        const pid_t pid = ::fork();
        // If the exec fails, _exit ends the child without running the exit handlers or flushing
        // the stdio buffers it inherited from the benchmark.
        if (pid == 0) {
            ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
            ::execv(Game.c_str(), Argv(args).data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A failed exec shows up here as an exit with 127 instead of a stop; that child is already
        // reaped, so there is nothing to kill.
        if (!WIFSTOPPED(status)) {
            state.SkipWithError("the game did not stop at its exec");
            break;
        }
        // The mappings are those of the game only after the exec stop. For example, base
        // 0x555555554000 plus symbol 0x1a40 gives 0x555555555a40.
        const std::uint64_t address = symbol.address + (symbol.positionIndependent ? LoadBase(pid) : 0);
        // Ptrace writes whole words, so the neighbouring bytes are read first and kept. On
        // little-endian x86 the lowest byte is the one at the address: 0x20ec8348e5894855 becomes
        // 0x20ec8348e58948cc. The old byte is not restored, as the child is killed at the trap.
        const long word = ::ptrace(PTRACE_PEEKTEXT, pid, address, nullptr);
        ::ptrace(PTRACE_POKETEXT, pid, address, (word & ~0xffL) | 0xcc);
        ::ptrace(PTRACE_CONT, pid, nullptr, nullptr);
        ::waitpid(pid, &status, 0);
        // Taken straight after the wait, so reading registers and killing the child stay out of
        // the figure.
        const auto reached = Clock::now();
        user_regs_struct registers {};
        ::ptrace(PTRACE_GETREGS, pid, nullptr, &registers);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        // The breakpoint instruction is one byte and leaves rip just past itself, hence address +
        // 1. Had the child exited instead, the zeroed registers would fail this test too.
        if (registers.rip != address + 1) {
            state.SkipWithError("the game stopped elsewhere than at main");
            break;
        }
        state.SetIterationTime(Seconds(reached - start));
    }
    fs::remove_all(data);
}
BENCHMARK(BM_ExecToMain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// A started child whose standard error is read line by line.
class Child {
public:
    // Both output streams go into one pipe. Its original descriptors close at exec, while the dup2
    // copies stay open. The parent closes its own write end, because otherwise reading would never
    // reach the end after the child exits.
    explicit Child(std::vector<std::string> args)
    {
        int pipeFds[2];
        if (::pipe2(pipeFds, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
        // Read before the fork, so times from WaitFor include the fork as well as the exec.
        start_ = Clock::now();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(pipeFds[1], STDERR_FILENO);
            ::dup2(pipeFds[1], STDOUT_FILENO);
            ::execv(args[0].c_str(), Argv(args).data());
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        // The stream takes over the read descriptor, and fclose in the destructor closes both.
        out_ = ::fdopen(pipeFds[0], "r");
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child()
    {
        Kill();
        std::fclose(out_);
    }

    // Reads lines until one holds `text`; the time from exec to its arrival, or nothing at the end.
    std::optional<Clock::duration> WaitFor(const std::string& text)
    {
        char buffer[4096];
        // A line longer than 4095 characters arrives in pieces, each searched by itself. The read
        // blocks until output comes or the last write end closes.
        while (std::fgets(buffer, sizeof buffer, out_)) {
            if (std::strstr(buffer, text.c_str()))
                return Clock::now() - start_;
        }
        return std::nullopt;
    }

    void Kill()
    {
        // Makes a second call harmless and also stops a failed fork's -1 from reaching kill, where
        // it would signal every process the user may signal.
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        // Waiting reaps the child, so no zombie remains and its id isn't reused before this point.
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
    }

private:
    Clock::time_point start_;
    pid_t pid_ = 0;
    FILE* out_ = nullptr;
};

// One data folder serves all the runs: it is empty for the first and keeps what each run leaves
// for the next. The Child is destroyed at the end of each pass, also on break, so the game is gone
// before the folder is removed.
void BM_ExecToFirstFrame(benchmark::State& state)
{
    const auto data = FreshFolder("frame");
    for (auto _ : state) {
        Child game({ Game.string(), "--headless", "--seconds", "0", "--data-dir", data.string() });
        const auto frame = game.WaitFor("Lumvale stopped after");
        if (!frame) {
            state.SkipWithError("the game ended without its first frame");
            break;
        }
        state.SetIterationTime(Seconds(*frame));
    }
    fs::remove_all(data);
}
BENCHMARK(BM_ExecToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
