/*
 * Keeps the table of fuzz targets and the folder where targets put inputs that must be read from a
 * file. In the replay build targets add themselves during static initialisation, and the replay
 * test later fetches them as a list.
 */
#include "FuzzTarget.h"

#include "platform/core/Log.h"

#include <fstream>
#include <map>
#include <unistd.h>

namespace fuzz {

namespace {

// A static inside the function is built on first use, so targets in other source files can
// register in any initialisation order.
std::map<std::string, Entry>& Registry()
{
    static std::map<std::string, Entry> registry;
    return registry;
}

} // namespace

// The result lets a static variable's initialiser make the call. A repeated name replaces the
// earlier entry.
bool Register(const char* name, Entry entry)
{
    Registry()[name] = entry;
    return true;
}

std::vector<std::pair<std::string, Entry>> Targets()
{
    return { Registry().begin(), Registry().end() };
}

// The first call creates the folder and silences the log, so targets that need no file still call
// it. The process id keeps parallel runs apart.
const std::filesystem::path& ScratchDir()
{
    struct Scratch {
        Scratch()
            : path(std::filesystem::temp_directory_path() / ("lumvale-fuzz-" + std::to_string(::getpid())))
        {
            std::filesystem::create_directories(path);
            // The loaders' error lines are expected here; printing each would drown the fuzzer.
            engine::Log::SetHandler([](engine::LogLevel, std::string_view) {});
        }
        ~Scratch()
        {
            // The error_code form does not throw on a failed removal, which would end the process
            // inside a destructor.
            std::error_code error;
            std::filesystem::remove_all(path, error);
        }
        std::filesystem::path path;
    };
    static const Scratch scratch;
    return scratch.path;
}

std::filesystem::path WriteScratch(const std::string& name, std::string_view bytes)
{
    const auto file = ScratchDir() / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

} // namespace fuzz
