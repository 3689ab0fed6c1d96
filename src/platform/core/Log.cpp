#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>
#include <optional>

namespace engine {

namespace {

struct LogState {
    Log::Handler handler;
    std::optional<std::ofstream> file;
};

LogState& State()
{
    static LogState state;
    return state;
}

} // namespace

std::string_view ToString(LogLevel level)
{
    switch (level) {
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
    if (state.handler)
        state.handler(level, message);
    else
        DefaultHandler(level, message);
}

Log::Handler Log::SetHandler(Handler handler)
{
    auto previous = std::move(State().handler);
    State().handler = std::move(handler);
    return previous;
}

void Log::SetFile(const std::filesystem::path& file)
{
    auto& state = State();
    state.file.emplace(file, std::ios::app);
    if (!*state.file) {
        state.file.reset();
        Error("[Log] cannot open log file " + file.string());
    }
}

void Log::CloseFile()
{
    State().file.reset();
}

void Log::DefaultHandler(LogLevel level, std::string_view message)
{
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
    Log::SetHandler(std::move(previous_));
}

} // namespace engine
