#include "gameserver/Server.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <pthread.h>
#include <string>
#include <string_view>
#include <thread>

namespace {

constexpr const char* Usage
    = "usage: gameserver --port P --db FILE [--static DIR]... [--config FILE]... [--signature-key "
      "KEY] [--keep-alive SECONDS]\n"
      "       KEY may also come from the environment variable LUMVALE_SIGNATURE_KEY\n";

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "gameserver: %s\n%s", message.c_str(), Usage);
    std::exit(2);
}

nlohmann::ordered_json ReadContent(const std::string& file)
{
    std::ifstream in(file);
    if (!in)
        Fail("cannot read " + file);
    auto content = nlohmann::ordered_json::parse(in, nullptr, false);
    if (content.is_discarded() || !content.is_object())
        Fail(file + " is not a JSON object");
    return content;
}

} // namespace

int main(int argc, char** argv)
{
    gameserver::ServerSettings settings;
    // Standalone, the server serves the game, whose transport sends a frame after connecting.
    settings.keepAliveSeconds = 1;
    if (const char* key = std::getenv("LUMVALE_SIGNATURE_KEY"); key != nullptr && *key != '\0')
        settings.signatureKey = key;
    int port = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--help" || option == "-h") {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (i + 1 >= argc)
            Fail("missing value for " + std::string(option));
        const std::string value = argv[++i];
        if (option == "--port") {
            char* end = nullptr;
            const long parsed = std::strtol(value.c_str(), &end, 10);
            if (*end != '\0' || parsed < 0 || parsed > 65535)
                Fail("bad port " + value);
            port = static_cast<int>(parsed);
        } else if (option == "--db") {
            settings.database = value;
        } else if (option == "--static") {
            settings.staticDirs.emplace_back(value);
        } else if (option == "--config") {
            // Repeatable: a later file's sections replace the same sections of earlier ones.
            settings.content.update(ReadContent(value));
        } else if (option == "--signature-key") {
            settings.signatureKey = value;
        } else if (option == "--keep-alive") {
            char* end = nullptr;
            const long parsed = std::strtol(value.c_str(), &end, 10);
            if (*end != '\0' || parsed < 0 || parsed > 60)
                Fail("bad keep-alive seconds " + value);
            settings.keepAliveSeconds = static_cast<int>(parsed);
        } else {
            Fail("unknown option " + std::string(option));
        }
    }
    if (port < 0 || settings.database.empty())
        Fail("--port and --db are required");

    // Block the stop signals before any thread starts, so that only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        gameserver::Server server(std::move(settings));
        server.Start(port);
        // One line on stdout for whoever started the server with port 0.
        std::printf("gameserver listening on %s\n", server.BaseUrl().c_str());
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
