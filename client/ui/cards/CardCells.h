#pragma once
// Three small parts of the card screens: an exp-item cell of the card detail
// screen's level-up page (a tap uses one item, holding adds items to a pending
// count sent in one request on release), a heart-reward mark of the card event
// screen, and one entry of the card screen's decompose selection.
#include <cstdint>
#include <memory>
#include <span>

#include "client/net/ServiceSlot.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class CardData;
class ILoadAdapter;
class LongPress;
class ZyCardQueryRow;
class ZyItemData;
class ZyItemQueryRow;
namespace engine {
class Image;
class UIText;
}  // namespace engine

// What the exp cells ask of the card detail screen ui_card_detail (card
// screens), filled by that screen. CheckExpCanUse empty: false (nothing is
// added or sent); UpdateExpPreview empty: no preview.
struct CardDetailExpService {
    // True while the card's exp plus the pending exp of the page's three cells
    // (LevelUpExpItem::PendingExp) is below the exp of its level cap.
    static inline ServiceSlot<bool()> CheckExpCanUse{"CardDetailUI.CheckExpCanUse"};
    static inline ServiceSlot<void()> UpdateExpPreview{"CardDetailUI.UpdateExpPreview"};
};

class LevelUpExpItem {
public:
    // Finds the children and listens to the add button's press detector.
    explicit LevelUpExpItem(engine::GameObject* root);

    // Redraws the cell and clears the pending count.
    void SetData();
    // The press detector's repeat while held, its release and a tap.
    void OnLongPress();
    void OnLongPressEnd();
    void OnClick();
    // The pending exp of the cells: each m_UseNum x its item row's m_Value1.
    static int64_t PendingExp(std::span<const LevelUpExpItem* const> cells);

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::Image> m_ItemImg, m_FrameRarityImage;
    engine::Ref<engine::UIText> m_ItemName, m_Num;
    engine::Ref<LongPress> m_LongPress;
    const ZyItemQueryRow* m_Data = nullptr;
    std::shared_ptr<ZyItemData> m_ItemData;
    const CardData* m_CardData = nullptr;
    int32_t m_UseNum = 0;
    ILoadAdapter* IALoader = nullptr;

private:
    int32_t Held() const;
    void ShowCount();
    void NotEnough() const;
    engine::Connection m_OnLongPress, m_OnLongPressEnd, m_OnClick;
};

// A heart-reward mark for star m_Star (2 to 7) of a card.
class StarItem {
public:
    StarItem(engine::GameObject* root, int32_t star);
    void SetData(const CardData* card);

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::UIText> m_TxtNum;
    engine::Ref<engine::Image> m_LoveStarNormal, m_LoveStar;
    int32_t m_Star = 0;
};

// One card of the decompose selection and how many of its copies go.
class DecomposeData {
public:
    DecomposeData(const CardData& card, int32_t count);

    const ZyCardQueryRow* data = nullptr;
    int32_t m_ID = 0;
    int32_t m_Num = 0;
};
