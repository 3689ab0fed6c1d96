#pragma once

#include "platform/core/Event.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class FrameLoop;

// The support-desk SDK with its ready-made screens: an interface made from the designer's
// template initialises (or fails, late or never), shows the help center or a new-request form,
// takes the user's credentials and hidden custom fields, and closes when the player closes it. It
// records what it was asked.
class SupportDeskSdk {
public:
    enum class Initialisation { Ok, Failed, Late, Never };
    static constexpr int InitializedStatus = 1;
    static constexpr int FailedStatus = 2;

    class Interface {
    public:
        Event<int> Initialized;
        Event<> Closed;
        Event<> SupportOpened;
        Event<> MessageSent;

        // Whether the SDK knows a user authenticated in an earlier session.
        bool IsAuthenticated() const { return authenticated_; }
        void ShowHelpCenter() { ++helpCenterShown; }
        // Opens the request form with the given text; the form raises SupportOpened.
        void NewRequest(std::string text);
        void SetUserCredentials(std::string name, std::string email);
        void SetHiddenCustomFields(std::map<std::int64_t, std::string> fields) { hiddenFields = std::move(fields); }

        // The player's side: send the request, close the interface.
        void Send();
        void Close();

        int helpCenterShown = 0;
        std::vector<std::string> requests;
        std::optional<std::pair<std::string, std::string>> credentials;
        std::map<std::int64_t, std::string> hiddenFields;
        int messagesSent = 0;
        bool closed = false;

    private:
        friend class SupportDeskSdk;
        bool authenticated_ = false;
    };

    static SupportDeskSdk& Instance();
    void Reset();

    Initialisation initialisation = Initialisation::Ok;
    // How long a late initialisation takes.
    double lateSeconds = 15;
    bool earlierAuthenticated = false;
    // The SDK throws while making the interface.
    bool failCreate = false;

    // A new interface; it reports its initialisation on the next frame (Ok, Failed), after
    // lateSeconds (Late) or never.
    std::shared_ptr<Interface> Create(FrameLoop& loop);
    int CreatedCount() const { return created_; }
    // The interface made last, while it lives.
    std::shared_ptr<Interface> Latest() const { return latest_.lock(); }

private:
    int created_ = 0;
    std::weak_ptr<Interface> latest_;
};

} // namespace engine
