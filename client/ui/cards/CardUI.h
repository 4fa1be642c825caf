#pragma once
// The card screen ui_card: four tabs (team, card list, compose, decompose) over
// one screen; the card list page lists the owned cards through the page's filter
// record and opens the card detail screen for a tapped cell.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "client/store/player/CardDB.h"
#include "client/ui/cards/CardCells.h"
#include "client/ui/cards/CardPages.h"
#include "client/ui/cards/CardTeamPage.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/widgets/lists/ScrollView.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class CardData;
namespace engine {
class Button;
class GameObject;
class Image;
class Toggle;
class Tween;
class UIText;
}  // namespace engine

enum class ECardUIPageType : int32_t { ENP_Team = 0, ENP_Card = 1, ENP_Compose = 2, ENP_Decompose = 3 };

// One star slot of a list cell: a clone of the cell's star template.
class CardPageCardStarItem {
public:
    explicit CardPageCardStarItem(engine::GameObject* go);
    void SetStar(bool shown, bool lit);

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::GameObject> m_Light;
};

class CardPageCardItem : public ScrollViewCell {
public:
    void Init(engine::GameObject* go) override;
    void SetView() override;
    void OpenDetailUI();

    ILoadAdapter* IALoader = nullptr;
    const ::CardData* CardData = nullptr;
    int32_t Index = 0;

private:
    engine::Ref<engine::Image> m_Card, m_Frame, m_Bg, m_Attr;
    engine::Ref<engine::UIText> m_Lv, m_Name;
    engine::Ref<engine::GameObject> m_StarTemplate;
    std::vector<CardPageCardStarItem> m_Stars;
};

class CardUI : public MainMenu {
public:
    using CardFilter = CardDB::CardFilter;

    void OnPreLoad(IAsyncRequestLoad* request) override;
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;

    void SetPage(ECardUIPageType page);
    void SetPage(bool isOn, ECardUIPageType page);
    void SetData();
    void FilterRefresh(int32_t kind);
    void OpenFilter(int32_t kind);
    void ChangeAllSort();
    void SetPageCardData();
    void SetPageComposeData();
    void SetPageDecomposeData();
    // The choice entry of the card takes the count (a new entry when there is none).
    void AddDeCompose(const ::CardData& card, int32_t count, bool redraw);
    void PageDeComposeSelect();
    void DeCompose();

    // --- team page (CardTeamPage.cpp) ---
    void SetPageTeamData();
    void NextTeam() { ChangeTeamSelect(1); }
    void PrevTeam() { ChangeTeamSelect(-1); }
    void ChangeTeamSelect(int32_t step);
    void StartSelectMode(int32_t slot);
    void SetWindowTeamData();
    void SelectWindowItem(int32_t cardID, int32_t position);
    void ShowTeamCardValue(const ::CardData* card);
    void CloseTeamCardValue();
    void SetWindowTeamFilter(bool isOn);
    void ChangeWindowTeamSort(bool isOn);
    void ResetSelect() { m_SelectLoc = -1; }
    void ChangeMember();
    void CloseWindowTeamTweener();
    void CloseWindowTeam();
    // The pick position of a list row: the slot of the card in the working copy
    // when it is a member there, else 3 + the row. Members are found by id, so a
    // team with an empty slot or a card no longer held still maps to its slots.
    static int32_t PickPosition(const std::vector<int32_t>& team, int32_t cardID, int32_t row);
    // One pick tap at a position: a first tap chooses; a second places (a chosen
    // slot takes the card, swapping with the card's old slot), replaces (a chosen
    // non-member goes to the tapped member's slot) or, on the chosen one, clears.
    static void ApplyPick(std::vector<int32_t>& team, int32_t& selectLoc, int32_t& selectID, int32_t cardID,
                          int32_t position);

    // The filter record of filter kind 0, 1 or 2; nothing for another kind.
    CardFilter* FilterOf(int32_t kind);

    // The initial filter record: key 0 [rarity on, level off, star off], key 1
    // every attribute on, key 2 every character on.
    static CardFilter InitialFilter();
    // The tutorial card of a way (1 to 4: parameters 6 to 9); `current` for any other way.
    static int32_t TutorialCardOf(int32_t way, int32_t current);
    // Copies chosen and the star-up material they give, over the whole choice list.
    static std::pair<int32_t, int64_t> DecomposeTotals(const std::vector<DecomposeData>& choices);
    // What a confirm sends: entries below 1 dropped, each count cut to the card's
    // spare copies now, cards no longer held dropped.
    static std::vector<DecomposeData> DecomposeRequest(const std::vector<DecomposeData>& choices, const CardDB& cards);

    int32_t m_Page = static_cast<int32_t>(ECardUIPageType::ENP_Team);
    bool m_IsShowNovice = false;
    CardFilter m_CardFilter, m_ComposeFilter, m_DecomposeFilter;
    int32_t m_DisturbCardID = 0;
    std::vector<const ::CardData*> m_PageCardData;
    std::vector<::ClipData> m_PageComposeData;
    std::vector<const ::CardData*> m_PageDecomposeData;
    std::vector<DecomposeData> m_DecomposeData;

    int32_t m_NowTeamID = 0;
    std::vector<std::unique_ptr<CardTeamPage>> m_CardTeamPages;
    engine::RoutineHandle m_PageSwitch;
    bool m_IsSelectMode = false;
    std::vector<int32_t> m_TempTeamCards;
    std::vector<int32_t> m_TeamCards;
    int32_t m_SelectLoc = -1;
    int32_t m_SelectID = 0;
    std::vector<const ::CardData*> m_WindowTeamData;
    int32_t m_WindowTeamSortType1 = 0;
    CardDB::ESortSequenceType m_WindorTeamSortType2 = CardDB::ESortSequenceType::eSST_Down;
    int32_t m_RecommendCardID = 0;
    bool m_IsLongPress = false;

private:
    void GetChilds();
    void GetTeamChilds();
    engine::Routine PageSwitch();
    std::vector<int32_t> StoredTeam(int32_t teamID) const;
    void SetCardWindowTeamItem(int index, ScrollViewCell* cell);
    CardDB::CardList m_WindowTeamHold;
    engine::Ref<engine::GameObject> m_WindowTeam, m_CardValue;
    engine::Ref<engine::Tween> m_WindowTeamTween;
    std::array<engine::Ref<engine::Toggle>, 5> m_SortToggles;
    std::array<engine::Ref<engine::UIText>, 4> m_CardValues;
    engine::Ref<ScrollView> m_TeamList;
    bool m_TeamListMade = false;
    void SetCardItem(int index, ScrollViewCell* cell);
    void SetCardPageComposeItem(int index, ScrollViewCell* cell);
    void SetCardPageDecomposeItem(int index, ScrollViewCell* cell);
    CardDB::CardList m_PageDecomposeHold;
    engine::Ref<ScrollView> m_ComposeList, m_DecomposeList;
    engine::Ref<engine::GameObject> m_ComposeEmpty, m_DecomposeEmpty, m_SelectAllLabel, m_CancelAllLabel;
    engine::Ref<engine::UIText> m_SelectText, m_HeldText, m_PreviewText;
    bool m_ComposeListMade = false, m_DecomposeListMade = false;
    // The cards the list shows keep their records alive between builds.
    CardDB::CardList m_PageCardHold;
    engine::Ref<engine::Toggle> m_Tabs[4];
    engine::Ref<ScrollView> m_CardList;
    bool m_CardListMade = false;
};
