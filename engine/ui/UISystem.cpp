/*
 * Runs the UI of one runtime: in the input phase it fits the root canvases and turns queued input
 * into polled state and handler calls, and in late update it runs the layout. Hit testing and
 * drawing walk the same cached flat list of a sort root, in which a parent comes before its
 * children. Drawing keeps that order, while Raycast reverses it to put the topmost hit first. The
 * Input functions that queue something only append to the queue, so their effect shows when
 * ProcessInput next applies it.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// One system per runtime; a runtime that is gone leaves a system whose hooks
// are disconnected, which is replaced on the next Get.
std::map<Runtime*, std::unique_ptr<UISystem>>& Systems() {
    static std::map<Runtime*, std::unique_ptr<UISystem>> s;
    return s;
}

// The sibling path of an object, for hierarchy order across trees.
void PathOf(const GameObject* go, std::vector<int>& path) {
    path.clear();
    for (const GameObject* o = go; o; o = o->parent()) path.push_back(o->GetSiblingIndex());
    const GameObject* root = go;
    while (root->parent()) root = root->parent();
    const bool dontDestroy = Runtime::HasCurrent() && root->scene() == Runtime::Current().DontDestroyScene();
    path.push_back(dontDestroy ? 1 : 0);
    std::reverse(path.begin(), path.end());
}

// The point (x, y) of the screen in a node's local plane, looking straight along z.
bool LocalPoint(const Matrix4x4& m, Vector2 screen, Vector2& local) {
    return RectTransformUtility::ScreenPointToLocalPoint(m, screen, local);
}

// The upright box around the four transformed corners. For a rotated rect it is larger than the
// rect itself: a unit square turned by 45 degrees gives a box about 1.41 wide.
Rect ScreenBounds(const Matrix4x4& m, const Rect& r) {
    const Vector3 c[4] = {m.MultiplyPoint({r.xMin(), r.yMin(), 0}), m.MultiplyPoint({r.xMin(), r.yMax(), 0}),
                          m.MultiplyPoint({r.xMax(), r.yMax(), 0}), m.MultiplyPoint({r.xMax(), r.yMin(), 0})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rects that do not meet give a size of zero, never a negative one: 0..10 against 20..30 has x0 =
// 20 and x1 = 10, and the width is held at 0. The draw walk tests for that.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The UI components of one object, found in one pass.
struct NodeParts {
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    UIBehaviour* mask = nullptr;
    Graphic* graphic = nullptr;
    GraphicRaycaster* raycaster = nullptr;
};

// The first component of a kind wins. The casts trust uiKind, so a class that reports kCanvas has
// to be a Canvas; kMask covers both Mask and RectMask2D and therefore stays a UIBehaviour. Whether
// a mask is in force is decided here, when the list is built, while the walks test groups,
// graphics and raycasters for being enabled as they visit them.
void ReadParts(const GameObject* go, NodeParts& p) {
    p = {};
    const auto& comps = go->components();
    for (size_t i = 1; i < comps.size(); ++i) {
        auto* u = dynamic_cast<UIBehaviour*>(comps[i].get());
        if (!u) continue;
        switch (u->uiKind()) {
            case UIBehaviour::kCanvas: if (!p.canvas) p.canvas = static_cast<Canvas*>(u); break;
            case UIBehaviour::kGroup: if (!p.group) p.group = static_cast<CanvasGroup*>(u); break;
            case UIBehaviour::kMask:
                if (!p.mask && u->isActiveAndEnabled()) {
                    auto* m = dynamic_cast<Mask*>(u);
                    if (!m || m->MaskEnabled()) p.mask = u;
                }
                break;
            case UIBehaviour::kGraphic: if (!p.graphic) p.graphic = static_cast<Graphic*>(u); break;
            case UIBehaviour::kRaycaster: if (!p.raycaster) p.raycaster = static_cast<GraphicRaycaster*>(u); break;
            default: break;
        }
    }
}

// Padding takes x from the left, y from the bottom, z from the right and w from the top. A rect
// 100 wide with x = 10 and z = 5 starts 10 further right and is 85 wide. A Mask has no padding and
// keeps the rect as it is.
Rect MaskRect(const NodeParts& p, Rect r) {
    if (auto* m2 = dynamic_cast<RectMask2D*>(p.mask)) {
        const Vector4 pad = m2->padding();
        r = {r.x + pad.x, r.y + pad.y, r.width - pad.x - pad.z, r.height - pad.y - pad.w};
    }
    return r;
}

// Group state inherited from above a sort root (groups above a nested canvas still apply).
void InheritedGroups(const GameObject* root, float& alpha, bool& blocks) {
    alpha = 1;
    blocks = true;
    // Starts at the parent because the walks apply the root's own group when they visit its entry;
    // starting at the root would count that group twice. A group that ignores its parents is still
    // applied before the loop stops.
    for (const GameObject* o = root->parent(); o; o = o->parent()) {
        auto* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        alpha *= g->alpha();
        blocks = blocks && g->blocksRaycasts();
        if (g->ignoreParentGroups()) break;
    }
}

// Flattens a sort root's active subtree into the nodes that draw, hit or shape
// what is drawn or hit (graphics, masks, groups, canvases, raycasters), in
// hierarchy order; each entry knows its nearest listed ancestor. Nested sort
// roots and disabled nested canvases are left out with their subtrees.
void Flatten(GameObject* go, int parentEntry, bool isRoot, std::vector<UISystem::ListEntry>& out) {
    if (!go->activeInHierarchy()) return;
    NodeParts p;
    ReadParts(go, p);
    if (p.canvas && !isRoot && (p.canvas->IsSortRoot() || !p.canvas->enabled())) return;
    // A node without relevant parts adds no entry and hands its parent's index on to its children.
    // An entry is pushed before its subtree, so a parent's index is always lower than its child's,
    // which lets the walks run in one forward pass.
    int me = parentEntry;
    if (isRoot || p.canvas || p.group || p.mask || p.graphic || p.raycaster) {
        UISystem::ListEntry e;
        e.go = go;
        e.rect = dynamic_cast<RectTransform*>(go->transform());
        e.canvas = p.canvas;
        e.group = p.group;
        e.mask = p.mask;
        e.graphic = p.graphic;
        e.raycaster = p.raycaster;
        e.parent = parentEntry;
        out.push_back(e);
        me = static_cast<int>(out.size()) - 1;
    }
    for (size_t i = 0; i < go->childCount(); ++i) Flatten(go->GetChild(i), me, false, out);
}

}  // namespace

const std::vector<UISystem::ListEntry>& UISystem::ListOf(Canvas* root) const {
    // The list is rebuilt when the tree version has moved on since it was made, so repeated walks
    // of an unchanged tree cost no new traversal. The built flag tells a fresh cache entry from
    // one whose version happens to match. Callers get a reference into the cache, not a copy.
    CanvasList& l = m_Lists[root];
    const uint64_t v = GameObject::TreeVersion();
    if (!l.built || l.version != v) {
        l.entries.clear();
        Flatten(root->gameObject(), -1, true, l.entries);
        l.version = v;
        l.built = true;
        ++m_ListBuilds;
    }
    return l.entries;
}

// Appends the hits of one sort root in draw order, bottom first. State flows down through
// m_WalkState: an entry copies what its parent ended with and then applies its own canvas, group
// and mask.
void UISystem::RayVisitList(Canvas* root, int rootIndex, Vector2 screen, bool inheritedBlocks,
                            std::vector<RaycastResult>& out) const {
    const auto& list = ListOf(root);
    const size_t n = list.size();
    auto& st = m_WalkState;
    st.resize(n);
    int depth = 0;
    auto* rootRaycaster = root->GetComponent<GraphicRaycaster>();
    for (size_t i = 0; i < n; ++i) {
        const ListEntry& e = list[i];
        WalkState& s = st[i];
        if (e.parent < 0) {
            s.pruned = false;
            s.blocks = inheritedBlocks;
            s.raycaster = false;
        } else {
            const WalkState& up = st[static_cast<size_t>(e.parent)];
            s.pruned = up.pruned;
            s.blocks = up.blocks;
            s.raycaster = up.raycaster;
        }
        // Children copy this flag from their parent, so one failed mask drops its whole subtree
        // without further tests.
        if (s.pruned) continue;
        // A nested canvas starts afresh: without an enabled raycaster of its own, its graphics
        // take no hits even when the canvas above has one.
        if (e.canvas) s.raycaster = e.raycaster && e.raycaster->enabled();
        if (e.group && e.group->enabled())
            s.blocks = e.group->ignoreParentGroups() ? e.group->blocksRaycasts() : s.blocks && e.group->blocksRaycasts();
        const Rect own = (e.mask || e.graphic) && e.rect ? e.rect->rect() : Rect{};
        Matrix4x4 world;
        bool haveWorld = false;
        if (e.mask) {
            world = e.go->transform()->localToWorldMatrix();
            haveWorld = true;
            Vector2 lp;
            NodeParts p;
            p.mask = e.mask;
            // This comes before the graphic, so a mask also limits the hits on the object that
            // carries it.
            if (!LocalPoint(world, screen, lp) || !MaskRect(p, own).Contains(lp)) {
                s.pruned = true;
                continue;
            }
        }
        if (e.graphic && e.graphic->isActiveAndEnabled()) {
            // Active graphics count whether or not they take hits, so depth reflects drawing order
            // and not the number of hits.
            ++depth;
            if (e.graphic->raycastTarget() && s.blocks && s.raycaster) {
                if (!haveWorld) world = e.go->transform()->localToWorldMatrix();
                Vector2 lp;
                if (LocalPoint(world, screen, lp) && own.Contains(lp) && e.graphic->IsRaycastLocationValid(lp)) {
                    bool facing = true;
                    // The setting is read from the sort root's raycaster, also for graphics under
                    // nested canvases; without one, reversed graphics are skipped. A graphic
                    // turned by 180 degrees about y has a forward z of -1 and fails the test.
                    if (!rootRaycaster || rootRaycaster->ignoreReversedGraphics())
                        facing = (e.go->transform()->rotation() * Vector3{0, 0, 1}).z > 0;
                    if (facing) {
                        RaycastResult r;
                        r.gameObject = e.go;
                        r.graphic = e.graphic;
                        r.canvas = root;
                        r.sortingOrder = root->sortingOrder();
                        r.rootIndex = rootIndex;
                        r.depth = depth;
                        r.screenPosition = screen;
                        r.worldPosition = world.MultiplyPoint({lp.x, lp.y, 0});
                        out.push_back(r);
                    }
                }
            }
        }
    }
}

// An entry's local-to-world matrix from its parent's, multiplied in the same
// order as Transform::localToWorldMatrix (the same floats), each parent's made once.
const Matrix4x4& UISystem::WorldOf(const std::vector<ListEntry>& list, size_t i) const {
    WalkState& s = m_WalkState[i];
    if (s.haveWorld) return s.world;
    const ListEntry& e = list[i];
    const Transform* t = e.go->transform();
    if (e.parent < 0) {
        s.world = t->localToWorldMatrix();
    } else {
        const size_t up = static_cast<size_t>(e.parent);
        // Copied, as it is multiplied further below. The recursive call fills m_Between for its
        // own entry, so it cannot come after the loop that fills it for this one.
        Matrix4x4 w = WorldOf(list, up);  // before the scratch below is filled
        const Transform* stop = list[up].go->transform();
        m_Between.clear();
        // Collects the node and the unlisted objects between it and its listed ancestor. For C
        // under an unlisted B under a listed A this gives {C, B}; the loop below reads it
        // backwards, so the result is A * B * C.
        for (const Transform* p = t; p && p != stop; p = p->parent()) m_Between.push_back(p);
        for (size_t k = m_Between.size(); k-- > 0;) {
            const Transform* p = m_Between[k];
            w = w * Matrix4x4::TRS(p->localPosition(), p->localRotation(), p->localScale());
        }
        s.world = w;
    }
    s.haveWorld = true;
    return s.world;
}

// Makes the draw items of one sort root from back to front. With withMasks, a mask whose graphic
// is hidden still gives an item, marked showColor = false, so that a renderer can use its shape;
// without it such a mask gives none.
void UISystem::DrawVisitList(Canvas* root, float inheritedAlpha, bool withMasks, std::vector<DrawItem>& out) const {
    const auto& list = ListOf(root);
    const size_t n = list.size();
    auto& st = m_WalkState;
    st.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const ListEntry& e = list[i];
        WalkState& s = st[i];
        if (e.parent < 0) {
            s.alpha = inheritedAlpha;
            s.clipped = false;
            s.clip = {};
            s.maskDepth = 0;
        } else {
            const WalkState& up = st[static_cast<size_t>(e.parent)];
            s.alpha = up.alpha;
            s.clipped = up.clipped;
            s.clip = up.clip;
            s.maskDepth = up.maskDepth;
        }
        if (e.group && e.group->enabled())
            s.alpha = e.group->ignoreParentGroups() ? e.group->alpha() : s.alpha * e.group->alpha();
        const Rect own = e.rect ? e.rect->rect() : Rect{};
        const bool needWorld = e.mask || (e.graphic && e.graphic->isActiveAndEnabled() && !e.graphic->DrawsNothing());
        // m_WalkState is reused between walks, so the flag may still be set from an earlier one.
        // Clearing it in list order is enough, because WorldOf looks only at this entry and its
        // ancestors, which have lower indices and were cleared in this same pass.
        s.haveWorld = false;
        // The matrix is made just for entries that draw or mask. Otherwise s.world keeps an old
        // value, so any new use of it below needs the same condition.
        if (needWorld) WorldOf(list, i);
        const Matrix4x4& world = s.world;
        auto* imageMask = dynamic_cast<Mask*>(e.mask);
        if (needWorld && e.graphic && e.graphic->isActiveAndEnabled() && !e.graphic->DrawsNothing()) {
            const bool hiddenMaskGraphic = imageMask && !imageMask->showMaskGraphic();
            const Rect bounds = ScreenBounds(world, own);
            // Tests the bounding box and not the exact shape. Touching edges count as outside,
            // since the overlap then has no width or height.
            const bool outside =
                s.clipped && (Intersect(bounds, s.clip).width <= 0 || Intersect(bounds, s.clip).height <= 0);
            if ((!hiddenMaskGraphic || (withMasks && imageMask)) && !outside) {
                DrawItem d;
                d.graphic = e.graphic;
                d.gameObject = e.go;
                d.canvas = root;
                d.sortingOrder = root->sortingOrder();
                d.corners[0] = world.MultiplyPoint({own.xMin(), own.yMin(), 0});
                d.corners[1] = world.MultiplyPoint({own.xMin(), own.yMax(), 0});
                d.corners[2] = world.MultiplyPoint({own.xMax(), own.yMax(), 0});
                d.corners[3] = world.MultiplyPoint({own.xMax(), own.yMin(), 0});
                Color c = e.graphic->color() * e.graphic->tintColor();
                // Group alpha multiplies the graphic's own: a colour alpha of 0.8 under a group
                // alpha of 0.5, with an opaque tint, draws at 0.4. The item also carries the group
                // part alone in its alpha field.
                c.a *= s.alpha;
                d.color = c;
                d.clipped = s.clipped;
                d.clipRect = s.clip;
                d.maskDepth = s.maskDepth;
                d.isMask = imageMask != nullptr;
                d.showColor = !hiddenMaskGraphic;
                d.alpha = s.alpha;
                d.world = world;
                out.push_back(d);
            }
        }
        // Applied after the object's own item is made, so a mask clips and deepens its descendants
        // but not itself. Nested masks narrow the clip by intersection. A RectMask2D changes only
        // the clip rect, while a Mask with a graphic also raises maskDepth.
        if (e.mask) {
            NodeParts p;
            p.mask = e.mask;
            const Rect mr = ScreenBounds(world, MaskRect(p, own));
            s.clip = s.clipped ? Intersect(s.clip, mr) : mr;
            s.clipped = true;
            if (imageMask && e.graphic) ++s.maskDepth;
        }
    }
}

// --- lifetime ----------------------------------------------------------------

UISystem::UISystem() {
    m_Runtime = &Runtime::Current();
    // The hooks capture this, so the system must keep its address. Canvases are fitted before
    // input so that hit tests use the current screen size.
    m_InputHook = m_Runtime->AddFrameHook(FramePhase::Input, [this] {
        FitRootCanvases();
        ProcessInput();
    });
    m_LateHook = m_Runtime->AddFrameHook(FramePhase::LateUpdate, [this] { RebuildLayout(nullptr); });
}

UISystem::~UISystem() = default;

UISystem& UISystem::Get() {
    Runtime* rt = &Runtime::Current();
    auto& all = Systems();
    auto it = all.find(rt);
    // The pointer alone does not prove a match, since a new runtime may be created at the address
    // of one that is gone. The connected hook shows that the entry belongs to the living one.
    if (it != all.end() && it->second->m_InputHook.Connected()) return *it->second;
    // Systems left by runtimes that are gone (their hooks died with them).
    std::erase_if(all, [](const auto& kv) { return !kv.second->m_InputHook.Connected(); });
    std::unique_ptr<UISystem> fresh(new UISystem());
    UISystem& ref = *fresh;
    all[rt] = std::move(fresh);
    return ref;
}

// The lookup that never creates a system, for callers that may run when there is no runtime or no
// UI yet.
UISystem* UISystem::Find() {
    if (!Runtime::HasCurrent()) return nullptr;
    auto& all = Systems();
    auto it = all.find(&Runtime::Current());
    if (it == all.end() || !it->second->m_InputHook.Connected()) return nullptr;
    return it->second.get();
}

void UISystem::Register(Canvas* c) {
    if (std::find(m_Canvases.begin(), m_Canvases.end(), c) == m_Canvases.end()) m_Canvases.push_back(c);
}
void UISystem::Unregister(Canvas* c) {
    // The cache is keyed by address, so a canvas created later at the same place must not find
    // this one's list.
    m_Lists.erase(c);
    std::erase(m_Canvases, c);
}
void UISystem::RegisterLayout(UIBehaviour* l) {
    if (std::find(m_Layouts.begin(), m_Layouts.end(), l) == m_Layouts.end()) m_Layouts.push_back(l);
}
void UISystem::UnregisterLayout(UIBehaviour* l) { std::erase(m_Layouts, l); }

// --- order -------------------------------------------------------------------

std::vector<Canvas*> UISystem::SortRoots() const {
    struct Entry {
        Canvas* c;
        std::vector<int> path;
    };
    std::vector<Entry> roots;
    for (Canvas* c : m_Canvases) {
        if (!c->IsAlive() || !c->isActiveAndEnabled() || !c->IsSortRoot()) continue;
        Entry e{c, {}};
        PathOf(c->gameObject(), e.path);
        roots.push_back(std::move(e));
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Entry& a, const Entry& b) {
        if (a.c->sortingOrder() != b.c->sortingOrder()) return a.c->sortingOrder() < b.c->sortingOrder();
        return a.path < b.path;
    });
    std::vector<Canvas*> out;
    out.reserve(roots.size());
    for (auto& e : roots) out.push_back(e.c);
    return out;
}

void UISystem::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& out, bool topRootOnly) const {
    out.clear();
    const std::vector<Canvas*> roots = SortRoots();
    // Backwards, because the last root is drawn on top. The index handed on is still the root's
    // place in drawing order.
    for (size_t i = roots.size(); i-- > 0;) {
        Canvas* c = roots[i];
        float alpha;
        bool blocks;
        InheritedGroups(c->gameObject(), alpha, blocks);
        // Marks where this root's hits begin, so that the reversal below leaves those of higher
        // roots alone.
        const size_t before = out.size();
        RayVisitList(c, static_cast<int>(i), screenPoint, blocks, out);
        // Topmost first within the root: the last drawn is on top.
        std::reverse(out.begin() + static_cast<std::ptrdiff_t>(before), out.end());
        // Enough for pointer events, which use just the front hit. Lower roots and scene objects
        // are then never tested; if no canvas is hit, the scene objects still are.
        if (topRootOnly && !out.empty()) return;
    }
    // Scene objects under the canvases: the deepest camera's hits first, nearest first.
    if (m_WorldRaycasters.empty()) return;
    m_WorldHits.clear();
    for (IWorldRaycaster* r : m_WorldRaycasters) r->RaycastWorld(screenPoint, m_WorldHits);
    std::stable_sort(m_WorldHits.begin(), m_WorldHits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        // Higher sorting order goes first here, as this list runs from front to back. The sorted
        // hits are appended, so they rank behind any canvas hit.
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.distance < b.distance;
    });
    out.insert(out.end(), m_WorldHits.begin(), m_WorldHits.end());
}

void UISystem::RegisterWorldRaycaster(IWorldRaycaster* r) {
    if (std::find(m_WorldRaycasters.begin(), m_WorldRaycasters.end(), r) == m_WorldRaycasters.end())
        m_WorldRaycasters.push_back(r);
}
void UISystem::UnregisterWorldRaycaster(IWorldRaycaster* r) { std::erase(m_WorldRaycasters, r); }

void UISystem::BuildDrawList(std::vector<DrawItem>& out) const {
    out.clear();
    for (Canvas* c : SortRoots()) {
        float alpha;
        bool blocks;
        InheritedGroups(c->gameObject(), alpha, blocks);
        DrawVisitList(c, alpha, false, out);
    }
}

// Differs from BuildDrawList only in keeping the items of masks whose graphic is hidden.
void UISystem::BuildRenderList(std::vector<DrawItem>& out) const {
    out.clear();
    for (Canvas* c : SortRoots()) {
        float alpha;
        bool blocks;
        InheritedGroups(c->gameObject(), alpha, blocks);
        DrawVisitList(c, alpha, true, out);
    }
}

void UISystem::FitRootCanvases() {
    // Walked by index, which remains usable if a canvas registers during the loop and the vector
    // grows.
    for (size_t i = 0; i < m_Canvases.size(); ++i) {
        Canvas* c = m_Canvases[i];
        if (c->IsAlive() && c->isActiveAndEnabled() && c->isRootCanvas()) {
            if (auto* s = c->GetComponent<CanvasScaler>(); s && s->enabled()) s->Apply();
            c->EngineFitToScreen();
        }
    }
}

// --- layout ------------------------------------------------------------------

void UISystem::RebuildLayout(RectTransform* root) {
    if (m_Layouts.empty()) return;
    struct Entry {
        Ref<UIBehaviour> c;
        int depth;
        bool self;
    };
    std::vector<Entry> list;
    for (UIBehaviour* l : m_Layouts) {
        if (!l->IsAlive() || !l->isActiveAndEnabled()) continue;
        if (root && !l->transform()->IsChildOf(root)) continue;
        int d = 0;
        for (Transform* t = l->transform(); t; t = t->parent()) ++d;
        list.push_back({Ref<UIBehaviour>(l), d, dynamic_cast<ILayoutSelfController*>(l) != nullptr});
    }
    // Parents before children; on one depth the fitters before the groups.
    std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
        // Depth counts the ancestors, so a parent has the lower number. Comparing the flags with >
        // puts true first: a fitter and a group on one object share a depth, and the fitter runs
        // before the group.
        return a.depth != b.depth ? a.depth < b.depth : a.self > b.self;
    });
    // The full horizontal pass comes before the vertical one, because heights can depend on
    // widths, as with wrapped text.
    for (int axis = 0; axis < 2; ++axis) {
        for (auto& e : list) {
            UIBehaviour* b = e.c.get();
            if (!b || !b->isActiveAndEnabled()) continue;
            if (auto* lc = dynamic_cast<ILayoutController*>(b)) {
                if (axis == 0)
                    lc->SetLayoutHorizontal();
                else
                    lc->SetLayoutVertical();
            }
        }
    }
}

// --- input -------------------------------------------------------------------

bool UISystem::InputState::IsIn(const std::vector<int>& v, KeyCode k) const {
    return std::find(v.begin(), v.end(), static_cast<int>(k)) != v.end();
}

// Forgets queued entries, held keys, pointers and tap memory without sending any release or exit
// events. Multi-touch is a setting and not input, so it is carried over the reset. The selection
// is left as it is.
void UISystem::ClearInput() {
    m_Queue.clear();
    const bool multi = m_Input.multiTouch;
    m_Input = InputState{};
    m_Input.multiTouch = multi;
    m_EventSystem.m_Pointers.clear();
}

// The data outlives the frame, because press, hover, drag and click count have to last from one
// event to the next. It is created the first time an id is used.
PointerEventData& UISystem::Pointer(int id) {
    for (auto& p : m_EventSystem.m_Pointers)
        if (p.pointerId == id) return p;
    PointerEventData d;
    d.pointerId = id;
    m_EventSystem.m_Pointers.push_back(std::move(d));
    return m_EventSystem.m_Pointers.back();
}

void UISystem::ProcessInput() {
    InputState& in = m_Input;
    in.down.clear();
    in.up.clear();
    in.typed.clear();
    in.scroll = {};
    // A lifted pointer stays for the rest of the frame in which it went up, so that polling can
    // see it, and is dropped here at the start of the next. Pointers that merely hovered go too.
    std::erase_if(in.pointers, [](const PointerState& p) { return !p.pressed; });
    for (auto& p : in.pointers) {
        p.down = p.up = false;
        p.delta = {};
    }
    // Entries queued while this runs (by handlers) wait for the next frame.
    m_Applying.clear();
    m_Applying.swap(m_Queue);
    for (auto& q : m_Applying) {
        // A count of 2 becomes 1, then 0, and the entry is applied on the third run, two frames
        // after an entry with 0. Waiting entries go back in their old relative order.
        if (q.framesLeft > 0) {
            --q.framesLeft;
            m_Queue.push_back(std::move(q));
            continue;
        }
        Dispatch(q);
    }
    m_Applying.clear();

    if (!m_EventSystem.m_Enabled) return;
    if (GameObject* sel = m_EventSystem.m_Selected.get()) {
        BaseEventData e;
        // This handler may change the selection, which is why submit and cancel below read
        // m_Selected again and do not reuse sel.
        ExecuteEvents::Execute<IUpdateSelectedHandler>(sel, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(e); });
        if (m_EventSystem.m_SendNavigation) {
            if (in.IsIn(in.down, KeyCode::Return) || in.IsIn(in.down, KeyCode::KeypadEnter)) {
                BaseEventData s;
                ExecuteEvents::Execute<ISubmitHandler>(m_EventSystem.m_Selected.get(),
                                                       [&](ISubmitHandler& h) { h.OnSubmit(s); });
            }
            if (in.IsIn(in.down, KeyCode::Escape)) {
                BaseEventData c;
                ExecuteEvents::Execute<ICancelHandler>(m_EventSystem.m_Selected.get(),
                                                       [&](ICancelHandler& h) { h.OnCancel(c); });
            }
        }
    }
}

namespace {

constexpr double kTapInterval = 0.3;  // seconds from a lift to the next press
constexpr float kTapSlop = 50;        // pixels between them

// Touch bookkeeping: the time since the pointer last changed, and on a press
// how many taps in a row it makes; a lift remembers where and when it ended.
void NoteTap(UISystem::InputState& in, UISystem::PointerState& ps, bool press) {
    const double now = Time::unscaledTimeAsDouble();
    ps.deltaTime = press ? 0.0f : static_cast<float>(now - ps.changedAt);
    ps.changedAt = now;
    UISystem::TapMemory* mem = nullptr;
    for (auto& t : in.taps)
        if (t.id == ps.id) mem = &t;
    if (press) {
        // Measured from the last lift. After a single tap lifted at 1.0 s, a press at 1.2 s and 10
        // pixels away makes tapCount 2; a press at 1.4 s starts again at 1.
        const bool again = mem && now - mem->time <= kTapInterval && (mem->position - ps.position).magnitude() <= kTapSlop;
        ps.tapCount = again ? mem->count + 1 : 1;
        return;
    }
    // Moves of a pressed pointer stop here. A lift has to be remembered outside the PointerState,
    // which ProcessInput erases in the next frame.
    if (ps.pressed || !ps.up) return;
    if (!mem) {
        in.taps.push_back({});
        mem = &in.taps.back();
    }
    *mem = {ps.id, now, ps.position, ps.tapCount};
}

}  // namespace

// Updates the polled state first and calls handlers second, returning in between when the event
// system is disabled. Input polling therefore goes on working while no events are sent.
void UISystem::Dispatch(const Queued& q) {
    InputState& in = m_Input;
    auto pointerState = [&](int id) -> PointerState& {
        for (auto& p : in.pointers)
            if (p.id == id) return p;
        PointerState fresh;
        fresh.id = id;
        in.pointers.push_back(fresh);
        return in.pointers.back();
    };
    switch (q.kind) {
        case Queued::Kind::KeyDown:
            // A repeated KeyDown for a held key is listed in down again, but held keeps a single
            // entry.
            if (!in.IsIn(in.held, q.key)) in.held.push_back(static_cast<int>(q.key));
            in.down.push_back(static_cast<int>(q.key));
            return;
        case Queued::Kind::KeyUp:
            std::erase(in.held, static_cast<int>(q.key));
            in.up.push_back(static_cast<int>(q.key));
            return;
        case Queued::Kind::Text:
            in.typed += q.text;
            return;
        case Queued::Kind::Scroll: {
            in.scroll = in.scroll + q.delta;
            if (!m_EventSystem.m_Enabled) return;
            PointerEventData& e = Pointer(q.pointerId);
            e.Reset();
            e.delta = q.position - e.position;
            e.position = q.position;
            e.scrollDelta = q.delta;
            RaycastInto(e);
            // Offered to the object hit and then to its parents until one handles it. The scroll
            // amount is cleared afterwards so that later events of this pointer do not carry it.
            ExecuteEvents::ExecuteHierarchy<IScrollHandler>(e.pointerCurrentRaycast.gameObject.get(),
                                                            [&](IScrollHandler& h) { h.OnScroll(e); });
            e.scrollDelta = {};
            return;
        }
        case Queued::Kind::Press: {
            if (!in.multiTouch)  // one touch at a time: others are not seen
                for (const auto& p : in.pointers)
                    if (p.id != q.pointerId && p.pressed) return;
            PointerState& ps = pointerState(q.pointerId);
            // Treating a second press as a move keeps the press position, the click count and any
            // running drag.
            if (ps.pressed) {  // already down: a move
                Queued m = q;
                m.kind = Queued::Kind::Move;
                Dispatch(m);
                return;
            }
            ps.delta = q.position - ps.position;
            ps.position = q.position;
            ps.pressed = ps.down = true;
            NoteTap(in, ps, true);
            if (!m_EventSystem.m_Enabled) return;
            PointerEventData& e = Pointer(q.pointerId);
            e.Reset();
            e.delta = {};
            e.position = q.position;
            ProcessPress(e);
            return;
        }
        case Queued::Kind::Move: {
            PointerState& ps = pointerState(q.pointerId);
            // Adds up over the frame: two moves of 3 and 4 pixels leave a polled delta of 7, while
            // handlers get 3 and then 4 in their event data.
            ps.delta = ps.delta + (q.position - ps.position);
            ps.position = q.position;
            NoteTap(in, ps, false);
            if (!m_EventSystem.m_Enabled) return;
            PointerEventData& e = Pointer(q.pointerId);
            e.Reset();
            e.delta = q.position - e.position;
            e.position = q.position;
            ProcessMove(e, ps.pressed);
            return;
        }
        case Queued::Kind::Release: {
            PointerState& ps = pointerState(q.pointerId);
            if (!ps.pressed) return;
            // A lift at a new place is a move first, so hover and drag handlers see the final
            // position before the release.
            if (!(ps.position == q.position)) {
                Queued m = q;
                m.kind = Queued::Kind::Move;
                Dispatch(m);
            }
            // Looked up again, because handlers run by the nested move may have changed
            // in.pointers, for instance by clearing the input, which would leave ps dangling.
            PointerState& ps2 = pointerState(q.pointerId);
            ps2.pressed = false;
            ps2.up = true;
            NoteTap(in, ps2, false);
            if (!m_EventSystem.m_Enabled) return;
            PointerEventData& e = Pointer(q.pointerId);
            e.Reset();
            e.delta = {};
            ProcessRelease(e);
            return;
        }
    }
}

void UISystem::RaycastInto(PointerEventData& e) {
    Raycast(e.position, m_Hits, true);
    if (m_Hits.empty())
        e.pointerCurrentRaycast.Clear();
    else
        e.pointerCurrentRaycast = m_Hits.front();
}

void UISystem::EnterExit(PointerEventData& e, GameObject* newEnter) {
    // With nothing on one side there is no shared ancestor to keep, so whatever is still hovered
    // exits. This also covers an entered object that was destroyed: its surviving parents get
    // their exit before the new chain is entered.
    if (!newEnter || !e.pointerEnter) {
        for (auto& h : e.hovered)
            ExecuteEvents::Execute<IPointerExitHandler>(h.get(), [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
        e.hovered.clear();
        if (!newEnter) {
            e.pointerEnter = nullptr;
            return;
        }
    }
    if (e.pointerEnter.get() == newEnter) return;
    // The nearest object above both stays entered.
    GameObject* common = nullptr;
    if (GameObject* old = e.pointerEnter.get()) {
        for (GameObject* a = old; a && !common; a = a->parent())
            for (GameObject* b = newEnter; b; b = b->parent())
                if (a == b) {
                    common = a;
                    break;
                }
        // Going from A to B under one panel, A exits and B enters, while the panel gets neither
        // event. Without a common ancestor both loops run up to the root.
        for (GameObject* a = old; a && a != common; a = a->parent()) {
            ExecuteEvents::Execute<IPointerExitHandler>(a, [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
            std::erase_if(e.hovered, [a](const Ref<GameObject>& r) { return r.get() == a || !r; });
        }
    }
    // Set between the two loops, so exit handlers still see the old object and enter handlers the
    // new one.
    e.pointerEnter = newEnter;
    for (GameObject* b = newEnter; b && b != common; b = b->parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(b, [&](IPointerEnterHandler& x) { x.OnPointerEnter(e); });
        e.hovered.emplace_back(b);
    }
}

void UISystem::ProcessPress(PointerEventData& e) {
    RaycastInto(e);
    GameObject* over = e.pointerCurrentRaycast.gameObject.get();
    EnterExit(e, over);
    e.eligibleForClick = true;
    e.delta = {};
    e.dragging = false;
    // Has to be set before OnInitializePotentialDrag is called below, where a handler may clear it
    // for this press.
    e.useDragThreshold = true;
    e.pressPosition = e.position;
    e.pointerPressRaycast = e.pointerCurrentRaycast;
    // A press outside the selection deselects it.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != m_EventSystem.currentSelectedGameObject())
        m_EventSystem.SetSelectedGameObject(nullptr);
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // An object that handles clicks but not presses still becomes the pressed object, or
    // ProcessRelease would never click it.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    const float now = Time::unscaledTime();
    // Counted from press to press, unlike tapCount. After a click pressed at 1.0 s, a press on the
    // same object at 1.2 s counts 2, and one at 1.6 s counts 1 again.
    if (pressed && pressed == e.lastPress.get() && now - e.clickTime < 0.3f)
        ++e.clickCount;
    else
        e.clickCount = 1;
    e.clickTime = now;
    e.pointerPress = pressed;
    e.rawPointerPress = over;
    // May be another object than the pressed one, such as a scrolling list around a button. Which
    // of the two gets the gesture is settled in ProcessMove.
    e.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (GameObject* d = e.pointerDrag.get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            d, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void UISystem::ProcessMove(PointerEventData& e, bool pressed) {
    RaycastInto(e);
    EnterExit(e, e.pointerCurrentRaycast.gameObject.get());
    if (!pressed || !e.pointerDrag || !e.IsPointerMoving()) return;
    if (!e.dragging) {
        const float t = static_cast<float>(m_EventSystem.m_DragThreshold);
        // Compares squared lengths, measured from the press and not from the last move. With a
        // threshold of 10, an offset of (6, 8) gives 100 against 100 and starts the drag.
        if (!e.useDragThreshold || (e.pressPosition - e.position).sqrMagnitude() >= t * t) {
            ExecuteEvents::Execute<IBeginDragHandler>(e.pointerDrag.get(),
                                                      [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
            e.dragging = true;
        }
    }
    if (e.dragging) {
        // A drag owned by another object takes the gesture over: the pressed object gets its
        // pointer up and can no longer be clicked. If one object owns both, it stays pressed and
        // may still get a click on release.
        if (e.pointerPress.get() != e.pointerDrag.get()) {
            if (GameObject* p = e.pointerPress.get())
                ExecuteEvents::Execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            e.eligibleForClick = false;
            e.pointerPress = nullptr;
            e.rawPointerPress = nullptr;
        }
        if (GameObject* d = e.pointerDrag.get())
            ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(e); });
    }
}

void UISystem::ProcessRelease(PointerEventData& e) {
    RaycastInto(e);
    GameObject* over = e.pointerCurrentRaycast.gameObject.get();
    if (GameObject* p = e.pointerPress.get())
        ExecuteEvents::Execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    GameObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // A click needs the release to land on the object that was pressed, or on a child that leads
    // up to it. A drop is offered only when no click happened, and it goes to what lies under the
    // pointer, not to the dragged object.
    if (e.pointerPress && e.pointerPress.get() == upHandler && e.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(upHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    } else if (e.pointerDrag && e.dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(e); });
    }
    e.eligibleForClick = false;
    // The next press compares with this for its click count. After a drag that took over the press
    // it is null, so the count starts at 1.
    e.lastPress = e.pointerPress;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
    // Comes after the drop, so the dragged object can react to what the drop handler did.
    if (e.pointerDrag && e.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(e.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    e.dragging = false;
    e.pointerDrag = nullptr;
    // A touch that lifts leaves what it was over.
    EnterExit(e, nullptr);
}

// --- event system --------------------------------------------------------------

namespace detail {
// A Behaviour has to be enabled as well as active in the hierarchy; a plain component has no
// enabled state, so its object alone decides.
bool IsHandlerActive(Component* c) {
    if (!c || !c->IsAlive()) return false;
    if (auto* b = dynamic_cast<Behaviour*>(c)) return b->isActiveAndEnabled();
    return c->gameObject() && c->gameObject()->activeInHierarchy();
}
}  // namespace detail

EventSystem* EventSystem::current() { return Runtime::HasCurrent() ? &UISystem::Get().eventSystem() : nullptr; }

GameObject* BaseEventData::selectedObject() const {
    EventSystem* es = EventSystem::current();
    return es ? es->currentSelectedGameObject() : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    // Refuses a selection made from inside OnSelect or OnDeselect, which would nest the two
    // notifications and leave the outer call to overwrite the result.
    if (m_Selecting) {
        Debug::LogError("Attempting to select " + (go ? go->name() : std::string("null")) +
                        " while already selecting an object.");
        return;
    }
    if (go == m_Selected.get()) return;
    m_Selecting = true;
    BaseEventData e;
    if (GameObject* old = m_Selected.get())
        ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(e); });
    // Changed between the two calls: OnDeselect still sees the old object as selected, OnSelect
    // already sees the new one.
    m_Selected = go;
    if (go) ExecuteEvents::Execute<ISelectHandler>(go, [&](ISelectHandler& h) { h.OnSelect(e); });
    m_Selecting = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // A negative id asks about any pointer.
    for (auto& p : m_Pointers)
        if ((pointerId < 0 || p.pointerId == pointerId) && p.pointerEnter) return true;
    return false;
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    UISystem::Get().Raycast(data.position, results);
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    for (auto& p : m_Pointers)
        if (p.pointerId == pointerId) return &p;
    return nullptr;
}

// --- Input -------------------------------------------------------------------

namespace {
UISystem::InputState& In() { return UISystem::Get().input(); }
void Push(UISystem::Queued::Kind kind, Vector2 pos, Vector2 delta, int id, KeyCode key = KeyCode::None,
          int framesLeft = 0) {
    UISystem::Queued q;
    q.kind = kind;
    q.position = pos;
    q.delta = delta;
    q.pointerId = id;
    q.key = key;
    q.framesLeft = framesLeft;
    UISystem::Get().Queue(std::move(q));
}
const UISystem::PointerState* PointerOf(int id) {
    for (auto& p : In().pointers)
        if (p.id == id) return &p;
    return nullptr;
}
}  // namespace

bool Input::GetKey(KeyCode key) {
    // Mouse buttons are tracked as pointers and not in the key lists, so these codes are sent to
    // the button functions.
    if (key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2) return GetMouseButton(static_cast<int>(key) - 323);
    return In().IsIn(In().held, key);
}
bool Input::GetKeyDown(KeyCode key) {
    if (key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2) return GetMouseButtonDown(static_cast<int>(key) - 323);
    return In().IsIn(In().down, key);
}
bool Input::GetKeyUp(KeyCode key) {
    if (key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2) return GetMouseButtonUp(static_cast<int>(key) - 323);
    return In().IsIn(In().up, key);
}
bool Input::anyKeyDown() {
    if (!In().down.empty()) return true;
    for (auto& p : In().pointers)
        if (p.down) return true;
    return false;
}
bool Input::GetMouseButton(int button) {
    auto* p = PointerOf(button);
    return p && p->pressed;
}
bool Input::GetMouseButtonDown(int button) {
    auto* p = PointerOf(button);
    return p && p->down;
}
bool Input::GetMouseButtonUp(int button) {
    auto* p = PointerOf(button);
    return p && p->up;
}
Vector2 Input::mousePosition() {
    auto* p = PointerOf(0);
    if (p) return p->position;
    // An idle mouse has no PointerState after a frame without movement. The event system keeps its
    // pointer data longer, so the last position known there is used.
    if (auto* e = UISystem::Get().eventSystem().GetPointer(0)) return e->position;
    return {};
}
Vector2 Input::mouseScrollDelta() { return In().scroll; }
const std::string& Input::inputString() { return In().typed; }
// Touches are the pointers pressed now or lifted this frame (not a mouse that only hovers).
int Input::touchCount() {
    int n = 0;
    for (const auto& p : In().pointers) n += p.pressed || p.up;
    return n;
}
Touch Input::GetTouch(int index) {
    Touch t;
    const UISystem::PointerState* found = nullptr;
    int i = 0;
    for (const auto& p : In().pointers) {
        // The same filter as in touchCount, so an index from 0 to touchCount() - 1 finds a touch;
        // any other gives a default Touch. An index can shift when another touch ends, while
        // fingerId stays with its pointer.
        if (!(p.pressed || p.up)) continue;
        if (i++ == index) {
            found = &p;
            break;
        }
    }
    if (!found) return t;
    const auto& p = *found;
    t.fingerId = p.id;
    t.position = p.position;
    t.deltaPosition = p.delta;
    t.tapCount = p.tapCount;
    t.deltaTime = p.deltaTime;
    // Began is tested first, so a touch pressed and lifted within one frame reads as Began.
    t.phase = p.down ? TouchPhase::Began
                     : p.up ? TouchPhase::Ended : (p.delta.sqrMagnitude() > 0 ? TouchPhase::Moved : TouchPhase::Stationary);
    return t;
}
bool Input::multiTouchEnabled() { return In().multiTouch; }
void Input::SetMultiTouchEnabled(bool on) { In().multiTouch = on; }

void Input::QueuePress(Vector2 position, int pointerId) {
    Push(UISystem::Queued::Kind::Press, position, {}, pointerId);
}
void Input::QueueMove(Vector2 position, int pointerId) {
    Push(UISystem::Queued::Kind::Move, position, {}, pointerId);
}
void Input::QueueRelease(Vector2 position, int pointerId) {
    Push(UISystem::Queued::Kind::Release, position, {}, pointerId);
}
void Input::QueueClick(Vector2 position, int pointerId) {
    QueuePress(position, pointerId);
    QueueRelease(position, pointerId);
}
void Input::QueueDrag(Vector2 from, Vector2 to, int frames, int pointerId) {
    // Prevents a division by zero below and ensures at least one move.
    if (frames < 1) frames = 1;
    Push(UISystem::Queued::Kind::Press, from, {}, pointerId);
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        // Going from x = 0 to 100 in 4 frames, the press is applied at once and the moves to 25,
        // 50, 75 and 100 follow 1 to 4 frames later. The release waits as long as the last move
        // and is queued behind it, so it comes after that move in the same frame.
        Push(UISystem::Queued::Kind::Move, from + (to - from) * t, {}, pointerId, KeyCode::None, i);
    }
    Push(UISystem::Queued::Kind::Release, to, {}, pointerId, KeyCode::None, frames);
}
void Input::QueueScroll(Vector2 position, Vector2 delta) {
    Push(UISystem::Queued::Kind::Scroll, position, delta, 0);
}
void Input::QueueKey(KeyCode key) {
    QueueKeyDown(key);
    // Delayed by one frame so that the key counts as held during the frame in which it goes down.
    Push(UISystem::Queued::Kind::KeyUp, {}, {}, 0, key, 1);
}
void Input::QueueKeyDown(KeyCode key) { Push(UISystem::Queued::Kind::KeyDown, {}, {}, 0, key); }
void Input::QueueKeyUp(KeyCode key) { Push(UISystem::Queued::Kind::KeyUp, {}, {}, 0, key); }
void Input::QueueText(std::string_view utf8) {
    UISystem::Queued q;
    q.kind = UISystem::Queued::Kind::Text;
    q.text = std::string(utf8);
    UISystem::Get().Queue(std::move(q));
}
void Input::ClearQueue() { UISystem::Get().ClearInput(); }

Vector2 Input::ScreenPointOf(const RectTransform* rect) {
    if (!rect) return {};
    Vector3 c[4];
    rect->GetWorldCorners(c);
    // The midpoint of two opposite corners is the centre even when the rect is rotated. World x
    // and y are taken as screen pixels, as in the hit tests and draw bounds above.
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}
Vector2 Input::ScreenPointOf(const GameObject* go) {
    return go ? ScreenPointOf(dynamic_cast<const RectTransform*>(go->transform())) : Vector2{};
}

}  // namespace engine
