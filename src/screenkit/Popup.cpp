/*
 * The default Show completes at once and shows nothing.
 */
#include "screenkit/Popup.h"

namespace lumvale {

engine::Task<> Popup::Show(std::string)
{
    co_return;
}

} // namespace lumvale
