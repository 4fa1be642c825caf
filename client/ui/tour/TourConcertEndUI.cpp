/*
 * Shows how a tour concert stage ended and leads the player onward. Init wires the widgets and
 * fills them from the tour store's current performance record, which supplies both scores and
 * decides between the win and lose panels. Recover goes through a confirmation box to
 * CheckRecover, which either sends the resume request or opens the gem guide for the shortfall.
 * The exit buttons call DropChain before they load or restore a screen, so the tour screens have
 * to be dropped before anything new is put up.
 */
#include "client/ui/tour/TourConcertEndUI.h"

#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/ui/cards/CardUI.h"
#include "client/ui/framework/CheckMessageArg.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/tour/TeamSetting.h"
#include "client/ui/tour/TourConcertRules.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

bool TourConcertEndUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("TourConcertEndUI.Init");
    GetChilds();
    SetMenuShow(false, false, false, false);
    SetData();
    return true;
}

void TourConcertEndUI::SetMenuState() {
    SetMenuShow(false, false, false, false);
    MainMenu::SetMenuState();
}

void TourConcertEndUI::Refresh(ERefresh code, IRefreshData*) {
    if (code == ERefresh::eER_TourConcertReset) MainMenu::HomeBtnClick();
}

void TourConcertEndUI::GetChilds() {
    // Widgets are looked up and wired once. Without this guard a second call would add every
    // listener again, and one click would run its handler twice.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_Win = UIElement::Find(root, "screen/win");
    m_Lose = UIElement::Find(root, "screen/lose");
    m_PlayerIcon = UIElement::Get<engine::Image>(root, "screen/player/avatar");
    m_PlayerAvatarFrameImage = UIElement::Get<engine::Image>(root, "screen/player/frame");
    m_PlayerName = UIElement::Get<engine::UIText>(root, "screen/player/name");
    m_TotalScore = UIElement::Get<engine::UIText>(root, "screen/player/score");
    m_RivalScore = UIElement::Get<engine::UIText>(root, "screen/player/rival");
    m_Recover = UIElement::Get<engine::Button>(root, "screen/lose/recover_btn");
    m_BtnStrengh = UIElement::Get<engine::Button>(root, "screen/lose/strengh_btn");
    m_BtnGacha = UIElement::Get<engine::Button>(root, "screen/lose/gacha_btn");
    m_BtnCompany = UIElement::Get<engine::Button>(root, "screen/lose/company_btn");
    m_BtnDiamond = UIElement::Get<engine::Button>(root, "screen/lose/diamond_btn");
    m_BackBtn = UIElement::Get<engine::Button>(root, "back_btn");
    engine::Ref<TourConcertEndUI> self(this);
    // Takes a member function pointer so that all buttons share one wiring path. A button absent
    // from the layout is skipped, and the captured Ref is tested at click time before the call.
    auto bind = [&](engine::Button* b, void (TourConcertEndUI::*f)()) {
        if (b) b->onClick.AddListener([self, f] { if (self) (self.get()->*f)(); });
    };
    bind(m_Recover.get(), &TourConcertEndUI::Recover);
    bind(m_BtnStrengh.get(), &TourConcertEndUI::Strengh);
    bind(m_BtnGacha.get(), &TourConcertEndUI::Gacha);
    bind(m_BtnCompany.get(), &TourConcertEndUI::Company);
    bind(m_BtnDiamond.get(), &TourConcertEndUI::Diamond);
    bind(m_BackBtn.get(), &TourConcertEndUI::Back);
    Util::SetScreenSize("screen", transform());
}

void TourConcertEndUI::SetData() {
    ZY_HOTFIX("TourConcertEndUI.SetData");
    TourConcertDB* tours = DB::IsValid() ? DB::TourConcert() : nullptr;
    // Without a tour store the panels and labels keep whatever state they had.
    if (!tours) return;
    const TourConcertPerformanceData& now = tours->m_TourConcertNowData;
    const bool win = TourConcertRules::IsWin(now.m_PlayerScore, now.m_EnemyScore);
    UIElement::Show(m_Win.get(), win);
    UIElement::Show(m_Lose.get(), !win);
    // Character data is optional here: if it is missing, only the avatar, frame and name are
    // skipped and the scores below are still written.
    if (const CharData* me = DB::Char() ? DB::Char()->GetCharData() : nullptr) {
        ShopCommon::LoadIcon(IALoader, m_PlayerIcon.get(), TeamSetting::AvatarPicture(me->Icon(), me->IsIconEvolve));
        ShopCommon::LoadIcon(IALoader, m_PlayerAvatarFrameImage.get(), TeamSetting::AvatarFrame(me->AvatarFrame()));
        ShopCommon::SetText(m_PlayerName.get(), me->Name());
        Shows::Person(m_PlayerIcon.get(), Shows::Self());
        Shows::Name(m_PlayerName.get(), Shows::Self());
    }
    ShopCommon::SetText(m_TotalScore.get(), engine::Format("{0}", now.m_PlayerScore));
    ShopCommon::SetText(m_RivalScore.get(), engine::Format("{0}", now.m_EnemyScore));
}

void TourConcertEndUI::Recover() {
    ZY_HOTFIX("TourConcertEndUI.Recover");
    if (!UIBtnReaction()) return;
    const int32_t price = TourConcertRules::RecoverPrice();
    CheckMessageArg arg;
    arg.BtnType = 1;
    arg.Title = ETextIndex::eTI_10201_System;
    arg.Content = engine::Format(Util::GetTextIndex(ETextIndex::eTI_8808_TourConcertRecoverCheck), price);
    // The price is stored as an int32_t because the Yes handler casts to exactly that type. The
    // pointer form of any_cast yields null on a mismatch, so a different type would make Yes do
    // nothing rather than throw.
    arg.ParamObj = price;
    engine::Ref<TourConcertEndUI> self(this);
    arg.OnYesDelegate = MessageBoxAction(this, [self](const std::any& p) {
        const int32_t* v = std::any_cast<int32_t>(&p);
        if (self && v) self->CheckRecover(*v);
    });
    Util::CheckMessageBox(arg);
}

// Runs only after the player said yes, with the same price the question quoted. Affordability is
// tested at this point, not when the box opens.
void TourConcertEndUI::CheckRecover(int32_t price) {
    ZY_HOTFIX("TourConcertEndUI.CheckRecover", price);
    const CharData* me = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr;
    if (!me) return;
    if (me->CheckCurrency(ECurrencyType::eCI_PayGem, price)) {
        // The request is sent before Back, which drops the tour screens, and the screen is left
        // without waiting for the reply.
        SendData::ResumeConcertTour(m_ConcertKey.RecommendID, m_ConcertKey.ConcertGroup, m_StageLoc);
        Back();
        return;
    }
    // Passes the missing amount, not the full price: with a price of 50 and 20 gems held, the
    // guide is asked for 30.
    Util::PayGuide(EPayGuide::ePG_Gem, price - me->Diamond());
}

void TourConcertEndUI::DropChain() {
    if (UIManager* m = UIManager::main.get()) {
        // Order matters: the tour screens are marked for deletion first, then the pending
        // deletions are carried out.
        m->SetTourConcertUIPreDelete();
        m->ExecutePreDeleteUI();
    }
}

// Has no UIBtnReaction test, unlike the other buttons, so the call from CheckRecover cannot be
// swallowed by it.
void TourConcertEndUI::Back() {
    ZY_HOTFIX("TourConcertEndUI.Back");
    DropChain();
    if (UIManager* m = UIManager::main.get()) m->ReSetNowUI();
}

void TourConcertEndUI::Strengh() {
    ZY_HOTFIX("TourConcertEndUI.Strengh");
    if (!UIBtnReaction()) return;
    DropChain();
    // The card screen is loaded with a callback because its page must be chosen before SetUI is
    // given the screen. The other exits need no such setup and use the plain LoadUI call.
    UIManager::LoadUI<CardUI>(UIName::EUI::ui_card, false, [](CardUI* ui) {
        ui->m_Page = 1;
        UIManager::SetUI(ui);
    });
}

void TourConcertEndUI::Gacha() {
    ZY_HOTFIX("TourConcertEndUI.Gacha");
    if (!UIBtnReaction()) return;
    DropChain();
    UIManager::LoadUI(UIName::EUI::ui_wish, true);
}

void TourConcertEndUI::Company() {
    ZY_HOTFIX("TourConcertEndUI.Company");
    if (!UIBtnReaction()) return;
    DropChain();
    UIManager::LoadUI(UIName::EUI::ui_company, true);
}

void TourConcertEndUI::Diamond() {
    ZY_HOTFIX("TourConcertEndUI.Diamond");
    if (!UIBtnReaction()) return;
    DropChain();
    UIManager::LoadUI(UIName::EUI::ui_itemmall, true);
    SendData::CheckItemmallSoldOutRefresh();
}
