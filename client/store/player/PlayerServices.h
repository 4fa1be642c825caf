#pragma once
// Registration points of what the player stores and their flows reach in
// subsystems built later. Each slot names the service and who fills it; until
// it is filled a call logs one warning and gives the failure value noted.
#include <cstdint>
#include <vector>

#include "client/net/ServiceSlot.h"

class CardData;
class ValueChangeData;

namespace ZyUI {
class UI;
}  // namespace ZyUI

// The stage map and the dialogue scene, as the stage flow reaches them (main
// stage, story scenes). Filled by each screen's code.
struct StageScreenService {
    // MapUI.m_Newest = true on the stacked map screen. Empty: nothing.
    static inline ServiceSlot<void(ZyUI::UI* map)> MapUI_SetNewest{"MapUI.m_Newest"};
    // DialogSystemUI.Leave when the dialogue scene's screen exists. Empty: no dialogue scene (nothing).
    static inline ServiceSlot<void()> DialogSystemUI_Leave{"DialogSystemUI.Leave"};
};

// The tour concert store (social data). Filled by the tour concert store.
struct TourConcertService {
    // TourConcertDB.UpdateSelfCard(card): the tour's copy of an owned card's HP.
    // Empty: nothing.
    static inline ServiceSlot<void(CardData* card)> UpdateSelfCard{"TourConcertDB.UpdateSelfCard"};
};

// The notification dots (store core). Filled by the dot store.
struct RedPointService {
    // RedPointDB.ResetDailyHint: the daily reset of hints after an automatic sign-in.
    static inline ServiceSlot<void()> ResetDailyHint{"RedPointDB.ResetDailyHint"};
};

// The running chat scene LineSystemUI.lineSys (story scenes). Filled by the chat scene.
struct LineSystemService {
    // The scene is open and not leaving. Empty: false.
    static inline ServiceSlot<bool()> IsRunning{"LineSystemUI.lineSys"};
    // Its m_FavorCharID and m_Favor: a favor gain it shows when it ends.
    static inline ServiceSlot<void(int32_t charID, int32_t favor)> SetFavor{"LineSystemUI.m_Favor"};
    // Its m_FavorLevelUp = true: the favor-level window when it ends.
    static inline ServiceSlot<void()> SetFavorLevelUp{"LineSystemUI.m_FavorLevelUp"};
    // Its UpdateState: hands the pending choice to its script and resets the send
    // button, after a chat update. Empty: no chat scene (nothing).
    static inline ServiceSlot<void()> UpdateState{"LineSystemUI.UpdateState"};
    // Its UpdateValueChangeData: a script's value change, applied to the player
    // store at once (CharDB.UpdateRelationEndWay). Empty: nothing changes.
    static inline ServiceSlot<void(const ValueChangeData& data)> UpdateValueChangeData{
        "LineSystemUI.UpdateValueChangeData"};
};

// The favor windows (social screens). Filled by each window's code.
struct FavorWindowService {
    // Loads window_favor_value (UIManager.LoadWindowUI) and, once it is loaded,
    // sets its m_CharID and m_Favor and calls its Init. Empty: nothing shows.
    static inline ServiceSlot<void(int32_t charID, int32_t favor)> OpenFavorValue{"WindowFavorValue.Init"};
    // Loads window_favor_lv and calls its Init once it is loaded (it reads
    // CharDB.FavorLevelUp). Empty: nothing shows.
    static inline ServiceSlot<void()> OpenFavorLevel{"WindowFavorLevel.Init"};
};

