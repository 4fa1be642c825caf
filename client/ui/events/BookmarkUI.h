#pragma once
// The bookmark event screen ui_bookmark: the event's header and counter, one tab
// per numbering of the event's group of tasks, and the tasks of the selected tab
// with their rewards, condition bars and claim or go buttons; tabs and tasks are
// recycling lists, as many as the server sends. Redraws on codes
// 0, 131 and 140; code 5 with a card opens the new-card window.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "client/store/items/WelfareDB.h"
#include "client/ui/events/ConditionTask.h"
#include "client/ui/events/EventHeader.h"
#include "client/ui/events/TaskRewardItem.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/widgets/lists/ScrollView.h"

namespace engine {
class Button;
class Image;
class ScrollRect;
class Toggle;
class UIText;
}  // namespace engine

// A numbering's tab, fed its first task by the screen; on while its numbering is the selected one.
class BookmarkToggle : public ScrollViewCell {
public:
    void Init(engine::GameObject* go) override;
    void SetView() override;
    void SetData(const BookmarkQueryData* first);
    void ToggleOn(bool on);
    void OnSetNowNumber(bool on);

    engine::Ref<engine::GameObject> m_Go;
    engine::Ref<engine::Toggle> m_Toggle;
    engine::Ref<engine::UIText> m_Content;
    const BookmarkQueryData* m_First = nullptr;
    int32_t m_Number = 0;
    std::function<void(int32_t)> SetNowNumber;
    std::function<int32_t()> Selected;
};

// A task's row, fed its task, event and loader by the screen.
class SubBookmark : public ScrollViewCell {
public:
    void Init(engine::GameObject* go) override;
    void SetView() override { SetData(); }
    void SetData();
    void SetItemScrollHint();
    void OnRewardBookmark();
    std::string GetText() const;
    void SetProgress(const WelfareData* record);
    void SetButton(const WelfareData* record);
    void GoPage();

    engine::Ref<engine::GameObject> m_Go;
    ILoadAdapter* IALoader = nullptr;
    std::shared_ptr<RecommendActivityQueryData> m_RecommendData;
    std::shared_ptr<BookmarkQueryData> m_Data;
    engine::Ref<engine::UIText> m_TitleText, m_ContentText;
    engine::Ref<engine::ScrollRect> m_ItemScrollRect;
    engine::Ref<engine::GameObject> m_LeftHintGo, m_RightHintGo;
    ShopCommon::ClonedCells<BookmarkRewardItem> m_RewardItemList;
    std::unique_ptr<BookmarkProgress> m_Progress1, m_Progress2;
    engine::Ref<engine::GameObject> m_NormalBtnGo, m_DisableGo, m_NormalGuideBtnGo, m_DisableGuideGo;
};

class BookmarkUI : public MainMenu {
public:
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;

    void SetData();
    void SetNowNumber(int32_t number);
    void SetAccumulateInfo();
    void PreviewCard();

    std::shared_ptr<RecommendActivityQueryData> m_Data;
    WelfareDB::BookmarkByNumbering m_BookmarkDataDict;
    int32_t m_SelectNumbering = 1;
    // The lists' rows: the first task of each numbering with tasks, and the selected numbering's tasks.
    std::vector<const BookmarkQueryData*> m_Tabs;
    std::vector<std::shared_ptr<BookmarkQueryData>> m_Tasks;
    engine::Ref<ScrollView> m_BookmarkToggleList, m_SubBookmarkList;
    engine::Ref<engine::ScrollRect> m_BookmarkScrollRect;
    engine::Ref<engine::UIText> m_TitleText, m_DateText, m_ContentText;
    engine::Ref<engine::Image> m_BackGround;
    engine::Ref<engine::Button> m_BtnPreview;
    EventHeader::Counter m_Counter;

private:
    void GetChilds();
    bool m_Found = false;
    int32_t m_ShownNumbering = 0;  // the numbering whose tasks the list shows
};
