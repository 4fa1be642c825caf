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
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class GraphicRaycaster;
class Runtime;
class Transform;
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
    // For the renderer (BuildRenderList):
    int maskDepth = 0;         // image masks (Mask with a graphic) above it: only their shapes show
    bool isMask = false;       // the graphic of an image mask: its shape limits what is below it
    bool showColor = true;     // false for a mask graphic that is not shown, only used as a shape
    float alpha = 1;           // the canvas groups' alpha
    Matrix4x4 world;           // the graphic's local-to-world (screen) matrix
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
    // Every hit at a screen point, topmost first, the world raycasters' after
    // the canvases'; with topRootOnly, only the hits of the topmost sort root
    // that has any, or the world's where no canvas takes the point (all the
    // input module needs).
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& out, bool topRootOnly = false) const;
    // Everything that would be drawn now, bottom first.
    void BuildDrawList(std::vector<DrawItem>& out) const;
    std::vector<DrawItem> DrawList() const {
        std::vector<DrawItem> v;
        BuildDrawList(v);
        return v;
    }
    // The draw list with the graphics of image masks that are not shown (for their shapes).
    void BuildRenderList(std::vector<DrawItem>& out) const;

    // One listed node of a sort root (engine internal).
    struct ListEntry {
        GameObject* go = nullptr;
        RectTransform* rect = nullptr;
        Canvas* canvas = nullptr;
        CanvasGroup* group = nullptr;
        UIBehaviour* mask = nullptr;
        Graphic* graphic = nullptr;
        GraphicRaycaster* raycaster = nullptr;
        int parent = -1;  // the nearest listed ancestor
    };
    // The nodes of a sort root that draw, hit or shape drawing and hits, in
    // hierarchy order; rebuilt when the object trees changed since the last use.
    const std::vector<ListEntry>& ListOf(Canvas* root) const;
    // How often a list was rebuilt (tests and benchmarks).
    uint64_t listBuilds() const { return m_ListBuilds; }

    // Lays out every active layout controller (under `root` when given):
    // horizontal then vertical, parents before children.
    void RebuildLayout(RectTransform* root = nullptr);
    void FitRootCanvases();

    // --- registration (engine internal) ---
    void Register(Canvas* c);
    void Unregister(Canvas* c);
    void RegisterLayout(UIBehaviour* controller);
    void UnregisterLayout(UIBehaviour* controller);
    // Raycasters of scene objects (see IWorldRaycaster); unregistered before they go.
    void RegisterWorldRaycaster(IWorldRaycaster* r);
    void UnregisterWorldRaycaster(IWorldRaycaster* r);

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
        int tapCount = 0;        // taps in quick succession at about one place, this one included
        float deltaTime = 0;     // unscaled seconds between its last two changes
        double changedAt = 0;
    };
    // Where and when a pointer last lifted, for counting taps.
    struct TapMemory {
        int id = 0;
        double time = 0;
        Vector2 position;
        int count = 0;
    };
    struct InputState {
        std::vector<int> held, down, up;
        std::vector<PointerState> pointers;
        std::vector<TapMemory> taps;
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

    void RayVisitList(Canvas* root, int rootIndex, Vector2 screen, bool inheritedBlocks,
                      std::vector<RaycastResult>& out) const;
    void DrawVisitList(Canvas* root, float inheritedAlpha, bool withMasks, std::vector<DrawItem>& out) const;
    const Matrix4x4& WorldOf(const std::vector<ListEntry>& list, size_t i) const;

    struct CanvasList {
        std::vector<ListEntry> entries;
        uint64_t version = 0;
        bool built = false;
    };
    struct WalkState {
        float alpha = 1;
        bool clipped = false, pruned = false, blocks = true, raycaster = false;
        int maskDepth = 0;
        Rect clip;
        bool haveWorld = false;  // the draw walk's world matrix, carried down from the parent's
        Matrix4x4 world;
    };
    mutable std::unordered_map<Canvas*, CanvasList> m_Lists;
    mutable std::vector<WalkState> m_WalkState;
    mutable std::vector<const Transform*> m_Between;  // unlisted nodes between an entry and its parent
    mutable uint64_t m_ListBuilds = 0;

    Runtime* m_Runtime = nullptr;
    Connection m_InputHook, m_LateHook;
    EventSystem m_EventSystem;
    std::vector<Canvas*> m_Canvases;
    std::vector<UIBehaviour*> m_Layouts;
    std::vector<Queued> m_Queue, m_Applying;
    InputState m_Input;
    mutable std::vector<RaycastResult> m_Hits;
    std::vector<IWorldRaycaster*> m_WorldRaycasters;
    mutable std::vector<RaycastResult> m_WorldHits;
    friend class EventSystem;
};

}  // namespace engine
