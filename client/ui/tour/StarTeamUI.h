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

class StarTeamUI;

// A list row: its card, its list position and its marks.
class StarTeamWindowTeamItem : public TeamSetting::TeamCardCell {
public:
    // Lead time of the long press that shows the card's values.
    static constexpr float kPressLead = 0.5f;

    StarTeamWindowTeamItem(StarTeamUI* owner, engine::GameObject* item);
    void Select();

    int32_t Index = -1;
    TeamPicker::RowLook m_Look;

private:
    StarTeamUI* m_Owner = nullptr;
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
    void SetStarTeamWindowTeamItem(size_t i);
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
    std::vector<std::unique_ptr<StarTeamWindowTeamItem>> m_Rows;
    engine::Ref<engine::GameObject> m_RowTemplate, m_Empty;
    std::array<engine::Ref<engine::UIText>, 4> m_AttrTotals;
    engine::Ref<engine::Image> m_MainType1, m_MainType2;
    std::vector<engine::Ref<engine::Toggle>> m_KeyToggles;
    engine::Ref<engine::Toggle> m_SortToggle;
    engine::Ref<engine::Button> m_OkBtn, m_CancelBtn;
    TeamSetting::TeamCardValuePanel m_ValuePanel;

private:
    bool m_Found = false;
};
