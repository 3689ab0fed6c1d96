/*
 * Forwards both calls to IDFAPopupsHelper, which reads the remote switch and runs the popups; no
 * state is kept here.
 */
#include "screenkit/IDFAPopup.h"

#include "screenkit/IDFAPopupsHelper.h"

namespace lumvale {

bool IDFAPopup::IncrementAppStartCount()
{
    return IDFAPopupsHelper::RequestEnabled();
}

engine::Task<> IDFAPopup::Show(std::string source)
{
    co_await IDFAPopupsHelper::ShowSequence(std::move(source));
}

} // namespace lumvale
