/*
 * Routes each log line to the installed handler, or to DefaultHandler when none is set. The level
 * methods and both Exception overloads all funnel into Write. One shared state holds the handler,
 * the optional file and the mutex that guards both, so handler calls from Write run one at a time
 * across threads.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>
#include <mutex>
#include <optional>

namespace engine {

namespace {

// Files are written on a worker thread too, and their errors are logged from there. Recursive: a
// handler may log, or call the default handler.
struct LogState {
    std::recursive_mutex mutex;
    Log::Handler handler;
    std::optional<std::ofstream> file;
};

LogState& State()
{
    // Built on first use, so logging already works during static initialisation elsewhere.
    static LogState state;
    return state;
}

} // namespace

std::string_view ToString(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug:
        return "Debug";
    case LogLevel::Info:
        return "Info";
    case LogLevel::Warning:
        return "Warning";
    case LogLevel::Error:
        return "Error";
    case LogLevel::Exception:
        return "Exception";
    }
    return "Unknown";
}

void Log::Debug(std::string_view message)
{
    Write(LogLevel::Debug, message);
}
void Log::Info(std::string_view message)
{
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message)
{
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message)
{
    Write(LogLevel::Error, message);
}

void Log::Exception(const std::exception& error)
{
    Write(LogLevel::Exception, error.what());
}

void Log::Exception(std::exception_ptr error)
{
    // Rethrowing a null exception_ptr is undefined behaviour, so null logs nothing.
    if (!error)
        return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Exception(e);
    } catch (...) {
        Write(LogLevel::Exception, "unknown exception");
    }
}

void Log::Write(LogLevel level, std::string_view message)
{
    auto& state = State();
    // Held while the handler runs: a handler must not wait for another thread that logs.
    const std::scoped_lock lock(state.mutex);
    if (state.handler)
        state.handler(level, message);
    else
        DefaultHandler(level, message);
}

Log::Handler Log::SetHandler(Handler handler)
{
    const std::scoped_lock lock(State().mutex);
    auto previous = std::move(State().handler);
    State().handler = std::move(handler);
    return previous;
}

void Log::SetFile(const std::filesystem::path& file)
{
    auto& state = State();
    const std::scoped_lock lock(state.mutex);
    // Closes any file set earlier; existing content is kept.
    state.file.emplace(file, std::ios::app);
    if (!*state.file) {
        // Reset before Error runs, so DefaultHandler finds no file and reports to stderr alone.
        state.file.reset();
        Error("[Log] cannot open log file " + file.string());
    }
}

void Log::CloseFile()
{
    const std::scoped_lock lock(State().mutex);
    State().file.reset();
}

void Log::DefaultHandler(LogLevel level, std::string_view message)
{
    const std::scoped_lock lock(State().mutex);
    // A string_view need not be null-terminated, so message carries its length; ToString returns
    // literals, which are terminated.
    if (level != LogLevel::Debug)
        std::fprintf(stderr, "[%s] %.*s\n", ToString(level).data(), static_cast<int>(message.size()), message.data());
    auto& file = State().file;
    if (file) {
        *file << '[' << ToString(level) << "] " << message << '\n';
        file->flush();
    }
}

ScopedLogHandler::ScopedLogHandler(Log::Handler handler)
    : previous_(Log::SetHandler(std::move(handler)))
{ }

ScopedLogHandler::~ScopedLogHandler()
{
    // Nested scopes must end in reverse order, or an outdated handler comes back.
    Log::SetHandler(std::move(previous_));
}

} // namespace engine
