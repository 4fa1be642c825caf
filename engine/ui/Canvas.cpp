/*
 * Places root canvases over the screen or a camera's texture, computes their scale factor, and
 * combines the canvas groups above an object. CanvasScaler passes its result to
 * Canvas::SetScaleFactor, which refits an active root at once through EngineFitToScreen. Neither
 * root status nor group totals are stored: each query climbs the parents, so the answers follow
 * any change in the tree.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Camera.h"
#include "engine/render/RenderTexture.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

Canvas::Canvas() { m_UIKind = kCanvas; }

Canvas::~Canvas() {
    if (UISystem* s = UISystem::Find()) s->Unregister(this);
}

void Canvas::Awake() {
    // A canvas lives on a rect transform.
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    UISystem::Get().Register(this);
    // A nested canvas keeps the rect it was given; only a root is fitted.
    if (isRootCanvas()) EngineFitToScreen();
}

void Canvas::OnDisable() {
    if (UISystem* s = UISystem::Find()) s->Unregister(this);
}

void Canvas::OnTransformParentChanged() {
    // Moving a nested canvas out from under its parent canvas can make it a root, which then needs
    // fitting.
    if (isActiveAndEnabled() && isRootCanvas()) EngineFitToScreen();
}

void Canvas::SetSortingOrder(int order) { m_SortingOrder = order; }
void Canvas::SetOverrideSorting(bool on) {
    if (on != m_OverrideSorting) GameObject::EngineTreeChanged();  // who is a sort root changes the walks
    m_OverrideSorting = on;
}

float Canvas::scaleFactor() const { return m_ScaleFactor; }

void Canvas::SetScaleFactor(float f) {
    // The factor later divides the screen size, so zero and negative values are ignored.
    if (f <= 0 || f == m_ScaleFactor) return;
    m_ScaleFactor = f;
    if (isActiveAndEnabled() && isRootCanvas()) EngineFitToScreen();
}

// The enabled flag is not looked at, so a disabled canvas above still makes this one nested.
bool Canvas::isRootCanvas() const {
    GameObject* go = gameObject();
    if (!go) return true;
    for (GameObject* p = go->parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    // The walk goes on after a match, so the topmost canvas wins; with none above, the result is
    // this canvas.
    Canvas* root = const_cast<Canvas*>(this);
    GameObject* go = gameObject();
    for (GameObject* p = go ? go->parent() : nullptr; p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>()) root = c;
    return root;
}

int Canvas::EffectiveSortingOrder() const {
    const Canvas* c = this;
    // A nested canvas with order 9 under a root with order 5 draws with 5, or with 9 if it
    // overrides sorting. A canvas without an object counts as a root, so the loop body can rely on
    // gameObject().
    while (!c->IsSortRoot()) {
        GameObject* p = c->gameObject()->parent();
        Canvas* up = p ? p->GetComponentInParent<Canvas>() : nullptr;
        if (!up) break;
        c = up;
    }
    return c->m_SortingOrder;
}

Camera* Canvas::worldCamera() const { return m_WorldCamera.get(); }
void Canvas::SetWorldCamera(Camera* c) { m_WorldCamera = Ref<Camera>(c); }

RenderTexture* Canvas::targetTexture() const {
    // Null here makes EngineFitToScreen use the screen size, also when the camera is gone.
    if (m_RenderMode != RenderMode::ScreenSpaceCamera || !m_WorldCamera) return nullptr;
    return m_WorldCamera->targetTexture().get();
}

void Canvas::EngineFitToScreen() {
    RectTransform* rt = rectTransform();
    if (!rt || !Runtime::HasCurrent()) return;
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (const RenderTexture* t = targetTexture()) {
        w = static_cast<float>(t->width());
        h = static_cast<float>(t->height());
    }
    const float sf = m_ScaleFactor;
    // Both anchors sit on one corner, so the size delta is the whole size. A 1920 by 1080 screen
    // at factor 2 gives a rect of 960 by 540, which the scale below brings back to full size.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({w / sf, h / sf});
    Vector3 ps = Vector3::one();
    if (Transform* p = rt->parent()) ps = p->lossyScale();
    // Divides out the parent's scale so that the world scale is the factor itself: under a parent
    // scaled 0.5, factor 2 needs a local scale of 4. A zero parent axis is left out of the
    // division.
    const Vector3 want{ps.x != 0 ? sf / ps.x : sf, ps.y != 0 ? sf / ps.y : sf, ps.z != 0 ? 1.0f / ps.z : 1.0f};
    if (!(rt->localScale() == want)) rt->SetLocalScale(want);
    if (!(rt->rotation() == Quaternion::identity())) rt->SetRotation(Quaternion::identity());
    // With the pivot in the middle, this puts the rect's lower left corner at the world origin.
    const Vector3 centre{w * 0.5f, h * 0.5f, 0};
    if (!(rt->position() == centre)) rt->SetPosition(centre);
}

// --- CanvasScaler ----------------------------------------------------------------

float CanvasScaler::ComputeScaleFactor(float sw, float sh) const {
    switch (m_ScaleMode) {
        case ScaleMode::ConstantPixelSize:
        // Physical size has no measure of its own here and uses the set factor as it is.
        case ScaleMode::ConstantPhysicalSize: return m_ScaleFactor;
        case ScaleMode::ScaleWithScreenSize: {
            // An unusable reference resolution would divide by zero or give a negative ratio, so
            // the canvas stays unscaled.
            if (m_ReferenceResolution.x <= 0 || m_ReferenceResolution.y <= 0) return 1.0f;
            const float rx = sw / m_ReferenceResolution.x, ry = sh / m_ReferenceResolution.y;
            switch (m_MatchMode) {
                case ScreenMatchMode::MatchWidthOrHeight: {
                    // Matched on a log scale so a half-way match is fair to both sides.
                    const float lw = std::log2(rx), lh = std::log2(ry);
                    // With ratios 2 and 0.5 and a match of 0.5, the logs 1 and -1 meet at 0 and
                    // the factor is 1; a plain average would give 1.25.
                    const float lerp = lw + (lh - lw) * Mathf::Clamp01(m_Match);
                    return std::pow(2.0f, lerp);
                }
                // The smaller ratio leaves the canvas at least as large as the reference on both
                // axes.
                case ScreenMatchMode::Expand: return std::min(rx, ry);
                // The larger ratio leaves it no larger than the reference on either axis.
                case ScreenMatchMode::Shrink: return std::max(rx, ry);
            }
        }
    }
    return 1.0f;
}

void CanvasScaler::Apply() {
    // Settings made while inactive are only stored; OnEnable applies them later.
    if (!gameObject() || !isActiveAndEnabled()) return;
    Canvas* c = GetComponent<Canvas>();
    if (!c || !c->isRootCanvas()) return;
    c->SetScaleFactor(ComputeScaleFactor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
    c->SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

// --- CanvasGroup ------------------------------------------------------------------

void CanvasGroup::SetInteractable(bool on) {
    // A notification walks the whole subtree, so it is sent only for a real change.
    if (on == m_Interactable) return;
    m_Interactable = on;
    Notify();
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
    if (on == m_IgnoreParentGroups) return;
    m_IgnoreParentGroups = on;
    Notify();
}

// Tells the UI components below (selectables redo their state).
void CanvasGroup::Notify() {
    if (!gameObject()) return;
    std::vector<UIBehaviour*> below;
    gameObject()->GetComponentsInChildren<UIBehaviour>(below, true);
    // The callbacks may destroy components, so the list is turned into refs before the first call
    // and each one is checked when its turn comes.
    std::vector<Ref<UIBehaviour>> refs(below.begin(), below.end());
    for (auto& r : refs)
        if (r) r->EngineCanvasGroupChanged();
}

float CanvasGroup::AlphaAt(const GameObject* go) {
    float a = 1;
    // Starts at the object itself. Two nested groups of 0.5 give 0.25, or 0.5 if the inner one
    // ignores its parents. A disabled group is skipped entirely, including its ignoreParentGroups
    // flag.
    for (const GameObject* o = go; o; o = o->parent()) {
        auto* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        a *= g->alpha();
        if (g->ignoreParentGroups()) break;
    }
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject* go) {
    for (const GameObject* o = go; o; o = o->parent()) {
        auto* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        // The group's own setting is tested before ignoreParentGroups, so a group cut off from its
        // parents can still refuse.
        if (!g->interactable()) return false;
        if (g->ignoreParentGroups()) break;
    }
    return true;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* go) {
    for (const GameObject* o = go; o; o = o->parent()) {
        auto* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        // One refusing group is enough; a permissive group nearer the object does not override it.
        if (!g->blocksRaycasts()) return false;
        if (g->ignoreParentGroups()) break;
    }
    return true;
}

}  // namespace engine
