#pragma once
// The tour concert member of the team-setting family: up to three cards of level
// 20 or more with their tour HP for one stage; Go asks to enter the stage.
#include <array>
#include <memory>
#include <vector>

#include "client/store/social/TourConcertDB.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/tour/TeamSetting.h"
#include "client/ui/widgets/lists/ScrollView.h"

class ZyMainMapQueryRow;
namespace engine {
class Button;
class Image;
class Toggle;
class UIText;
}  // namespace engine

// A team slot: large picture "_4", bare level, seven fixed stars, names and the HP badge.
class TourConcertTeamItem : public TeamSetting::TeamSlotCard {
public:
    explicit TourConcertTeamItem(engine::GameObject* item);
    void SetData(ILoadAdapter* loader, CardData* card);
    void DeleteSelf();

    engine::Ref<engine::GameObject> m_Hp;
    engine::Ref<engine::UIText> m_HpTxt;
};

// A row of the card list (a recycling list's cell), fed its card by the screen.
class SelectTourConcertTeamItem : public ScrollViewCell, public TeamSetting::TeamCardCell {
public:
    void Init(engine::GameObject* item) override;
    void SetView() override { SetData(m_Loader); }
    void SetData(ILoadAdapter* loader);
    void Select();

    ILoadAdapter* m_Loader = nullptr;
    bool m_IsUsing = false;
    bool m_IsSelect = false;  // never set
};

class TourConcertTeamUI : public MainMenu {
public:
    static constexpr int32_t TEAM_LIMIT_LV = 20;

    ~TourConcertTeamUI() override;
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    void UpdateData() override;
    void OnDestroy() override;

    void GetChilds();
    void SetData();
    void SetPageTeamData();
    void SetBotTeamData();
    void SetTeamFilter();
    void ChangeTeamSort(bool on);
    void ChangeTeamSort(int32_t key);
    void SelectCard(int32_t cardID);
    void ReomoveFromTeam(int32_t cardID);
    bool CheckGoTeam();
    void GoNext();
    void OnEnterStage();

    int32_t m_sceneID = 0;
    ConcertKey m_ConcertKey;
    const ZyMainMapQueryRow* m_sceneData = nullptr;
    std::vector<int32_t> m_TeamTemp = std::vector<int32_t>(3, 0);
    ZyType::EFilterTeamType m_TeamSortType1 = ZyType::EFilterTeamType::EFT_All;
    ZyType::ESortSequenceType m_TeamSortType2 = ZyType::ESortSequenceType::eSST_Down;

    std::array<std::unique_ptr<TourConcertTeamItem>, 3> m_PageItems;
    engine::Ref<engine::GameObject> m_Empty;
    // The card list: the cards in the list's order, the positions of those it shows, the list.
    CardDB::CardList m_TeamCards;
    std::vector<size_t> m_TeamRows;
    engine::Ref<ScrollView> m_TeamList;
    engine::Ref<engine::UIText> m_Title, m_Hint;
    std::array<engine::Ref<engine::UIText>, 4> m_AttrTotals;
    engine::Ref<engine::Image> m_MainType1, m_MainType2;
    std::vector<engine::Ref<engine::Toggle>> m_TeamToggles;
    engine::Ref<engine::Toggle> m_TeamSort2;
    engine::Ref<engine::Button> m_BtnGo;
    // Go's picture: drawn dimmed while the team is empty (a tap still says why it cannot go).
    engine::Ref<engine::Image> m_BtnGoImg;

private:
    engine::Color m_GoColour;
    bool m_Found = false;
};
