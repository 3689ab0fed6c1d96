#pragma once

#include "platform/scene/Component.h"

namespace engine {
class GameObject;
class Label;
class Transform;
} // namespace engine

namespace lumvale {

// The desktop face of the support desk's ready-made screens: while the support desk has an
// interface it shows a "Support" panel above every screen, whose Send and Close reach that
// interface.
class SupportDeskPanel : public engine::Component {
public:
    static SupportDeskPanel& Build(engine::Transform& canvasRoot);

    engine::GameObject* panel = nullptr;
    engine::Label* message = nullptr;

    void Update() override;
    void Send();
    void CloseInterface();
};

} // namespace lumvale
