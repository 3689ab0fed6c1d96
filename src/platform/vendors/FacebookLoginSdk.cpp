#include "platform/vendors/FacebookLoginSdk.h"

#include "platform/core/FrameLoop.h"

namespace engine {

FacebookLoginSdk& FacebookLoginSdk::Instance()
{
    static FacebookLoginSdk sdk;
    return sdk;
}

void FacebookLoginSdk::Reset()
{
    *this = FacebookLoginSdk();
}

void FacebookLoginSdk::Later(std::function<void()> work)
{
    if (auto* loop = FrameLoop::TryCurrent())
        loop->Post(std::move(work));
    else
        work();
}

void FacebookLoginSdk::Init(std::function<void()> onInitComplete)
{
    Later([this, onInitComplete = std::move(onInitComplete)] {
        if (!initFails)
            initialized_ = true;
        if (onInitComplete)
            onInitComplete();
    });
}

void FacebookLoginSdk::ActivateApp()
{
    ++activations;
}

void FacebookLoginSdk::LogInWithReadPermissions(
    std::vector<std::string> permissions, std::function<void(const LoginResult&)> callback)
{
    loginRequests.push_back(std::move(permissions));
    if (nextAnswer == Answer::Silent)
        return;
    Later([this, answer = nextAnswer, token = nextToken, error = nextError, callback = std::move(callback)] {
        LoginResult result;
        switch (answer) {
        case Answer::Token:
            token_ = token;
            result.Token = token;
            result.RawResult = R"({"granted_permissions":"public_profile,email"})";
            break;
        case Answer::Cancel:
            result.Cancelled = true;
            result.RawResult = R"({"cancelled":true})";
            break;
        case Answer::Error:
            result.Error = error;
            result.RawResult = R"({"error":true})";
            break;
        case Answer::Silent:
            return;
        }
        if (callback)
            callback(result);
    });
}

void FacebookLoginSdk::LogOut()
{
    token_.reset();
}

} // namespace engine
