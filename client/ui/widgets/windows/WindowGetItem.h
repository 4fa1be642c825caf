#pragma once
// The summary of an automatic clear, window_getitem: runs, experience, gold and
// kizuna gained and the dropped items in a horizontal strip. Its destruction
// opens the stage window of the same stage again.
#include <array>
#include <memory>
#include <vector>

#include "client/ui/framework/WindowUI.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class ZyMainMapQueryRow;
class ZyItemData;
namespace engine {
class GameObject;
class Image;
class ScrollRect;
class UIText;
}  // namespace engine

// One item cell of the summary.
class WindowGetItemElement {
public:
    WindowGetItemElement(engine::GameObject* cell, ILoadAdapter* loader);
    void SetData(const ZyItemData* item, bool swap);

    engine::Ref<engine::GameObject> m_Cell;
    ILoadAdapter* m_Loader = nullptr;
    engine::Ref<engine::GameObject> m_Content;
    engine::Ref<engine::Image> m_Img;
    engine::Ref<engine::UIText> m_Num, m_Name;
    engine::Ref<engine::Image> m_Mask;
    engine::Ref<engine::GameObject> m_Swap, m_Clip;
    engine::Ref<engine::Image> m_Rarity;
    std::array<engine::Ref<engine::Image>, 5> m_Rarities;
    engine::Ref<engine::Image> m_Frame;
};

class WindowGetItem : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;
    void OnDestroyWindowUI() override;

    const ZyMainMapQueryRow* SceneData() const { return m_SceneData; }
    void SceneData(const ZyMainMapQueryRow* row) { m_SceneData = row; }

    const ZyMainMapQueryRow* m_SceneData = nullptr;
    std::vector<std::unique_ptr<WindowGetItemElement>> m_ItemElements;
    // The entries shown by the last Init, in cell order.
    std::vector<std::shared_ptr<ZyItemData>> m_Items;

    engine::Ref<engine::UIText> m_RewardNum, m_TxtExp, m_TxtGold, m_TxtKizuna;
    std::array<engine::Ref<engine::GameObject>, 4> m_FixedCells;
    engine::Ref<engine::GameObject> m_CellTemplate;
    engine::Ref<engine::ScrollRect> m_Scroll;
    engine::Ref<engine::GameObject> m_HintLeft, m_HintRight;
};
