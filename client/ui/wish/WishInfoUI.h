/*
 * Each screen takes its offer through m_Data, which the opener sets before it hands the screen to
 * UIManager::SetUI. WishAllInfoUI keeps a list of rows and gives a cell one row at a time, while
 * WishLimitInfoUI creates its cells once and keeps them in m_Cards.
 */
#pragma once
// The two read-only lists of a wish offer's pool: WishAllInfoUI, the pool's cards
// in a recycling grid filtered by attribute and character and ordered by rarity;
// WishLimitInfoUI, the rate-up cards as large cells whose art a tap switches
// between first and evolved.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "client/ui/framework/MainMenu.h"
#include "client/ui/widgets/lists/ScrollView.h"

class SShelvesInfoData;
class ZyCardQueryRow;
class ZyItemQueryRow;
namespace engine {
class Button;
class Image;
class UIText;
}  // namespace engine

// IALoader and ItemQueryRow must be set before SetView runs; a null row makes the cell sleep.
class WishAllInfoItem : public ScrollViewCell {
public:
    void Init(engine::GameObject* go) override;
    void SetView() override;

    ILoadAdapter* IALoader = nullptr;
    const ZyItemQueryRow* ItemQueryRow = nullptr;
    engine::Ref<engine::Image> m_MainImg, m_FrameImg, m_BGImg, m_ImgAttr;
    engine::Ref<engine::UIText> m_CardName;
    engine::Ref<engine::GameObject> m_Get;
};

class WishAllInfoUI : public MainMenu {
public:
    void OnPreLoad(IAsyncRequestLoad* request) override;
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;

    void SetData();
    void InitWishAllInfo();
    void InitFilter();
    void GetWishAllInfo();
    void SetWishAllInfoItem(int index, ScrollViewCell* cell);
    void OpenFilter(int32_t filterType);
    void SetScrollBtn(engine::Vector2 position);

    static constexpr int32_t EFT_WishAllInfo = 3;
    std::shared_ptr<SShelvesInfoData> m_Data;
    engine::Ref<ScrollView> m_WishAllInfoScrollView;
    // Borrowed pointers to table rows, already filtered and sorted; the position here is the cell
    // index in the scroll view.
    std::vector<const ZyItemQueryRow*> m_ItemQueryRows;
    std::unordered_map<int32_t, std::vector<bool>> m_WishAllInfoFilter;
    engine::Ref<engine::Button> m_SortBtn, m_BtnBack;
    engine::Ref<engine::GameObject> m_BtnTop, m_BtnBot;
};

class GachaLimitItem {
public:
    GachaLimitItem(engine::GameObject* cellObject, ILoadAdapter* loader, int32_t itemID);
    void SetData();
    void ChangeImg();

    ILoadAdapter* IALoader = nullptr;
    // The goods id of the pool entry, which is an item id; the card id comes from that item's row.
    int32_t m_Data = 0;
    const ZyCardQueryRow* m_CardData = nullptr;
    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::Button> m_Btn;
    engine::Ref<engine::Image> m_MainImg, m_FrameImg, m_BGImg;
    engine::Ref<engine::UIText> m_CardName;
    // True while the art from m_Lv2Icon is on display.
    bool m_IsEvolve = false;
};

class WishLimitInfoUI : public MainMenu {
public:
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    void SetData();
    void FindChilds();

    std::shared_ptr<SShelvesInfoData> m_Data;
    engine::Ref<engine::GameObject> m_Card00;
    // Held by unique_ptr so that growth of the vector never moves an item, whose click listener
    // points at it.
    std::vector<std::unique_ptr<GachaLimitItem>> m_Cards;
    engine::Ref<engine::Button> m_BackBtn;
};
