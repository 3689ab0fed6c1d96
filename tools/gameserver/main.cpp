/*
 * Turns the command line and one environment variable into server settings, runs the server until
 * SIGINT or SIGTERM arrives, then stops it. Bad arguments end the process through Fail with status
 * 2 before the server is built; an exception while it is built, started or stopped gives status 1.
 * The main thread does no serving of its own after the start: it waits in sigwait.
 */
#include "gameserver/Server.h"

#include "gameserver/Crypto.h"
#include "platform/core/Json.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <pthread.h>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

namespace {

constexpr const char* Usage
    = "usage: gameserver --port P --db FILE [--static DIR] [--config FILE] [--signature-key KEY] [--admin]\n"
      "                  [--max-body BYTES] [--idle-timeout MS] [--request-timeout MS] [--workers N]\n"
      "       KEY may also come from the environment variable LUMVALE_SIGNATURE_KEY\n";

// std::exit does not unwind the stack, so main's locals are not destroyed. That is fine for its
// callers, which all run before the server exists.
[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "gameserver: %s\n%s", message.c_str(), Usage);
    std::exit(2);
}

// Both unparsable text and a root other than an object end the program here, so the update() in
// main gets an object, the one type it can merge.
nlohmann::ordered_json ReadContent(const std::string& file)
{
    std::ifstream in(file);
    if (!in)
        Fail("cannot read " + file);
    std::ostringstream text;
    text << in.rdbuf();
    auto content = engine::ParseJsonOrDiscarded<nlohmann::ordered_json>(text.str());
    if (content.is_discarded() || !content.is_object())
        Fail(file + " is not a JSON object");
    return content;
}

long Number(const std::string& option, const std::string& value, long low, long high)
{
    // The whole value must be a number: "80x" leaves end at the x and is refused. The empty test
    // is needed because strtol turns "" into 0 with end at the terminator, which would pass as
    // port 0. An overflowing value is clamped by strtol and then fails the range test.
    char* end = nullptr;
    const long parsed = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0' || parsed < low || parsed > high)
        Fail("bad value for " + option + ": " + value);
    return parsed;
}

} // namespace

int main(int argc, char** argv)
{
    gameserver::ServerSettings settings;
    // Read before the options, so that --signature-key replaces it.
    if (const char* key = std::getenv("LUMVALE_SIGNATURE_KEY"); key != nullptr && *key != '\0')
        settings.signatureKey = key;
    bool admin = false;
    // -1 marks a port that was not given, since 0 is a valid value.
    int port = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (option == "--admin") {
            admin = true;
            continue;
        }
        if (i + 1 >= argc)
            Fail("missing value for " + option);
        const std::string value = argv[++i];
        if (option == "--port") {
            port = static_cast<int>(Number(option, value, 0, 65535));
        } else if (option == "--db") {
            settings.database = value;
        } else if (option == "--static") {
            settings.staticDir = value;
        } else if (option == "--config") {
            // Repeatable: a later file's sections replace the same sections of earlier ones.
            settings.content.update(ReadContent(value));
        } else if (option == "--signature-key") {
            settings.signatureKey = value;
        } else if (option == "--max-body") {
            settings.maxBodyBytes = static_cast<std::size_t>(Number(option, value, 1, 1L << 30));
        } else if (option == "--idle-timeout") {
            settings.limits.idleTimeoutMs = static_cast<int>(Number(option, value, 1, 600000));
        } else if (option == "--request-timeout") {
            settings.limits.requestTimeoutMs = static_cast<int>(Number(option, value, 1, 600000));
        } else if (option == "--workers") {
            settings.limits.workerThreads = static_cast<int>(Number(option, value, 1, 256));
        } else {
            Fail("unknown option " + option);
        }
    }
    // A fresh token each run: only whoever started the server can read it.
    if (admin)
        settings.adminToken = gameserver::RandomHex(16);
    // Tested after the loop, so the options may come in any order.
    if (port < 0 || settings.database.empty())
        Fail("--port and --db are required");

    // Block the stop signals before any thread starts, so that only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit this mask from the thread that creates them.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        gameserver::Server server(std::move(settings));
        server.Start(port);
        // One line on stdout for whoever started the server with port 0.
        std::printf("gameserver listening on %s\n", server.BaseUrl().c_str());
        if (admin)
            std::printf("gameserver admin token %s\n", server.Settings().adminToken.c_str());
        // Stdout to a pipe is buffered, and the sigwait below may block for hours; without the
        // flush the reader would not get the lines until exit.
        std::fflush(stdout);
        int received = 0;
        sigwait(&stopSignals, &received);
        server.Stop();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "gameserver: %s\n", error.what());
        return 1;
    }
    return 0;
}
