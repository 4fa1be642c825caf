#pragma once
// The star arena team (kind 5): three slots over the card list. A team position or
// a card is selected, a second tap places or swaps (TeamPicker); OK stores the team
// when a slot changed.
#include <array>
#include <memory>
#include <vector>

#include "client/ui/framework/MainMenu.h"
#include "engine/core/Event.h"
#include "client/ui/tour/TeamPicker.h"
#include "client/ui/tour/TeamSetting.h"
#include "client/ui/widgets/lists/ScrollView.h"

class StarTeamUI;

// A list row (a recycling list's cell): its card, its list position and its marks,
// filled by the screen.
class StarTeamWindowTeamItem : public ScrollViewCell, public TeamSetting::TeamCardCell {
public:
    // Lead time of the long press that shows the card's values.
    static constexpr float kPressLead = 0.5f;

    void Init(engine::GameObject* item) override;
    // Draws the card with its look; no card hides the row.
    void SetView() override;
    void Select();

    int32_t Index = -1;
    TeamPicker::RowLook m_Look;
    CardData* m_Card = nullptr;  // what SetView draws
    ILoadAdapter* m_Loader = nullptr;
    engine::Ref<StarTeamUI> m_Owner;

private:
    engine::Connection m_Press, m_PressEnd;
};

// A team slot at position m_Loc: the team card cell of the working team's id there.
class StarTeamCard : public TeamSetting::TeamCardCell {
public:
    StarTeamCard(StarTeamUI* owner, engine::GameObject* item, int32_t loc);
    int32_t m_Loc = 0;
};

class StarTeamUI : public MainMenu {
public:
    static constexpr int32_t kTeamKind = 5;

    ~StarTeamUI() override;
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    void UpdateData() override {}

    void GetChilds();
    void SetData();
    void SetTopTeamData();
    void SetBotTeamData();
    // Fills a row for list row i (the card at m_ListRows[i] of m_WindowTeamData).
    void SetStarTeamWindowTeamItem(StarTeamWindowTeamItem& row, int i);
    // The row on screen that shows list row i; null when none does.
    StarTeamWindowTeamItem* Row(int i) const;
    void ChangeLoc(int32_t loc);
    void SelectMember(int32_t cardID, int32_t listPos);
    void SetBotTeamFilter();
    void ChangeBotTeamSort(bool on);
    void ChangeTeam();
    void Back();
    // The long press on a row: the card's four values until the release.
    void ShowTeamCardValue(const CardData* card);
    void CloseTeamCardValue();
    static std::vector<int32_t> StoredTeam();

    TeamPicker::Picker m_Picker;
    ZyType::EFilterTeamType m_WindowTeamSortType1 = ZyType::EFilterTeamType::EFT_All;
    ZyType::ESortSequenceType m_WindorTeamSortType2 = ZyType::ESortSequenceType::eSST_Down;
    CardDB::CardList m_WindowTeamData;
    int32_t m_RecommendCardID = 0;

    std::array<std::unique_ptr<StarTeamCard>, 3> m_Slots;
    // The positions in m_WindowTeamData of the cards the list shows, and the list.
    std::vector<size_t> m_ListRows;
    engine::Ref<ScrollView> m_List;
    engine::Ref<engine::GameObject> m_Empty;
    std::array<engine::Ref<engine::UIText>, 4> m_AttrTotals;
    engine::Ref<engine::Image> m_MainType1, m_MainType2;
    std::vector<engine::Ref<engine::Toggle>> m_KeyToggles;
    engine::Ref<engine::Toggle> m_SortToggle;
    engine::Ref<engine::Button> m_OkBtn, m_CancelBtn;
    TeamSetting::TeamCardValuePanel m_ValuePanel;

private:
    bool m_Found = false;
};
