#pragma once
// The cells of the season pass window: a level row with the shown paid track's
// two rewards and the free track's one, the pass shop's goods cell, and a
// mission cell with its progress lines and its go or claim button.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/tables/TableEnums.h"
#include "client/ui/shops/ShopCommon.h"

class BookmarkQueryData;
class FundData;
class FundQueryData;
struct FundReward;
class RecommendActivityQueryData;
class SShelvesInfoData;
namespace engine {
class Button;
class CanvasGroup;
class Image;
class Slider;
class UIText;
}  // namespace engine

class PassRewardItemElement {
public:
    explicit PassRewardItemElement(engine::GameObject* element);
    void SetData(std::shared_ptr<FundQueryData> row, const FundReward* reward, bool unlocked, bool taken);
    void OnClick();

    engine::Ref<engine::GameObject> m_Element, m_Taken;
    std::shared_ptr<RecommendActivityQueryData> m_Data;
    std::shared_ptr<FundQueryData> m_FundQueryRow;
    engine::Ref<engine::CanvasGroup> m_Fade;
    engine::Ref<engine::Button> m_Button;
    ShopCommon::ItemPicture m_Picture;
    engine::Ref<engine::UIText> m_Amount;
    ILoadAdapter* IALoader = nullptr;
};

class PassRewardItem {
public:
    explicit PassRewardItem(engine::GameObject* row);
    // Both rows absent hides the row.
    void SetData(const std::shared_ptr<FundQueryData>& paid, const std::shared_ptr<FundQueryData>& free,
                 const FundData& paidRecord, const FundData& freeRecord, int32_t level);
    void SetLoader(ILoadAdapter* loader, const std::shared_ptr<RecommendActivityQueryData>& event);

    engine::Ref<engine::GameObject> m_Row;
    std::shared_ptr<RecommendActivityQueryData> m_Data;
    engine::Ref<engine::UIText> m_Level;
    std::unique_ptr<PassRewardItemElement> m_PaidItem00, m_PaidItem01, m_NormalItem;
};

class PassShopItem {
public:
    explicit PassShopItem(engine::GameObject* cell);
    void SetData(std::shared_ptr<SShelvesInfoData> goods);
    void OnClick();

    engine::Ref<engine::GameObject> m_Cell, m_PriceGroup, m_Discount, m_Limit, m_Cover, m_Tag;
    std::shared_ptr<SShelvesInfoData> m_ShelvesInfoData;
    engine::Ref<engine::Button> m_Button;
    engine::Ref<engine::Image> m_Picture, m_CurrencyIcon, m_DiscountIcon;
    engine::Ref<engine::UIText> m_Name, m_CurrencyText, m_Price, m_DiscountCurrencyText, m_DiscountPrice, m_LimitText;
    engine::Ref<engine::GameObject> m_CoverSoldOut, m_CoverVIP;
    engine::Ref<engine::GameObject> m_TagNew, m_TagRecommend, m_TagOnSale, m_TagLimit;
    ILoadAdapter* IALoader = nullptr;
};

class PassMissionProgress {
public:
    explicit PassMissionProgress(engine::GameObject* line);
    // No row hides the line.
    void SetData(const BookmarkQueryData* row, bool isDouble, bool first);

    engine::Ref<engine::GameObject> m_Line;
    std::shared_ptr<RecommendActivityQueryData> m_Data;
    engine::Ref<engine::UIText> m_Title, m_Value;
    engine::Ref<engine::Slider> m_Bar;
};

class PassMissionItem {
public:
    explicit PassMissionItem(engine::GameObject* cell);
    void SetData(const std::vector<std::shared_ptr<BookmarkQueryData>>* rows);
    void OnButtonClick();
    void GetMission();

    // The title of a mission row: text 11520 + condition, filled by the condition.
    static std::string GetTitle(const BookmarkQueryData& row, const RecommendActivityQueryData* event);
    static bool CanGoPage(EBookmarkCondition condition);
    static bool IsDouble(EBookmarkCondition condition);
    // Runs the go-to of the condition; false when a feature lock stopped it.
    static bool GoPage(EBookmarkCondition condition);

    engine::Ref<engine::GameObject> m_Cell;
    std::shared_ptr<RecommendActivityQueryData> m_Data;
    ILoadAdapter* IALoader = nullptr;
    std::vector<std::shared_ptr<BookmarkQueryData>> m_BookmarkActivityQueryRows;
    engine::Ref<engine::UIText> m_Title, m_Amount, m_ButtonText;
    engine::Ref<engine::Image> m_Reward;
    engine::Ref<engine::Button> m_Button;
    ShopCommon::ClonedCells<PassMissionProgress> m_PassMissionProgresses;
};
