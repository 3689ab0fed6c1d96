#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The Facebook login SDK as the game uses it. The desktop build has no Facebook app, so the
// stand-in keeps a signed-in user of its own: a login answers with the scripted outcome (by default
// a token for the desktop user) one frame later, as the SDK's dialog does; tests script a token,
// a cancel, an error or no answer.
class FacebookLoginSdk {
public:
    struct AccessToken {
        std::string TokenString;
        std::string UserId;
    };
    struct LoginResult {
        std::optional<AccessToken> Token;
        bool Cancelled = false;
        std::string Error;
        std::string RawResult;
    };
    enum class Answer { Token, Cancel, Error, Silent };

    static FacebookLoginSdk& Instance();
    // Back to a fresh SDK: not initialised, logged out, the default answers.
    void Reset();

    bool IsInitialized() const { return initialized_; }
    // Completes one frame later; with initFails set the SDK stays uninitialised.
    void Init(std::function<void()> onInitComplete);
    void ActivateApp();
    bool IsLoggedIn() const { return token_.has_value(); }
    const std::optional<AccessToken>& CurrentAccessToken() const { return token_; }
    // Shows the login dialog; the callback gets the scripted answer one frame later.
    void LogInWithReadPermissions(
        std::vector<std::string> permissions, std::function<void(const LoginResult&)> callback);
    void LogOut();

    // The answer to the next logins: Token logs in as nextToken, Error fails with nextError.
    Answer nextAnswer = Answer::Token;
    AccessToken nextToken { "desktop-facebook-token", "desktop-facebook-user" };
    std::string nextError = "Login failed";
    bool initFails = false;

    int activations = 0;
    std::vector<std::vector<std::string>> loginRequests;

private:
    static void Later(std::function<void()> work);

    bool initialized_ = false;
    std::optional<AccessToken> token_;
};

} // namespace engine
