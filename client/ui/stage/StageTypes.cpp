/*
 * Registers the stage screens and windows in the engine's type registry under string names, each
 * with the name of its base, and fills service slots so that other screens can drive them without
 * knowing their classes. Callers hand in a base pointer, and the slot's lambda casts it to the
 * concrete screen before acting. A slot opens or changes nothing until this function has filled
 * it, so it has to run before the screens are used.
 */
#include "client/ui/stage/StageTypes.h"

#include "client/store/core/DB.h"
#include "client/store/player/PlayerServices.h"
#include "client/store/player/StageDB.h"
#include "client/ui/framework/home/HomeServices.h"
#include "client/ui/framework/UIServices.h"
#include "client/ui/stage/MapUI.h"
#include "client/ui/stage/MainStageUI.h"
#include "client/ui/stage/MainStagePerformanceUI.h"
#include "client/ui/stage/CooperationUI.h"
#include "client/ui/stage/MainStageEndUI.h"
#include "client/ui/cards/CardUI.h"
#include "client/ui/stage/OpUI.h"
#include "client/ui/stage/minigames/RhythmTypes.h"
#include "client/ui/stage/WindowCollectionItem.h"
#include "client/ui/stage/StageServices.h"
#include "client/ui/stage/WindowMapInfo.h"
#include "client/ui/stage/WindowStarAmountReward.h"
#include "client/ui/stage/minigames/MiniGameTypes.h"
#include "client/ui/framework/UIManager.h"
#include "engine/audio/AudioTypes.h"
#include "engine/template/TypeRegistry.h"
#include "engine/video/VideoPlayer.h"

void RegisterStageTypes() {
    // The static initialiser runs its lambda on the first call and never again, so a second call
    // does not register these types twice. The slot fills further down run on each call.
    static const bool registered = [] {
        using R = engine::TypeRegistry;
        engine::RegisterAudioTypes();
        engine::RegisterVideoTypes();
        R::Register<MapUI>("MapUI").Base("MainMenu");
        R::Register<OpUI>("OpUI").Base("MainMenu");
        R::Register<WindowStarAmountReward>("WindowStarAmountReward").Base("WindowUI");
        R::Register<WindowCollectionItem>("WindowCollectionItem").Base("WindowUI");
        R::Register<WindowMapInfo>("WindowMapInfo").Base("WindowUI");
        R::Register<MainStageUI>("MainStageUI").Base("MainMenu");
        R::Register<MainStagePerformanceUI>("MainStagePerformanceUI").Base("MainMenu");
        R::Register<CooperationUI>("CooperationUI").Base("MainMenu");
        R::Register<MainStageEndUI>("MainStageEndUI").Base("MainMenu");
        return true;
    }();
    (void)registered;
    RegisterRhythmTypes();
    RegisterMiniGameTypes();
    // dynamic_cast gives null for a null pointer or a screen of another type, and the slots that
    // use this then do nothing.
    auto asMap = [](ZyUI::UI* ui) { return dynamic_cast<MapUI*>(ui); };
    HomeScreenService::MapUI_SetMapMode.Fill([asMap](ZyUI::UI* ui, int32_t mode) {
        if (MapUI* map = asMap(ui)) map->SetMapMode(static_cast<EMenuUIMapMode>(mode));
    });
    HomeScreenService::MapUI_SetNewest.Fill([asMap](ZyUI::UI* ui) {
        if (MapUI* map = asMap(ui)) map->m_Newest = true;
    });
    StageScreenService::MapUI_SetNewest.Fill([asMap](ZyUI::UI* ui) {
        if (MapUI* map = asMap(ui)) map->m_Newest = true;
    });
    StageWindowService::OpenWindowMap.Fill([](const ZyMainMapQueryRow* row) {
        // SceneData comes first because Init draws nothing while the row is null. The lambda holds
        // the bare row pointer, so the row must still exist when the window is loaded.
        UIManager::LoadWindowUI<WindowMapInfo>(UIName::EUI::window_map, [row](WindowMapInfo* w) {
            w->SceneData(row);
            w->Init();
        });
    });
    // The result's strengthen shortcut: the card list in its tutorial display state.
    StageEndScreenService::CardUI_SetNovicePage.Fill([](ZyUI::UI* screen, int32_t page) {
        if (auto* card = dynamic_cast<CardUI*>(screen)) {
            card->m_Page = page;
            card->m_IsShowNovice = true;
        }
    });
    HomeScreenService::IsWindowMapInfo.Fill([](WindowUI* w) { return dynamic_cast<WindowMapInfo*>(w) != nullptr; });
    NoticeServices::MapUI_OpenStage.Fill([asMap](ZyUI::UI* ui, int32_t stageID) {
        if (MapUI* map = asMap(ui)) map->OpenStage(stageID);
    });
}
