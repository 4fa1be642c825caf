/*
 * Shows the home page's daily gift and sends the claim for it. SetData reads the gift's state and
 * its table row, and hides the whole item when either is missing. A tap on the avatar opens the
 * talk bubble, and a second tap or the countdown closes it through OnAvatarTimeout. m_ClickOn
 * holds whether the bubble is open, so SetData can refresh an open bubble without closing it. A
 * claim needs both the state and the row that SetData left behind.
 */
#include "client/ui/framework/home/MainMenuDailyDialogGift.h"

#include "client/net/SendData.h"
#include "client/store/core/CountdownManager.h"
#include "client/tables/DailyDialogGiftQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/TextLookup.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/home/MainMenuActivityItem.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/core/HotPatch.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace ZyUI {

namespace {
constexpr auto kGift = ZyType::ECountDownType::eCDT_DailyDialogGift;
constexpr int32_t kGroup = 1;
}  // namespace

MainMenuDailyDialogGift::MainMenuDailyDialogGift(engine::Transform* root, ILoadAdapter* loader)
    : m_Root(root), IALoader(loader) {
    if (!root) {
        engine::Debug::LogError("MainMenuDailyDialogGift: no root");
        return;
    }
    m_OpenTweener = UIElement::Get<engine::Tween>(root, "tweener_dailydialog_open");
    m_CloseTweener = UIElement::Get<engine::Tween>(root, "tweener_dailydialog_close");
    m_AvatarImg = UIElement::Get<engine::Image>(root, "btn_Avatar");
    m_AvatarBtn = UIElement::Get<engine::Button>(root, "btn_Avatar");
    m_TalkBtn = UIElement::Get<engine::Button>(root, "btn_Avatar/talk");
    m_TalkTxt = UIElement::Get<engine::UIText>(root, "btn_Avatar/talk/text");
    m_ClickHintGo = UIElement::Find(root, "btn_Avatar/talk/btn_click");
    m_HintGo = UIElement::Find(root, "Hints");
    if (!m_AvatarBtn || !m_TalkBtn || !m_TalkTxt || !m_ClickHintGo)
        engine::Debug::LogError("MainMenuDailyDialogGift: the gift's template lacks a child");
    if (m_AvatarBtn) m_AvatarBtn->onClick.AddListener([this] { OnAvatarClick(); });
    if (m_TalkBtn) m_TalkBtn->onClick.AddListener([this] { OnGetDailyDialogGift(); });
    // Hidden until SetData finds a gift to show.
    root->gameObject()->SetActive(false);
}

MainMenuDailyDialogGift::~MainMenuDailyDialogGift() {
    // The countdown is registered only while m_ClickOn is true, so with a closed bubble there is
    // nothing to remove.
    if (m_ClickOn) CountdownManager::RemoveSync(kGift);
}

void MainMenuDailyDialogGift::SetData() {
    ZY_HOTFIX("MainMenuDailyDialogGift.SetData");
    if (!m_Root) return;
    DailyDialogGiftState state;
    if (!HomeDailyDialogGiftService::GetDailyDialogGiftData.Call(false, kGroup, state)) {
        // With the state gone, OnGetDailyDialogGift sends nothing and SetClickHintGo leaves the
        // hint as it is.
        m_DailyDialogData.reset();
        m_Root->gameObject()->SetActive(false);
        return;
    }
    m_DailyDialogData = state;
    const DailyDialogGiftQueryTable* table = QueryDB::DailyDialogGift();
    m_Data = table ? table->GetListByGroupActorStage(kGroup, state.m_Actor, state.m_Stage) : nullptr;
    if (!m_Data) {
        m_Root->gameObject()->SetActive(false);
        return;
    }
    m_Root->gameObject()->SetActive(true);
    // The actor number is padded to two digits: actor 3 loads "btn_bonus03".
    LoadRecordIcon(IALoader, engine::Format("btn_bonus{0:D2}", state.m_Actor), m_AvatarImg.get(), false);
    // Once the reward is taken the bubble shows the notice text; before that, the dialogue text.
    const int32_t text = state.m_HasReward ? m_Data->m_NoticeTextIndex : m_Data->m_DialogTextIndex;
    if (m_TalkTxt) m_TalkTxt->SetText(UIText(static_cast<ETextIndex>(text)));
    UIElement::Show(m_HintGo, !state.m_HasReward);
    // An open bubble gets its click hint by the new state, so the hint goes away once the reward
    // is taken. A closed bubble shows none.
    if (m_ClickOn) SetClickHintGo();
    else UIElement::Show(m_ClickHintGo, false);
}

void MainMenuDailyDialogGift::SetClickHintGo() {
    if (m_DailyDialogData) UIElement::Show(m_ClickHintGo, !m_DailyDialogData->m_HasReward);
}

void MainMenuDailyDialogGift::OnAvatarClick() {
    ZY_HOTFIX("MainMenuDailyDialogGift.OnAvatarClick");
    if (m_ClickOn) {
        // A tap on an open bubble closes it early by the same path as the countdown. The countdown
        // is then removed, or it would close a bubble opened again within the 9 s.
        OnAvatarTimeout();
        CountdownManager::RemoveSync(kGift);
        return;
    }
    m_ClickOn = true;
    ResetTweener(m_OpenTweener.get());
    StartTweener(m_OpenTweener.get());
    // The click hint waits for the opening tween to end. The connection is kept so that closing
    // can cut it.
    if (m_OpenTweener) m_OpenEnd = m_OpenTweener->onForwardEnd.Add([this] { SetClickHintGo(); });
    CountdownManager::Sync(kGift, 9, [this] { OnAvatarTimeout(); });
}

void MainMenuDailyDialogGift::OnAvatarTimeout() {
    ZY_HOTFIX("MainMenuDailyDialogGift.OnAvatarTimeout");
    ResetTweener(m_CloseTweener.get());
    StartTweener(m_CloseTweener.get());
    // Cut before the hint is hidden: if the bubble closes while still opening, the end of the
    // opening tween must not bring the hint back.
    m_OpenEnd.Disconnect();
    UIElement::Show(m_ClickHintGo, false);
    m_ClickOn = false;
}

void MainMenuDailyDialogGift::OnGetDailyDialogGift() {
    ZY_HOTFIX("MainMenuDailyDialogGift.OnGetDailyDialogGift");
    // The state is checked again at the tap, because the bubble can also be open after the reward
    // was taken.
    if (m_Data && m_DailyDialogData && !m_DailyDialogData->m_HasReward) SendData::RewardDailyDialogGift(m_Data->m_Group);
}

void MainMenuDailyDialogGift::ResetTweener(engine::Tween* tween) {
    if (!tween) return;
    tween->SetEnabled(true);
    tween->SetNormalizedTime(0);
    tween->SetDirection(engine::Tween::Direction::Forward);
    // Left disabled at time 0, so the tween rests at its start until StartTweener enables it.
    tween->SetEnabled(false);
}

void MainMenuDailyDialogGift::StartTweener(engine::Tween* tween) {
    if (!tween) return;
    tween->SetNormalizedTime(0);
    tween->SetDirection(engine::Tween::Direction::Forward);
    tween->SetEnabled(true);
}

}  // namespace ZyUI
