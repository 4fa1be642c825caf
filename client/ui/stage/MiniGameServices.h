#pragma once
// The mini-game contract's table (stage event → screen) and the registration
// points through which the rhythm and message games, built later, take the
// inputs the performance sets before pushing them.
#include <cstdint>
#include <functional>
#include <optional>

#include "client/net/ServiceSlot.h"
#include "client/ui/framework/UIName.h"

class ZyMainMapQueryRow;
namespace ZyUI {
class UI;
}

struct MiniGameService {
    // Events 1 to 6; other values open no mini-game.
    static std::optional<UIName::EUI> ScreenOf(int32_t event) {
        using E = UIName::EUI;
        switch (event) {
        case 1: return E::ui_mainstage_selection;
        case 2: return E::ui_mainstage_option;
        case 3: return E::ui_mainstage_random;
        case 4: return E::ui_mainstage_combo;
        case 5: return E::ui_mainstage_music;
        case 6: return E::ui_mainstage_bulletscreen;
        default: return std::nullopt;
        }
    }
    // The screen class of each mini-game, as its template names it.
    static const char* ClassOf(int32_t event) {
        static const char* names[] = {"MainStageSelectionUI", "MainStageOptionUI", "MainStageRandomUI",
                                      "MainStageComboUI", "MainStageMusicUI", "MainStageBulletScreenUI"};
        return event >= 1 && event <= 6 ? names[event - 1] : nullptr;
    }
    // MainStageMusicUI: BaseScore and EndPerformance. Filled by the rhythm game.
    static inline ServiceSlot<void(ZyUI::UI* game, int32_t baseScore, std::function<void()> endPerformance)>
        SetMusicInputs{"MainStageMusicUI.BaseScore"};
    // MainStageBulletScreenUI: StageData, TeamTotalScore, UpdateScore, EndGame, EndPerformance.
    // Filled by the message game.
    static inline ServiceSlot<void(ZyUI::UI* game, const ZyMainMapQueryRow* stage, int32_t teamTotalScore,
                                   std::function<void(int32_t)> updateScore, std::function<void(int32_t)> endGame,
                                   std::function<void()> endPerformance)>
        SetBulletScreenInputs{"MainStageBulletScreenUI.StageData"};
};
