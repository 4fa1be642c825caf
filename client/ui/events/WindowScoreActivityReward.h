#pragma once
// The score event's rewards: one page per threshold, lowest first (rows of one
// threshold share a page and are claimed together), the shortfall, a bar and
// the claim button; page buttons where a neighbour exists, swipes that wrap.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/ui/framework/WindowUI.h"
#include "client/ui/shops/ShopCommon.h"

class RecommendActivityQueryData;
class ScoreActivityQueryRow;
class SlideActionDetect;
class ZyItemQueryRow;
namespace engine {
class Button;
class Image;
class Slider;
class UIText;
}  // namespace engine

// A reward cell: "icon", "mask", "rarity" (with "N" .. "SSR"), "frame", "name", "num".
class WindowScoreActivityRewardItem {
public:
    WindowScoreActivityRewardItem(engine::GameObject* item, ILoadAdapter* loader);
    void SetData(const ZyItemQueryRow* item, int32_t amount);

    engine::Ref<engine::GameObject> m_Item;
    ShopCommon::ItemPicture m_Picture;
    engine::Ref<engine::UIText> m_Name, m_Num;
    ILoadAdapter* IALoader = nullptr;
};

class WindowScoreActivityReward : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetData();
    void PrevPage();
    void NextPage();
    void GetReward();

    std::shared_ptr<RecommendActivityQueryData> m_Data;
    int32_t m_ScoreTargetType = 0;
    std::vector<std::vector<const ScoreActivityQueryRow*>> m_ScoreRewardGroup;
    int32_t m_Index = 0;
    engine::Ref<engine::GameObject> m_WindowScoreActivityRewardItem;
    std::vector<std::unique_ptr<WindowScoreActivityRewardItem>> m_WindowScoreActivityRewardItems;
    engine::Ref<SlideActionDetect> m_SlideActionDetect;

    engine::Ref<engine::UIText> m_TipTxt, m_CardName, m_ShortTxt, m_ScoreTxt, m_BtnTxt;
    engine::Ref<engine::GameObject> m_CardPanel, m_ItemPanel;
    engine::Ref<engine::Image> m_CardImg1, m_CardImg2, m_CardRarity1, m_CardRarity2;
    engine::Ref<engine::Slider> m_Slider;
    engine::Ref<engine::Button> m_GetBtn, m_PrevBtn, m_NextBtn;
};

namespace ScoreRewardRules {
// The reward rows (conditions 2 and 3) of the rows, one page per threshold, by threshold ascending.
std::vector<std::vector<const ScoreActivityQueryRow*>> Pages(const std::vector<const ScoreActivityQueryRow*>& rows);
struct Claim {
    bool claimable = false;  // some record can be claimed
    bool taken = false;      // every record is claimed
};
Claim PageClaim(int32_t eventID, const std::vector<const ScoreActivityQueryRow*>& page);
}  // namespace ScoreRewardRules
