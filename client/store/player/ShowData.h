#pragma once
// The stage-level records of the show activity, held by the player record:
// an offered or entered show stage with the drop bubbles the server placed in
// it, and the server's account of the last finished stage. The server decides
// everything in them; the client only makes a record for the tutorial stage.
#include <cstdint>
#include <vector>

namespace ZyType {
// The player's show state.
enum class EShowState : int32_t {
    ESS_WaitToSearch = 0,  // nothing offered: search
    ESS_ShowStage = 1,     // the offers are shown
    ESS_CDTime = 2,        // cool-down after a finished show
};
}  // namespace ZyType

// One bubble that carries a drop: its position in the stage's performance group
// and the server's drop index (nonzero: the gift look).
class BubbleData {
public:
    BubbleData(int32_t bubbleID, int32_t dropID) : m_BubbleID(bubbleID), m_DropID(dropID) {}
    int32_t m_BubbleID = 0;
    int32_t m_DropID = 0;
};

// One show stage offered or entered; bubbles are appended by each enter answer.
class ShowData {
public:
    explicit ShowData(int32_t stageID) : m_StageID(stageID) {}
    int32_t m_StageID = 0;
    std::vector<BubbleData> m_Bubbles;
    bool m_IsComplete = false;
};

// The result of the last finished show stage.
class FinishData {
public:
    int32_t m_StageID = 0;
    int32_t m_BubbleClickCount = 0;
    int32_t m_BubbleMoney = 0;
    int32_t m_ExtraClickCount = 0;
    bool m_IsGetReward = false;
};
