/*
 * Wires the notebook's toggles and mail list once, then draws pages on two paths. On the first, a
 * toggle listener stores the selected index and calls SetData(true) or SetPageFriend(true), which
 * skip a page whose init flag is already set. On the second, Refresh and UpdateData redraw pages
 * without looking at those flags. Refresh also keeps a take-all mail result in
 * m_GetAllMailItemData, and TryShowGetAllMail opens its window only while m_IsGetCardLoading is
 * clear. One bubble at a time is held in m_NowBuff, together with a closing timer.
 */
#include "client/ui/social/NotebookUI.h"

#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/CardData.h"
#include "client/store/social/MailDB.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/widgets/lists/ScrollView.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/social/FriendCells.h"
#include "client/ui/social/MailWindows.h"
#include "client/ui/social/SocialServices.h"
#include "client/ui/social/StarTraining.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace {
constexpr float kBuffShowSeconds = 3.0f;
// The position in each table is the page number that GetChilds hands to the listeners as k, so the
// order must match ENotebookUIPageType and ENotebookUIFriendPageType. Index 2, for example, is
// training here and the apply page in the table below.
constexpr const char* kTabPaths[3] = {"screen/tabs/tab_mail", "screen/tabs/tab_friend", "screen/tabs/tab_training"};
constexpr const char* kFriendTabPaths[4] = {"screen/page_friend/tabs/tab_all", "screen/page_friend/tabs/tab_getkey",
                                            "screen/page_friend/tabs/tab_apply", "screen/page_friend/tabs/tab_wait"};

// Gives 0 when the parameter table is not loaded or has no value for the index, so the limit text
// can still be formatted.
int32_t MailLimit() {
    int32_t limit = 0;
    if (const ParameterQueryTable* p = QueryDB::Param())
        if (!p->GetIntValue(EParamIndex::e751_MailLimit, limit)) limit = 0;
    return limit;
}
}  // namespace

NotebookUI::NotebookUI() = default;
NotebookUI::~NotebookUI() = default;

void NotebookUI::OnPreLoad(IAsyncRequestLoad*) {}

void NotebookUI::GetChilds() {
    // Init calls this whenever it runs; the flag keeps a second run from adding the toggle
    // listeners again, which would make one tap run them twice.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    engine::Ref<NotebookUI> self(this);
    for (int32_t k = 0; k < 3; ++k) {
        m_Tabs[k] = UIElement::Get<engine::Toggle>(root, kTabPaths[k]);
        m_TabHint[k] = UIElement::Find(root, engine::Format("{0}/hint", kTabPaths[k]));
        // k is captured by value, so each listener keeps its own page number after the loop has
        // moved on. A missing toggle is skipped and the other tabs still work.
        if (engine::Toggle* t = m_Tabs[k].get())
            t->onValueChanged.AddListener([self, k](bool on) { if (self) self->OnTabChanged(on, k); });
    }
    for (int32_t k = 0; k < 4; ++k) {
        m_FriendTabs[k] = UIElement::Get<engine::Toggle>(root, kFriendTabPaths[k]);
        m_FriendHint[k] = UIElement::Find(root, engine::Format("{0}/hint", kFriendTabPaths[k]));
        if (engine::Toggle* t = m_FriendTabs[k].get())
            t->onValueChanged.AddListener([self, k](bool on) { if (self) self->OnFriendTabChanged(on, k); });
    }
    m_MailLimit = UIElement::Get<engine::UIText>(root, "screen/page_mail/txt_limit");
    m_NoMail = UIElement::Find(root, "screen/page_mail/no_mail");
    m_MailList = UIElement::Get<ScrollView>(root, "screen/page_mail/list");
    if (ScrollView* list = m_MailList.get()) {
        engine::Ref<NotebookUI> self(this);
        list->Init<MailElement>(0);
        // Fills the cell for row i from m_MailDatas as it is at that moment, so the vector must
        // hold the new rows before the list is redrawn. An index outside the vector, for example 5
        // with 5 rows, gives the cell a null record instead of reading past the end.
        list->RegisterDataSetter([self](int i, ScrollViewCell* c) {
            auto* cell = static_cast<MailElement*>(c);
            if (!self) return;
            const auto& rows = self->m_MailDatas;
            cell->IALoader = self->IALoader;
            cell->Index = i;
            cell->m_Data = i >= 0 && i < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(i)] : nullptr;
        });
    }
    m_GetAllBtn = UIElement::Find(root, "screen/page_mail/btn_getall");
    UIElement::Show(m_GetAllBtn, false);
    FindFriendPages();
    FindTrainingPage();
    Util::SetScreenSize("screen", transform());
}

bool NotebookUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("NotebookUI.Init");
    SetMenuShow(false, true, true, false);
    GetChilds();
    // SetData runs first and sets the init flag of the current page. If the toggles changed by
    // SetPage then fire OnTabChanged, its SetData(true) finds the flag set and does not build the
    // page a second time.
    SetData(false);
    SetPage();
    return true;
}

void NotebookUI::SetMenuState() {
    ZY_HOTFIX("NotebookUI.SetMenuState");
    SetMenuShow(false, true, true, false);
    MainMenu::SetMenuState();
}

void NotebookUI::SetPage(int32_t page) { m_Page = page; }

void NotebookUI::SetPage() {
    for (int32_t k = 0; k < 3; ++k)
        if (engine::Toggle* t = m_Tabs[k].get()) t->SetIsOn(m_Page == k);
}

// Draws the page in m_Page. With checkFirst it stops at a page that was drawn before; without it
// the page is drawn again. The hints are refreshed in both cases, because SetHint runs before the
// flag is tested.
void NotebookUI::SetData(bool checkFirst) {
    ZY_HOTFIX("NotebookUI.SetData", checkFirst);
    // Only a missing key gets its default, so the filter lives as long as the screen.
    m_TrainingFriendFilter.try_emplace(0, std::vector<bool>{true, false, false});
    m_TrainingFriendFilter.try_emplace(1, std::vector<bool>{true, true, true, true});
    m_TrainingFriendFilter.try_emplace(2, std::vector<bool>{true, false, true, true, true});
    SetHint();
    if (m_Page == ENP_Training) {
        if (checkFirst && m_TrainInit) return;
        m_TrainInit = true;
        SetPageTraining();
    } else if (m_Page == ENP_Friend) {
        if (checkFirst && m_FriendInit) return;
        m_FriendInit = true;
        SetPageFriend(false);
    } else if (m_Page == ENP_Mail) {
        if (checkFirst && m_MailInit) return;
        m_MailInit = true;
        // SetMailData does not write the limit text, so a redraw of the rows from Refresh or
        // UpdateData leaves it as it was set here.
        ShopCommon::SetText(m_MailLimit.get(),
                            engine::Format(Util::GetTextIndex(ETextIndex::eTI_5503_MailLimit), MailLimit()));
        SetMailData();
    }
}

void NotebookUI::SetPageFriend(bool checkFirst) {
    ZY_HOTFIX("NotebookUI.SetPageFriend", checkFirst);
    // The flags follow the order of ENotebookUIFriendPageType, so m_FriendPage can index them. The
    // range test comes before the array is read; a page number outside 0 to 3 draws nothing.
    bool* flags[4] = {&m_AllFriendInit, &m_GetKeyFriendInit, &m_ApplyFriendInit, &m_WaitFriendInit};
    if (m_FriendPage < 0 || m_FriendPage > 3) return;
    bool& built = *flags[m_FriendPage];
    if (checkFirst && built) return;
    built = true;
    switch (m_FriendPage) {
        case ENFP_All: SetPageAllFriend(); break;
        case ENFP_GetKey: SetPageGetKey(); break;
        case ENFP_Apply: SetPageApply(); break;
        default: SetPageWait(); break;
    }
}

// Takes the store's rows into m_MailDatas before the list is resized, since the cells read that
// vector. Without a store the rows are cleared, so the list is empty and the no-mail object is
// shown.
void NotebookUI::SetMailData() {
    ZY_HOTFIX("NotebookUI.SetMailData");
    MailDB* mail = DB::IsValid() ? DB::Mail() : nullptr;
    if (mail) m_MailDatas = mail->MailData();
    else m_MailDatas.clear();
    SetListRows(m_MailList.get(), m_MailDatas.size());
    UIElement::Show(m_NoMail, m_MailDatas.empty());
}

void NotebookUI::SetListRows(ScrollView* list, size_t rows) {
    if (!list) return;
    list->ResizeContent(0);  // back to the first row
    list->ResizeContent(static_cast<int>(rows));
    list->SetData();
}

// The friends tab is marked if one of its three sub-page hints is: with only getKey true, both the
// get-key tab and the friends tab show a mark. The false passed to Call is the answer when the
// slot has not been filled.
void NotebookUI::SetHint() {
    const bool sendKey = SocialRedPointService::IsVemoSendKeyHint.Call(false);
    const bool getKey = SocialRedPointService::IsVemoGetKeyHint.Call(false);
    const bool accept = SocialRedPointService::IsVemoAcceptFriendHint.Call(false);
    UIElement::Show(m_FriendHint[ENFP_All], sendKey);
    UIElement::Show(m_FriendHint[ENFP_GetKey], getKey);
    UIElement::Show(m_FriendHint[ENFP_Wait], accept);
    UIElement::Show(m_TabHint[ENP_Friend], sendKey || getKey || accept);
    UIElement::Show(m_TabHint[ENP_Training], SocialRedPointService::IsVemoTrainingHint.Call(false));
}

void NotebookUI::OnTabChanged(bool on, int32_t page) {
    ZY_HOTFIX("NotebookUI.OnTabChanged", on, page);
    // Runs for the toggle going off as well as the one going on, so leaving a tab also closes its
    // bubble.
    HideNowBuff();
    if (!on) return;
    m_Page = page;
    // Called before SetData, so the SetHint inside it reads the hints after this mark.
    if (page == ENP_Friend) SocialRedPointService::SetVemoSendKeyHintSeen.Call();
    SetData(true);
}

void NotebookUI::OnFriendTabChanged(bool on, int32_t page) {
    ZY_HOTFIX("NotebookUI.OnFriendTabChanged", on, page);
    HideNowBuff();
    if (!on) return;
    m_FriendPage = page;
    if (page == ENFP_All) SocialRedPointService::SetVemoSendKeyHintSeen.Call();
    if (page == ENFP_GetKey) SocialRedPointService::SetVemoGetKeyHintSeen.Call();
    if (page == ENFP_Wait) SocialRedPointService::SetVemoAcceptFriendHintSeen.Call();
    SetPageFriend(true);
}

// The timer is cancelled along with the bubble. Left running, it would hide the next bubble too
// early: after 1 second if the earlier one had already been open for 2.
void NotebookUI::HideNowBuff() {
    CancelInvoke("CloseNowBuff");
    if (m_NowBuff) m_NowBuff->SetActive(false);
    m_NowBuff = nullptr;
}

void NotebookUI::SetNowBuff(engine::GameObject* bubble) {
    ZY_HOTFIX("NotebookUI.SetNowBuff");
    HideNowBuff();
    m_NowBuff = bubble;
    // A null bubble closes the open one and starts no timer.
    if (!bubble) return;
    bubble->SetActive(true);
    engine::Ref<NotebookUI> self(this);
    Invoke("CloseNowBuff", kBuffShowSeconds, [self] { if (self) self->HideNowBuff(); });
}

void NotebookUI::UpdateState() { HideNowBuff(); }

void NotebookUI::TryShowGetAllMail() {
    ZY_HOTFIX("NotebookUI.TryShowGetAllMail");
    // A result that meets a new-card window, loading or present, stays stored, so a later call can
    // still show it.
    if (m_IsGetCardLoading || UIManager::IsExistWindowUI(UIName::EUI::window_getcard) || !m_GetAllMailItemData) return;
    // Moved out before loading, so a second call during the load finds nothing pending and does
    // not open the window twice. The callback's shared pointer keeps the result alive until the
    // window has it.
    std::shared_ptr<ItemUpdateData> result = std::move(m_GetAllMailItemData);
    m_GetAllMailItemData.reset();
    UIManager::LoadWindowUI<WindowGetAllMail>(UIName::EUI::window_getallmail, [result](WindowGetAllMail* w) {
        w->m_ItemDatas = result;
        w->Init();
    });
}

// Redraws the mail rows, the current friend sub-page and the training page, whichever tab is
// selected. The three tab flags are not set here, so the first visit to a tab still draws it
// through SetData.
void NotebookUI::UpdateData() {
    ZY_HOTFIX("NotebookUI.UpdateData");
    SetMailData();
    SetPageFriend(false);
    SetPageTraining();
    SetHint();
}

void NotebookUI::Refresh(ERefresh code, IRefreshData* data) {
    ZY_HOTFIX("NotebookUI.Refresh", code);
    switch (code) {
        case ERefresh::eER_PopUpRefresh: TryShowGetAllMail(); break;
        case ERefresh::eER_UpdateNewCard: {
            auto* card = dynamic_cast<CardUpdateData*>(data);
            if (!card) break;
            // Set before the window is requested, so a take-all result arriving meanwhile waits.
            // It is cleared by the window's callback, or at once when OpenWindowGetCard returns
            // false.
            m_IsGetCardLoading = true;
            engine::Ref<NotebookUI> self(this);
            // The window can outlive this call, so it gets its own copy and not the caller's
            // pointer.
            auto copy = std::make_shared<CardUpdateData>(*card);
            if (!Util::OpenWindowGetCard(copy, MessageBoxAction([self](const std::any&) {
                                             if (self) self->m_IsGetCardLoading = false;
                                         }),
                                         true))
                m_IsGetCardLoading = false;
            break;
        }
        case ERefresh::eER_Mail: SetMailData(); break;
        case ERefresh::eER_MailGetAll: {
            auto* items = dynamic_cast<ItemUpdateData*>(data);
            if (!items) break;
            // A newer result replaces one not yet shown.
            m_GetAllMailItemData = std::make_shared<ItemUpdateData>(*items);
            TryShowGetAllMail();
            break;
        }
        // The apply and wait pages are redrawn too, even if they have not been opened yet, since
        // these calls do not test the init flags.
        case ERefresh::eER_AllFriend:
            SetPageAllFriend();
            SetPageApply();
            SetPageWait();
            SetHint();
            break;
        case ERefresh::eER_GetKey:
            SetPageGetKey();
            SetHint();
            break;
        case ERefresh::eER_Apply:
            SetPageApply();
            SetHint();
            break;
        case ERefresh::eER_Wait:
            SetPageWait();
            SetPageApply();
            SetHint();
            break;
        case ERefresh::eER_Search: SetPageSearch(); break;
        case ERefresh::eER_UpdateRecommendFriendCD: OnCoolDownRefresh(); break;
        case ERefresh::eER_StarTraining:
            SetPageTraining();
            SetHint();
            break;
        case ERefresh::eER_RewardStarTraining: SetRewardMessage(); break;
        case ERefresh::eER_UpdateStarTrainingCD: UpdateCDTime(); break;
        default: break;
    }
}
