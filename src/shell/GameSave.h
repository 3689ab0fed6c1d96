#pragma once

#include "platform/core/Event.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Task.h"
#include "platform/core/TaskScope.h"
#include "shell/IGameSave.h"

#include <optional>

namespace lumvale {

// Uploads the dirty cloud keys on a timer and on demand, one upload at a time. It ticks itself on
// the current frame loop while it lives.
class GameSave final : public IGameSave {
public:
    // The cloud save's upload side.
    class ICloudUpload {
    public:
        virtual ~ICloudUpload() = default;
        // Uploads every key that is not clean; completes once the server accepted it, or at once when
        // there is nothing to send.
        virtual engine::Task<> SaveToCloud() = 0;
        // An upload is still sending, possibly one a previous scene started.
        virtual bool IsUploading() const = 0;
        // Raised after a full save from the server has been written locally.
        virtual engine::Event<>& CloudSaveLoadedFromServer() = 0;
    };

    explicit GameSave(ICloudUpload& cloud);
    GameSave(const GameSave&) = delete;
    GameSave& operator=(const GameSave&) = delete;

    // Requests an upload of every dirty key and returns at once. While an upload runs (this one's
    // or one left by the previous scene), one request waits for it and takes every key dirty when
    // it starts; further requests return at once.
    void SaveToCloud() override;
    // Starts the timed upload once the frame clock is past the last start plus the interval.
    void Tick();

private:
    static engine::Task<> SaveRoutine(GameSave* self);
    static double FrameTime();

    ICloudUpload& cloud_;
    double lastSaveTime_ = 0;
    std::optional<engine::Task<>> prevSaveTask_;
    bool waiting_ = false;
    engine::Subscription loadedFromServer_;
    engine::FrameLoop::Registration tick_;
    engine::TaskScope routines_;
};

} // namespace lumvale
