#pragma once
// Registration points of what the common windows call of screens built later.
// Each names the screen's member and who fills it; until it is filled a call
// logs one warning and gives the failure value noted.
#include <cstdint>
#include <vector>

#include "client/net/ServiceSlot.h"

namespace ZyUI {
class UI;
}  // namespace ZyUI

// The card screen ui_card (CardUI), filled by the card screens.
struct CardScreenService {
    // The flag list `key` of the filter of filter kind 0 (m_CardFilter), 1
    // (m_ComposeFilter) or 2 (m_DecomposeFilter). Empty: none (the filter window
    // keeps its template's toggles and writes nothing).
    static inline ServiceSlot<std::vector<bool>*(ZyUI::UI* screen, int32_t kind, int32_t key)> Filter{"CardUI.Filter"};
    // CardUI.FilterRefresh(kind). Empty: nothing is redrawn.
    static inline ServiceSlot<void(ZyUI::UI* screen, int32_t kind)> FilterRefresh{"CardUI.FilterRefresh"};
    // CardUI.m_Page, set before the screen is shown. Empty: the page stays.
    static inline ServiceSlot<void(ZyUI::UI* screen, int32_t page)> SetPage{"CardUI.m_Page"};
};

// The notebook's star-training page, filled by the training page.
struct NotebookTrainingService {
    // NotebookUI.SetPageTrainingFriendData. Empty: the page is not redrawn.
    static inline ServiceSlot<void(ZyUI::UI* screen)> SetPageTrainingFriendData{"NotebookUI.SetPageTrainingFriendData"};
};

// Screens the where-to-get rows take the player to, filled by their own screens.
struct GetWayScreenService {
    // DateUI.m_DateClass (EDateClass as its number). Empty: the class stays.
    static inline ServiceSlot<void(ZyUI::UI* screen, int32_t dateClass)> SetDateClass{"DateUI.m_DateClass"};
    // TourConcertUI.m_ConcertKey of (event id, concert group). Empty: the key stays.
    static inline ServiceSlot<void(ZyUI::UI* screen, int32_t id, int32_t group)> SetConcertKey{"TourConcertUI.m_ConcertKey"};
    // NewVoiceUI.m_Data: the recommended event of the id. Empty: the data stays.
    static inline ServiceSlot<void(ZyUI::UI* screen, int32_t id)> SetNewVoiceData{"NewVoiceUI.m_Data"};
};
