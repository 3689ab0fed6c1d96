#include "shell/GameSave.h"

#include "platform/core/Awaitables.h"
#include "platform/core/Log.h"
#include "shell/MergeRemoteConfig.h"

namespace lumvale {

GameSave::GameSave(ICloudUpload& cloud)
    : cloud_(cloud)
{
    loadedFromServer_ = cloud_.CloudSaveLoadedFromServer().Subscribe([this] { lastSaveTime_ = FrameTime(); });
    tick_ = engine::FrameLoop::Current().AddTick([this] { Tick(); });
}

double GameSave::FrameTime()
{
    return engine::FrameLoop::Current().GetClock().Time();
}

void GameSave::Tick()
{
    // A save already waiting for the last upload takes the next one's place; starting another
    // routine each frame would only allocate it and return.
    if (!waiting_ && FrameTime() > lastSaveTime_ + MergeRemoteConfig::AutoSaveInterval())
        SaveToCloud();
}

void GameSave::SaveToCloud()
{
    routines_.Run(SaveRoutine(this));
}

engine::Task<> GameSave::SaveRoutine(GameSave* self)
{
    if (self->waiting_)
        co_return;
    while ((self->prevSaveTask_ && !self->prevSaveTask_->IsCompleted()) || self->cloud_.IsUploading()) {
        self->waiting_ = true;
        co_await engine::NextFrame(self->routines_.Token());
    }
    self->waiting_ = false;
    if (self->prevSaveTask_ && self->prevSaveTask_->IsFaulted())
        engine::Log::Exception(self->prevSaveTask_->Exception());
    self->prevSaveTask_ = self->cloud_.SaveToCloud();
    self->lastSaveTime_ = FrameTime();
}

} // namespace lumvale
