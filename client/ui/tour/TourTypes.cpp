/*
 * Opens the tour concert screens and registers the classes of the tour and star screens by name.
 * Most openers follow one path: UIManager loads the screen, a callback writes the key and other
 * input into its fields, and only then is it pushed with SetUI or, for a window, started with
 * Init. The callbacks capture their input by value, so they do not depend on the opener's
 * arguments still being alive. RegisterTourTypes also fills the services through which code
 * elsewhere hands data to these screens without naming their classes.
 */
#include "client/ui/tour/TourTypes.h"

#include "client/store/core/DB.h"
#include "client/tables/DispatchQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/home/HomeServices.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CharRecords.h"
#include "client/ui/tour/ExchangeShopUI.h"
#include "client/store/social/SocialStoreServices.h"
#include "client/ui/tour/StarHistoryUI.h"
#include "client/ui/tour/StarPerformanceUI.h"
#include "client/ui/tour/StarRankUI.h"
#include "client/ui/tour/StarTeamUI.h"
#include "client/ui/tour/WindowStarRank.h"
#include "client/ui/tour/StarUI.h"
#include "client/ui/tour/TourConcertDispatchUI.h"
#include "client/ui/tour/TourConcertEndUI.h"
#include "client/ui/tour/TourConcertProtectUI.h"
#include "client/ui/widgets/windows/WindowGetWay.h"
#include "client/ui/tour/TourConcertPerformanceUI.h"
#include "client/ui/tour/TourConcertTeamUI.h"
#include "client/ui/tour/TourConcertUI.h"
#include "client/ui/tour/TourScreens.h"
#include "client/ui/tour/WindowTourConcert.h"
#include "client/ui/widgets/windows/CommonWindowServices.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/template/TypeRegistry.h"

namespace TourScreens {

void OpenHub(const ConcertKey& key) {
    // The key arrives by reference but is copied into the callback, which therefore stays valid
    // even if it runs after OpenHub has returned.
    UIManager::LoadUI<TourConcertUI>(UIName::EUI::ui_tourconcert, false, [key](TourConcertUI* ui) {
        ui->m_ConcertKey = key;
        UIManager::SetUI(ui);
    });
}

void OpenStageWindow(const ConcertKey& key, const ZyMainMapQueryRow* row, bool isFinish) {
    // Only the pointer to the row is copied, so the row itself must still exist when the callback
    // runs.
    UIManager::LoadWindowUI<WindowTourConcert>(UIName::EUI::window_tourconcert, [key, row, isFinish](WindowTourConcert* w) {
        w->m_ConcertKey = key;
        w->m_sceneData = row;
        w->m_IsFinish = isFinish;
        // Init comes last because it reads m_sceneData and m_IsFinish straight away, and with a
        // null row it stops before filling anything.
        w->Init();
    });
}

void OpenProtect(const ConcertKey& key) {
    UIManager::LoadUI<TourConcertProtectUI>(UIName::EUI::ui_tourconcert_protect, false, [key](TourConcertProtectUI* ui) {
        ui->m_ConcertKey = key;
        UIManager::SetUI(ui);
    });
}

void OpenDispatch(const ConcertKey& key, const DispatchQueryRow* row) {
    UIManager::LoadUI<TourConcertDispatchUI>(UIName::EUI::ui_tourconcert_dispatch, false, [key, row](TourConcertDispatchUI* ui) {
        ui->m_DispatchData = row;
        ui->m_ConcertKey = key;
        UIManager::SetUI(ui);
    });
}

void OpenCardGetWay(int32_t cardID) {
    CardDB* cards = DB::IsValid() ? DB::Card() : nullptr;
    // The fragment count is taken now, before the window loads, and is 0 when the card store is
    // not available. The shared_ptr keeps the data alive for the callback and then for the window.
    auto clip = std::make_shared<ClipData>(cardID, cards ? cards->GetClipNumByID(cardID) : 0);
    UIManager::LoadWindowUI<WindowGetWay>(UIName::EUI::window_getway, [clip](WindowGetWay* w) {
        w->m_ClipData = clip;
        w->Init();
    });
}

// The scene ID is the ID of a map row; the stage window passes the one of the stage it shows.
void OpenTeam(const ConcertKey& key, int32_t sceneID) {
    UIManager::LoadUI<TourConcertTeamUI>(UIName::EUI::ui_tourconcert_team, false, [key, sceneID](TourConcertTeamUI* ui) {
        ui->m_sceneID = sceneID;
        ui->m_ConcertKey = key;
        UIManager::SetUI(ui);
    });
}

// Takes no arguments because the stage, team and key are read from the store inside the callback,
// so they are the values current at that moment and not at the time of the call.
void OpenPerformance() {
    UIManager::LoadUI<TourConcertPerformanceUI>(UIName::EUI::ui_tourconcert_performance, false, [](TourConcertPerformanceUI* ui) {
        TourConcertDB* tours = DB::IsValid() ? DB::TourConcert() : nullptr;
        if (!tours || !tours->SetPerformanceData()) {
            engine::Debug::LogWarning("tour: no performance record for the stage; the playback does not open");
            // The screen object already exists when the missing record is noticed. It has not been
            // pushed, so it is destroyed here or it would be left behind.
            engine::Destroy(ui->gameObject());
            return;
        }
        // Read only after SetPerformanceData has succeeded, and copied before SetUI so that the
        // screen is pushed with its data in place.
        ui->m_StageID = tours->m_NowStageID;
        ui->m_TeamID = tours->m_NowTeamCards;
        ui->m_ConcertKey = tours->m_NowConcertKey;
        UIManager::SetUI(ui);
    });
}

void OpenEnd(const ConcertKey& key, int32_t stageLoc) {
    UIManager::LoadUI<TourConcertEndUI>(UIName::EUI::ui_tourconcert_end, false, [key, stageLoc](TourConcertEndUI* ui) {
        ui->m_ConcertKey = key;
        ui->m_StageLoc = stageLoc;
        UIManager::SetUI(ui);
    });
}

void OpenShop() { UIManager::LoadUI<TourConcertShopUI>(UIName::EUI::ui_tourconcert_shop, true); }

}  // namespace TourScreens

void RegisterTourTypes() {
    // A local static is initialised once, so the lambda runs on the first call and later calls
    // register nothing again.
    static const bool registered = [] {
        using R = engine::TypeRegistry;
        R::Register<TourConcertUI>("TourConcertUI").Base("MainMenu");
        R::Register<WindowTourConcert>("WindowTourConcert").Base("WindowUI");
        R::Register<TourConcertTeamUI>("TourConcertTeamUI").Base("MainMenu");
        R::Register<TourConcertPerformanceUI>("TourConcertPerformanceUI").Base("MainMenu");
        R::Register<TourConcertEndUI>("TourConcertEndUI").Base("MainMenu");
        R::Register<TourConcertProtectUI>("TourConcertProtectUI").Base("MainMenu");
        R::Register<TourConcertDispatchUI>("TourConcertDispatchUI").Base("MainMenu");
        R::Register<TourConcertShopUI>("TourConcertShopUI").Base("MainMenu");
        R::Register<NewVoiceShopUI>("NewVoiceShopUI").Base("MainMenu");
        R::Register<StarShopUI>("StarShopUI").Base("MainMenu");
        R::Register<StarUI>("StarUI").Base("MainMenu");
        R::Register<StarTeamUI>("StarTeamUI").Base("MainMenu");
        R::Register<StarPerformanceUI>("StarPerformanceUI").Base("MainMenu");
        R::Register<StarRankUI>("StarRankUI").Base("MainMenu");
        R::Register<StarHistoryUI>("StarHistoryUI").Base("MainMenu");
        R::Register<WindowStarRank>("WindowStarRank").Base("WindowUI");
        return true;
    }();
    (void)registered;
    // The cast yields null for any other kind of screen, which is then left alone. Without a store
    // the hub keeps the key it had.
    HomeScreenService::TourConcertUI_SetKey.Fill([](ZyUI::UI* ui) {
        auto* hub = dynamic_cast<TourConcertUI*>(ui);
        TourConcertDB* tours = DB::IsValid() ? DB::TourConcert() : nullptr;
        if (hub && tours) hub->m_ConcertKey = tours->m_NowConcertKey;
    });
    // The record is passed as a shared_ptr and moved in, so the playback screen holds its own
    // share of it.
    StarPerformanceService::SetEnemyRankingData.Fill([](ZyUI::UI* ui, std::shared_ptr<ZyDB::PvPRankingData> enemy) {
        if (auto* play = dynamic_cast<StarPerformanceUI*>(ui)) play->m_EnemyRankingData = std::move(enemy);
    });
    // Here the caller supplies both parts of the key, so the store is not consulted.
    GetWayScreenService::SetConcertKey.Fill([](ZyUI::UI* ui, int32_t id, int32_t group) {
        if (auto* hub = dynamic_cast<TourConcertUI*>(ui)) hub->m_ConcertKey = ConcertKey(id, group);
    });
}
