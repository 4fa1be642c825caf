/*
 * Holds the hand-over state between screens: a dialog event that stays until replaced or cleared,
 * and a first-in, first-out queue of obtained cards that each successful read shortens by one.
 */
#include "client/store/core/MiscDB.h"

#include "engine/core/HotPatch.h"

void MiscDB::SetDialogEvent(ZyDB::EDialogPlayType playType, const std::string& eventName) {
    ZY_HOTFIX("MiscDB.SetDialogEvent", playType, eventName);
    m_DialogPlayType = playType;
    m_DialogEventName = eventName;
}

void MiscDB::ClearDialogEventName() {
    ZY_HOTFIX("MiscDB.ClearDialogEventName");
    m_DialogEventName.clear();
}

void MiscDB::AddGetCard(std::shared_ptr<CardUpdateData> cardUpdateData) {
    ZY_HOTFIX("MiscDB.AddGetCard");
    m_GetCard.push_back(std::move(cardUpdateData));
}

bool MiscDB::TryGetGetCard(std::shared_ptr<CardUpdateData>& cardUpdateData) {
    ZY_HOTFIX_R("MiscDB.TryGetGetCard");
    if (m_GetCard.empty()) {
        // The caller's pointer is emptied too, so a loop that reuses one variable cannot show the
        // previous card again.
        cardUpdateData.reset();
        return false;
    }
    // Moved out before the pop, which then destroys only an emptied pointer.
    cardUpdateData = std::move(m_GetCard.front());
    m_GetCard.pop_front();
    return true;
}
