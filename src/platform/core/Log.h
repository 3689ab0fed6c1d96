#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error, Exception };

std::string_view ToString(LogLevel level);

// The engine log. Every line goes to one replaceable handler; the default handler writes to stderr
// and, once a file is set, appends to that file too. Debug lines go to the file only, so the
// console shows what a person needs to see.
class Log {
public:
    using Handler = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view message);
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(const std::exception& error);
    static void Exception(std::exception_ptr error);

    static void Write(LogLevel level, std::string_view message);

    // Replaces the handler; an empty handler restores the default one. Returns the previous handler.
    static Handler SetHandler(Handler handler);
    static void SetFile(const std::filesystem::path& file);
    static void CloseFile();

    static void DefaultHandler(LogLevel level, std::string_view message);
};

// Installs a handler for the life of the object and restores the previous one afterwards.
class ScopedLogHandler {
public:
    explicit ScopedLogHandler(Log::Handler handler);
    ~ScopedLogHandler();
    ScopedLogHandler(const ScopedLogHandler&) = delete;
    ScopedLogHandler& operator=(const ScopedLogHandler&) = delete;

private:
    Log::Handler previous_;
};

} // namespace engine
