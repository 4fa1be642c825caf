#pragma once
// The pieces the player owns of each puzzle gacha (DB::PuzzleGacha()), and for
// the pieces the last draw changed, how many were owned before it. The puzzle
// gachas' definitions live in the welfare store, grouped by character type.
// Main thread only.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "client/store/items/WelfareDB.h"

// Owned count of one piece; m_Id is the pool entry's m_Index.
class PuzzleGachaGetData {
public:
    PuzzleGachaGetData() = default;
    PuzzleGachaGetData(int32_t id, int32_t amount) : m_Id(id), m_Amount(amount) {}

    int32_t m_Id = 0;
    int32_t m_Amount = 0;
};

class PuzzleGachaDB {
public:
    using PieceList = std::vector<PuzzleGachaGetData>;

    // Records a piece count; the first before-change value since ClearTempPuzzleGacha wins.
    void UpdatePuzzleGachagGetData(int32_t puzzleGachaID, const PuzzleGachaGetData& data);
    // The store's own record, or nothing.
    const PuzzleGachaGetData* GetPuzzleGacha(int32_t puzzleGachaID, int32_t pieceID) const;
    // Nothing when the piece did not change since the last clear or was not owned before.
    const PuzzleGachaGetData* GetTempPuzzleGacha(int32_t puzzleGachaID, int32_t pieceID) const;
    void ClearPuzzleGacha();
    // The puzzle gacha screen calls it before it asks for a draw.
    void ClearTempPuzzleGacha();
    // The welfare store's definitions of that character type, or nothing.
    WelfareDB::QueryList<PuzzleGachaQueryData>* GetPuzzleGachaQuery(int32_t charType) const;

    std::unordered_map<int32_t, PieceList> m_PuzzleGachaGetMap;
    std::unordered_map<int32_t, PieceList> m_TempPuzzleGachaGetMap;
};
