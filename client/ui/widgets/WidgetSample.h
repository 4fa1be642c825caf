#pragma once
// The sample world's widget screen (ui_sample): a vertical list, a grid of three
// columns and a looping pager, whose cells carry the template components. It
// shows numbered items, so the widgets can be seen and driven end to end.
#include <cstdint>

#include "client/ui/widgets/lists/ScrollRectLoop.h"
#include "client/ui/widgets/lists/ScrollView.h"
#include "client/ui/widgets/lists/TableViewCell.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class UIText;
}

// A list or grid cell: the item's number in "txt"; hidden past the data.
class WidgetSampleCell : public ScrollViewCell {
public:
    void Init(engine::GameObject* go) override;
    void SetView() override;

    int m_Item = -1;  // the item shown, -1 for none
    engine::Ref<engine::UIText> m_Text;
};

class WidgetSampleLoop : public ScrollRectLoop<int32_t> {};

// A pager page: the item's number in "txt".
class WidgetSamplePage : public TableViewCell<int32_t> {
public:
    void UpdateContent(const int32_t& item) override;
};

class WidgetSample : public engine::UIBehaviour {
public:
    int32_t m_ListCount = 30;
    int32_t m_GridCount = 20;
    int32_t m_PageCount = 3;

    engine::Ref<ScrollView> m_List, m_Grid;
    engine::Ref<WidgetSampleLoop> m_Pager;

protected:
    void Start() override;

private:
    static void Fill(ScrollView* view, int32_t count);
};
