/*
 * Holds what screens inherit from MainMenu and the frame code that acts on the home screen,
 * ui_menu. Init and Refresh do their work only on ui_menu and return at once on other screens. The
 * SetMenuState without arguments reads the flags of the screen it runs on and hands them to the
 * home screen, whose four-flag form filters them by lock, applies them and records them for
 * TempHideMenu and ResumeHideMenu. Back, home and stage entry go through UIManager::main: screens
 * are first marked for deletion, then deleted by ExecutePreDeleteUI, so those two calls must keep
 * their order.
 */
#include "client/ui/framework/MainMenu.h"

#include "client/boot/GlobalGameState.h"
#include "client/boot/SceneLoader.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/GlobalPlayerSetting.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/StageDB.h"
#include "client/store/social/FriendDB.h"
#include "client/store/social/NewVoiceDB.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/TextLookup.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/UIServices.h"
#include "client/ui/framework/home/BannerLoop.h"
#include "client/ui/framework/home/HomeServices.h"
#include "client/ui/shops/ItemmallMenuItem.h"
#include "client/ui/framework/home/MainMenuActivityItem.h"
#include "client/ui/framework/home/MainMenuDailyDialogGift.h"
#include "client/ui/framework/home/MainMenuShelveItem.h"
#include "client/ui/widgets/lock/Locker.h"
#include "engine/core/HotPatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"

using EUI = UIName::EUI;

namespace {
// Bottom buttons whose state follows the top screen.
constexpr size_t kBotStory = 2, kBotReturn = 5, kBotReturnSmall = 6;

// The feature id of the parameter, 0 when it does not parse.
int32_t MapLockFeature() {
    int32_t id = 0;
    if (const ParameterQueryTable* p = QueryDB::Param()) {
        // A failed read discards whatever id holds, so callers get 0 and not a partial value.
        if (!p->GetIntValue(EParamIndex::e04_UnlockSystemLockMapID, id)) id = 0;
    }
    return id;
}
bool IsFeatureLocked(int32_t id) {
    // Without a valid DB or character store the answer is "not locked", so OnBackKey then takes
    // ui_menu as the base screen unless IsFirst is set.
    return DB::IsValid() && DB::Char() && DB::Char()->GetSystemLockData().IsLock(id);
}
}  // namespace

MainMenu::MainMenu() { m_menuState.fill(false); }
MainMenu::~MainMenu() = default;

void MainMenu::Awake() { GameState = GlobalGameState::Instance(); }

bool MainMenu::IsHome() const { return Equals(EUI::ui_menu); }

// --- slot operations -----------------------------------------------------------

bool MainMenu::Init(IAsyncRequestLoad* request) {
    ZY_HOTFIX_R("MainMenu.Init", request);
    if (!IsHome()) return true;
    // GetChilds comes first: SetData writes into the references it finds, and m_Banner stays null
    // until it has run.
    GetChilds();
    SetMenuShow(true, true, true, true);
    SetData();
    if (m_Banner) m_Banner->Init();
    GlobalPlayerSetting::instance()->InitSystem();
    return true;
}

void MainMenu::Refresh(ERefresh code, IRefreshData* data) {
    ZY_HOTFIX("MainMenu.Refresh", code, data);
    if (!IsHome()) return;
    // Code 0 is the widest refill: SetData already ends with SetHint and SetPopUp, so 0 covers all
    // that code 1 does. Code 6 is the same refill without the bind check.
    switch (static_cast<int32_t>(code)) {
        case 0:
            SetData();
            if (m_Banner) m_Banner->Refresh();
            CheckBindState();
            break;
        case 1:
            SetHint();
            SetPopUp();
            CheckBindState();
            break;
        case 6:
            SetData();
            if (m_Banner) m_Banner->Refresh();
            break;
        case 11: SetHint(); break;
        case 16: UpdateDailyEnergy(); break;
        // Both codes choose the event slots again and then update the package items, which are
        // refilled only when one of them has ended.
        case 17:
        case 79:
            SetActivityData();
            OnUpdateLimitPackage();
            break;
        case 18:
            if (m_DailyDialogGift) m_DailyDialogGift->SetData();
            break;
        case 19:
            if (m_MainMenuShelveItem) m_MainMenuShelveItem->UpdateTime();
            break;
        case 20: SetItemmallData(); break;
        case 86: OnUpdateCatTreasure(); break;
        case 102: OnEnterTourConcert(); break;
        case 113: OnEnterNewVoiceRoom(); break;
        case 116:
            // The cast gives null for absent data or data of another type, and the invitation is
            // then ignored.
            if (auto* invite = dynamic_cast<NewVoiceInvitePlayerData*>(data)) OnInvitePlayer(*invite);
            break;
        default: break;
    }
}

void MainMenu::SetMenuState() {
    ZY_HOTFIX("MainMenu.SetMenuState");
    // The flags are those of the screen this runs on, while the frame belongs to the home screen.
    // Without a home screen nothing happens.
    if (auto* home = UIManager::GetUI<MainMenu>(EUI::ui_menu))
        home->SetMenuState(m_BgShow, m_BotMenuShow, m_CurrencyShow, m_NameLvShow);
}

void MainMenu::UpdateData() { ZY_HOTFIX("MainMenu.UpdateData"); }

void MainMenu::InitLock() {
    ZY_HOTFIX("MainMenu.InitLock");
    // The Locker is made once and kept, since SetData comes through here on each refill.
    // UpdateLock runs before SetMenuState so that the frame is filtered by the new lock state.
    if (!m_Locker) m_Locker = std::make_unique<Locker>(gameObject(), false);
    UpdateLock();
    SetMenuState();
}

void MainMenu::UpdateLock() {
    ZY_HOTFIX("MainMenu.UpdateLock");
    if (!m_Locker) return;
    if (m_Locker->UpdateNovice) m_Locker->UpdateNovice();
    if (m_Locker->UpdateLock) m_Locker->UpdateLock();
}

void MainMenu::LockUIActions() {
    ZY_HOTFIX("MainMenu.LockUIActions");
    // Two places need switching: this screen's own raycaster and the home frame, which has
    // raycasters of its own and would still take taps over this screen. It is a switch and not a
    // count, so one ReleaseUIActions undoes several locks.
    if (auto* r = GetGraphicRaycaster()) r->SetEnabled(false);
    if (auto* home = UIManager::GetUI<MainMenu>(EUI::ui_menu)) home->SetUIActions(false);
}

void MainMenu::ReleaseUIActions() {
    ZY_HOTFIX("MainMenu.ReleaseUIActions");
    if (auto* r = GetGraphicRaycaster()) r->SetEnabled(true);
    if (auto* home = UIManager::GetUI<MainMenu>(EUI::ui_menu)) home->SetUIActions(true);
}

void MainMenu::OnBackKey() {
    ZY_HOTFIX("MainMenu.OnBackKey");
    if (NoviceTeachingUIService::IsPlaying.Call(false)) {
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, UIText(ETextIndex::eTI_12002_ExecuteNovice));
        return;
    }
    const bool first = DB::IsValid() && DB::instance()->IsFirst;
    // The base screen is the one where the back key asks to quit. It is ui_map on the first run or
    // while the map feature is locked, else ui_menu. With the feature unlocked and ui_map on top,
    // the key goes back one screen instead.
    const EUI base = first || IsFeatureLocked(MapLockFeature()) ? EUI::ui_map : EUI::ui_menu;
    if (UIManager::IsTopUI(base)) {
        Util::AskQuit();
        return;
    }
    BackBtnClick(true);
}

// --- the persistent frame ------------------------------------------------------

void MainMenu::SetMenuState(bool bgShow, bool botMenuShow, bool currencyShow, bool nameLvShow) {
    ZY_HOTFIX("MainMenu.SetMenuState4", bgShow, botMenuShow, currencyShow, nameLvShow);
    if (!engine::IsValid(this) || !gameObject()) return;
    // Until a Locker exists the flags act alone; after that an object shows only when its flag is
    // set and it is unlocked.
    auto open = [this](const engine::GameObject* go) { return !m_Locker || m_Locker->IsUnlock(go); };
    auto apply = [&](const engine::Ref<engine::GameObject>& go, bool flag) {
        if (go) go->SetActive(flag && open(go.get()));
    };
    apply(m_HomepageMain, bgShow);
    apply(m_HomepageBottom, botMenuShow);
    apply(m_PlayerList, currencyShow);
    apply(m_PlayerNameLv, nameLvShow);
    // The back button takes the place of the name bar, so its flag is the opposite. Both sit under
    // PlayerList, so when all four flags are false the button is switched on but stays unseen
    // under its inactive parent.
    apply(m_Back, !nameLvShow);
    // The flags are recorded as asked for, before the lock filter, so a later restore tests the
    // locks afresh.
    RecordMenuState(bgShow, botMenuShow, currencyShow, nameLvShow);
    auto bot = [&](size_t i, bool on) {
        if (i < m_BotButtons.size() && m_BotButtons[i]) {
            engine::GameObject* go = m_BotButtons[i]->gameObject();
            go->SetActive(on && open(go));
        }
    };
    // One of the three buttons is wanted at a time: Story on the home screen, Return on the map,
    // Return_Small elsewhere. The top screen is read now, so a change of top screen needs another
    // call.
    if (UIManager::IsTopUI(EUI::ui_menu)) {
        bot(kBotReturn, false);
        bot(kBotReturnSmall, false);
        bot(kBotStory, true);
    } else if (UIManager::IsTopUI(EUI::ui_map)) {
        bot(kBotReturn, true);
        bot(kBotReturnSmall, false);
        bot(kBotStory, false);
    } else {
        bot(kBotReturnSmall, true);
        bot(kBotReturn, false);
        bot(kBotStory, false);
    }
}

void MainMenu::RecordMenuState(bool bgShow, bool botMenuShow, bool currencyShow, bool nameLvShow) {
    m_menuState = {bgShow, botMenuShow, currencyShow, nameLvShow};
}

void MainMenu::TempHideMenu() {
    ZY_HOTFIX("MainMenu.TempHideMenu");
    // A second hide would save the hidden state, four times false, over the flags to be restored.
    if (m_isTempHide) return;
    // The save must precede SetMenuState, which overwrites m_menuState with the false flags.
    RecordMenuShow(m_menuState[0], m_menuState[1], m_menuState[2], m_menuState[3]);
    SetMenuState(false, false, false, false);
    m_isTempHide = true;
}

void MainMenu::ResumeHideMenu() {
    ZY_HOTFIX("MainMenu.ResumeHideMenu");
    if (!m_isTempHide) return;
    // Goes through SetMenuState again, so locks and the top screen are judged as they are now, not
    // as they were when the frame was hidden.
    SetMenuState(m_oriHomepageMainShow, m_oriHomepageBottomShow, m_oriPlayerListShow, m_oriNameLvShow);
    RecordMenuShow(false, false, false, false);
    m_isTempHide = false;
}

void MainMenu::RecordMenuShow(bool bgShow, bool botMenuShow, bool currencyShow, bool nameLvShow) {
    m_oriHomepageMainShow = bgShow;
    m_oriHomepageBottomShow = botMenuShow;
    m_oriPlayerListShow = currencyShow;
    m_oriNameLvShow = nameLvShow;
}

void MainMenu::SetUIActions(bool on) {
    ZY_HOTFIX("MainMenu.SetUIActions", on);
    if (m_HomepageBottomRaycaster) m_HomepageBottomRaycaster->SetEnabled(on);
    if (m_PlayerListRaycaster) m_PlayerListRaycaster->SetEnabled(on);
}

// --- navigation ------------------------------------------------------------------

bool MainMenu::CheckSpecialUI() {
    ZY_HOTFIX_R("MainMenu.CheckSpecialUI");
    ZyUI::UI* top = UIManager::GetTopUI();
    if (!top) return false;
    // The achievement screen handles its own step back; true tells BackBtnClick that nothing is
    // left to close.
    if (top->Equals(EUI::ui_achievement)) {
        HomeScreenService::AchievementBack.Call(top);
        return true;
    }
    // While the map feature is locked the back button does nothing on the map, so the player can't
    // leave it for the home screen.
    if (top->Equals(EUI::ui_map)) return IsFeatureLocked(MapLockFeature());
    return false;
}

void MainMenu::BackBtnClick(bool checkSpecial) {
    ZY_HOTFIX("MainMenu.BackBtnClick", checkSpecial);
    if (checkSpecial && CheckSpecialUI()) return;
    if (UIManager::main) UIManager::main->OnDestroyTopUI(true, false);
}

// Skips CheckSpecialUI. The Story button uses this form to close the map whatever the lock says.
void MainMenu::BackBtnClick() {
    ZY_HOTFIX("MainMenu.BackBtnClick0");
    if (UIManager::main) UIManager::main->OnDestroyTopUI(true, false);
}

void MainMenu::TopBackClick() {
    ZY_HOTFIX("MainMenu.TopBackClick");
    BackBtnClick(true);
}

void MainMenu::HomeBtnClick() {
    ZY_HOTFIX_S("MainMenu.HomeBtnClick");
    CallOtherUI();
    // CallOtherUI has only marked the screens. They are deleted here, and only when IsLastUI
    // confirms ui_menu.
    if (UIManager::main && UIManager::IsLastUI(EUI::ui_menu)) {
        UIManager::main->ExecutePreDeleteUI();
        UIManager::main->ReSetNowUI();
    }
}

void MainMenu::CallOtherUI() {
    ZY_HOTFIX_S("MainMenu.CallOtherUI");
    if (UIManager::main) UIManager::main->SetAllUIPreDelete();
}

void MainMenu::ShowMenu() {
    ZY_HOTFIX("MainMenu.ShowMenu");
    (void)UIBtnReaction(0.3f);
}

void MainMenu::OnReceiveStage() {
    ZY_HOTFIX("MainMenu.OnReceiveStage");
    const int32_t stageID = DB::IsValid() && DB::Stage() ? DB::Stage()->CurrentStageID() : 0;
    const MainMapQueryTable* map = QueryDB::MainMap();
    // Stage 0 is not looked up; like an unknown stage it gives no row, and the stage entry is
    // ignored.
    const ZyMainMapQueryRow* row = map && stageID != 0 ? map->GetDataByID(stageID) : nullptr;
    if (!row) return;
    // A dialog stage leaves for its own scene, a performance stage goes on to ui_cooperation here,
    // and other stages do nothing.
    if (row->IsDialogStage()) {
        SceneLoader::LoadSceneAsync("DialogScene", false);
        return;
    }
    if (!row->IsPerformanceStage()) return;
    if (!UIManager::main) return;
    UIManager::main->SetStageUIPreDelete();
    UIManager::main->ExecutePreDeleteUI();
    // An existing ui_cooperation is kept as it is, with neither a second load nor a new request
    // for the recommend list.
    if (!UIManager::IsExistUI(EUI::ui_cooperation)) {
        AutoRefreshCooperation();
        UIManager::LoadUI(EUI::ui_cooperation, true);
    }
    if (WindowUI* w = UIManager::GetWindowUI(EUI::window_map); w && HomeScreenService::IsWindowMapInfo.Call(false, w)) {
        // The notify flag has to be cleared before CloseBtnClick, or the window would close with
        // it still set.
        w->SetDestroyPopUpNotify(false);
        w->CloseBtnClick();
    }
    if (GameState) GameState->SetState(EGameState::eGS_none);
}

void MainMenu::AutoRefreshCooperation() {
    ZY_HOTFIX("MainMenu.AutoRefreshCooperation");
    if (!DB::IsValid() || !DB::Friend()) return;
    // Asks only once the cooldown has run out: with 12 left nothing is sent, with 0 the request
    // goes out.
    if (DB::Friend()->RecommendFriendCoolDownTime() <= 0) SendData::RefreshRecommendList();
}
