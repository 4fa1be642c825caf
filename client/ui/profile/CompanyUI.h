#pragma once
// The profile screen ui_company: the player's name, id, level and experience, the
// four base attributes with the experts' bonus, the avatar in its frame, the
// self-introduction, the lesson time, the circle strip (two main actors, a friend,
// an expert), and the picker window with its avatar page (filter, direction,
// recycling list) and frame page. Opens the lessons, the fans screen and, through
// the camera permission, the AR camera. Redraws on 0 and 24, the lesson time on 64.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "client/store/player/CardDB.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/widgets/lists/ScrollView.h"
#include "engine/core/Event.h"
#include "engine/ui/Dropdown.h"

class AvatarFrameQueryRow;
class FanMiniItem;
namespace engine {
class Button;
class Image;
class Slider;
class Tween;
class UIText;
}  // namespace engine

// The system-use kinds the profile reports.
enum class ESDKSystemUseType : int32_t { eSDKSUT_Training = 8, eSDKSUT_Fan = 9 };

// A drop-down that tells its owner when its option list opens and closes.
class DropDownControl : public engine::Dropdown {
public:
    using EventTriggerOpen = engine::Event<>;
    using EventTriggerClose = engine::Event<>;
    EventTriggerOpen m_EventTriggerOpen;
    EventTriggerClose m_EventTriggerClose;

protected:
    // The toolkit's list creation and destruction.
    void OnListShowing() override { m_EventTriggerOpen.Invoke(); }
    void OnListHiding() override { m_EventTriggerClose.Invoke(); }
};

class AvatarItem : public ScrollViewCell {
public:
    enum EAvatarItemType : int32_t { eEAIT_Avatar = 0, eEAIT_AvatarFrame = 1 };

    void Init(engine::GameObject* go) override;
    void SetView() override;
    void SetSelect();

    int32_t AvatarItemType = eEAIT_Avatar;
    std::shared_ptr<::CardData> CardData;
    const ::AvatarFrameQueryRow* AvatarFrameQueryRow = nullptr;
    bool IsSelected = false;
    ILoadAdapter* IALoader = nullptr;

    engine::Ref<engine::Image> m_Portrait, m_Frame;
    engine::Ref<engine::GameObject> m_Selected, m_Lock;
};

class CompanyUI : public MainMenu {
public:
    using ECardSortType2 = ZyType::ECardSortType2;
    using ESortSequenceType = ZyType::ESortSequenceType;
    static constexpr int32_t kPermissionDropped = 2;  // the drop-down leaves key 2 out

    CompanyUI();
    ~CompanyUI() override;

    void OnPreLoad(IAsyncRequestLoad* request) override;
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;

    void SetData();
    void UpdateCDTime();
    void SetFanMini();
    void SetHint();
    void ChangeName();
    void OpenSetSelfInfo();
    void OpenPartUI();
    void OpenWindowExpert();
    void OpenWebCam();
    void OpenAvatarWindow();
    void CloseAvatarWindowTweener();
    void CloseAvatarWindow();
    void SetAvatarSelect(const std::shared_ptr<::CardData>& card);
    void SetAvatarFrameSelect(const AvatarFrameQueryRow* row);
    void ChangeAvatar();
    void ChangeAvatarFrame();
    void ChangeWindowTeamSort(int32_t index);
    void AvatarSortDescend();
    void AvatarSortAscend();
    void SetWindowStateOpen();
    void SetWindowStateClose();
    void SetAvatarItemData(int index, ScrollViewCell* cell);
    void SetAvatarFrameItemData(int index, ScrollViewCell* cell);

    // n for n ≤ 1, n + 1 above (key 2 is never offered).
    static ECardSortType2 KeyOfIndex(int32_t index);
    // "{hours}h{minutes}" text of the summed lesson seconds (seconds dropped).
    static std::string LessonTimeText(int32_t seconds);
    // The value and the experts' bonus joined by "+".
    static std::string AttrValueText(int32_t value, int32_t bonus);
    // The frame rows: owned ones by m_Sort, then the others by m_Sort.
    static std::vector<const ::AvatarFrameQueryRow*> FrameOrder();

    ECardSortType2 m_PageCardSortType2_1 = ECardSortType2::ECS2_Attr1;
    ESortSequenceType m_PageCardSortType2_2 = ESortSequenceType::eSST_Down;
    CardDB::CardList m_CardData;
    std::vector<const ::AvatarFrameQueryRow*> m_AvatarFrameQueryRows;
    std::shared_ptr<::CardData> m_OriginAvatar, m_SelectedAvatar;
    const ::AvatarFrameQueryRow* m_OriginAvatarFrame = nullptr;
    const ::AvatarFrameQueryRow* m_SelectedAvatarFrame = nullptr;
    bool m_IsSelectMode = false;
    std::array<std::unique_ptr<FanMiniItem>, 4> m_FanMiniItem;
    std::array<engine::Ref<engine::UIText>, 4> m_PlayerAttrValueTxt, m_PlayerAttrLvTxt;
    std::array<engine::Ref<engine::Image>, 4> m_PlayerAttrExpImg;

    engine::Ref<engine::UIText> m_Name, m_ID, m_Lv, m_Exp, m_SelfInfo, m_LessonTime, m_EmptyFan;
    engine::Ref<engine::Slider> m_ExpSlider;
    engine::Ref<engine::Image> m_Avatar, m_AvatarFrame;
    engine::Ref<engine::GameObject> m_LessonHint, m_ExpertHint, m_FanStrip;
    engine::Ref<engine::GameObject> m_AvatarWindow;
    engine::Ref<engine::Tween> m_OpenTween, m_CloseTween;
    engine::Ref<DropDownControl> m_Dropdown;
    engine::Ref<ScrollView> m_AvatarList, m_FrameList;
    engine::Ref<engine::GameObject> m_SortDownOn, m_SortUpOn;  // which direction the avatar list has

private:
    void GetChilds();
    void InitPageAvatar();
    void SetPageAvatarData();
    // The chosen direction button shows its "on" fill, the other not.
    void ShowSortDirection();
    void InitPageAvatarFrame();
    void SetPageAvatarFrameData();
    bool m_Found = false;
    std::vector<engine::Connection> m_Hooks;
};
