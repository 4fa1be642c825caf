#pragma once
// The star arena hub: the player's rank, level and summed attributes, the theme
// of the current arena stage, three offered opponents, the challenges left and the
// opponent change cool-down. Challenges, purchases of extra challenges, the
// opponent change and the star team, ranking, history and shop screens start here.
#include <array>
#include <cstdint>
#include <memory>

#include "client/store/social/PVPDB.h"
#include "client/ui/framework/MainMenu.h"
#include "engine/core/Ref.h"

class SShelvesInfoData;
namespace engine {
class Button;
class GameObject;
class Image;
class UIText;
}  // namespace engine

class StarUI;

// An offered opponent: the cell itself challenges, its detail button opens the opponent window.
class EnemySlot {
public:
    void Bind(StarUI* owner, engine::GameObject* cell);
    void SetData(const ZyDB::PvPRankingDataPtr& data, ILoadAdapter* loader);
    void GoPVP();
    void OpenDetail();

    ZyDB::PvPRankingDataPtr m_Data;
    ILoadAdapter* IALoader = nullptr;
    engine::Ref<engine::GameObject> m_Go;
    engine::Ref<engine::Image> m_Avatar, m_AvatarFrame, m_AvatarBG;
    engine::Ref<engine::UIText> m_Name, m_Rank, m_Lv;
    engine::Ref<engine::Button> m_Btn, m_DetailBtn;

private:
    StarUI* m_Owner = nullptr;
};

// One of the theme's two weighed attributes: its icon and name.
class AttrElement {
public:
    void Bind(engine::GameObject* cell);
    void SetData(ILoadAdapter* loader);

    int32_t m_Type = 1;
    engine::Ref<engine::Image> m_Img;
    engine::Ref<engine::UIText> m_Txt;
};

class StarUI : public MainMenu {
public:
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    void UpdateData() override {}

    void GetChilds();
    void SetData();
    void SetEnemyData();
    void OnCoolDownRefresh();
    // Attribute k (1 to 4) summed over the star team's members.
    static int32_t GetTeamValue(int32_t attr);

    void OpenStore();
    void OpenLeaderboard();
    void OpenHistory();
    void OpenTeam();
    void RefreshEnemy();
    // The buy button's purchase offer; an opponent tap without challenges skips the full test.
    void GetStarTimes() { OfferStarTimes(true); }
    void OfferStarTimes(bool checkFull);
    void BuyStarTimes(const std::shared_ptr<SShelvesInfoData>& good);

    engine::Ref<engine::Image> m_Avatar, m_AvatarBG, m_AvatarFrame;
    engine::Ref<engine::UIText> m_Lv, m_Name, m_Rank;
    std::array<engine::Ref<engine::UIText>, 4> m_AttrTexts;
    engine::Ref<engine::Button> m_ShopBtn, m_HistoryBtn, m_RankBtn, m_TeamBtn, m_BuyBtn, m_ChangeBtn;
    engine::Ref<engine::Image> m_ThemeChar, m_ThemeIcon;
    engine::Ref<engine::UIText> m_ThemeName;
    std::array<AttrElement, 2> m_AttrElements;
    std::array<EnemySlot, 3> m_EnemySlots;
    engine::Ref<engine::GameObject> m_ChangeLabel;
    engine::Ref<engine::UIText> m_ChangeCD, m_Times;

private:
    bool m_Found = false;
};
