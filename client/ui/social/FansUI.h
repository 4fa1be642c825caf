#pragma once
// The fans screen ui_fans with its two tabs: every fan of the Expert table (the
// owned ones first, each group in table order) with the four attribute totals,
// and the main actors 1, 3 and 4 in their current state followed by the
// friends. Its cells open the fan and main-actor window, the notebook's friends
// page and the show shop. FanMiniItem is the compact cell of the same kinds that
// the profile screen keeps over one template object.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/store/player/CharRecords.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/widgets/lists/ScrollView.h"

class CharStateQueryRow;
class FriendData;
class ILoadAdapter;
class ScrollView;
#include "client/ui/widgets/components/TagItem.h"
#include "engine/core/Math.h"
class ZyExpertQueryRow;
namespace engine {
class Button;
class Image;
class Toggle;
class UIText;
}  // namespace engine

namespace FansRules {
// The fans tab's rows: owned rows in table order, then the others.
std::vector<const ZyExpertQueryRow*> FansRows();
// The main tab's rows: the state rows of main actors 1, 3 and 4 that have one.
std::vector<const CharStateQueryRow*> MainActorRows();
// The get button of a fan not owned: the show feature's lock hint, or the show shop.
void OpenGetWay();
}  // namespace FansRules

class FansItem : public ScrollViewCell {
public:
    void Init(engine::GameObject* go) override;
    void SetView() override;
    void OpenWindowFans();

    const ZyExpertQueryRow* ExpertQueryRow = nullptr;
    const ::ExpertData* ExpertData = nullptr;
    int32_t Index = 0;
    ILoadAdapter* IALoader = nullptr;
    std::vector<std::unique_ptr<TagItem>> m_TagItems;
    engine::Ref<engine::GameObject> m_TagTemplate, m_Have, m_NoHave;
    engine::Ref<engine::UIText> m_Name, m_Value, m_Lv;
    engine::Ref<engine::Image> m_Avatar, m_Attr;
};

class FansMainItem : public ScrollViewCell {
public:
    enum EFansMainItemType : int32_t { eFMIT_MainActor = 0, eFMIT_Friend = 1 };
    void Init(engine::GameObject* go) override;
    void SetView() override;
    void SetMainActor();
    void SetFriend();
    void OnClick();
    void OpenGiftUI();

    int32_t FansMainItemType = eFMIT_MainActor;
    const ::CharStateQueryRow* CharStateQueryRow = nullptr;
    std::shared_ptr<::FriendData> FriendData;
    int32_t Index = 0;
    ILoadAdapter* IALoader = nullptr;
    engine::Ref<engine::UIText> m_Name, m_Job, m_Content, m_HeartLv;
    engine::Ref<engine::Image> m_Avatar, m_Frame, m_HeartFill;
    // Where the name and content lines stand round a job line, and a friend's (no job line: the two
    // close up round the row's middle).
    engine::Vector2 m_NamePos{}, m_ContentPos{}, m_FriendNamePos{}, m_FriendContentPos{};
    bool m_HasPlaces = false;
    void Place(engine::Vector2 name, engine::Vector2 content);
    engine::Ref<engine::GameObject> m_Heart, m_Hint, m_BtnGift;
};

class FanMiniItem {
public:
    enum EFanMiniItemType : int32_t { eFMT_None = 0, eFMT_Man = 1, eFMT_Fan = 2, eFMT_Friend = 3 };
    explicit FanMiniItem(engine::GameObject* item);
    void GetChild();
    void SetData();
    void OpenWindowMan();
    void OpenWindowFans();

    int32_t m_Type = eFMT_None;
    const CharStateQueryRow* m_ManData = nullptr;
    const ZyExpertQueryRow* m_FanData = nullptr;
    const ExpertData* m_ExpertData = nullptr;
    bool m_IsHave = false;
    std::shared_ptr<FriendData> m_FriendData;
    ILoadAdapter* IALoader = nullptr;
    std::vector<std::unique_ptr<TagItem>> m_FanTagItems;

    engine::Ref<engine::GameObject> m_Item, m_Man, m_Fan, m_Friend, m_FanTagTemplate, m_FanHave, m_FanNoHave;
    engine::Ref<engine::Image> m_ManAvatar, m_ManHeartFill, m_FanIcon, m_FanAttr, m_FriendAvatar, m_FriendBg, m_FriendFrame;
    engine::Ref<engine::UIText> m_ManName, m_ManTitle, m_ManContent, m_ManHeartLv, m_FanName, m_FanValue, m_FanLv,
        m_FriendName, m_FriendLv, m_FriendContent;
};

class FansUI : public MainMenu {
public:
    enum EFanUIPageType : int32_t { eFP_None = 0, eFP_Fans = 1, eFP_Main = 2 };

    void OnPreLoad(IAsyncRequestLoad* request) override;
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;

    void SetData();
    void SetPageFansData();
    void SetPageMainData();
    void SetHint();
    void SetDetailTab(bool on, int32_t page);
    void OpenMainTab(bool on) { SetDetailTab(on, eFP_Main); }
    void RemoveFansRedPoint();

    std::vector<const ZyExpertQueryRow*> m_ExpertQueryRows;
    std::vector<const CharStateQueryRow*> m_CharStateQueryRows;
    engine::Ref<engine::UIText> m_Attrs[4];
    engine::Ref<engine::Toggle> m_FansTab, m_MainTab;
    engine::Ref<engine::GameObject> m_FansPage, m_MainPage, m_MainHint, m_NoMain;
    engine::Ref<ScrollView> m_FansList, m_MainList;

private:
    void GetChilds();
    void InitPageFans();
    void InitPageMain();
    bool m_Found = false;
};
