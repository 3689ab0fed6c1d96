/*
 * Imitates a support desk whose interfaces record calls and raise events. Create hands out a
 * shared interface and schedules its Initialized report on the given loop, so the caller has time
 * to subscribe first.
 */
#include "platform/vendors/SupportDeskSdk.h"

#include "platform/core/FrameLoop.h"

#include <stdexcept>

namespace engine {

void SupportDeskSdk::Interface::NewRequest(std::string text)
{
    requests.push_back(std::move(text));
    SupportOpened.Invoke();
}

void SupportDeskSdk::Interface::SetUserCredentials(std::string name, std::string email)
{
    credentials = std::pair { std::move(name), std::move(email) };
}

void SupportDeskSdk::Interface::Send()
{
    ++messagesSent;
    MessageSent.Invoke();
}

void SupportDeskSdk::Interface::Close()
{
    // Closed is raised once, even if a handler calls Close again.
    if (closed)
        return;
    closed = true;
    Closed.Invoke();
}

SupportDeskSdk& SupportDeskSdk::Instance()
{
    static SupportDeskSdk sdk;
    return sdk;
}

void SupportDeskSdk::Reset()
{
    *this = SupportDeskSdk {};
}

std::shared_ptr<SupportDeskSdk::Interface> SupportDeskSdk::Create(FrameLoop& loop)
{
    // Throws before counting, so created_ and latest_ keep their values.
    if (failCreate)
        throw std::runtime_error("The support desk could not make its interface");
    ++created_;
    auto made = std::make_shared<Interface>();
    made->authenticated_ = earlierAuthenticated;
    latest_ = made;
    // The scheduled report holds no ownership: if the caller releases the interface within the 15
    // default seconds of Late, lock() gives null and nothing is raised.
    const std::weak_ptr<Interface> weak = made;
    const auto report = [weak](int status) {
        if (auto live = weak.lock())
            live->Initialized.Invoke(status);
    };
    switch (initialisation) {
    case Initialisation::Ok:
        loop.NextFrame([report] { report(InitializedStatus); });
        break;
    case Initialisation::Failed:
        loop.NextFrame([report] { report(FailedStatus); });
        break;
    case Initialisation::Late:
        loop.After(lateSeconds, [report] { report(InitializedStatus); });
        break;
    case Initialisation::Never:
        break;
    }
    return made;
}

} // namespace engine
