/*
 * Connects the album screen and the achievement pop-up to the rest of the client by type name and
 * by service slot, so that callers need neither class. The static initialiser makes the type
 * registration run once, while the two slots are filled on each call.
 */
#include "client/ui/profile/AlbumTypes.h"

#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/UIServices.h"
#include "client/ui/framework/home/HomeServices.h"
#include "client/ui/profile/AchievementUI.h"
#include "client/ui/profile/ProfileTypes.h"
#include "client/ui/profile/WindowAchievement.h"
#include "engine/template/TypeRegistry.h"

void RegisterAlbumTypes() {
    static const bool registered = [] {
        engine::TypeRegistry::Register<AchievementUI>("AchievementUI").Base("MainMenu");
        engine::TypeRegistry::Register<WindowAchievement>("WindowAchievement").Base("WindowUI");
        engine::TypeRegistry::Register<AnimMemoryHint>("AnimMemoryHint")
            .Method("Reset", &AnimMemoryHint::Reset)
            .Method("SetMemoryPageHint", &AnimMemoryHint::SetMemoryPageHint);
        return true;
    }();
    (void)registered;
    RegisterProfileTypes();
    // The cast turns the back key into a no-op when the screen on top is not the album.
    HomeScreenService::AchievementBack.Fill([](ZyUI::UI* ui) {
        if (auto* album = dynamic_cast<AchievementUI*>(ui)) album->AchievementBack();
    });
    NoticeServices::WindowAchievement_Open.Fill([](std::deque<const AchievementQueryRow*>* queue) {
        UIManager::LoadWindowUI<WindowAchievement>(UIName::EUI::window_achievement, [queue](WindowAchievement* w) {
            // The queue is handed over before Init, so Init can already read it.
            w->AchievementQueue = queue;
            w->Init();
        });
    });
}
