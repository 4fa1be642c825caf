#pragma once
// The show team (team kind 6): six slots, of which the player level opens
// clamp(level / 5, 1, 6), over the owned cards in reputation order. A tap on a card
// adds it to the first empty open slot or, when it is a member, empties its slot;
// OK always sends the six slots, Cancel leaves without sending.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "client/store/player/CardDB.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/show/ShowTeamRules.h"
#include "client/ui/widgets/lists/ScrollView.h"

class CardData;
class ILoadAdapter;
namespace engine {
class Button;
class Image;
class UIText;
}  // namespace engine

// The card parts a slot and a row share: background, picture, attribute icon,
// rarity frame and the reputation text.
struct ShowTeamCardParts {
    void Bind(engine::GameObject* root);
    // The picture takes m_Lv2Icon whenever the card is evolved; the attribute icon is
    // the card's own MaxType for a slot and its row's for a list row.
    void Draw(ILoadAdapter* loader, const CardData& card, bool rowAttr);

    engine::Ref<engine::Image> m_BG, m_Card, m_Attr, m_Frame;
    engine::Ref<engine::UIText> m_Reputation;
};

// One of the six team slots: an open slot with or without a card, or a closed one
// with the level it opens at.
class ShowTeamElement {
public:
    void Bind(engine::GameObject* slot);
    void SetData(ILoadAdapter* loader);

    CardData* m_CardData = nullptr;
    bool m_IsOpen = false;
    int32_t m_OpenLv = 0;
    std::function<void(int32_t cardID)> OnSelect;

    engine::Ref<engine::GameObject> m_Slot, m_CardRoot, m_Cover;
    engine::Ref<engine::UIText> m_CoverText;
    ShowTeamCardParts m_Parts;
};

// A row of the recycling list.
class ShowTeamItem : public ScrollViewCell {
public:
    void Init(engine::GameObject* go) override;
    void SetView() override;
    void ClickSelf();

    ILoadAdapter* IALoader = nullptr;
    CardData* m_CardData = nullptr;
    bool m_IsUsing = false;
    std::function<void(int32_t cardID)> OnSelect;

    ShowTeamCardParts m_Parts;
    engine::Ref<engine::UIText> m_Name;
    engine::Ref<engine::GameObject> m_Using, m_Select, m_CantUse, m_Effect;
};

class ShowTeamUI : public MainMenu {
public:
    static constexpr int32_t kTeamKind = 6;

    bool Init(IAsyncRequestLoad* request) override;
    // The screen handles no refresh code: store changes while it is open do not reach it.
    void Refresh(ERefresh, IRefreshData*) override {}
    void SetMenuState() override;
    void UpdateData() override {}

    void GetChilds();
    void InitShowTeam();
    void SetData();
    void SetShowTeamItemData(int index, ScrollViewCell* cell);
    void SelectWindowItem(int32_t cardID);
    void UpdateTeamData();
    int32_t GetReputationValue() const;
    static int32_t GetOpenSize();
    void ChangeShowTeam();
    void Back();

    int32_t OpenSize = 1;
    ShowTeamRules::Team m_IDs{};
    CardDB::CardList m_CardData;
    std::array<ShowTeamElement, ShowTeamRules::kSlots> m_Slots;
    engine::Ref<engine::UIText> m_ReputationText;
    // The total's two parts under it: the members' own and the producer's attributes' share.
    engine::Ref<engine::UIText> m_CardsText, m_ProducerText;
    engine::Ref<ScrollView> m_List;
    engine::Ref<engine::Button> m_OkBtn, m_CancelBtn;

private:
    void RebuildList();
    void ShowReputation(int32_t total);
    bool m_Found = false;
};
