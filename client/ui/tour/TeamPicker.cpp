/*
 * Holds the selection rules apart from any widget: SelectMember edits the team over two taps, and
 * Row and UsingText turn the same state into what a list row shows.
 */
#include "client/ui/tour/TeamPicker.h"

#include "client/common/Util.h"
#include "client/tables/ETextIndex.h"
#include "engine/text/Format.h"

namespace TeamPicker {

bool Picker::SelectMember(int32_t cardID, int32_t listPos) {
    if (m_IsLongPress) {
        m_IsLongPress = false;
        return false;
    }
    if (m_SelectLoc == -1) {
        m_SelectLoc = listPos;
        m_SelectID = cardID;
        return true;
    }
    const int32_t s = m_SelectLoc;
    int32_t p = -1;
    for (size_t i = 0; i < m_Team.size(); ++i)
        if (m_Team[i] == cardID) p = static_cast<int32_t>(i);
    const int32_t slots = static_cast<int32_t>(m_Team.size());
    // A second tap on the selected position skips this block and only clears the selection.
    if (listPos != s) {
        // The card goes into slot s, and if it already stood in slot p, the replaced card moves
        // there. Team {11, 22, 33} with s = 0 and card 33 becomes {33, 22, 11}.
        if (s >= 0 && s < slots) {
            const int32_t remembered = m_Team[static_cast<size_t>(s)];
            m_Team[static_cast<size_t>(s)] = cardID;
            if (p != -1) m_Team[static_cast<size_t>(p)] = remembered;
        } else if (listPos >= 0 && listPos < slots) {
            // Only rows 0 to 2 are usable then; a row past the team is never written.
            m_Team[static_cast<size_t>(listPos)] = m_SelectID;
        }
    }
    m_SelectLoc = -1;
    return true;
}

RowLook Picker::Row(int32_t index, int32_t cardID, int32_t recommendID) const {
    RowLook look;
    look.m_IsSelect = m_SelectLoc == index;
    look.m_IsRecommend = cardID == recommendID;
    for (size_t i = 0; i < m_Team.size(); ++i)
        if (cardID != 0 && m_Team[i] == cardID) {
            look.m_IsUsing = true;
            look.m_UsingLoc = static_cast<int32_t>(i);
            break;
        }
    // While list row 5 is selected, only row 5 and team rows 0 to 2 are usable.
    if (m_SelectLoc >= 3) look.m_CanUse = index == m_SelectLoc || index < 3;
    if (m_SelectLoc == -1) look.m_IsSelect = false;
    return look;
}

std::string UsingText(const RowLook& look) {
    if (look.m_IsUsing && look.m_UsingLoc >= 0)
        return engine::Format(Util::GetTextIndex(ETextIndex::eTI_603_TeamingNum), look.m_UsingLoc + 1);
    return Util::GetTextIndex(ETextIndex::eTI_602_Teaming);
}

int32_t NewVoiceStoredKind(const std::vector<int32_t>& kind7) { return !kind7.empty() && kind7[0] != 0 ? 7 : 5; }

}  // namespace TeamPicker
