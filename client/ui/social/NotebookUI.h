#pragma once
// The notebook ui_notebook: the social hub with the tabs mail, friends and star
// training, on the home screen's frame. It keeps no lasting state: each page is
// drawn from the mail, friend and training stores, built on its first show and
// redrawn by the stores' refresh codes (also while under other screens). Every
// list is a recycling list: a page keeps its rows (the store's records in the
// page's order) and only the rows on screen have cells, however long the list.
// A take-all result waits while a get-card window is being shown and opens on
// the next window close (code 1).
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "client/ui/framework/MainMenu.h"

class FriendData;
class FriendKeyData;
class ItemUpdateData;
class MailData;
class ScrollView;
class CardData;
class StarTrainingData;
class TrainingPlayerElement;
namespace engine {
class Button;
class TweenAnchoredPosition;
class InputField;
class Toggle;
class UIText;
}  // namespace engine

class NotebookUI : public MainMenu {
public:
    enum ENotebookUIPageType : int32_t { ENP_Mail = 0, ENP_Friend = 1, ENP_Training = 2 };
    enum ENotebookUIFriendPageType : int32_t { ENFP_All = 0, ENFP_GetKey = 1, ENFP_Apply = 2, ENFP_Wait = 3 };

    NotebookUI();
    ~NotebookUI() override;

    void OnPreLoad(IAsyncRequestLoad* request) override;
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    void UpdateData() override;

    // The tab the screen selects when it is pushed (0 mail, 1 friends, 2 training).
    void SetPage(int32_t page);
    // Applies m_Page to the three tab toggles.
    void SetPage();
    void SetData(bool checkFirst);
    void SetPageFriend(bool checkFirst);
    void SetMailData();
    void SetHint();
    void OnTabChanged(bool on, int32_t page);
    void OnFriendTabChanged(bool on, int32_t page);
    // Takes the bubble as the open one (the previous one hides), closes it 3 s later.
    void SetNowBuff(engine::GameObject* bubble);
    // Hides the open bubble.
    void UpdateState();
    void TryShowGetAllMail();

    // The friends tab (NotebookFriendPages.cpp).
    bool IsSendKeyAvailable(int32_t friendID) const;
    void SetPageAllFriend();
    void SetPageGetKey();
    void SetPageApply();
    void SetPageSearch();
    void SetPageWait();
    void OnCoolDownRefresh();
    void SendAllKey();
    void GetAllKey();
    void SearchFriend();
    void RefreshRecommend();

    // The training tab and its card-choice panel (NotebookTrainingPage.cpp).
    void SetPageTraining();
    void SetPageTrainingFriendData();
    void SetPageTrainingPlayerData();
    void UpdateCDTime();
    void SetRewardMessage();
    void OpenTrainingFilter();
    void StartSelectMode();
    void SelectWindowItem(int32_t cardID);
    void ChangeMember();
    void CloseWindowTeamTweener(bool redraw);
    void CloseWindowTeam();
    void SetWindowTeamData();
    void SetWindowTeamFilter();
    void ChangeWindowTeamSort(bool ascending);

    int32_t m_Page = ENP_Mail;
    int32_t m_FriendPage = ENFP_All;
    bool m_MailInit = false, m_FriendInit = false, m_TrainInit = false;
    bool m_AllFriendInit = false, m_GetKeyFriendInit = false, m_ApplyFriendInit = false, m_WaitFriendInit = false;
    std::shared_ptr<ItemUpdateData> m_GetAllMailItemData;
    bool m_IsGetCardLoading = false;
    engine::Ref<engine::GameObject> m_NowBuff;
    std::map<int32_t, std::vector<bool>> m_TrainingFriendFilter;
    // The rows of each list, and the lists.
    std::vector<std::shared_ptr<MailData>> m_MailDatas;
    std::vector<std::shared_ptr<FriendData>> m_AllFriendDatas, m_ApplyFriendDatas;
    std::vector<std::shared_ptr<FriendKeyData>> m_KeyDatas;
    std::vector<std::shared_ptr<FriendData>> m_WaitAcceptDatas, m_WaitApplyDatas;
    std::vector<std::shared_ptr<StarTrainingData>> m_TrainingDatas;
    engine::Ref<ScrollView> m_MailList, m_AllFriendList, m_ApplyFriendList, m_KeyList, m_WaitAcceptList, m_WaitApplyList,
        m_TrainingList;
    engine::Ref<engine::Toggle> m_GetAndSendBack;
    engine::Ref<engine::InputField> m_SearchField;
    engine::Ref<engine::Button> m_SendAllBtn;
    engine::Ref<engine::UIText> m_FriendCount, m_PlayerID, m_KeyKeep, m_KeyClaim, m_CoolDownTime, m_WaitCount;
    engine::Ref<engine::GameObject> m_NoFriend, m_NoKey, m_CoolDownLabel, m_AcceptSection, m_ApplySection, m_NoWait;

    engine::Ref<engine::Toggle> m_Tabs[3], m_FriendTabs[4];
    engine::Ref<engine::GameObject> m_FriendHint[4], m_TabHint[3];
    engine::Ref<engine::GameObject> m_NoMail, m_GetAllBtn;
    engine::Ref<engine::UIText> m_MailLimit;

    bool IsSelectMode = false;
    int32_t m_TempID = -1;
    int32_t m_WindowTeamSortType1 = 0;
    int32_t m_WindorTeamSortType2 = 1;
    std::vector<std::shared_ptr<CardData>> m_WindowTeamDatas;
    std::unique_ptr<TrainingPlayerElement> m_TrainingPlayer;
    engine::Ref<engine::UIText> m_TrainingCount;
    engine::Ref<engine::GameObject> m_NoTraining, m_WindowTeam;
    engine::Ref<engine::TweenAnchoredPosition> m_WindowTeamTween;
    engine::Ref<ScrollView> m_WindowTeamList;
    engine::Ref<engine::Toggle> m_WindowTeamSorts[5], m_WindowTeamOrder;

private:
    void GetChilds();
    void FindFriendPages();
    void FindTrainingPage();
    // The list back at its first row with `rows` rows, its cells redrawn.
    static void SetListRows(ScrollView* list, size_t rows);
    void HideNowBuff();
    bool m_Found = false;
};
