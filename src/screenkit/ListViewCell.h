#pragma once

#include "screenkit/ListViewCellBase.h"

#include <any>

namespace lumvale {

// A cell whose model is a T.
template <class T> class ListViewCell : public ListViewCellBase {
public:
    // None while no model is bound; a model of another type throws std::bad_any_cast.
    const T* Model() const
    {
        if (!UntypedModel().has_value())
            return nullptr;
        return &std::any_cast<const T&>(UntypedModel());
    }
    void SetModel(std::int32_t index, T model) { ListViewCellBase::SetModel(index, std::move(model)); }
};

} // namespace lumvale
