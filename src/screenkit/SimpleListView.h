#pragma once

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "screenkit/IListView.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lumvale {

// One cell per model under a content node, made from the cell template; new models can be bound to
// the cells it made.
template <class TCell, class TModel> class SimpleListView : public IListView<TCell, TModel> {
public:
    // Makes one cell under the content node.
    using CellTemplate = std::function<TCell&(engine::Transform& content)>;

    SimpleListView(engine::Transform& content, CellTemplate cellTemplate)
        : content_(&content)
        , cellTemplate_(std::move(cellTemplate))
    { }
    virtual ~SimpleListView() = default;

    engine::Transform& Content() const { return *content_; }
    const std::vector<TCell*>& Cells() const override { return cells_; }
    const std::vector<TModel>& Items() const { return items_; }

    // Destroys every child of the content node, cells or not, the last first; the models stay.
    void Clear()
    {
        for (std::size_t i = content_->ChildCount(); i-- > 0;)
            engine::Destroy(content_->GetChild(i).GetGameObject());
        cells_.clear();
    }

    void SetItems(std::vector<TModel> items) override
    {
        Clear();
        items_ = std::move(items);
        for (std::size_t i = 0; i < items_.size(); ++i) {
            TCell& cell = CreateCell();
            cell.SetModel(static_cast<std::int32_t>(i), items_[i]);
            cells_.push_back(&cell);
        }
    }

    void RefreshItems(std::vector<TModel> items) override
    {
        items_ = std::move(items);
        RefreshItems();
    }

    // Rebinds the cells that exist; more models than cells throws std::out_of_range after that.
    void RefreshItems() override
    {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (i >= cells_.size())
                throw std::out_of_range("List view has " + std::to_string(cells_.size()) + " cells for "
                    + std::to_string(items_.size()) + " models");
            cells_[i]->SetModel(static_cast<std::int32_t>(i), items_[i]);
        }
    }

protected:
    virtual TCell& CreateCell() { return cellTemplate_(*content_); }

private:
    engine::Transform* content_;
    CellTemplate cellTemplate_;
    std::vector<TModel> items_;
    std::vector<TCell*> cells_;
};

} // namespace lumvale
