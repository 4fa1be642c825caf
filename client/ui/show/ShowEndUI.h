#pragma once
// The show result "ui_show_end": the score recomputed from the server's finish
// record decides between a perfect show and a plain finish; the performer, the
// experience and show coins (halved when not perfect), the bubbles' gold, the
// drops appearing one after another and any extra items; toasts of what was
// granted. Back drops the show chain; showing it empties the offered stages.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "client/store/items/ItemDB.h"
#include "client/store/player/ShowData.h"
#include "client/ui/framework/MainMenu.h"

class ILoadAdapter;
class ZyItemData;
namespace engine {
class Button;
class GameObject;
class Image;
class Tween;
class UIText;
}  // namespace engine

// One merged drop; its appear tween starts (m_Count + 1) x 0.5 s after it is drawn.
class ShowDropItem {
public:
    explicit ShowDropItem(engine::GameObject* item);
    void SetData();

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::UIText> m_ItemAmount;
    engine::Ref<engine::Image> m_ItemImg, m_FrameRarityImage;
    engine::Ref<engine::Tween> m_Tweener;
    std::shared_ptr<ZyItemData> m_Data;
    ILoadAdapter* IALoader = nullptr;
    int32_t m_Count = 0;
};

// One extra item of the item mall's pending draw results.
class ShowEndDropItem {
public:
    ShowEndDropItem(engine::GameObject* item, ILoadAdapter* loader);
    // None, or an entry without an item row, hides the cell.
    void SetData(const std::shared_ptr<ZyItemData>& data);

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::Image> m_Image, m_RarityFrameImage;
    engine::Ref<engine::UIText> m_NumText;
    ILoadAdapter* m_IALoader = nullptr;
};

class ShowEndUI : public MainMenu {
public:
    static constexpr int32_t kPerformers = 4;

    void OnPreLoad(IAsyncRequestLoad*) override {}
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh, IRefreshData*) override {}
    void SetMenuState() override;

    void GetChilds();
    void SetData();
    void End();

    // Written by the show game before the screen is pushed.
    std::optional<FinishData> m_FinishData;
    std::unique_ptr<ItemDB::ItemList> m_GetItemDatas;

    engine::Ref<engine::Button> m_BackBtn;
    engine::Ref<engine::GameObject> m_DropItem00;
    std::vector<std::unique_ptr<ShowDropItem>> m_DropItems;
    engine::Ref<engine::GameObject> m_ItemExp, m_ItemShow;
    engine::Ref<engine::UIText> m_CompleteItemAmount1_complete, m_CompleteItemAmount1_Fail, m_CompleteItemAmount2,
        m_ItemShowFailAmountText;
    engine::Ref<engine::Image> m_CompleteItemImage2;
    engine::Ref<engine::GameObject> m_ShowEndDropItem;
    std::vector<std::unique_ptr<ShowEndDropItem>> m_ShowEndDropItems;
    engine::Ref<engine::GameObject> m_Finish, m_Perfect;
    std::vector<engine::Ref<engine::GameObject>> m_Chars;
    engine::Ref<engine::GameObject> m_DropGold;
    engine::Ref<engine::UIText> m_DropGoldAmount;
    engine::Ref<engine::Image> m_DropGoldImg;
    // What the result decided, for the record.
    bool m_IsPerfect = false;
    float m_ShowScore = 0;

private:
    bool m_Found = false;
};
