#pragma once
// The outings screen ui_outdoor: a town map of eight places. A place opens its
// panel with the place's normal outing and the special outings granted and not
// yet seen (locked ones are unlocked with date coins first). Going is a request;
// the server's answer names the outing, which the screen plays in the dialogue scene.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "client/tables/OutDoorQueryTable.h"
#include "client/ui/framework/MainMenu.h"

class ILoadAdapter;
namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class ScrollRect;
class Slider;
class Tween;
class UIText;
struct Vector2;
}  // namespace engine

// One place of the map.
class OutDoorLoc {
public:
    OutDoorLoc(engine::GameObject* item, EOutDoorType type);
    void SetData();
    void SetHint();
    void OpenInfoList();

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::GameObject> m_Hint;
    engine::Ref<engine::GameObject> m_Loc;
    engine::Ref<engine::CanvasGroup> m_Canvus;
    engine::Ref<engine::Button> m_Btn;
    EOutDoorType m_Type = EOutDoorType::eODT_None;
    bool m_IsSelectMode = false;
    bool m_IsSelect = false;
};

// One entry of a place's panel.
class OutDoorInfo {
public:
    explicit OutDoorInfo(engine::GameObject* item);
    void SetData(int32_t index);
    void GoOutDoorOrUnlock();
    // True when the tap was taken by the unlock (asked, or refused for want of coins).
    bool CheckSpecialUnlock();
    void GoOutDoor();
    void UnlockSpecialOutDoor();

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::UIText> m_Name;
    engine::Ref<engine::Button> m_Btn;
    engine::Ref<engine::GameObject> m_Unread;
    engine::Ref<engine::GameObject> m_Unlock;
    engine::Ref<engine::UIText> m_Cost;
    engine::Ref<engine::Image> m_UnlockIcon;
    engine::Ref<engine::GameObject> m_Go;
    ILoadAdapter* IALoader = nullptr;
    const OutDoorQueryRow* m_Data = nullptr;
};

class OutDoorUI : public MainMenu {
public:
    static constexpr size_t kPlaces = 8;

    void OnPreLoad(IAsyncRequestLoad*) override {}
    bool Init(IAsyncRequestLoad* request) override;
    void SetMenuState() override;
    void Refresh(ERefresh code, IRefreshData* data) override;

    void SetData();
    void SetLocData();
    void SetInfoData();
    // The place's special outings that are granted and not yet seen, in table order.
    std::vector<const OutDoorQueryRow*> SetSpecialList(EOutDoorType place) const;
    void OpenInfo(EOutDoorType place);
    void CloseWindowInfo();
    void UpdateOutDoor();
    void EnterOutDoor();
    void SetHint();
    void RemoveRedPoint(EOutDoorType place);
    static int32_t GetDialogPlayType(EOutDoorEventType type);
    void SetScrollBtn(engine::Vector2 position);

    engine::Ref<engine::Image> m_CurrencyIcon;
    engine::Ref<engine::UIText> m_CurrencyValue;
    std::vector<std::unique_ptr<OutDoorLoc>> m_Locs;
    engine::Ref<engine::Button> m_WindowInfo;
    engine::Ref<engine::GameObject> m_WindowItem00;
    std::vector<std::unique_ptr<OutDoorInfo>> m_WindowList;
    engine::Ref<engine::UIText> m_WindowLocName;
    engine::Ref<engine::GameObject> m_Heart;
    engine::Ref<engine::Slider> m_HeartSlider;
    engine::Ref<engine::UIText> m_HeartLv;
    engine::Ref<engine::Button> m_BtnX;
    engine::Ref<engine::Button> m_BtnGetWay;
    engine::Ref<engine::ScrollRect> m_Scroll;
    engine::Ref<engine::GameObject> m_BtnBot;
    engine::Ref<engine::Tween> m_Open, m_Close;
    EOutDoorType m_NowType = EOutDoorType::eODT_None;
    int32_t m_Textindexstart = 0;

private:
    void GetChilds();
    void SetCurrency();
    void SetHeart();
    bool m_Found = false;
};
