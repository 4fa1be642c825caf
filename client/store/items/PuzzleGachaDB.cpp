/*
 * Keeps two maps from puzzle gacha to pieces: the counts now owned, and the counts before the
 * latest changes. An update writes the first map and, when it replaces a known piece, saves the
 * old record in the second. Both maps are searched the same way and cleared separately, so the
 * before-values last until ClearTempPuzzleGacha.
 */
#include "client/store/items/PuzzleGachaDB.h"

#include <algorithm>

#include "client/store/core/DB.h"
#include "engine/core/HotPatch.h"

namespace {
// The pointer leads into the piece list, so a later update that adds a piece, or a clear, can
// invalidate it.
const PuzzleGachaGetData* FindPiece(const std::unordered_map<int32_t, PuzzleGachaDB::PieceList>& map, int32_t gacha,
                                    int32_t piece) {
    auto it = map.find(gacha);
    if (it == map.end()) return nullptr;
    auto p = std::find_if(it->second.begin(), it->second.end(), [piece](const PuzzleGachaGetData& d) { return d.m_Id == piece; });
    return p == it->second.end() ? nullptr : &*p;
}
}  // namespace

void PuzzleGachaDB::UpdatePuzzleGachagGetData(int32_t puzzleGachaID, const PuzzleGachaGetData& data) {
    ZY_HOTFIX("PuzzleGachaDB.UpdatePuzzleGachagGetData", puzzleGachaID, data.m_Id, data.m_Amount);
    auto owned = m_PuzzleGachaGetMap.find(puzzleGachaID);
    if (owned == m_PuzzleGachaGetMap.end()) {
        // A first piece has no earlier count, so nothing goes into the before-change map. The same
        // holds for a new piece of a known gacha below.
        m_PuzzleGachaGetMap.emplace(puzzleGachaID, PieceList{data});
        return;
    }
    PieceList& pieces = owned->second;
    auto found = std::find_if(pieces.begin(), pieces.end(), [&](const PuzzleGachaGetData& d) { return d.m_Id == data.m_Id; });
    if (found == pieces.end()) {
        pieces.push_back(data);
        return;
    }
    // Copied before the record is overwritten, since found refers to the stored record itself.
    const PuzzleGachaGetData before = *found;
    *found = data;
    PieceList& temp = m_TempPuzzleGachaGetMap[puzzleGachaID];
    // Only the first old value is kept. If a piece goes from 2 to 3 and then to 5,
    // GetTempPuzzleGacha still reports 2.
    if (std::none_of(temp.begin(), temp.end(), [&](const PuzzleGachaGetData& d) { return d.m_Id == before.m_Id; }))
        temp.push_back(before);
}

const PuzzleGachaGetData* PuzzleGachaDB::GetPuzzleGacha(int32_t puzzleGachaID, int32_t pieceID) const {
    ZY_HOTFIX_R("PuzzleGachaDB.GetPuzzleGacha", puzzleGachaID, pieceID);
    return FindPiece(m_PuzzleGachaGetMap, puzzleGachaID, pieceID);
}

const PuzzleGachaGetData* PuzzleGachaDB::GetTempPuzzleGacha(int32_t puzzleGachaID, int32_t pieceID) const {
    ZY_HOTFIX_R("PuzzleGachaDB.GetTempPuzzleGacha", puzzleGachaID, pieceID);
    return FindPiece(m_TempPuzzleGachaGetMap, puzzleGachaID, pieceID);
}

void PuzzleGachaDB::ClearPuzzleGacha() {
    ZY_HOTFIX("PuzzleGachaDB.ClearPuzzleGacha");
    m_PuzzleGachaGetMap.clear();
}

void PuzzleGachaDB::ClearTempPuzzleGacha() {
    ZY_HOTFIX("PuzzleGachaDB.ClearTempPuzzleGacha");
    m_TempPuzzleGachaGetMap.clear();
}

// Returns null as well when the welfare store is not available.
WelfareDB::QueryList<PuzzleGachaQueryData>* PuzzleGachaDB::GetPuzzleGachaQuery(int32_t charType) const {
    ZY_HOTFIX_R("PuzzleGachaDB.GetPuzzleGachaQuery", charType);
    if (!DB::IsValid() || !DB::Welfare()) return nullptr;
    return DB::Welfare()->GetPuzzleGachaDataByGroup(charType);
}
