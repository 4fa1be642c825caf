#pragma once
// The star arena ranking screen: the leaderboard (a table view of the board the
// server sent, rebuilt on every board refresh) and the reward bands of the star
// reward group, each from its row's bound to the next bound - 1.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "client/store/social/PVPDB.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/widgets/lists/QmTableView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/core/Ref.h"

class RankingRewardQueryRow;
class ZyItemData;
namespace engine {
class Button;
class GameObject;
class Image;
class UIText;
}  // namespace engine

// The rank badge: "img_RankStar{r}" below 4 with the number hidden, else "img_RankStar4" with it.
void DrawStarRankBadge(ILoadAdapter* loader, engine::Image* icon, engine::UIText* text, int32_t rank);
// A player's avatar "_3", its background and frame (row 999 when the frame row is missing);
// false when the icon card has no row (the picture and background are left as they were).
bool DrawStarAvatar(ILoadAdapter* loader, engine::Image* avatar, engine::Image* bg, engine::Image* frame, int32_t icon,
                    bool evolved, int32_t frameID);
// Opens the opponent window with the record.
void OpenStarRankWindow(const ZyDB::PvPRankingDataPtr& data);

// A leaderboard row.
class StarRankItem : public IViewCell {
public:
    void Init(int identifier, engine::GameObject* go) override;
    void SetData(ILoadAdapter* loader, const ZyDB::PvPRankingDataPtr& data);
    void OnLookDetail_Click();

    ZyDB::PvPRankingDataPtr m_Data;
    engine::Ref<engine::Image> m_RankIcon, m_Avatar, m_AvatarFrame, m_AvatarBG;
    engine::Ref<engine::UIText> m_RankText, m_Name, m_Lv;
    engine::Ref<engine::Button> m_DetailBtn;
};

// One reward item of a band.
class StarRankRewardItem {
public:
    void Init(engine::GameObject* go, ILoadAdapter* loader);
    void SetData(const ZyItemData* item);

    engine::Ref<engine::GameObject> m_Go;
    ILoadAdapter* IALoader = nullptr;
    engine::Ref<engine::Image> m_Icon, m_Rarity, m_Frame;
    engine::Ref<engine::GameObject> m_Clip;
    std::array<engine::Ref<engine::Image>, 5> m_RaritySamples;  // N, NH, R, SR, SSR
    engine::Ref<engine::UIText> m_Num;
    engine::Ref<engine::UIText> m_ItemName;
};

// A reward band: its start, the separator and its end, and the mail's items.
class StarRankReward {
public:
    void Init(engine::GameObject* go, ILoadAdapter* loader);
    // The cell of row i of rows; the last row only closes the band before it.
    void SetData(size_t i, const std::vector<const RankingRewardQueryRow*>* rows);

    engine::Ref<engine::GameObject> m_Go;
    ILoadAdapter* IALoader = nullptr;
    std::vector<std::shared_ptr<ZyItemData>> ItemData;
    std::vector<std::unique_ptr<StarRankRewardItem>> m_RankRewardItemList;
    engine::Ref<engine::Image> m_StartImg, m_EndImg;
    engine::Ref<engine::UIText> m_StartTxt, m_EndTxt;
    engine::Ref<engine::GameObject> m_Line, m_ItemTemplate;
};

class StarRankUI : public MainMenu, public QmTableView::IDataDeletage {
public:
    static constexpr int RankCellID = 0;
    static constexpr float kRowHeight = 143.0f;

    bool Init(IAsyncRequestLoad* request) override;
    void OnPreLoad(IAsyncRequestLoad*) override {}
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    void UpdateData() override {}

    void GetChilds();
    void InitItem();
    void SetData();
    void OnChangeToRank();
    void OnChangeToReward();

    IViewCell* OnTableView_CellForRowAtIndex(QmTableView* table, int row) override;
    float OnTableView_HeightForRowAtIndexPath(int) override { return kRowHeight; }
    int OnTableView_NumberOfSections() override { return static_cast<int>(m_rankDataList.size()); }

    QmTableView m_rankTableView;
    std::vector<ZyDB::PvPRankingDataPtr> m_rankDataList;
    std::vector<const RankingRewardQueryRow*> m_RankRewardDataList;
    std::vector<std::unique_ptr<StarRankReward>> m_RankRewardList;
    engine::Ref<engine::UIText> m_Title, m_MyRank;
    engine::Ref<engine::GameObject> m_RankPage, m_RewardPage, m_RewardTemplate;
    engine::Ref<engine::Button> m_ToRankBtn, m_ToRewardBtn;

private:
    bool m_Found = false;
};
