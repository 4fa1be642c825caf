#pragma once
// The live pop-ups: window_live (WindowLive), opened by the live channel scene,
// sends gifts of the channel's gift item (a count from 1, no upper limit, only
// when that many are held); window_live_change (WindowLiveChange) switches the
// phone hub's live tab between the all-characters page (toggle 5) and one
// character's channel list (toggles 1 to 4).
#include <cstdint>
#include <memory>

#include "client/ui/framework/WindowUI.h"
#include "engine/core/Ref.h"

class ChannelQueryRow;
class ZyItemData;
class ZyItemQueryRow;
namespace engine {
class Button;
class Image;
class Toggle;
class UIText;
}  // namespace engine

class WindowLive : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;
    void Refresh(ERefresh code, IRefreshData* data) override;

    void SetData();
    void SetBuyData();
    void Buy();
    void BuyNum(int32_t step);

    engine::Ref<engine::Image> m_MainItemImg;
    engine::Ref<engine::UIText> m_MainItemName, m_MainItemAmount, m_MainItemInfo;
    engine::Ref<engine::Button> m_MianItemBuyBtn, m_AddBtn, m_SubBtn;
    engine::Ref<engine::UIText> m_BuyNum;
    const ZyItemQueryRow* m_MainItemData = nullptr;
    const ChannelQueryRow* m_EventData = nullptr;
    std::shared_ptr<ZyItemData> m_item;
    int32_t m_Num = 1;
};

class WindowLiveChange : public WindowUI {
public:
    static constexpr int32_t kToggles = 5;

    void GetChilds() override;
    void Init() override;
    void Refresh(ERefresh code, IRefreshData* data) override;

    void SetData();
    void SelectToggle(int32_t toggle);

    engine::Ref<engine::Toggle> m_Toggles[kToggles];
    bool IsInit = false;
};
