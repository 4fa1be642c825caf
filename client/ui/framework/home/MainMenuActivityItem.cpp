/*
 * Shows one event slot of the home menu and holds the launcher that opens an event from a slot,
 * the banner or the calendar. The slot's owner sets m_Data and calls SetData, which shows or hides
 * the object, loads its icon and sets its hint. Launch first passes the record through the feature
 * lock, then picks a screen, window or request by the record's type, and lastly reports the event
 * as seen. Screens and windows are filled in load callbacks, which hold their own reference to the
 * record.
 */
#include "client/ui/framework/home/MainMenuActivityItem.h"

#include <string>

#include "client/assets/ResourceLoader.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/net/SetupText.h"
#include "client/net/sdk/QmSDKCall.h"
#include "client/store/core/DB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/player/CharDB.h"
#include "client/tables/QueryDB.h"
#include "client/tables/SquareupActivityQueryTable.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/TextLookup.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/events/TaskServices.h"
#include "client/ui/framework/home/HomeServices.h"
#include "client/ui/routes/road/WindowPsychoTest.h"
#include "client/ui/shops/ExchangeActivityUI.h"
#include "client/ui/events/BookmarkUI.h"
#include "client/ui/events/StepUI.h"
#include "client/ui/newvoice/NewVoiceUI.h"
#include "client/ui/shops/FundUI.h"
#include "client/ui/shops/OnlineRewardUI.h"
#include "client/ui/shops/SquareupUI.h"
#include "client/ui/shops/WindowDailyDraw.h"
#include "client/ui/shops/WindowLuckyTree.h"
#include "client/ui/shops/WindowPass.h"
#include "client/ui/shops/WindowRechargeReward.h"
#include "client/ui/shops/WindowRewardBuff.h"
#include "engine/core/Log.h"
#include "engine/core/HotPatch.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace ZyUI {

using EUI = UIName::EUI;
using RecordPtr = std::shared_ptr<RecommendActivityQueryData>;

// Accepts a bare name only: "act_01" passes, while "ui/act_01", "ui\act_01" and an empty name do
// not. Two dots in a row are refused anywhere, so "a..b" fails although it has no separator; a
// single dot is allowed.
bool IsPlainIconName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

// A missing loader or image is skipped silently, but a refused name is logged. In both cases the
// image keeps the picture it had. The request flag chooses RequestIcon over LoadIcon; the menu
// slot passes true and the banner false.
void LoadRecordIcon(ILoadAdapter* loader, const std::string& name, engine::Component* image, bool request) {
    if (!loader || !image) return;
    if (!IsPlainIconName(name)) {
        engine::Debug::LogWarning("Icon name refused: \"" + name + "\"");
        return;
    }
    if (request) loader->RequestIcon(name, image, false);
    else loader->LoadIcon(name, image, false);
}

MainMenuActivityItem::MainMenuActivityItem(engine::GameObject* item, ILoadAdapter* loader)
    : m_Item(item), m_IALoader(loader) {
    GetChilds();
}

void MainMenuActivityItem::GetChilds() {
    ZY_HOTFIX("MainMenuActivityItem.GetChilds");
    if (!m_Item) return;
    m_Icon = m_Item->GetComponent<engine::Image>();
    m_Btn = m_Item->GetComponent<engine::Button>();
    // The listener holds a plain pointer to this item, so the item must stay at the same address
    // for as long as the button can be clicked.
    if (m_Btn) m_Btn->onClick.AddListener([this] { ClickActivity(); });
    m_Hint = UIElement::Find(m_Item.get(), "Hints");
}

// Also the way to clear a slot: with m_Data null the object is hidden and the old icon and hint
// are left alone, to be renewed when a record is next set.
void MainMenuActivityItem::SetData() {
    ZY_HOTFIX("MainMenuActivityItem.SetData");
    if (!m_Data) {
        UIElement::Show(m_Item, false);
        return;
    }
    UIElement::Show(m_Item, true);
    LoadRecordIcon(m_IALoader, m_Data->m_IconMenu, m_Icon.get(), true);
    SetHint();
}

// Types outside the list end with the hint hidden, which also clears what an earlier record left
// on the slot. The listed ones ask the red point service and count as false while it is not
// filled.
void MainMenuActivityItem::SetHint() {
    ZY_HOTFIX("MainMenuActivityItem.SetHint");
    if (!m_Data) return;
    bool on = false;
    switch (m_Data->m_Type) {
        case ERecommendActivityType::eRAT_SquareupActivity:
        case ERecommendActivityType::eRAT_ScoreActivity:
        case ERecommendActivityType::eRAT_ComplexActivity:
        case ERecommendActivityType::eRAT_TourConcert:
        case ERecommendActivityType::eRAT_NewVoice:
        case ERecommendActivityType::eRAT_PsychoTest:
        case ERecommendActivityType::eRAT_Bookmark:
        case ERecommendActivityType::eRAT_Step: on = HomeRedPointService::IsActivityHint.Call(false, *m_Data); break;
        default: break;
    }
    UIElement::Show(m_Hint, on);
}

void MainMenuActivityItem::ClickActivity() {
    ZY_HOTFIX("MainMenuActivityItem.ClickActivity");
    if (m_Data) Launch(m_Data, ELauncher::Slot);
}

// Not a silent query: on a locked feature it shows the row's hint message to the player before it
// returns false. Types that map to no feature lock are always open.
bool MainMenuActivityItem::CheckSystemUnlock(ERecommendActivityType type) {
    ZY_HOTFIX_SR("MainMenuActivityItem.CheckSystemUnlock", type);
    ESystemLockType feature;
    switch (type) {
        case ERecommendActivityType::eRAT_Itemmall: feature = ESystemLockType::eSUT_Itemmall; break;
        case ERecommendActivityType::eRAT_Star: feature = ESystemLockType::eSUT_Star; break;
        case ERecommendActivityType::eRAT_Entertainment: feature = ESystemLockType::eSUT_Entertainment; break;
        case ERecommendActivityType::eRAT_TourConcert: feature = ESystemLockType::eSUT_TourConcert; break;
        case ERecommendActivityType::eRAT_NewVoice: feature = ESystemLockType::eSUT_NewVoice; break;
        default: return true;
    }
    const SystemUnlockQueryTable* table = QueryDB::SystemUnlcok();
    const SystemUnlockQueryRow* row = table ? table->GetSystemUnlocksByTypeID(feature, 0) : nullptr;
    // Only a lock that can be read as set blocks the event; a missing table, row or character
    // store lets it through.
    if (!row || !DB::IsValid() || !DB::Char() || !DB::Char()->GetSystemLockData().IsLock(row->m_Id)) return true;
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, UIText(static_cast<ETextIndex>(row->m_HintID)));
    return false;
}

namespace {

// The record as the screen's or window's m_Data: directly for those built, else
// through the registration point of the later ones.
void GiveRecord(ZyUI::UI* ui, const RecordPtr& record) {
    // The class of the loaded screen decides where the record goes, not the record's type, so a
    // new screen with its own m_Data needs a branch here or must fill the SetScreenData slot.
    if (auto* fund = dynamic_cast<FundUI*>(ui)) fund->m_Data = record;
    else if (auto* bingo = dynamic_cast<SquareupUI*>(ui)) bingo->m_Data = record;
    else if (auto* exchange = dynamic_cast<ExchangeActivityUI*>(ui)) exchange->m_Data = record;
    else if (auto* online = dynamic_cast<OnlineRewardUI*>(ui)) online->m_Data = record;
    else if (auto* bookmark = dynamic_cast<BookmarkUI*>(ui)) bookmark->m_Data = record;
    else if (auto* step = dynamic_cast<StepUI*>(ui)) step->m_Data = record;
    else if (auto* voice = dynamic_cast<NewVoiceUI*>(ui)) voice->m_Data = record;
    else HomeScreenService::SetScreenData.Call(ui, record);
}
void GiveRecord(WindowUI* w, const RecordPtr& record) {
    if (auto* recharge = dynamic_cast<WindowRechargeReward*>(w)) recharge->m_Data = record;
    else if (auto* buff = dynamic_cast<WindowRewardBuff*>(w)) buff->m_Data = record;
    else if (auto* pass = dynamic_cast<WindowPass*>(w)) pass->m_Data = record;
    else if (auto* tree = dynamic_cast<WindowLuckyTree*>(w)) tree->m_Data = record;
    else if (auto* draw = dynamic_cast<WindowDailyDraw*>(w)) draw->m_Data = record;
    else if (auto* quiz = dynamic_cast<WindowPsychoTest*>(w)) quiz->m_Data = record;
    else HomeScreenService::SetWindowData.Call(w, record);
}

// Loads a screen without showing it, so that the record is in place before SetUI takes over. The
// lambda copies the shared pointer because it may run after the caller's reference has gone. With
// settleOnline the online time is settled only after the screen has been handed to SetUI.
void OpenForSetUp(EUI eui, const RecordPtr& record, bool settleOnline = false) {
    UIManager::LoadUI<ZyUI::UI>(eui, false, [record, settleOnline](ZyUI::UI* ui) {
        GiveRecord(ui, record);
        UIManager::SetUI(ui);
        if (settleOnline) SendData::SettleOnlineTime();
    });
}

// The alive object ties the window to whoever asked for it: if that object is gone when the load
// ends, the window gets neither record nor Init. checkAlive is a separate flag because an empty
// reference alone cannot tell "none was given" from "destroyed since".
void OpenWindow(EUI eui, const RecordPtr& record, engine::Ref<engine::GameObject> alive = {}, bool checkAlive = false) {
    UIManager::LoadWindowUI<WindowUI>(eui, [record, alive, checkAlive](WindowUI* w) {
        if (checkAlive && !alive) return;
        GiveRecord(w, record);
        w->Init();
    });
}

// The screen named by the square-up row's template field, only when it is a known bingo template.
bool OpenSquareup(const RecordPtr& record) {
    const SquareupActivityQueryTable* table = QueryDB::SquareupActivity();
    // The row is looked up by the record's group together with the all-complete program and no
    // condition; that row's m_InterfaceIcon holds the screen name.
    const SquareupActivityQueryRow* row =
        table ? table->GetDataByGroupProgramType(record->m_TypeValue,
                                                 static_cast<int32_t>(ESquareupConditionProgram::eSCP_AllComplete),
                                                 static_cast<int32_t>(ESquareupConditionType::eSCT_None))
              : nullptr;
    if (!row || row->m_InterfaceIcon.empty()) {
        engine::Debug::LogWarning("Square-up group " + std::to_string(record->m_TypeValue) + " names no screen template");
        return false;
    }
    const int32_t eui = UIName::IndexOf(row->m_InterfaceIcon);
    // The index must lie in 0 to Count - 1 before it is cast to the enum. The template test then
    // keeps a table row from opening some other screen that merely has a valid name.
    if (eui < 0 || eui >= UIName::Count || !SquareupUI::IsSquareupTemplate(row->m_InterfaceIcon)) {
        engine::Debug::LogWarning("Square-up screen is not a bingo template: \"" + row->m_InterfaceIcon + "\"");
        return false;
    }
    OpenForSetUp(static_cast<EUI>(eui), record);
    return true;
}

}  // namespace

// Has three outcomes: a null record sets neither flag, a locked feature or an unusable square-up
// template sets refused, and everything else sets seen. The variant changes only what a few types
// do, and alive matters only for the recharge window opened from the banner.
LaunchResult MainMenuActivityItem::Launch(const RecordPtr& record, ELauncher variant,
                                          const engine::Ref<engine::GameObject>& alive) {
    LaunchResult result;
    if (!record) return result;
    // Comes before the switch so that a locked event opens nothing, sends nothing and is not
    // reported as seen.
    if (!CheckSystemUnlock(record->m_Type)) {
        result.refused = true;
        return result;
    }
    const bool banner = variant == ELauncher::Banner;
    const bool calendar = variant == ELauncher::Calendar;
    using T = ERecommendActivityType;
    switch (record->m_Type) {
        case T::eRAT_SquareupActivity:
            // Returns instead of breaking, so an event whose template could not be opened skips
            // the seen report below.
            if (!OpenSquareup(record)) {
                result.refused = true;
                return result;
            }
            break;
        case T::eRAT_MissionActivity: Util::OpenMissionActivitySelectUI(record); break;
        case T::eRAT_ScoreActivity: Util::OpenScoreActivitySelectUI(record); break;
        case T::eRAT_ComplexActivity: Util::OpenComplexActivitySelectUI(record); break;
        case T::eRAT_PlotActivity: Util::OpenPlotActivitySelectUI(record); break;
        // The shop, star and show screens are general ones: they are loaded with true, without a
        // set-up callback, and get no record.
        case T::eRAT_Itemmall: UIManager::LoadUI(EUI::ui_itemmall, true); break;
        case T::eRAT_Star:
            UIManager::LoadUI(EUI::ui_star, true);
            SendData::UpdatePVPPlayerData();
            break;
        case T::eRAT_Entertainment: UIManager::LoadUI(EUI::ui_show, true); break;
        // Only the banner passes true for the alive check; a slot or the calendar gives no object,
        // and with the check on their window would never be filled.
        case T::eRAT_RechargeReward: OpenWindow(EUI::window_recharge_reward, record, alive, banner); break;
        // Opens no screen here; it only sends the query with the record's ID and type value.
        case T::eRAT_TourConcert: SendData::QueryConcertTour(record->ID(), record->m_TypeValue); break;
        case T::eRAT_NewVoice: OpenForSetUp(EUI::ui_newvoice, record); break;
        case T::eRAT_PsychoTest:
            // The calendar cannot use OpenWindow, because the default flag has to be cleared
            // between giving the record and Init. From a slot the window opens without touching
            // that flag, and from the banner it does not open.
            if (calendar)
                UIManager::LoadWindowUI<WindowUI>(EUI::window_mindtest, [record](WindowUI* w) {
                    GiveRecord(w, record);
                    TaskScreenService::WindowPsychoTest_SetDefault.Call(w, false);
                    w->Init();
                });
            else if (!banner) OpenWindow(EUI::window_mindtest, record);
            break;
        case T::eRAT_Fund: OpenForSetUp(EUI::ui_fund, record); break;
        case T::eRAT_Bookmark: OpenForSetUp(EUI::ui_bookmark, record); break;
        case T::eRAT_Step: OpenForSetUp(EUI::ui_step, record); break;
        case T::eRAT_Pass: OpenWindow(EUI::window_pass, record); break;
        case T::eRAT_LuckyTree: OpenWindow(EUI::window_luckytree, record); break;
        case T::eRAT_ExchangeActivity: OpenForSetUp(EUI::ui_exchange_activity, record); break;
        case T::eRAT_RewardBuff:
            // The variants part here: a slot opens the window, the calendar opens it and also
            // sends the check, and the banner does neither.
            if (!banner) OpenWindow(EUI::window_reward_buff, record);
            if (calendar) SendData::CheckRewardBuff();
            break;
        case T::eRAT_Questionnaire:
            // Opens the web page from a slot only.
            if (!banner && !calendar) QmSDKCall::API_OpenWebView(SetupText::WEB_URL);
            break;
        case T::eRAT_OnlineReward:
            OpenForSetUp(EUI::ui_online_reward, record, true);
            if (banner) SendData::SettleOnlineTime();
            break;
        case T::eRAT_DailyDraw: OpenWindow(EUI::window_daily_draw, record); break;
        default: break;  // none, live, pet treasure, unknown: nothing to open
    }
    // Reached by every type that was not refused, including those that opened nothing, such as a
    // questionnaire launched from the banner.
    HomeRedPointService::SeeCalenderRecommend.Call(record->ID());
    result.seen = true;
    return result;
}

}  // namespace ZyUI
