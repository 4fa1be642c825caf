/*
 * Fills a list, a grid and a pager with numbered items. Start finds the three widgets by path;
 * Fill sets up each scroll view, whose data setter gives every cell an index or -1, and SetView
 * then shows the number or puts the cell to sleep.
 */
#include "client/ui/widgets/WidgetSample.h"

#include "client/ui/framework/UIElement.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"

void WidgetSampleCell::Init(engine::GameObject* go) {
    ZY_HOTFIX("WidgetSampleCell.Init", go);
    ScrollViewCell::Init(go);
    m_Text = UIElement::Get<engine::UIText>(go, "txt");
}

void WidgetSampleCell::SetView() {
    ZY_HOTFIX("WidgetSampleCell.SetView");
    ScrollViewCell::SetView();
    if (m_Item < 0) {
        Sleep();
        return;
    }
    if (engine::UIText* t = m_Text.get()) t->SetText(engine::Format("{0}", m_Item + 1));
    Wakeup();
}

void WidgetSamplePage::UpdateContent(const int32_t& item) {
    ZY_HOTFIX("WidgetSamplePage.UpdateContent", item);
    if (auto* t = UIElement::Get<engine::UIText>(this, "txt")) t->SetText(engine::Format("{0}", item + 1));
}

void WidgetSample::Fill(ScrollView* view, int32_t count) {
    if (!view) return;
    view->Init<WidgetSampleCell>(0);
    view->RegisterDataSetter([count](int index, ScrollViewCell* cell) {
        // Maps indexes outside the data to -1. Twenty items in three columns need seven rows, or
        // 21 places, so index 20 becomes -1 and that cell sleeps.
        static_cast<WidgetSampleCell*>(cell)->m_Item = index >= 0 && index < count ? index : -1;
    });
    view->ResizeContent(count);
    view->SetData();
}

void WidgetSample::Start() {
    ZY_HOTFIX("WidgetSample.Start");
    m_List = UIElement::Get<ScrollView>(this, "list");
    m_Grid = UIElement::Get<ScrollView>(this, "grid");
    m_Pager = UIElement::Get<WidgetSampleLoop>(this, "pager/loop");
    Fill(m_List.get(), m_ListCount);
    Fill(m_Grid.get(), m_GridCount);
    if (WidgetSampleLoop* pager = m_Pager.get()) {
        // Cleared first so that the pages are exactly 0 to m_PageCount - 1, shown as 1 upwards.
        pager->tableData.clear();
        for (int32_t i = 0; i < m_PageCount; ++i) pager->tableData.push_back(i);
        pager->UpdateContents();
    }
}
