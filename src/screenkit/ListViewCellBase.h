#pragma once

#include "platform/scene/Component.h"

#include <any>
#include <cstdint>

namespace lumvale {

// A list cell: its index and model, and a hook that runs whenever the model is bound.
class ListViewCellBase : public engine::Component {
public:
    std::int32_t Index() const { return index_; }
    const std::any& UntypedModel() const { return model_; }
    // True inside the first ModelUpdated only.
    bool InitialModelUpdate() const { return initialModelUpdate_; }

    void SetModel(std::int32_t index, std::any model);

protected:
    virtual void ModelUpdated() { }

private:
    std::int32_t index_ = 0;
    std::any model_;
    bool initialModelUpdate_ = true;
};

} // namespace lumvale
