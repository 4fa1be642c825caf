#pragma once
// The two guard slots of a tour: filled from every owned card, with the group's two
// target cards (owned or where to get them), the guard percentage, a quick fill and
// the request that sends the slots. The slots are the store's own guard list.
#include <array>
#include <memory>
#include <vector>

#include "client/store/social/TourConcertDB.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/tour/TeamSetting.h"
#include "client/ui/widgets/lists/ScrollView.h"

namespace engine {
class Button;
class Image;
class Toggle;
class UIText;
}  // namespace engine

class TourConcertProtectTeamItem : public TeamSetting::TeamSlotCard {
public:
    explicit TourConcertProtectTeamItem(engine::GameObject* item);
    void SetData();
    void DeleteSelf();

    ILoadAdapter* IALoader = nullptr;
};

// A row of the card list (a recycling list's cell), fed its card by the screen.
class SelectTourConcertProtectTeamItem : public ScrollViewCell, public TeamSetting::TeamCardCell {
public:
    void Init(engine::GameObject* item) override;
    void SetView() override { SetData(); }
    void SetData();
    void Select();

    ILoadAdapter* IALoader = nullptr;
    bool m_IsSelect = false;  // never set
    bool m_IsUsing = false;
};

class TourConcertProtectUI : public MainMenu {
public:
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    void UpdateData() override {}

    void GetChilds();
    void InitData();  // the second Init step
    void SetData();
    void SetProtectCardState();
    void SetTeamData();
    void SetBotTeamData();
    void SelectCard(int32_t cardID);
    void ReomoveFromTeam(int32_t cardID);
    void SetTeamFilter();
    void ChangeTeamSort(bool on);
    void OpenWindowGet(int32_t which);
    void FastSet();
    void ShowNoCardMessage(int32_t cardID);
    void SetTourConcertTeam();

    ConcertKey m_ConcertKey;
    int32_t m_Card1ID = 0, m_Card2ID = 0;
    std::vector<int32_t>* m_TeamTemp = nullptr;  // the store's own guard list
    ZyType::EFilterTeamType m_TeamSortType1 = ZyType::EFilterTeamType::EFT_All;
    ZyType::ESortSequenceType m_TeamSortType2 = ZyType::ESortSequenceType::eSST_Down;

    std::array<engine::Ref<engine::UIText>, 2> m_ProtectCardName;
    std::array<engine::Ref<engine::GameObject>, 2> m_IsCard;
    std::array<engine::Ref<engine::Button>, 2> m_GetCard;
    std::array<std::unique_ptr<TourConcertProtectTeamItem>, 2> m_PlayerCard;
    engine::Ref<engine::UIText> m_ProtectPercent;
    std::vector<engine::Ref<engine::Toggle>> m_TeamToggles;
    engine::Ref<engine::Toggle> m_TeamSort2;
    engine::Ref<engine::Button> m_BtnChange, m_BtnFastSet;
    // The card list: the cards in the list's order, the positions of those it shows, the list.
    CardDB::CardList m_TeamCards;
    std::vector<size_t> m_TeamRows;
    engine::Ref<ScrollView> m_TeamList;

private:
    bool m_Found = false;
};
