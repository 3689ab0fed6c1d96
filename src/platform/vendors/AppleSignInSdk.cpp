#include "platform/vendors/AppleSignInSdk.h"

namespace engine {

AppleSignInSdk& AppleSignInSdk::Instance()
{
    static AppleSignInSdk sdk;
    return sdk;
}

void AppleSignInSdk::Reset()
{
    *this = AppleSignInSdk();
}

std::unique_ptr<AppleSignInSdk::Manager> AppleSignInSdk::CreateManager()
{
    if (!isSupported)
        return nullptr;
    return std::make_unique<Manager>(*this);
}

void AppleSignInSdk::Revoke(const std::string& userId)
{
    credentialStates[userId] = CredentialState::Revoked;
    pending_.push_back([this, userId] {
        if (revoked_)
            revoked_(userId);
    });
}

void AppleSignInSdk::Manager::Update()
{
    auto ready = std::move(sdk_.pending_);
    sdk_.pending_.clear();
    for (auto& answer : ready)
        answer();
}

void AppleSignInSdk::Manager::GetCredentialState(const std::string& userId,
    std::function<void(CredentialState)> onSuccess, std::function<void(const AuthorizationError&)> onError)
{
    if (sdk_.credentialStateError) {
        sdk_.pending_.push_back([error = *sdk_.credentialStateError, onError] {
            if (onError)
                onError(error);
        });
        return;
    }
    const auto found = sdk_.credentialStates.find(userId);
    const auto state = found != sdk_.credentialStates.end() ? found->second : CredentialState::NotFound;
    sdk_.pending_.push_back([state, onSuccess] {
        if (onSuccess)
            onSuccess(state);
    });
}

void AppleSignInSdk::Manager::SetCredentialsRevokedCallback(std::function<void(const std::string&)> callback)
{
    sdk_.revoked_ = std::move(callback);
}

void AppleSignInSdk::Manager::LoginWithAppleId(
    std::function<void(const Credential&)> onSuccess, std::function<void(const AuthorizationError&)> onError)
{
    ++sdk_.signInRequests;
    switch (sdk_.nextAnswer) {
    case Answer::AppleId: {
        Credential credential { sdk_.nextUser,
            std::vector<std::uint8_t>(sdk_.nextIdentityToken.begin(), sdk_.nextIdentityToken.end()) };
        sdk_.credentialStates[credential.User] = CredentialState::Authorized;
        sdk_.pending_.push_back([credential, onSuccess] { onSuccess(credential); });
        break;
    }
    case Answer::PasswordCredential: {
        Credential credential { sdk_.nextUser, std::nullopt };
        sdk_.pending_.push_back([credential, onSuccess] { onSuccess(credential); });
        break;
    }
    case Answer::Cancel:
        sdk_.pending_.push_back([onError] {
            onError(AuthorizationError { AuthorizationErrorCode::Canceled, "The user canceled the authorization." });
        });
        break;
    case Answer::Error:
        sdk_.pending_.push_back([error = sdk_.nextError, onError] { onError(error); });
        break;
    case Answer::Silent:
        break;
    }
}

} // namespace engine
