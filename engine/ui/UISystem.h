#pragma once
// The UI of one runtime: its canvases, the input module, the draw list and the
// layout pass. Made on first use; its frame hooks run
//   input phase     root canvases fitted to the screen, queued input applied and
//                   dispatched (UISystem::ProcessInput), update-selected
//   late phase      layout rebuilt (after every LateUpdate)
//
// Order of drawing and hits: sort roots (root canvases and override-sorting
// canvases, active and enabled) by sorting order, ties in hierarchy order; in a
// root, graphics in hierarchy (pre-order) order. The topmost hit is the last
// drawn. A candidate is active, enabled, a raycast target, inside its rect and
// every mask above it, under an enabled canvas whose nearest raycaster is
// enabled, and every canvas group above it blocks raycasts.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"

namespace engine {

class Canvas;
class Graphic;
class Runtime;
class UIBehaviour;
class RectTransform;

// One graphic as it would be drawn.
struct DrawItem {
    const Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    Canvas* canvas = nullptr;  // its sort root
    int sortingOrder = 0;
    Vector3 corners[4];        // world (screen) corners: bottom-left, top-left, top-right, bottom-right
    Color color;               // colour x tint x canvas-group alpha
    bool clipped = false;      // under a mask: only clipRect shows
    Rect clipRect;             // screen rect
};

class UISystem {
public:
    // The current runtime's UI system, made on first use.
    static UISystem& Get();
    // The current runtime's UI system if it exists.
    static UISystem* Find();
    ~UISystem();

    EventSystem& eventSystem() { return m_EventSystem; }

    // Sort roots in drawing order (bottom first).
    std::vector<Canvas*> SortRoots() const;
    // Every hit at a screen point, topmost first; with topRootOnly, only the
    // hits of the topmost sort root that has any (all the input module needs).
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& out, bool topRootOnly = false) const;
    // Everything that would be drawn now, bottom first.
    void BuildDrawList(std::vector<DrawItem>& out) const;
    std::vector<DrawItem> DrawList() const {
        std::vector<DrawItem> v;
        BuildDrawList(v);
        return v;
    }

    // Lays out every active layout controller (under `root` when given):
    // horizontal then vertical, parents before children.
    void RebuildLayout(RectTransform* root = nullptr);
    void FitRootCanvases();

    // --- registration (engine internal) ---
    void Register(Canvas* c);
    void Unregister(Canvas* c);
    void RegisterLayout(UIBehaviour* controller);
    void UnregisterLayout(UIBehaviour* controller);

    // --- input (see Input.h) ---
    struct Queued {
        enum class Kind { Press, Move, Release, Scroll, KeyDown, KeyUp, Text } kind = Kind::Move;
        Vector2 position;
        Vector2 delta;
        int pointerId = 0;
        KeyCode key = KeyCode::None;
        std::string text;
        int framesLeft = 0;  // applies when it reaches 0
    };
    void Queue(Queued q) { m_Queue.push_back(std::move(q)); }
    void ClearInput();
    void ProcessInput();

    struct PointerState {
        int id = 0;
        bool pressed = false, down = false, up = false;
        Vector2 position, delta;
    };
    struct InputState {
        std::vector<int> held, down, up;
        std::vector<PointerState> pointers;
        std::string typed;
        Vector2 scroll;
        bool multiTouch = true;
        bool IsIn(const std::vector<int>& v, KeyCode k) const;
    };
    const InputState& input() const { return m_Input; }
    InputState& input() { return m_Input; }

private:
    UISystem();
    void Dispatch(const Queued& q);
    PointerEventData& Pointer(int id);
    void ProcessPress(PointerEventData& e);
    void ProcessMove(PointerEventData& e, bool pressed);
    void ProcessRelease(PointerEventData& e);
    void EnterExit(PointerEventData& e, GameObject* newEnter);
    void RaycastInto(PointerEventData& e);

    Runtime* m_Runtime = nullptr;
    Connection m_InputHook, m_LateHook;
    EventSystem m_EventSystem;
    std::vector<Canvas*> m_Canvases;
    std::vector<UIBehaviour*> m_Layouts;
    std::vector<Queued> m_Queue, m_Applying;
    InputState m_Input;
    mutable std::vector<RaycastResult> m_Hits;
    friend class EventSystem;
};

}  // namespace engine
