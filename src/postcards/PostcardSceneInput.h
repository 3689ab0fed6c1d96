#pragma once

#include "platform/scene/Component.h"

#include <vector>

namespace lumvale {

class PostcardImagePresenter;

// Hands the frame's pointer events to the postcard scene: a press that no canvas takes starts a
// pointer on the scene while its drag area is enabled; moves and releases of such pointers follow.
class PostcardSceneInput : public engine::Component {
public:
    PostcardImagePresenter* presenter = nullptr;

protected:
    void Update() override;
    void OnApplicationFocus(bool focused) override;

private:
    std::vector<int> held_;
};

} // namespace lumvale
