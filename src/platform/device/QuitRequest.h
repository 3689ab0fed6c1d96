#pragma once

namespace engine {

// Quitting the application. The game records the request; the desktop backend sees it after the
// frame and ends the loop.
class QuitRequest {
public:
    static QuitRequest& Current();

    void Quit() { pending_ = true; }
    bool IsPending() const { return pending_; }
    // Whether a quit was asked for; clears the request.
    bool Take();

private:
    bool pending_ = false;
};

} // namespace engine
