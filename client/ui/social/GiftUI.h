#pragma once
// The gift screen ui_gift: favor items given to one of the main actors 1, 3
// and 4 (the arrows step over actor 2). The server decides the gift; a gift
// answer for the shown actor shows his line for the item for 3 seconds, and
// every answer re-reads the held favor items.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "client/ui/framework/MainMenu.h"
#include "client/ui/widgets/lists/ScrollView.h"

class ILoadAdapter;
class ScrollView;
class ZyItemData;
namespace engine {
class Button;
class Image;
class TweenAnchoredPosition;
class TweenScale;
class UIText;
}  // namespace engine

namespace GiftRules {
// The next and previous main actor of the arrows: 1, 3, 4 in a ring.
int32_t NextActor(int32_t actor);
int32_t PreviousActor(int32_t actor);
}  // namespace GiftRules

class GiftItem : public ScrollViewCell {
public:
    void Init(engine::GameObject* go) override;
    void SetView() override;
    void OnClick();

    ILoadAdapter* IALoader = nullptr;
    int32_t Index = 0;
    std::shared_ptr<ZyItemData> ItemData;
    bool m_IsSelect = false;
    bool m_IsHeart = false;
    std::function<void(int32_t)> SelectItem;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::UIText> m_Num, m_Name;
    engine::Ref<engine::GameObject> m_Select, m_Heart;
};

class GiftUI : public MainMenu {
public:
    static constexpr float SHOW_TALK_TIME = 3.0f;

    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;

    void SetData();
    void SetCharData();
    void SetItemPanel();
    void SelectItem(int32_t index);
    void NextChar();
    void PreviousChar();
    void AddAmount();
    void SubAmount();
    void MaxAmount();
    void SendGift();
    void ShowTalk(int32_t itemID);
    void ReadItems();

    int32_t m_NowSelectChar = 1;
    int32_t m_NowSelectItem = -1;
    int32_t m_SelectAmount = 1;
    std::shared_ptr<ZyItemData> m_NowItemData;
    std::vector<std::shared_ptr<ZyItemData>> m_ItemData;
    float m_TalkTimer = 0;

    engine::Ref<engine::UIText> m_Name, m_Value, m_Lv, m_TalkText;
    engine::Ref<engine::Image> m_HeartFill;
    engine::Ref<engine::GameObject> m_Pictures[4], m_Talk, m_NoItem, m_Panel;
    engine::Ref<engine::TweenScale> m_HeartAnim;
    engine::Ref<engine::TweenAnchoredPosition> m_PanelTween;
    engine::Ref<ScrollView> m_List;
    engine::Ref<engine::Image> m_ItemIcon;
    engine::Ref<engine::UIText> m_ItemName, m_ItemInfo, m_ItemHave, m_ItemAmount;

protected:
    void Update() override;

private:
    void GetChilds();
    bool m_Found = false;
};
