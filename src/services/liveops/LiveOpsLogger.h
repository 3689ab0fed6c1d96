#pragma once

#include <string_view>

namespace orvani::liveops {

// The live-ops client's own logger: nothing at all is written while it is disabled, error lines
// included.
class ILiveOpsLogger {
public:
    virtual ~ILiveOpsLogger() = default;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void Log(std::string_view message) = 0;
    virtual void LogError(std::string_view message) = 0;
};

class BaseLiveOpsLogger : public ILiveOpsLogger {
public:
    explicit BaseLiveOpsLogger(bool enabled)
        : enabled_(enabled)
    { }

    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    void Log(std::string_view message) override;
    void LogError(std::string_view message) override;

protected:
    virtual void LogInternal(std::string_view message) = 0;
    virtual void LogErrorInternal(std::string_view message) = 0;

private:
    bool enabled_;
};

// Writes to the engine log.
class EngineLiveOpsLogger final : public BaseLiveOpsLogger {
public:
    explicit EngineLiveOpsLogger(bool enabled = false)
        : BaseLiveOpsLogger(enabled)
    { }

protected:
    void LogInternal(std::string_view message) override;
    void LogErrorInternal(std::string_view message) override;
};

} // namespace orvani::liveops
