/*
 * Presents the current step of a step-by-step event, with its rewards, progress bars and a single
 * action that claims the reward or leads to the task. SetData asks the welfare store for the
 * current step and keeps it in m_StepData, which the text, progress and button methods then share.
 * Task rules such as the button state, bar layout and target page come from ConditionTask, so the
 * page only applies the results. A claim is merely sent from here; the page moves on when a step
 * or welfare update reaches Refresh and SetData runs again.
 */
#include "client/ui/events/StepUI.h"

#include "client/assets/ResourceLoader.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/items/WelfareDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

void StepUI::GetChilds() {
    // A second pass would rebuild the bars and cells and add each click listener again.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_BackgroundImage = UIElement::Get<engine::Image>(root, "screen/bg");
    m_TitleText = UIElement::Get<engine::UIText>(root, "screen/header/txt_title");
    m_DateText = UIElement::Get<engine::UIText>(root, "screen/header/txt_date");
    m_ContentText = UIElement::Get<engine::UIText>(root, "screen/header/txt_content");
    m_BtnPreview = UIElement::Get<engine::Button>(root, "screen/header/btn_preview");
    // The counter does not find its own widgets, so these three fields must be filled before
    // SetAccumulateInfo uses it.
    m_Counter.m_CurrencyGo = UIElement::Find(root, "screen/header/currency");
    m_Counter.m_CurrencyIconGo = UIElement::Find(root, "screen/header/currency/icon");
    m_Counter.m_CurrencyText = UIElement::Get<engine::UIText>(root, "screen/header/currency/txt");
    m_Progress1 = std::make_unique<StepProgress>(UIElement::Find(root, "screen/progress1"));
    m_Progress2 = std::make_unique<StepProgress>(UIElement::Find(root, "screen/progress2"));
    // Cell names count from 0 and are padded to two digits: item00, item01 and so on.
    for (int i = 0; i < kRewardCells; ++i)
        m_RewardItemList[static_cast<size_t>(i)] =
            std::make_unique<StepRewardItem>(UIElement::Find(root, engine::Format("screen/items/item{0:D2}", i)), nullptr, true);
    m_NormalBtnGo = UIElement::Find(root, "screen/btn_get");
    m_DisableGo = UIElement::Find(root, "screen/img_got");
    m_NormalGuideBtn = UIElement::Get<engine::Button>(root, "screen/btn_go");
    // All three start hidden because SetData can return early without a step, and then no action
    // should be on offer.
    UIElement::Show(m_NormalBtnGo, false);
    UIElement::Show(m_DisableGo, false);
    UIElement::Show(m_NormalGuideBtn, false);
    engine::Ref<StepUI> self(this);
    // The same object is used in two ways: as a button here to receive the click, and through
    // m_NormalBtnGo to show or hide it.
    if (auto* b = UIElement::Get<engine::Button>(root, "screen/btn_get")) b->onClick.AddListener([self] { if (self) self->OnRewardStep(); });
    if (engine::Button* b = m_NormalGuideBtn.get()) b->onClick.AddListener([self] { if (self) self->GoPage(); });
    if (engine::Button* b = m_BtnPreview.get()) b->onClick.AddListener([self] { if (self) self->PreviewCard(); });
    Util::SetScreenSize("screen", transform());
}

bool StepUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("StepUI.Init");
    SetMenuShow(false, false, true, false);
    GetChilds();
    SetData();
    // Sent after the first draw, which therefore shows the records already in the store; a later
    // update redraws the page through Refresh.
    SendData::SettleOnlineTime();
    return true;
}

void StepUI::SetMenuState() {
    ZY_HOTFIX("StepUI.SetMenuState");
    SetMenuShow(false, false, true, false);
    MainMenu::SetMenuState();
}

// The new-card case is the one that reads the payload; the two update codes make SetData fetch
// everything again from the store.
void StepUI::Refresh(ERefresh code, IRefreshData* data) {
    ZY_HOTFIX("StepUI.Refresh", code);
    switch (code) {
        case ERefresh::eER_UpdateStep:
        case ERefresh::eER_UpdateWelfare: SetData(); break;
        case ERefresh::eER_UpdateNewCard: EventHeader::OnUpdateNewCard(data); break;
        default: break;
    }
}

void StepUI::SetData() {
    ZY_HOTFIX("StepUI.SetData");
    if (!m_Data || !DB::IsValid() || !DB::Welfare()) return;
    m_StepData = DB::Welfare()->GetCurrentStepQueryRow(m_Data->ID(), m_Data->m_TypeValue);
    // With no current step the old picture stays, but m_StepData is now null, so GetText returns
    // an empty string and the claim and go buttons do nothing.
    if (!m_StepData) return;
    // A preview card ID of 0 means that the event has no card to preview.
    UIElement::Show(m_BtnPreview, m_Data->m_PreivewCard != 0);
    if (IALoader && m_BackgroundImage) IALoader->LoadIcon(m_StepData->m_StepImage, m_BackgroundImage.get(), false);
    ShopCommon::SetText(m_TitleText.get(), m_Data->m_Title);
    ShopCommon::SetText(m_DateText.get(), m_Data->m_Time);
    ShopCommon::SetText(m_ContentText.get(), m_Data->m_Content);
    SetAccumulateInfo();
    const auto& rewards = m_StepData->m_Reward;
    // Runs over the cells, not the rewards, so leftovers from a longer step are cleared. A step
    // with two rewards fills cells 0 and 1 and empties the rest; rewards beyond the last cell are
    // not drawn.
    for (size_t i = 0; i < m_RewardItemList.size(); ++i) {
        StepRewardItem* cell = m_RewardItemList[i].get();
        if (!cell) continue;
        cell->IALoader = IALoader;
        if (i < rewards.size()) cell->SetData(rewards[i].m_RewardType, rewards[i].m_Var, rewards[i].m_Amount);
        else cell->SetEmpty();
    }
    const WelfareData* record = DB::Welfare()->GetStepData(m_Data->ID(), m_StepData->ID());
    SetProgress(record);
    // Hides all three before showing at most one. Otherwise a step that has just gone from
    // claimable to claimed would show both states at once.
    UIElement::Show(m_NormalBtnGo, false);
    UIElement::Show(m_DisableGo, false);
    UIElement::Show(m_NormalGuideBtn, false);
    switch (ConditionTask::ButtonOf(static_cast<int32_t>(m_StepData->m_Condition), record)) {
        case ConditionTask::EButton::Claim: UIElement::Show(m_NormalBtnGo, true); break;
        case ConditionTask::EButton::Claimed: UIElement::Show(m_DisableGo, true); break;
        case ConditionTask::EButton::Go:
        // Both states show the same button and differ only in whether it can be pressed, so the
        // state is asked for again to set that.
        case ConditionTask::EButton::GoDisabled: {
            const bool works = ConditionTask::ButtonOf(static_cast<int32_t>(m_StepData->m_Condition), record) ==
                               ConditionTask::EButton::Go;
            UIElement::Show(m_NormalGuideBtn, true);
            if (engine::Button* b = m_NormalGuideBtn.get()) b->SetInteractable(works);
            break;
        }
    }
}

std::string StepUI::GetText() const {
    if (!m_StepData) return {};
    return ConditionTask::GetText(ETaskCopy::Step, TaskVarsOf(*m_StepData), m_Data.get());
}

// One Layout call works out both bars from the step, the player's record, the server time and the
// task text, which keeps them consistent. If the system store is not available, the time passed is
// 0.
void StepUI::SetProgress(const WelfareData* record) {
    if (!m_StepData) return;
    const int32_t now = DB::IsValid() && DB::System() ? DB::System()->CurrentServerTime() : 0;
    const auto bars = ConditionTask::Layout(ETaskCopy::Step, TaskVarsOf(*m_StepData), record, now, GetText());
    if (m_Progress1) m_Progress1->Apply(bars.bar1);
    if (m_Progress2) m_Progress2->Apply(bars.bar2);
}

void StepUI::GoPage() {
    ZY_HOTFIX("StepUI.GoPage");
    // The target page is derived from the same step variables as the text and the bars, so the
    // button leads to the task being described.
    if (m_StepData) ConditionTask::GoPage(ConditionTask::TargetOf(ETaskCopy::Step, TaskVarsOf(*m_StepData)));
}

// Only sends the request and changes nothing on the page, so the claim button stays visible until
// an update redraws it.
void StepUI::OnRewardStep() {
    ZY_HOTFIX("StepUI.OnRewardStep");
    if (m_Data && m_StepData) SendData::RewardStep(m_Data->ID(), m_StepData->ID());
}

void StepUI::SetAccumulateInfo() { m_Counter.SetAccumulateInfo(m_Data.get()); }

void StepUI::PreviewCard() {
    ZY_HOTFIX("StepUI.PreviewCard");
    EventHeader::PreviewCard(m_Data.get());
}
