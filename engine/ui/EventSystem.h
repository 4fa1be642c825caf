#pragma once
// Pointer and selection events, and the event system that routes them.
//
// Components receive an event by deriving from its handler interface:
//
//   class Knob : public UIBehaviour, public IPointerDownHandler, public IDragHandler {
//       void OnPointerDown(PointerEventData& e) override;
//       void OnDrag(PointerEventData& e) override;
//   };
//
// Every active, enabled handling component on the target object gets the event.
// The input module (UISystem) raycasts each pointer event and sends:
//   press    enter/exit, deselect when the press leaves the selection, down (the
//            first object up the hierarchy that handles it; else the click
//            handler becomes the pressed object), initialise-potential-drag to
//            the drag handler
//   move     enter/exit; while pressed, begin-drag once the pointer moved the
//            drag threshold from the press (pixelDragThreshold), then drag; a
//            drag by another object than the pressed one sends up to the pressed
//            object and cancels its click
//   release  up to the pressed object; click when released over the same click
//            handler and the click was not cancelled, else drop under the
//            pointer for a drag; end-drag; exit (touch pointers leave)
//   scroll   to the first scroll handler up the hierarchy
//   select, deselect, update-selected (every frame), submit (Return) and
//   cancel (Escape) to the selected object
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Graphic;
class Canvas;

// One hit of a raycast. Results are ordered topmost first.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;     // the sort root it was drawn under
    int sortingOrder = 0;
    int rootIndex = 0;            // draw order of its sort root among all roots
    int depth = 0;                // draw order inside its sort root
    Vector2 screenPosition;
    Vector3 worldPosition;
    Vector3 worldNormal;          // of a scene object's surface (world raycasters)
    float distance = 0;           // from the camera, for scene objects
    bool isValid() const { return gameObject.get() != nullptr; }
    void Clear() { *this = RaycastResult{}; }
};

// A raycaster outside the canvases, such as a physics raycaster on a camera.
// Registered with the UI system (UISystem::RegisterWorldRaycaster), it is asked
// at the points no canvas takes: its hits come after every canvas hit, the
// deepest camera's (sortingOrder holds the camera depth) first, nearest first.
class IWorldRaycaster {
public:
    virtual ~IWorldRaycaster() = default;
    // Appends the hits at a screen point.
    virtual void RaycastWorld(Vector2 screenPoint, std::vector<RaycastResult>& out) const = 0;
};

class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    bool used() const { return m_Used; }
    void Use() { m_Used = true; }
    void Reset() { m_Used = false; }
    GameObject* selectedObject() const;

private:
    bool m_Used = false;
};

class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position, delta, pressPosition, scrollDelta;
    float clickTime = 0;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    Ref<GameObject> pointerEnter, pointerPress, lastPress, rawPointerPress, pointerDrag;
    RaycastResult pointerCurrentRaycast, pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0; }
};

// --- handler interfaces --------------------------------------------------
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrop(PointerEventData& e) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& e) = 0;
};
class IUpdateSelectedHandler : public virtual IEventSystemHandler {
public:
    virtual void OnUpdateSelected(BaseEventData& e) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect(BaseEventData& e) = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect(BaseEventData& e) = 0;
};
class IMoveHandler : public virtual IEventSystemHandler {
public:
    virtual void OnMove(BaseEventData& e) = 0;
};
class ISubmitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSubmit(BaseEventData& e) = 0;
};
class ICancelHandler : public virtual IEventSystemHandler {
public:
    virtual void OnCancel(BaseEventData& e) = 0;
};

// Sends an event to the handling components of an object.
class ExecuteEvents {
public:
    // Every active, enabled component of `go` that is a T gets fn(handler);
    // returns whether any did. The list is taken before the first call, and each
    // handler on it is called unless it was destroyed meanwhile: a button that hides
    // its own object does not keep the object's other handlers from the tap.
    template <class T>
    static bool Execute(GameObject* go, const std::function<void(T&)>& fn);
    // The first object from `go` up that handles T gets it; returns that object.
    template <class T>
    static GameObject* ExecuteHierarchy(GameObject* go, const std::function<void(T&)>& fn);
    // The first object from `go` up with an active, enabled T.
    template <class T>
    static GameObject* GetEventHandler(GameObject* go);
    template <class T>
    static bool CanHandleEvent(GameObject* go);
};

// The router of one runtime: the selection, the drag threshold, the last raycasts.
class EventSystem {
public:
    // The current runtime's event system (made with its UI system).
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return m_Selected.get(); }
    GameObject* firstSelectedGameObject() const { return m_FirstSelected.get(); }
    void SetFirstSelectedGameObject(GameObject* go) { m_FirstSelected = go; }
    // Deselect to the old object, select to the new; ignored while a change is under way.
    void SetSelectedGameObject(GameObject* go);
    bool alreadySelecting() const { return m_Selecting; }

    int pixelDragThreshold() const { return m_DragThreshold; }
    void SetPixelDragThreshold(int px) { m_DragThreshold = px; }
    // Input is dispatched only while this is on.
    bool sendNavigationEvents() const { return m_SendNavigation; }
    void SetSendNavigationEvents(bool on) { m_SendNavigation = on; }
    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool on) { m_Enabled = on; }

    // Whether the pointer (-1: any) is over a UI object now.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // Every hit at a screen point, topmost first.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;

    // The pointer state of a pointer id, if it has been seen.
    const PointerEventData* GetPointer(int pointerId) const;

private:
    friend class UISystem;
    Ref<GameObject> m_Selected, m_FirstSelected;
    bool m_Selecting = false;
    int m_DragThreshold = 10;
    bool m_SendNavigation = true;
    bool m_Enabled = true;
    std::vector<PointerEventData> m_Pointers;
};

// --- templates -------------------------------------------------------------

namespace detail {
bool IsHandlerActive(Component* c);
}

template <class T>
bool ExecuteEvents::Execute(GameObject* go, const std::function<void(T&)>& fn) {
    if (!IsValid(go)) return false;
    std::vector<Ref<Component>> targets;
    for (auto& c : go->components())
        if (dynamic_cast<T*>(c.get()) && detail::IsHandlerActive(c.get())) targets.emplace_back(c.get());
    for (auto& r : targets)
        if (Component* c = r.get(); c && c->IsAlive()) fn(*dynamic_cast<T*>(c));
    return !targets.empty();
}

template <class T>
GameObject* ExecuteEvents::GetEventHandler(GameObject* go) {
    for (GameObject* o = go; o && o->IsAlive(); o = o->parent())
        if (CanHandleEvent<T>(o)) return o;
    return nullptr;
}

template <class T>
bool ExecuteEvents::CanHandleEvent(GameObject* go) {
    if (!IsValid(go)) return false;
    for (auto& c : go->components())
        if (dynamic_cast<T*>(c.get()) && detail::IsHandlerActive(c.get())) return true;
    return false;
}

template <class T>
GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* go, const std::function<void(T&)>& fn) {
    GameObject* target = GetEventHandler<T>(go);
    if (target) Execute<T>(target, fn);
    return target;
}

}  // namespace engine
