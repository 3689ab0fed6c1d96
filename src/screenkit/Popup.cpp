#include "screenkit/Popup.h"

namespace lumvale::screenkit {

engine::Task<> Popup::Show(std::string)
{
    co_return;
}

} // namespace lumvale::screenkit
