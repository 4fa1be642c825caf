/*
 * Lays out a scrolling table with a small set of cells that are reused. Reload reads the row count
 * and heights from the delegate, sizes the content and redraws; scrolling turns the position into
 * a first row and moves only the cells that change. Cells pass between the list of shown cells,
 * kept in m_viewLink, and the cache, from which the delegate takes them back by identifier. Both
 * hold plain pointers, while m_AllCells owns the cells for the table's lifetime. Init, a template
 * and a delegate must come before the first Reload.
 */
#include "client/ui/widgets/lists/QmTableView.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "client/ui/framework/UIElement.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/template/Clone.h"
#include "engine/text/Format.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

// --- IViewCell -----------------------------------------------------------------------

void IViewCell::Init(int identifier, engine::GameObject* go) {
    ZY_HOTFIX("IViewCell.Init", identifier, go);
    reusebleID = identifier;
    m_GameObject = go;
    RTS = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
}

bool IViewCell::Visible() const {
    ZY_HOTFIX_R("IViewCell.Visible");
    const engine::GameObject* go = m_GameObject.get();
    return go && go->activeSelf();
}

void IViewCell::SetVisible(bool visible) {
    ZY_HOTFIX("IViewCell.SetVisible", visible);
    engine::GameObject* go = m_GameObject.get();
    if (go && go->activeSelf() != visible) go->SetActive(visible);
}

void IViewCell::SetPosition(float y) {
    ZY_HOTFIX("IViewCell.SetPosition", y);
    engine::GameObject* go = m_GameObject.get();
    if (!go) return;
    engine::Transform* t = go->transform();
    t->SetLocalPosition({t->localPosition().x, y, 0});
}

// The flag lets a table of 0 rows count as read, since an empty height list alone would look the
// same as one never filled. The caller sets RowsHeight itself.
void TableViewSection::SetNumberOfRows(int rows, std::vector<float> heights) {
    NumberOfRows = rows;
    RowHeights = std::move(heights);
    HasRowHeights = true;
}

// --- QmTableView ---------------------------------------------------------------------

QmTableView::~QmTableView() = default;

void QmTableView::Init(engine::Transform* scrollView) {
    ZY_HOTFIX("QmTableView.Init", scrollView);
    // Once the viewport is found, a further call must not subscribe to the scroll view again.
    if (m_viewportRTS || !scrollView) return;
    if (auto* rt = dynamic_cast<engine::RectTransform*>(scrollView))
        m_ViewportSize = static_cast<int>(std::floor(rt->rect().height));
    m_viewportRTS = UIElement::Get<engine::RectTransform>(scrollView, "viewport");
    m_contentRTS = UIElement::Get<engine::RectTransform>(m_viewportRTS.get(), "content");
    m_ScrollRect = scrollView->GetComponent<engine::ScrollRect>();
    if (engine::ScrollRect* s = m_ScrollRect.get())
        m_ScrollHook = s->onValueChanged.Add([this](engine::Vector2 v) { OnScrollRectChange(v); });
    if (!m_viewportRTS || !m_contentRTS)
        engine::Debug::LogWarning(engine::Format("QmTableView: {0} has no viewport/content", scrollView->name()));
}

bool QmTableView::RegisterTemplate(int identifier, engine::GameObject* templateObject) {
    ZY_HOTFIX_R("QmTableView.ReigstCellWithIdentifier", identifier, templateObject);
    if (!templateObject) return false;
    // A cached cell of this identifier means the template is already wrapped, and a second cell
    // over the same object would be wrong.
    for (IViewCell* c : m_CellCache)
        if (c->reusebleID == identifier) return false;
    if (!m_CellTemplates.contains(identifier) || !m_CellTemplates[identifier]) {
        m_CellTemplates[identifier] = templateObject;
        // The template doubles as the first cached cell, so it stays hidden until it is dequeued.
        templateObject->SetActive(false);
    }
    return true;
}

IViewCell* QmTableView::DequeueReusableCellWithIdentifier(int identifier) {
    ZY_HOTFIX_R("QmTableView.DequeueReusableCellWithIdentifier", identifier);
    // The search runs from the back because UpdateLayout caches a cell just before it asks the
    // delegate for a row. The delegate then gets that same cell back, which is still visible.
    for (size_t i = m_CellCache.size(); i-- > 0;) {
        IViewCell* c = m_CellCache[i];
        if (c->reusebleID != identifier) continue;
        c->SetVisible(true);
        m_CellCache.erase(m_CellCache.begin() + static_cast<std::ptrdiff_t>(i));
        return c;
    }
    return nullptr;
}

engine::GameObject* QmTableView::CopyTemplate(int identifier) {
    ZY_HOTFIX_R("QmTableView.CreateCell", identifier);
    auto it = m_CellTemplates.find(identifier);
    engine::GameObject* tpl = it != m_CellTemplates.end() ? it->second.get() : nullptr;
    if (!tpl) return nullptr;
    return engine::Instantiate(tpl, tpl->parent());
}

engine::GameObject* QmTableView::GetContentChildObject(int index) const {
    ZY_HOTFIX_R("QmTableView.GetContentChildObject", index);
    const engine::RectTransform* content = m_contentRTS.get();
    if (!content || index < 0) return nullptr;
    engine::GameObject* go = content->gameObject()->GetChild(static_cast<size_t>(index));
    return go;
}

// The old count is kept first because UpdateSection overwrites it. Passing the current index to
// UpdateLayout selects its full redraw, so changed data shows even when the row count is the same.
void QmTableView::Reload() {
    ZY_HOTFIX("QmTableView.Reload");
    if (!m_DataDelegate) return;
    const int oldRows = m_section.NumberOfRows;
    if (UpdateSection()) {
        if (engine::RectTransform* content = m_contentRTS.get())
            content->SetSizeDelta({content->sizeDelta().x, m_section.RowsHeight});
        ClacViewConut();
        // After fewer rows the index must still leave a screenful of rows to draw.
        if (m_section.NumberOfRows < oldRows) {
            // With 10 rows and a view count of 4 the last index is 5, which draws rows 5 to 9.
            const int last = std::max(0, m_section.NumberOfRows - m_ViewCellCount - 1);
            m_currentIndex = std::clamp(m_currentIndex, 0, last);
        }
    }
    UpdateLayout(m_currentIndex);
}

bool QmTableView::UpdateSection() {
    const int n = std::max(0, m_DataDelegate->OnTableView_NumberOfSections());
    if (!m_section.CheckNeedUpdate(n)) return false;
    std::vector<float> heights;
    heights.reserve(static_cast<size_t>(n));
    float sum = 0;
    for (int row = 0; row < n; ++row) {
        const float h = m_DataDelegate->OnTableView_HeightForRowAtIndexPath(row);
        heights.push_back(h);
        sum += h;
    }
    // Compares with the old count, so it must run before SetNumberOfRows.
    if (n < m_section.NumberOfRows) m_currentIndex = std::max(0, m_currentIndex - 1);
    m_section.SetNumberOfRows(n, std::move(heights));
    m_section.RowsHeight = sum;
    return true;
}

void QmTableView::ClacViewConut() {
    // A count set through SetViewCellCount, or worked out earlier, is kept.
    if (m_ViewCellCount != 0) return;
    float smallest = FLT_MAX;
    for (const auto& [id, tpl] : m_CellTemplates) {
        const engine::GameObject* go = tpl.get();
        const auto* rt = go ? dynamic_cast<const engine::RectTransform*>(go->transform()) : nullptr;
        if (rt) smallest = std::min(smallest, rt->rect().height);
    }
    // The negated test also catches NaN. Without templates the height stays FLT_MAX and the count
    // below comes out as 0.
    if (!(smallest > 0)) {
        engine::Debug::LogWarning(engine::Format("QmTableView: a cell template {0} high gives no visible rows", smallest));
        m_ViewCellCount = 0;
        return;
    }
    // The smallest template gives the largest count: a viewport of 1000 and a height of 143 give
    // 6.
    m_ViewCellCount = static_cast<int>(std::floor(static_cast<float>(m_ViewportSize) / smallest));
}

float QmTableView::RowHeight(int row) const {
    return row >= 0 && row < static_cast<int>(m_section.RowHeights.size()) ? m_section.RowHeights[static_cast<size_t>(row)]
                                                                           : 0.0f;
}

// With heights 100, 150 and 200, row 2 lies at -250 and row 3, one past the last, at -450, the end
// of the content.
float QmTableView::GetCellOffset(int row) const {
    ZY_HOTFIX_R("QmTableView.GetCellOffset", row);
    row = std::clamp(row, 0, m_section.NumberOfRows);
    float sum = 0;
    for (int r = 0; r < row; ++r) sum += RowHeight(r);
    return -sum;
}

// Position 1 is the top and 0 the bottom. Ten rows of 100 in a viewport of 400 at 0.5 give a
// distance of 300; the running height first exceeds it at 400, so the result is row 3.
int QmTableView::CalcScrollIndex(float normalizedY) const {
    ZY_HOTFIX_R("QmTableView.CalcScrollIndex", normalizedY);
    const float d = (m_section.RowsHeight - static_cast<float>(m_ViewportSize)) * (1 - engine::Mathf::Clamp01(normalizedY));
    float running = 0;
    for (int r = 0; r < m_section.NumberOfRows; ++r) {
        running += RowHeight(r);
        if (running > d) return r;
    }
    return 0;
}

void QmTableView::OnScrollRectChange(engine::Vector2 value) {
    ZY_HOTFIX("QmTableView.OnScrollRectChange");
    const int index = CalcScrollIndex(value.y);
    // Scrolling within the same first row needs no layout, as the cells move with the content.
    if (index != m_currentIndex) UpdateLayout(index);
}

// A larger index moves cells from the top of the list to the bottom, a smaller one from the bottom
// to the top, and an equal one rebuilds the list. The front of m_viewLink is the topmost cell.
void QmTableView::UpdateLayout(int index) {
    ZY_HOTFIX("QmTableView.UpdateLayout", index);
    const int cur = m_currentIndex;
    const int c = m_ViewCellCount;
    const int rows = m_section.NumberOfRows;
    if (!m_DataDelegate) {
        m_currentIndex = index;
        return;
    }
    if (index > cur) {
        float y = GetCellOffset(cur + c + 1);
        // With cur 2 and a view count of 4, rows 2 to 6 have cells. Going to index 3 runs once,
        // for k = 7, and reuses the cell of row 2.
        for (int k = cur + c + 1; k <= index + c && !m_viewLink.empty(); ++k) {
            IViewCell* taken = m_viewLink.front();
            m_viewLink.pop_front();
            // A cell rotated to the back past the end still shows its old row, which is the row
            // that scrolling back up asks of it first.
            if (k < rows) {
                m_CellCache.push_back(taken);
                if (IViewCell* cell = m_DataDelegate->OnTableView_CellForRowAtIndex(this, k)) {
                    cell->SetPosition(y);
                    m_viewLink.push_back(cell);
                }
                y -= RowHeight(k);
            } else {
                // Past the last row: the cell goes back unchanged.
                m_viewLink.push_back(taken);
            }
        }
    } else if (index < cur) {
        float y = GetCellOffset(cur);
        for (int k = cur - 1; k >= index && !m_viewLink.empty(); --k) {
            IViewCell* taken = m_viewLink.back();
            m_viewLink.pop_back();
            // The cell must be cached before the delegate is asked, or the delegate would find
            // nothing to reuse.
            m_CellCache.push_back(taken);
            IViewCell* cell = m_DataDelegate->OnTableView_CellForRowAtIndex(this, k);
            // The height is added before placing, because y starts at the top of the row below.
            y += RowHeight(k);
            if (cell) {
                cell->SetPosition(y);
                m_viewLink.push_front(cell);
            }
        }
    } else {
        for (IViewCell* cell : m_viewLink) m_CellCache.push_back(cell);
        m_viewLink.clear();
        // With 20 rows, a view count of 7 and index 5, end is 13, so rows 5 to 12 are drawn.
        const int end = rows > c ? std::min(index + c + 1, rows) : rows;
        float y = GetCellOffset(index);
        for (int row = index; row < end; ++row) {
            IViewCell* cell = m_DataDelegate->OnTableView_CellForRowAtIndex(this, row);
            if (!cell) continue;
            // A cell fresh from CreateCell has not been through the dequeue, which is what shows a
            // cached one.
            cell->SetVisible(true);
            cell->SetPosition(y);
            m_viewLink.push_back(cell);
            y -= RowHeight(row);
        }
        // Hiding waits until the rows are filled, so that reused cells are not switched off and on
        // again.
        HideUnUsedViewCell();
    }
    m_currentIndex = index;
}

void QmTableView::HideUnUsedViewCell() {
    for (IViewCell* cell : m_CellCache) cell->SetVisible(false);
}

// The position follows the row number, not the heights: row 3 of 10 gives 0.7. The closing
// UpdateLayout then makes the row the first one laid out.
void QmTableView::MovieToIndex(int row) {
    ZY_HOTFIX("QmTableView.MovieToIndex", row);
    if (!m_DataDelegate || row < 0) return;
    const int rows = m_DataDelegate->OnTableView_NumberOfSections();
    if (row >= rows) return;
    if (engine::ScrollRect* s = m_ScrollRect.get())
        s->SetVerticalNormalizedPosition(1 - static_cast<float>(row) / static_cast<float>(rows));
    UpdateLayout(row);
}
