#include "platform/core/Log.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

namespace {

std::atomic<bool> stopRequested { false };

void OnSignal(int)
{
    stopRequested = true;
}

} // namespace

int main(int argc, char** argv)
{
    double seconds = -1;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc)
            seconds = std::stod(argv[++i]);
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    engine::Log::Info("Lumvale starting");
    const auto start = std::chrono::steady_clock::now();
    while (!stopRequested) {
        if (seconds >= 0 && std::chrono::steady_clock::now() - start >= std::chrono::duration<double>(seconds))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    engine::Log::Info("Lumvale stopped");
    return 0;
}
