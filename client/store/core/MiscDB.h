#pragma once
// Transient state handed from one screen to another across a scene change
// (reached as DB::Misc()): the dialog event the next story scene plays and why,
// and the queue of obtained cards the card-obtained window shows one by one.
// A return to login replaces it with an empty one.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

class CardUpdateData;

namespace ZyDB {
enum class EDialogPlayType : int32_t {
    eDPT_None = 0,
    eDPT_NormalOutDoor = 1,
    eDPT_SpecialOutDoor = 2,
    eDPT_Memory = 3,
    eDPT_Cat = 4,
    eDPT_ScoreActivity = 5,
    eDPT_MissionActivity = 6,
    eDPT_ComplexActivity = 7,
    eDPT_PlotActivity = 8,
};
}  // namespace ZyDB

class MiscDB {
public:
    const std::string& DialogEventName() const { return m_DialogEventName; }
    ZyDB::EDialogPlayType DialogPlayType() const { return m_DialogPlayType; }
    // Called by the screen that opens the story scene, just before it opens it.
    void SetDialogEvent(ZyDB::EDialogPlayType playType, const std::string& eventName);
    // The name only; the play type stays for the end of the scene.
    void ClearDialogEventName();

    void AddGetCard(std::shared_ptr<CardUpdateData> cardUpdateData);
    // Removes and gives the oldest record; false with nothing when the queue is empty.
    bool TryGetGetCard(std::shared_ptr<CardUpdateData>& cardUpdateData);
    size_t GetCardCount() const { return m_GetCard.size(); }

    std::string m_DialogEventName;
    ZyDB::EDialogPlayType m_DialogPlayType = ZyDB::EDialogPlayType::eDPT_None;
    std::deque<std::shared_ptr<CardUpdateData>> m_GetCard;
};
