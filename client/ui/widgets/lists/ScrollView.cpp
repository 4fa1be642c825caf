/*
 * Shows a long list through a few cells that are moved and refilled as the content scrolls. The
 * central rule is that live cell i shows item m_Index + i; layout, data setting and scrolling all
 * rely on it. ResizeContent decides how many cells are live, exchanging them with a pool, and lays
 * them out from item 0, but leaves filling them to SetData. OnScroll derives a new m_Index from
 * the content's position, rotates m_Cells to match, and places and fills only the cells that
 * changed item. InitCells must come first, because it supplies the factory that makes cells.
 */
#include "client/ui/widgets/lists/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/template/Clone.h"
#include "engine/text/Format.h"
#include "engine/ui/RectTransform.h"

// --- ScrollViewCell ------------------------------------------------------------------

void ScrollViewCell::Init(engine::GameObject* go) {
    ZY_HOTFIX("ScrollViewCell.Init", go);
    m_GameObject = go;
    // Stays null when the object has no RectTransform, and the position setters then do nothing.
    m_RectTransform = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
}

void ScrollViewCell::Sleep() {
    ZY_HOTFIX("ScrollViewCell.Sleep");
    if (engine::GameObject* go = m_GameObject.get()) go->SetActive(false);
}

void ScrollViewCell::Wakeup() {
    ZY_HOTFIX("ScrollViewCell.Wakeup");
    if (engine::GameObject* go = m_GameObject.get()) go->SetActive(true);
}

bool ScrollViewCell::IsValid() const {
    ZY_HOTFIX_R("ScrollViewCell.IsValid");
    const engine::GameObject* go = m_GameObject.get();
    return go && go->activeSelf();
}

// Keeps y as it is, so a horizontal list leaves its cells at the height the template gave them.
void ScrollViewCell::SetAnchoredPositionX(float x) {
    ZY_HOTFIX("ScrollViewCell.SetAnchoredPositionX", x);
    if (engine::RectTransform* rt = m_RectTransform.get()) rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
}

void ScrollViewCell::SetAnchoredPositionY(float y) {
    ZY_HOTFIX("ScrollViewCell.SetAnchoredPositionY", y);
    if (engine::RectTransform* rt = m_RectTransform.get()) rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
}

void ScrollViewCell::SetAnchoredPosition(float x, float y) {
    ZY_HOTFIX("ScrollViewCell.SetAnchoredPosition", x, y);
    if (engine::RectTransform* rt = m_RectTransform.get()) rt->SetAnchoredPosition({x, y});
}

// --- ScrollView ----------------------------------------------------------------------

void ScrollView::Start() {
    ZY_HOTFIX("ScrollView.Start");
    engine::ScrollRect::Start();
    // The listener holds a Ref and tests it at each report, so it does not call into a list that
    // is gone.
    engine::Ref<ScrollView> self(this);
    onValueChanged.AddListener([self](engine::Vector2 v) {
        if (ScrollView* list = self.get()) list->OnScroll(v);
    });
}

void ScrollView::InitCells(std::type_index type, std::function<std::unique_ptr<ScrollViewCell>()> make, int count) {
    ZY_HOTFIX("ScrollView.Init", count);
    engine::RectTransform* item = m_DefaultItem.get();
    if (!item) return;
    // These anchors and pivots are what the formulas in SetCellsAnchoredPosition assume: offsets
    // run from the content's top-left corner to the cell's centre.
    item->SetAnchorMin({0, 1});
    item->SetAnchorMax({0, 1});
    item->SetPivot({0.5f, 0.5f});
    if (engine::RectTransform* c = content()) {
        c->SetAnchorMin({0, 1});
        c->SetAnchorMax({0, 1});
        c->SetPivot({0, 1});
    }
    item->gameObject()->SetActive(false);
    m_CellType = type;
    // Stored before ResizeContent, which may need to make cells at once.
    m_MakeCell = std::move(make);
    ResizeContent(count);
}

void ScrollView::RegisterDataSetter(ScrollViewCellDataHandler handler) {
    ZY_HOTFIX("ScrollView.RegisterDataSetter");
    // Also drops setters added through AddOnSetData. An empty handler leaves the list with no
    // setter.
    OnSetData.Clear();
    if (handler) OnSetData.AddForever(std::move(handler));
}

engine::Vector2 ScrollView::CellSize() const {
    const engine::RectTransform* item = m_DefaultItem.get();
    return item ? item->rect().size() : engine::Vector2{};
}

int ScrollView::GridColumns() const {
    // The result is used as a divisor in ResizeContent and in the cell layout, so it must not be
    // 0.
    if (m_Columns >= 1) return m_Columns;
    if (!m_WarnedColumns) {
        m_WarnedColumns = true;
        engine::Debug::LogWarning(engine::Format("ScrollView {0}: a grid of {1} columns is laid out as one column",
                                                 gameObject()->name(), m_Columns));
    }
    return 1;
}

// The extra row or column covers a partly scrolled view: with room for 4 rows, scrolling by half a
// row shows parts of 5. A grid of 3 columns and 4 rows therefore gets 3 * 5 = 15 cells.
int ScrollView::PoolSize() const {
    switch (m_LayoutType) {
        case LayoutType::Horizontal: return std::max(0, m_Columns + 1);
        case LayoutType::Vertical: return std::max(0, m_Rows + 1);
        case LayoutType::Grid: return GridColumns() * std::max(0, m_Rows + 1);
    }
    return 0;
}

void ScrollView::ResizeContent(int count) {
    ZY_HOTFIX("ScrollView.ResizeContent", count);
    if (count < 0) count = 0;
    // An unchanged count skips the layout as well, so changed data of the same length needs only
    // SetData.
    if (count == m_Capacity) return;
    m_Capacity = count;
    SetCells();

    int columns = 1, rows = 1;
    switch (m_LayoutType) {
        case LayoutType::Horizontal: columns = count; break;
        case LayoutType::Vertical: rows = count; break;
        case LayoutType::Grid: {
            columns = GridColumns();
            // Rounds up so a part-filled last row still gets its height: 10 items in 3 columns
            // give 4 rows.
            rows = count / columns + (count % columns != 0 ? 1 : 0);
            break;
        }
    }
    const engine::Vector2 cell = CellSize();
    const float width = m_Left + static_cast<float>(columns) * cell.x + static_cast<float>(columns - 1) * m_SpaceX;
    // There is one gap fewer than there are rows. Ten rows of 100 with a spacing of 10 and a top
    // margin of 20 need 20 + 1000 + 90 = 1110.
    const float height = m_Top + static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * m_SpaceY;
    if (engine::RectTransform* c = content()) c->SetSizeDelta({width, height});

    m_Index = 0;
    SetCellsAnchoredPosition();
}

void ScrollView::SetCells() {
    // A list shorter than the pool size gets just one cell per item.
    const int wanted = std::min(m_Capacity, PoolSize());
    const int live = liveCount();
    if (wanted < live) PushCellToPool(live - wanted);
    else if (wanted > live) PopCellFromPool(wanted - live);
}

void ScrollView::PushCellToPool(int n) {
    n = std::min(n, liveCount());
    for (int i = 0; i < n; ++i) {
        // Taking cells from the front shifts the others to lower positions, and so to other items.
        // ResizeContent, which leads here, lays them all out again afterwards.
        std::unique_ptr<ScrollViewCell> cell = std::move(m_Cells[static_cast<size_t>(i)]);
        cell->Sleep();
        m_CellPool.push_back(std::move(cell));
    }
    m_Cells.erase(m_Cells.begin(), m_Cells.begin() + n);
}

void ScrollView::PopCellFromPool(int n) {
    engine::RectTransform* item = m_DefaultItem.get();
    // Makes only as many cells as the pool is short of. If the template or the factory is missing,
    // or a copy fails, the loop ends and the list runs with fewer cells.
    while (static_cast<int>(m_CellPool.size()) < n && item && m_MakeCell) {
        engine::GameObject* parent = item->gameObject()->parent();
        // A copy at the template's world position without rotation, under its parent: inactive like it.
        engine::GameObject* go = engine::Instantiate(item->gameObject(), parent, {}, true);
        if (!go) break;
        go->transform()->SetRotation(engine::Quaternion::identity());
        std::unique_ptr<ScrollViewCell> cell = m_MakeCell();
        // Init runs while the copy is still inactive; Wakeup below activates it once it joins the
        // live cells.
        cell->Init(go);
        m_CellPool.push_back(std::move(cell));
        ++m_CellsMade;
    }
    n = std::min(n, static_cast<int>(m_CellPool.size()));
    for (int i = 0; i < n; ++i) {
        m_Cells.push_back(std::move(m_CellPool[static_cast<size_t>(i)]));
        m_Cells.back()->Wakeup();
    }
    m_CellPool.erase(m_CellPool.begin(), m_CellPool.begin() + n);
}

void ScrollView::SetData() {
    ZY_HOTFIX("ScrollView.SetData");
    for (int i = 0; i < liveCount(); ++i) {
        ScrollViewCell* cell = m_Cells[static_cast<size_t>(i)].get();
        // The setter runs first because SetView draws what it stored. The index can lie past the
        // data: with 10 items, m_Index 7 and 5 live cells, it runs from 7 to 11.
        OnSetData.Invoke(m_Index + i, cell);
        cell->SetView();
    }
}

void ScrollView::SetData(int i) {
    ZY_HOTFIX("ScrollView.SetData", i);
    ScrollViewCell* cell = liveCell(i);
    if (!cell) return;
    OnSetData.Invoke(m_Index + i, cell);
    cell->SetView();
}

void ScrollView::SetCellsAnchoredPosition() {
    ZY_HOTFIX("ScrollView.SetCellsAnchoredPosition");
    for (int i = 0; i < liveCount(); ++i) SetCellsAnchoredPosition(i);
}

void ScrollView::SetCellsAnchoredPosition(int i) {
    ZY_HOTFIX("ScrollView.SetCellsAnchoredPosition", i);
    ScrollViewCell* cell = liveCell(i);
    if (!cell) return;
    const engine::Vector2 size = CellSize();
    const float w = size.x, h = size.y;
    const int k = m_Index + i;
    switch (m_LayoutType) {
        case LayoutType::Horizontal: {
            const float fk = static_cast<float>(k);
            // Item 3 with width 100, spacing 10 and a left margin of 20 is centred at 20 + 300 +
            // 30 + 50 = 400.
            cell->SetAnchoredPositionX(m_Left + fk * w + fk * m_SpaceX + w / 2);
            break;
        }
        case LayoutType::Vertical: {
            const float fk = static_cast<float>(k);
            cell->SetAnchoredPositionY(-m_Top - fk * h - fk * m_SpaceY - h / 2);
            break;
        }
        case LayoutType::Grid: {
            const int columns = GridColumns();
            // Items fill a row before starting the next: with 3 columns, item 7 is in column 1 of
            // row 2. Rows go downwards, hence the negative y below.
            const float c = static_cast<float>(k % columns), r = static_cast<float>(k / columns);
            cell->SetAnchoredPosition(m_Left + c * w + c * m_SpaceX + w / 2, -m_Top - r * h - r * m_SpaceY - h / 2);
            break;
        }
    }
}

int ScrollView::FloorIndex(float numerator, float divisor) const {
    if (!(divisor > 0)) {
        if (!m_WarnedDivisor) {
            m_WarnedDivisor = true;
            engine::Debug::LogWarning(engine::Format(
                "ScrollView {0}: the cell size plus spacing is {1}, the list stays at its first item",
                gameObject()->name(), divisor));
        }
        return 0;
    }
    // A usable divisor re-arms the warning, so a later bad one is reported again.
    m_WarnedDivisor = false;
    // Floors instead of truncating, so a position slightly before the start gives -1 and not 0.
    const float q = std::floor(numerator / divisor);
    // Far past any list (or not a number): keep the integer defined.
    if (!(q > -1e9f)) return -1000000000;
    if (!(q < 1e9f)) return 1000000000;
    return static_cast<int>(q);
}

void ScrollView::OnScroll(engine::Vector2 /*normalizedPosition*/) {
    ZY_HOTFIX("ScrollView.OnScroll");
    const engine::RectTransform* c = content();
    if (!c) return;
    const engine::Vector2 p = c->anchoredPosition();
    const engine::Vector2 size = CellSize();
    int index = 0;
    switch (m_LayoutType) {
        case LayoutType::Horizontal: index = FloorIndex(m_Left - p.x, size.x + m_SpaceX); break;
        // With a top margin of 20, height 100 and spacing 10, a content y of 250 gives 230 / 110,
        // so item 2 is first.
        case LayoutType::Vertical: index = FloorIndex(p.y - m_Top, size.y + m_SpaceY); break;
        case LayoutType::Grid: {
            // Adding the spacing moves the switch one gap earlier, to the moment a row has fully
            // left the view and not when the next one reaches the edge.
            const int row = FloorIndex(p.y - m_Top + m_SpaceY, size.y + m_SpaceY);
            const int column = FloorIndex(m_Left - p.x + m_SpaceX, size.x + m_SpaceX);
            // Computed in 64 bits because a row number near FloorIndex's limit times the columns
            // would overflow an int.
            const int64_t i = static_cast<int64_t>(column) + static_cast<int64_t>(row) * GridColumns();
            index = static_cast<int>(std::clamp<int64_t>(i, -1000000000, 1000000000));
            break;
        }
    }
    // Pulling the content past its start gives a negative index. There is no upper limit here, so
    // near the end some cells can stand for items past the data.
    if (index < 0) index = 0;
    if (index == m_Index || m_Cells.empty()) return;
    // A jump longer than the live row refills each cell once: from item 0 to 40 with 5 live cells,
    // n is 5.
    const int n = std::min(std::abs(m_Index - index), liveCount());
    const bool grew = index > m_Index;
    // Must be set before the cells move, as their new places and items are computed from m_Index.
    m_Index = index;
    if (grew) MoveCellsToBack(n);
    else MoveCellsToFront(n);
}

void ScrollView::MoveCellsToBack(int n) {
    if (n <= 0) return;
    // With n = 2, cells A B C D E become C D E A B. C, D and E keep their items, since m_Index
    // rose by as much as their positions fell, so only the last n are placed and filled. n must
    // not exceed the live count, which OnScroll ensures.
    std::rotate(m_Cells.begin(), m_Cells.begin() + n, m_Cells.end());
    const int live = liveCount();
    for (int pos = live - 1; pos >= live - n; --pos) {
        SetCellsAnchoredPosition(pos);
        SetData(pos);
    }
}

void ScrollView::MoveCellsToFront(int n) {
    if (n <= 0) return;
    // The reverse case: with n = 2, A B C D E become D E A B C, and only the first two take new
    // items.
    std::rotate(m_Cells.begin(), m_Cells.end() - n, m_Cells.end());
    for (int pos = 0; pos < n; ++pos) {
        SetCellsAnchoredPosition(pos);
        SetData(pos);
    }
}
