/*
 * Stores index and model before calling the hook, so ModelUpdated reads the new values.
 */
#include "screenkit/ListViewCellBase.h"

namespace lumvale {

void ListViewCellBase::SetModel(std::int32_t index, std::any model)
{
    index_ = index;
    model_ = std::move(model);
    ModelUpdated();
    // Cleared after the hook, so the first ModelUpdated still sees true.
    initialModelUpdate_ = false;
}

} // namespace lumvale
