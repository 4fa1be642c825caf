#pragma once
// Every row of a recycling list (ScrollView) as its cells draw it: the content is moved
// one row of cells at a time from the first row past the last, the list realigns its
// cells as a drag would, and `read(row, cell)` is given each live cell's row once, while
// the cell shows it. Gives what was read of rows 0..count-1, in row order (a row never
// shown reads as `T{}`).
#include <map>
#include <vector>

#include "client/ui/widgets/lists/ScrollView.h"
#include "engine/ui/RectTransform.h"

namespace listwalk {

template <class T, class Read>
std::vector<T> Rows(ScrollView* list, int count, Read read) {
    std::map<int, T> seen;
    engine::RectTransform* content = list ? list->content() : nullptr;
    if (!content) return {};
    const float pitch = list->m_DefaultItem->rect().size().y + list->m_SpaceY;
    const int columns = list->m_LayoutType == ScrollView::LayoutType::Grid ? std::max(1, list->m_Columns) : 1;
    const int lines = (count + columns - 1) / columns;
    for (int line = 0; line <= lines; ++line) {
        // Half a point past the row's edge, whatever the rounding.
        content->SetAnchoredPosition({content->anchoredPosition().x, list->m_Top + static_cast<float>(line) * pitch + 0.5f});
        list->OnScroll({});
        for (int i = 0; i < list->liveCount(); ++i) {
            const int row = list->m_Index + i;
            if (row < count && !seen.count(row)) seen[row] = read(row, list->liveCell(i));
        }
    }
    std::vector<T> out(static_cast<size_t>(count));
    for (auto& [row, value] : seen) out[static_cast<size_t>(row)] = value;
    return out;
}

}  // namespace listwalk
