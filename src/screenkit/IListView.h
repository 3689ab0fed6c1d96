/*
 * An abstract list that takes its models by value and exposes its cells as plain pointers, with no
 * implementation here.
 */
#pragma once

#include <vector>

namespace lumvale {

template <class TCell, class TModel> class IListView {
public:
    virtual ~IListView() = default;
    virtual void SetItems(std::vector<TModel> items) = 0;
    virtual void RefreshItems(std::vector<TModel> items) = 0;
    virtual void RefreshItems() = 0;
    virtual const std::vector<TCell*>& Cells() const = 0;
};

} // namespace lumvale
