#pragma once

#include "platform/anim/Tween.h"
#include "platform/core/FrameLoop.h"

#include <memory>
#include <vector>

namespace engine {

// Advances every tween once a frame from the frame loop's tick list. The newest living manager is
// Current(); tweens made through Tweens go to it.
class TweenManager {
public:
    explicit TweenManager(FrameLoop& loop);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Throws std::logic_error when none lives.
    static TweenManager& Current();

    float timeScale = 1;

    // Advances the running tweens by a frame delta (scaled ones by delta * timeScale).
    void Tick(float deltaSeconds);
    std::size_t ActiveCount() const;
    // Kills every tween without callbacks (a scene reload).
    void KillAll();

private:
    friend class Tween;
    friend class Tweens;
    template <class T> friend Tween MakeValueTween(std::function<T()>, std::function<void(T)>, T, float);
    void Add(std::shared_ptr<detail::TweenState> state);

    FrameLoop& loop_;
    FrameLoop::Registration tick_;
    TweenManager* previous_;
    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
    std::vector<std::shared_ptr<detail::TweenState>> added_;
};

} // namespace engine
