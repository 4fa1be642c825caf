#pragma once
// The puzzle gacha screen ui_puzzle_gacha: the puzzle gachas of the player's
// story way one at a time, each a picture under a grid of 12 pieces drawn one
// or ten at a time; pages main (0), reward list (1), draw results (2) with the
// uncovering show, and the row's exchange shop (3).
#include <cstdint>
#include <memory>
#include <vector>

#include "client/store/items/GachaRecords.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/wish/PuzzleCells.h"
#include "engine/core/Routine.h"

class PuzzleGachaQueryData;
class SShelvesInfoData;
namespace engine {
class Button;
class Image;
class UIText;
}  // namespace engine

class PuzzleGachaUI : public MainMenu {
public:
    static constexpr int32_t kGridSize = 12;

    bool Init(IAsyncRequestLoad* request) override;
    void OnPreLoad(IAsyncRequestLoad*) override {}
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;

    void GetChilds();
    void SetData();
    void SetCommon();
    void SetMainData();
    void SetListCount();
    void SetShownCount();  // owned as the grid shows it, during the uncovering show
    void SetRewardListData();
    void SetRewardData();
    void SetShopData();
    // The puzzle coins the player holds, in the title bar of every page.
    void SetCoins();
    void UpdateFreeCDTime();
    void UpdateDiscount();
    void SetHint();
    void EnableElement(bool showPrice, bool showFree, bool showCoolDown);
    int32_t GetGachaDiscountPrice() const;
    // The player's way and way-end branch allow the selected row.
    bool CheckCharType() const;
    bool CheckWayType() const;

    void BuyOne();
    void BuyTen();
    void ServerBuyOne(int32_t choice);
    void ServerBuyTen(int32_t choice, bool hasChoice = true);
    void GachaOne(int32_t choice);
    void Performance();
    engine::Routine ShowItems();

    void NextData();
    void PreData();
    void ReturnPage();
    void OpenLimited();
    void OpenShop();

    // Owned: the piece has a record above 0.
    bool CheckRewardListGet(const GachaInfoData& piece) const;
    // Drawn before this draw: a before-draw record and a count that grew; gives the
    // pool entry's index (-1 when none matches) and grade.
    bool CheckRewardGet(const GachaResultData& result, int32_t& index, int32_t& rarity) const;

    int32_t m_NowSelect = 0;
    std::vector<std::shared_ptr<PuzzleGachaQueryData>> m_Datas;
    std::shared_ptr<PuzzleGachaQueryData> m_Data;
    std::shared_ptr<SShelvesInfoData> m_ShelveData;
    int32_t m_NowPage = 0;
    std::unique_ptr<std::vector<GachaResultData>> m_GachaResultDatas;
    std::vector<GachaInfoData> m_Pool;  // the selected goods' pieces, in store order
    std::unique_ptr<PuzzleGachaItem> m_MainItems[kGridSize];
    std::unique_ptr<PuzzleRewardItem> m_RewardItem;
    std::vector<std::unique_ptr<PuzzleRewardItem>> m_RewardItems;
    ShopCommon::ClonedCells<PuzzleRewardList> m_RewardListItems;
    ShopCommon::ClonedCells<PuzzleShopItem> m_ShopItems;

    engine::Ref<engine::UIText> m_Title, m_Info, m_BuyOnePrice, m_FreeCount, m_CoolDown, m_BuyTenPrice, m_ListCount,
        m_Currency;
    engine::Ref<engine::Image> m_MainImg, m_BuyOneIcon, m_BuyTenIcon, m_CurrencyImg;
    engine::Ref<engine::GameObject> m_PrevArrow, m_NextArrow, m_ReturnBtn, m_PriceGroup, m_FreeGroup, m_BuyOneGlow,
        m_BuyTenGlow, m_SureSR, m_DiscountTag, m_CannotBuy, m_ShowOverlay, m_SingleGroup, m_TenGroup, m_Pages[4];

private:
    bool Gated() const;
    bool CapAllows(int32_t need) const;
    void Confirm(int32_t choice, int32_t price, bool ten);
    void OpenCurrencyChoice(int32_t type);
    engine::Routine Wait(float seconds);
    bool m_Found = false;
};
