/*
 * Runs an endless pager by moving a small ring of page objects and relabelling the one that wraps
 * round. m_cells is kept in left-to-right order, so its middle entry is the current page.
 * m_offsetPosX carries each movement: during a drag it is the distance moved so far, and once
 * ReuseCells has taken a page to the other end it becomes the distance still to go, which Update
 * eases to 0. SetCellsPos then snaps the pages to the positions in m_PageInitPos. After the items
 * change, UpdateContents must run again to rebuild the pages and dots.
 */
#include "client/ui/widgets/lists/ScrollRectLoop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "client/common/Refresh.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/template/Clone.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace {
constexpr int kPages = 5;
// Remaining offset, on either side of 0, at which Update ends a slide. Each frame removes only a
// fraction of what is left, so without a window the last stretch would creep on.
constexpr float kSettleWindow = 10;
}  // namespace

// --- set-up --------------------------------------------------------------------------

void ScrollRectLoopBase::Awake() {
    ZY_HOTFIX("ScrollRectLoop.Awake");
    if (auto* dots = GetComponent<PagePoint>()) {
        m_unselectedPage = dots->m_UnselectedPage;
        m_selectedPage = dots->m_SelectedPage;
    }
    engine::Transform* root = transform()->root();
    if (auto* scaler = root->GetComponent<engine::CanvasScaler>()) {
        // A screen 2160 pixels wide over a reference width of 1080 gives x = 2, and OnDrag then
        // divides pointer pixels by 2 to get canvas units.
        const engine::Vector2 ref = scaler->referenceResolution();
        // A reference of no size leaves the ratio at 0: drags then do not move the pages.
        if (ref.x > 0 && ref.y > 0)
            m_aspectRatio = {static_cast<float>(engine::Screen::width()) / ref.x,
                             static_cast<float>(engine::Screen::height()) / ref.y};
    }
}

void ScrollRectLoopBase::Start() {
    ZY_HOTFIX("ScrollRectLoop.Start");
    if (engine::GameObject* cellBase = m_CellBase.get()) {
        // The template serves only as a source for copies. Because it is inactive from here on,
        // UpdateHorizontalContents has to activate each copy.
        cellBase->SetActive(false);
        const auto* rt = dynamic_cast<const engine::RectTransform*>(cellBase->transform());
        // Limits how far a drag can go and sets how far a tap slides. It is measured only here,
        // and is 0 when the template has no RectTransform.
        m_PageWidth = rt ? rt->rect().width : 0;
        engine::GameObject* parent = gameObject()->parent();
        auto* prev = UIElement::Get<engine::Button>(parent, "btn_prev");
        auto* next = UIElement::Get<engine::Button>(parent, "btn_next");
        // The buttons are wired as a pair: if one is absent, the other gets no listener either.
        if (prev && next) {
            // The listeners hold a Ref and test it at each tap, so they do not call into a pager
            // that is gone.
            engine::Ref<ScrollRectLoopBase> self(this);
            prev->onClick.AddListener([self] {
                if (self) self->ClickPreviousScreen();
            });
            next->onClick.AddListener([self] {
                if (self) self->ClickNextScreen();
            });
        }
    } else {
        engine::Debug::LogError("ScrollRectNewLoop cellbase is null");
    }
    // The drag handlers and both Click methods return early until this is set, so none of them
    // works with m_PageWidth before it has been measured.
    isChange = true;
}

engine::ScrollRect* ScrollRectLoopBase::CachedScrollRect() {
    ZY_HOTFIX_R("ScrollRectLoop.CachedScrollRect");
    // While no scroll rect is found, the lookup is repeated on each call.
    if (!m_CachedScrollRect) m_CachedScrollRect = GetComponent<engine::ScrollRect>();
    return m_CachedScrollRect.get();
}

float ScrollRectLoopBase::CellHeightAtIndex(int index) {
    ZY_HOTFIX_R("ScrollRectLoop.CellHeightAtIndex", index);
    const engine::GameObject* go = m_CellBase.get();
    const auto* rt = go ? dynamic_cast<const engine::RectTransform*>(go->transform()) : nullptr;
    return rt ? rt->rect().height : 0.0f;
}

float ScrollRectLoopBase::CellWidthAtIndex(int index) {
    ZY_HOTFIX_R("ScrollRectLoop.CellWidthAtIndex", index);
    const engine::GameObject* go = m_CellBase.get();
    const auto* rt = go ? dynamic_cast<const engine::RectTransform*>(go->transform()) : nullptr;
    return rt ? rt->rect().width : 0.0f;
}

// --- pages and dots ------------------------------------------------------------------

void ScrollRectLoopBase::UpdateContents() {
    ZY_HOTFIX("ScrollRectLoop.UpdateContents");
    // Clear comes first because UpdateHorizontalContents returns at once while m_cells holds
    // pages. The dots come before the pages because building the pages ends in SetCellsPos, which
    // marks the centre item's dot through m_pagePoint.
    Clear();
    UpdatePagePoint();
    UpdateHorizontalContents();
}

void ScrollRectLoopBase::Clear() {
    ZY_HOTFIX("ScrollRectLoop.Clear");
    for (auto& cell : m_cells)
        if (TableViewCellBase* c = cell.get()) engine::Destroy(c->gameObject());
    m_cells.clear();
    m_pagePoint.clear();
}

// Slot i of m_PagePointElements keeps its dot object across rebuilds, and a slot whose object is
// gone is refilled in place. Going from 5 items to 3 reuses dots 0 to 2, and the last loop hides
// dots 3 and 4.
void ScrollRectLoopBase::UpdatePagePoint() {
    if (!m_pagePointOn) return;
    engine::GameObject* dotTemplate = UIElement::Find(gameObject()->parent(), "page/page01");
    if (!dotTemplate) return;
    const int count = GetTableDataCount();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* dot = nullptr;
        if (static_cast<size_t>(i) < m_PagePointElements.size()) dot = m_PagePointElements[static_cast<size_t>(i)].get();
        if (!dot) {
            dot = engine::Instantiate(dotTemplate, dotTemplate->parent());
            if (!dot) continue;
            if (static_cast<size_t>(i) < m_PagePointElements.size()) m_PagePointElements[static_cast<size_t>(i)] = dot;
            else m_PagePointElements.emplace_back(dot);
        }
        dot->SetActive(true);
        m_pagePoint.emplace_back(dot->GetComponent<engine::Image>());
    }
    for (size_t i = static_cast<size_t>(std::max(0, count)); i < m_PagePointElements.size(); ++i)
        UIElement::Show(m_PagePointElements[i], false);
}

void ScrollRectLoopBase::UpdateHorizontalContents() {
    if (!m_cells.empty()) return;
    engine::GameObject* cellBase = m_CellBase.get();
    if (!cellBase) return;
    m_offsetX = 0;
    // Rebuilt with the pages, so the rest positions follow the template's current width.
    m_PageInitPos.clear();
    for (int i = 0; i < kPages; ++i) {
        engine::GameObject* go = engine::Instantiate(cellBase, cellBase->parent(), std::to_string(i));
        if (!go) continue;
        go->SetActive(true);
        auto* cell = go->GetComponent<TableViewCellBase>();
        // A plain TableViewCellBase still lets the page move and scale, but the cast in
        // UpdateContentAt fails for it, so no item content is drawn.
        if (!cell) {
            engine::Debug::LogWarning(engine::Format("ScrollRectLoop {0}: the page template has no page cell", name()));
            cell = go->AddComponent<TableViewCellBase>();
        }
        const float w = cell->Width();
        // With w = 400 the pages land at -800, -400, 0, 400 and 800, which puts the third one in
        // the centre.
        m_offsetX += i == 0 ? -2 * w : w;
        engine::Transform* t = go->transform();
        const engine::Vector3 p = t->localPosition();
        t->SetLocalPosition({m_offsetX, p.y, p.z});
        m_PageInitPos.push_back(m_offsetX);
        m_cells.emplace_back(cell);
    }
    // LabelFrom gives the first page the index after this one, so the start is three before the
    // centre item. With 5 items it is 2, and the pages get 3, 4, 0, 1, 2: item 0 is in the centre.
    if (!m_cells.empty()) m_cells.front()->DataIndex = GetTableDataCount() - 3;
    LabelFrom(m_cells.empty() ? 0 : m_cells.front()->DataIndex);
    SetCellsPos();
}

// Numbers the pages from left to right, starting one after firstDataIndex. Each page continues
// from its neighbour's DataIndex after wrapping, so with fewer items than pages the items repeat:
// 2 items give 0, 1, 0, 1, 0.
void ScrollRectLoopBase::LabelFrom(int firstDataIndex) {
    int previous = firstDataIndex;
    for (auto& ref : m_cells) {
        TableViewCellBase* cell = ref.get();
        if (!cell) continue;
        UpdateCellForIndex(cell, previous + 1);
        previous = cell->DataIndex;
    }
}

void ScrollRectLoopBase::UpdateCellForIndex(TableViewCellBase* cell, int index) {
    const int count = GetTableDataCount();
    // Wraps one step past either end: with 5 items, 5 becomes 0 and -1 becomes 4. With no items
    // the result still fails the range test below, and the page is hidden.
    if (index >= count) index = 0;
    else if (index < 0) index = count - 1;
    cell->DataIndex = index;
    if (index >= 0 && index < count) {
        cell->gameObject()->SetActive(true);
        UpdateContentAt(cell, index);
        cell->SetHeight(CellHeightAtIndex(index));
        cell->SetWidth(CellWidthAtIndex(index));
    } else {
        cell->gameObject()->SetActive(false);
    }
}

TableViewCellBase* ScrollRectLoopBase::GetNowCell() const {
    ZY_HOTFIX_R("ScrollRectLoop.GetNowCell");
    if (m_cells.empty()) return nullptr;
    auto it = m_cells.begin();
    // Five pages give position 2, the third from the left.
    std::advance(it, (m_cells.size() - 1) / 2);
    return it->get();
}

int ScrollRectLoopBase::GetNowIndex() const {
    ZY_HOTFIX_R("ScrollRectLoop.GetNowIndex");
    const TableViewCellBase* cell = GetNowCell();
    return cell ? cell->DataIndex : 0;
}

void ScrollRectLoopBase::MoveToIndex(int item) {
    ZY_HOTFIX("ScrollRectLoop.MoveToIndex", item);
    if (item < 0 || m_cells.empty()) return;
    TableViewCellBase* first = m_cells.front().get();
    if (!first) return;
    // The same three-step lead as in UpdateHorizontalContents. With 5 items, item 3 starts from 0
    // and gives 1, 2, 3, 4, 0. Item 0 counts back from the item count instead.
    first->DataIndex = (item == 0 ? GetTableDataCount() : item) - 3;
    LabelFrom(first->DataIndex);
    SetCellsPos();
}

void ScrollRectLoopBase::SetPageSelection(int item) {
    ZY_HOTFIX("ScrollRectLoop.SetPageSelection", item);
    // An item that matches no dot, such as -1, leaves them all unselected.
    for (size_t i = 0; i < m_pagePoint.size(); ++i)
        if (engine::Image* dot = m_pagePoint[i].get())
            dot->SetSprite(static_cast<int>(i) == item ? m_selectedPage : m_unselectedPage);
}

// --- movement ------------------------------------------------------------------------

float ScrollRectLoopBase::CentreFactor(float x, float width) const {
    const float half = width / 2;
    if (!(half > 0)) return 1;  // a page of no width stays full size
    // The unclamped value is (width - |x|) / half. For a width of 400, x = 200 gives 1, x = 300
    // gives 0.5 and x = 400 gives 0.
    return engine::Mathf::Clamp01((std::fabs(half) - std::fabs(x) + half) / half);
}

// Puts the pages at rest by list order, not by where they are now. After ReuseCells has rotated
// m_cells, this removes what is left of a slide and marks the new centre item's dot.
void ScrollRectLoopBase::SetCellsPos() {
    size_t k = 0;
    for (auto& ref : m_cells) {
        TableViewCellBase* cell = ref.get();
        if (cell && k < m_PageInitPos.size()) {
            engine::Transform* t = cell->transform();
            const engine::Vector3 p = t->localPosition();
            const float x = m_PageInitPos[k];
            t->SetLocalPosition({x, p.y, p.z});
            const float s = 0.5f + 0.5f * CentreFactor(x, cell->Width());
            t->SetLocalScale({s, s, s});
        }
        ++k;
    }
    if (TableViewCellBase* centre = GetNowCell()) SetPageSelection(centre->DataIndex);
}

// A positive delta moves the pages left, so callers pass the negated offset change. The scale is
// recomputed from the new x, which makes pages grow as they near the centre.
void ScrollRectLoopBase::MoveCells(float delta) {
    for (auto& ref : m_cells) {
        TableViewCellBase* cell = ref.get();
        engine::RectTransform* rt = cell ? cell->CachedRectTransform() : nullptr;
        if (!rt) continue;
        const engine::Vector2 a = rt->anchoredPosition();
        rt->SetAnchoredPosition({a.x - delta, a.y});
        const float s = 0.3f + 0.7f * CentreFactor(a.x - delta, cell->Width());
        rt->SetLocalScale({s, s, 1});
    }
}

// Takes the page at one end to the other and gives it the next item there: -1 brings in the
// following item on the right, 1 the preceding one on the left. It acts only while m_drag is set
// and clears it at the end, so one gesture turns one page.
void ScrollRectLoopBase::ReuseCells(int direction) {
    if (m_cells.empty() || !m_drag) return;
    if (direction == -1) {
        engine::Ref<TableViewCellBase> moved = m_cells.front();
        TableViewCellBase* last = m_cells.back().get();
        if (moved && last) {
            // Placed relative to the current last page, not a rest position, because a drag may
            // already have shifted the whole row.
            moved->transform()->SetLocalPosition({last->transform()->localPosition().x + last->Width(), 0, 0});
            m_cells.push_back(moved);
            m_cells.pop_front();
            UpdateCellForIndex(moved.get(), last->DataIndex + 1);
        }
    } else if (direction == 1) {
        engine::Ref<TableViewCellBase> moved = m_cells.back();
        TableViewCellBase* first = m_cells.front().get();
        if (moved && first) {
            moved->transform()->SetLocalPosition({first->transform()->localPosition().x - first->Width(), 0, 0});
            m_cells.push_front(moved);
            m_cells.pop_back();
            UpdateCellForIndex(moved.get(), first->DataIndex - 1);
        }
    }
    m_drag = false;
}

void ScrollRectLoopBase::Broadcast(int code) { UIManager::OnRefresh(static_cast<ERefresh>(code), nullptr); }

void ScrollRectLoopBase::OnInitializePotentialDrag(engine::PointerEventData& e) {
    ZY_HOTFIX("ScrollRectLoop.OnInitializePotentialDrag");
    if (!isChange) return;
    // Kept for the whole gesture: OnDrag measures from the press point and does not update it.
    m_prevScrollPosX = e.position.x;
    Broadcast(static_cast<int>(ERefresh::eER_LoopBegin));
}

void ScrollRectLoopBase::OnDrag(engine::PointerEventData& e) {
    ZY_HOTFIX("ScrollRectLoop.OnDrag");
    if (!isChange) return;
    // Set before the ratio check, so a drag holds back the automatic page change even when it
    // cannot move the pages.
    m_drag = true;
    if (!(m_aspectRatio.x > 0)) {
        if (!m_WarnedAspect) {
            m_WarnedAspect = true;
            engine::Debug::LogWarning(engine::Format(
                "ScrollRectLoop {0}: no canvas scaler at the root, drags do not move the pages", name()));
        }
        return;
    }
    const float displacement = e.position.x - m_prevScrollPosX;
    // Each event adds a share of the full distance from the press point. With a ratio of 2 and
    // m_DragRate 0.1, a pointer 200 pixels away adds 10 units per event, up to one page width.
    const float offset =
        std::clamp(m_offsetPosX + displacement / m_aspectRatio.x * m_DragRate, -m_PageWidth, m_PageWidth);
    MoveCells(-(offset - m_offsetPosX));
    m_offsetPosX = offset;
}

void ScrollRectLoopBase::OnEndDrag(engine::PointerEventData& /*e*/) {
    ZY_HOTFIX("ScrollRectLoop.OnEndDrag");
    if (!isChange) return;
    if (m_drag && m_offsetPosX < 0) {
        ReuseCells(-1);
        // Turns the distance moved into the distance left. With a width of 400, both factors at 1
        // and a drag to -100, this gives -300, which brings the right-hand neighbour to the
        // centre.
        m_offsetPosX = (-m_PageWidth * m_PageWidthPercent - m_offsetPosX) * m_WidthParcent;
    }
    if (m_drag && m_offsetPosX > 0) {
        ReuseCells(1);
        m_offsetPosX = (m_PageWidth * m_PageWidthPercent - m_offsetPosX) * m_WidthParcent;
    }
    m_drag = false;
    // Set even when the offset is 0: the next Update then settles at once and sends eER_LoopEnd.
    m_lerp = true;
}

void ScrollRectLoopBase::ClickNextScreen() {
    ZY_HOTFIX("ScrollRectLoop.ClickNextScreen");
    // A tap during a slide is dropped, as a new offset would overwrite the distance still to go.
    if (!isChange || m_lerp || (m_drag && m_prevScrollPosX == 0)) return;
    Broadcast(static_cast<int>(ERefresh::eER_LoopBegin));
    // ReuseCells does nothing unless m_drag is set, and clears it again.
    m_drag = true;
    m_lerp = true;
    ReuseCells(-1);
    m_offsetPosX = -(m_PageWidth * m_PageWidthPercent * m_WidthParcent);
}

// The mirror of ClickNextScreen: the last page goes to the front and the row slides right by a
// positive offset.
void ScrollRectLoopBase::ClickPreviousScreen() {
    ZY_HOTFIX("ScrollRectLoop.ClickPreviousScreen");
    if (!isChange || m_lerp || (m_drag && engine::Mathf::Approximately(m_prevScrollPosX, 0))) return;
    Broadcast(static_cast<int>(ERefresh::eER_LoopBegin));
    m_drag = true;
    m_lerp = true;
    ReuseCells(1);
    m_offsetPosX = m_PageWidth * m_PageWidthPercent * m_WidthParcent;
}

void ScrollRectLoopBase::Update() {
    ZY_HOTFIX("ScrollRectLoop.Update");
    const float dt = engine::Time::deltaTime();
    if (m_lerp) {
        // The cap stops a long frame from overshooting. At 0.02 s a tenth of the remaining offset
        // is covered, and from 0.2 s upwards all of it.
        const float t = std::min(dt * 5, 1.0f);
        const float step = m_offsetPosX * t;
        m_offsetPosX -= step;
        MoveCells(-step);
        if (m_offsetPosX >= -kSettleWindow && m_offsetPosX <= kSettleWindow) {
            m_lerp = false;
            m_offsetPosX = 0;
            SetCellsPos();
            Broadcast(static_cast<int>(ERefresh::eER_LoopEnd));
        }
    } else if (!m_drag) {
        // Counts only while the pager is idle. A slide pauses the timer without resetting it,
        // whereas a drag sets it back to 0.
        m_autoChangeTime += dt;
        if (m_autoChangeTime >= m_defaultAutoChangeTime) {
            ClickNextScreen();
            m_autoChangeTime = 0;
        }
    } else {
        m_autoChangeTime = 0;
    }
}
