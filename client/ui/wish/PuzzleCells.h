#pragma once
// The cells of the puzzle gacha screen: a grid piece with its cover and grade
// marks, a draw result (the piece itself or, for a piece drawn before, the
// compensation item), a reward-list row with its item icon, and a shop goods.
#include <cstdint>
#include <memory>

#include "client/store/items/GachaRecords.h"
#include "client/ui/shops/ShopCommon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ILoadAdapter;
class ShopInfoData;
class ZyItemQueryRow;
namespace engine {
class Button;
class Image;
class UIText;
}  // namespace engine

// Compensation for a piece drawn again: this item, its amount by the piece's grade.
inline constexpr int32_t kPuzzleCompensationItem = 60035;
// Parameter 671, 672 or 673 for grade 0 (and others), 1, 2; 0 when the parameter is missing.
int32_t PuzzleCompensationAmount(int32_t rarity);

class PuzzleGachaItem {
public:
    explicit PuzzleGachaItem(engine::GameObject* root);
    void SetData();
    void ShowEffect(bool on);
    void HideCover();

    const GachaInfoData* m_Data = nullptr;  // the screen's pool copy
    bool m_IsGet = false;
    engine::Ref<engine::GameObject> m_Item, m_Effect, m_Cover, m_Grades[3];
};

class PuzzleRewardItem {
public:
    PuzzleRewardItem(engine::GameObject* root, ILoadAdapter* loader);
    void SetData();

    std::unique_ptr<GachaResultData> m_Data;
    bool m_IsGet = false;
    int32_t m_Rarity = 0;
    const ZyItemQueryRow* m_ItemQueryData = nullptr;
    ILoadAdapter* IALoader = nullptr;
    engine::Ref<engine::GameObject> m_Item;
    ShopCommon::ItemPicture m_Picture;
    engine::Ref<engine::UIText> m_Amount, m_Name;
};

class PuzzleRewardListItem {
public:
    PuzzleRewardListItem(engine::GameObject* root, ILoadAdapter* loader);
    void SetData();

    const ZyItemQueryRow* m_ItemQueryData = nullptr;
    ILoadAdapter* IALoader = nullptr;
    engine::Ref<engine::GameObject> m_Item;
    ShopCommon::ItemPicture m_Picture;
};

class PuzzleRewardList {
public:
    PuzzleRewardList(engine::GameObject* root, ILoadAdapter* loader);
    void SetData();

    std::unique_ptr<GachaInfoData> m_Data;
    bool m_IsGet = false;
    engine::Ref<engine::GameObject> m_Item, m_Grades[3], m_Got;
    std::unique_ptr<PuzzleRewardListItem> m_ItemElement;
    engine::Ref<engine::UIText> m_Name, m_Amount;
};

// One goods of the puzzle shop page; the whole cell is its button.
class PuzzleShopItem {
public:
    PuzzleShopItem(engine::GameObject* root, ILoadAdapter* loader);
    void SetData();
    void GetItem();
    void BuyCheck();

    ILoadAdapter* IALoader = nullptr;
    std::shared_ptr<ShopInfoData> m_Data;
    const ZyItemQueryRow* m_ItemData = nullptr;
    engine::Ref<engine::GameObject> m_Item, m_ExchangeNumObj;
    ShopCommon::ItemPicture m_Picture;
    engine::Ref<engine::UIText> m_Name, m_Num, m_GetNum, m_ExchangeNum;
    engine::Ref<engine::Image> m_GetImg;
    engine::Ref<engine::Button> m_Btn;
};
