#pragma once

#include "platform/scene/VectorMath.h"

namespace engine {

class GameObject;

// One pointer's state as the handlers see it. Positions are screen pixels with y up.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    GameObject* pointerCurrentRaycast = nullptr; // what the pointer is over now
    GameObject* pointerEnter = nullptr;
    GameObject* pointerPress = nullptr; // the object that took the down
    GameObject* rawPointerPress = nullptr; // what was hit at the down
    GameObject* pointerDrag = nullptr;
    bool eligibleForClick = false;
    bool dragging = false;
    bool used = false;
    int clickCount = 0;
    float canvasScale = 1; // screen pixels per canvas unit of the pressed canvas
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

} // namespace engine
