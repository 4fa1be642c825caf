#pragma once
// The pick-and-place editing of the star arena and new voice team screens: a team
// position or a list row is selected, a second tap places or swaps. Position 0 is
// selected when a screen opens.
#include <cstdint>
#include <string>
#include <vector>

namespace TeamPicker {

// What a list row shows for its list position.
struct RowLook {
    bool m_IsSelect = false;
    bool m_IsUsing = false;
    int32_t m_UsingLoc = -1;
    bool m_IsRecommend = false;
    bool m_CanUse = true;
};

class Picker {
public:
    // -1 nothing; 0 to 2 a team position; 3 or more a selected list row.
    int32_t m_SelectLoc = 0;
    int32_t m_SelectID = 0;
    std::vector<int32_t> m_Team{0, 0, 0};
    // Set when the value pop-up opened; the next tap only clears it.
    bool m_IsLongPress = false;

    // A tap on a usable row (card c at list position l); false when nothing is to be redrawn.
    bool SelectMember(int32_t cardID, int32_t listPos);
    // A tap on a slot: the selection becomes that position.
    void SetSelection(int32_t loc) { m_SelectLoc = loc; }
    void ResetSelect() { m_SelectLoc = -1; }
    // The row of list position i holding cardID; with a team position selected every
    // row is usable, as SelectMember accepts any card then.
    RowLook Row(int32_t index, int32_t cardID, int32_t recommendID) const;
};

// "使用中" or its slot number: text 603 with the slot + 1 for a member in a slot, else text 602.
std::string UsingText(const RowLook& look);
// The new voice team starts from kind 7 once its first slot is set, else from the arena team 5.
int32_t NewVoiceStoredKind(const std::vector<int32_t>& kind7);

}  // namespace TeamPicker
