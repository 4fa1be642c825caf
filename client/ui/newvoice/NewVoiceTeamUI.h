#pragma once
// The new voice team (kind 7, starting from the arena team 5 while kind 7 was
// never stored), set from the player's seat in the room: pick a position or a
// card, a second tap places or swaps. OK stores the team when a slot changed;
// OK and Cancel end the setting. The room's notices reach it while it is open.
#include <array>
#include <memory>
#include <vector>

#include "client/ui/framework/MainMenu.h"
#include "client/ui/tour/TeamPicker.h"
#include "client/ui/tour/TeamSetting.h"
#include "client/ui/widgets/lists/ScrollView.h"

class LongPress;
class NewVoiceTeamUI;

// A list row (a recycling list's cell): its card, its list position and its marks,
// filled by the screen.
class NewVoiceTeamWindowTeamItem : public ScrollViewCell, public TeamSetting::TeamCardCell {
public:
    void Init(engine::GameObject* item) override;
    // Draws the card with its look; no card hides the row.
    void SetView() override;
    void Select();

    int32_t Index = -1;
    TeamPicker::RowLook m_Look;
    CardData* m_Card = nullptr;  // what SetView draws
    ILoadAdapter* m_Loader = nullptr;
    engine::Ref<NewVoiceTeamUI> m_Owner;

private:
    engine::Connection m_Hold, m_HoldEnd;
};

class NewVoiceTeamCard : public TeamSetting::TeamCardCell {
public:
    NewVoiceTeamCard(NewVoiceTeamUI* owner, engine::GameObject* item, int32_t loc);
    int32_t m_Loc = 0;
};

class NewVoiceTeamUI : public MainMenu {
public:
    static constexpr int32_t kTeamKind = 7;

    ~NewVoiceTeamUI() override;
    bool Init(IAsyncRequestLoad* request) override;
    void OnPreLoad(IAsyncRequestLoad*) override {}
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    void UpdateData() override {}

    void GetChilds();
    void SetData();
    void SetTopTeamData();
    void SetBotTeamData();
    // Fills a row for list row i (the card at m_ListRows[i] of m_WindowTeamData).
    void SetNewVoiceTeamWindowTeamItem(NewVoiceTeamWindowTeamItem& row, int i);
    // The row on screen that shows list row i; null when none does.
    NewVoiceTeamWindowTeamItem* Row(int i) const;
    void SetSelection(int32_t loc);
    void SelectMember(int32_t cardID, int32_t listPos);
    void SetBotTeamFilter(bool on, ZyType::EFilterTeamType key);
    void SetSortSequence(bool on);
    void SetTeam();
    void Cancel();
    void ShowTeamCardValue(const CardData* card);
    void CloseTeamCardValue();
    // Kind 7 once its first slot is set, else kind 5.
    static std::vector<int32_t> StoredTeam();
    static std::vector<int32_t> StoredIDs(int32_t kind);

    TeamPicker::Picker m_Picker;
    std::vector<int32_t> m_TeamCards;
    ZyType::EFilterTeamType m_FilterTeamType = ZyType::EFilterTeamType::EFT_All;
    ZyType::ESortSequenceType m_SortSequenceType = ZyType::ESortSequenceType::eSST_Down;
    CardDB::CardList m_WindowTeamData;
    int32_t m_RecommendCardID = 0;
    TeamSetting::TeamCardValuePanel m_ValuePanel;

    std::array<std::unique_ptr<NewVoiceTeamCard>, 3> m_Slots;
    // The positions in m_WindowTeamData of the cards the list shows, and the list.
    std::vector<size_t> m_ListRows;
    engine::Ref<ScrollView> m_List;
    engine::Ref<engine::GameObject> m_Empty;
    std::array<engine::Ref<engine::UIText>, 4> m_AttrTotals;
    engine::Ref<engine::Image> m_MainType1, m_MainType2;
    std::vector<engine::Ref<engine::Toggle>> m_KeyToggles;
    engine::Ref<engine::Toggle> m_SortToggle;
    engine::Ref<engine::Button> m_OkBtn, m_CancelBtn;

private:
    bool m_Found = false;
};
