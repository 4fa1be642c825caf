#pragma once
// How the show screen hands a stage to the show game, whose screen class fills this
// registration point when it is registered. While it is empty the loaded game is
// dropped with a log line.
#include <memory>

#include "client/net/ServiceSlot.h"

class ShowData;
class EntertainmentStageQueryRow;
namespace ZyUI {
class UI;
}

struct ShowScreenService {
    // The game's show stage and its stage row, written before the game is pushed.
    static inline ServiceSlot<bool(ZyUI::UI* game, std::shared_ptr<ShowData> show, const EntertainmentStageQueryRow* row)>
        ShowGame_SetStage{"ShowGameUI.SetStage"};
};
