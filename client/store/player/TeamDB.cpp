/*
 * Stores teams as lists of card ids and looks the cards up in the card store at each read, so a
 * team never holds a card pointer that could go stale. TeamDB keeps one TeamData per kind, and
 * changes by team index pass through GetTeamData to ChangeMember. An index or slot out of range is
 * dropped without a report at either level.
 */
#include "client/store/player/TeamDB.h"

#include "client/store/core/DB.h"
#include "client/store/player/CardDB.h"
#include "engine/core/HotPatch.h"

namespace {
CardData* HeldCard(int32_t id) {
    if (id == 0 || !DB::IsValid()) return nullptr;
    const CardDB* cards = DB::Card();
    return cards ? cards->GetCardByID(id) : nullptr;
}
}  // namespace

TeamData::TeamData(int32_t kind) {
    if (kind <= static_cast<int32_t>(ETeamType::eTT_PVP))
        m_IDs = {1, 2, 3};
    else if (kind == static_cast<int32_t>(ETeamType::eTT_Show))
        m_IDs.assign(TEAMSHOW_MAX_COUNT, 0);
    else if (kind == static_cast<int32_t>(ETeamType::eTT_NewVoice))
        m_IDs.assign(TEAM_MAX_COUNT, 0);
}

CardData* TeamData::GetMemberData(int32_t slot) const {
    ZY_HOTFIX_R("TeamData.GetMemberData", slot);
    if (slot < 0 || slot >= static_cast<int32_t>(m_IDs.size())) return nullptr;
    return HeldCard(m_IDs[static_cast<size_t>(slot)]);
}

std::vector<CardData*> TeamData::GetMemberList() const {
    ZY_HOTFIX_R("TeamData.GetMemberList");
    std::vector<CardData*> members;
    // Empty slots are skipped, so a position in the result is not a slot number: ids 7, 0, 9 give
    // two entries. Callers must expect null among them.
    for (int32_t id : m_IDs)
        if (id != 0) members.push_back(HeldCard(id));
    return members;
}

int32_t TeamData::GetTeamAttr(EBaseAttrDataType attr) const {
    ZY_HOTFIX_R("TeamData.GetTeamAttr", attr);
    // Summed unsigned so that overflow wraps instead of being undefined; negative values still
    // work: 100 and -30 add up to 70 after the cast back.
    uint32_t sum = 0;
    for (int32_t id : m_IDs)
        if (const CardData* card = HeldCard(id))
            if (const int32_t* v = card->BaseAttr.Find(attr)) sum += static_cast<uint32_t>(*v);
    return static_cast<int32_t>(sum);
}

void TeamData::ChangeMember(int32_t slot, int32_t id) {
    ZY_HOTFIX("TeamData.ChangeMember", slot, id);
    if (slot < 0 || slot >= static_cast<int32_t>(m_IDs.size())) return;
    // The id is stored unchecked: 0 empties the slot, and one card may stand in two slots.
    m_IDs[static_cast<size_t>(slot)] = id;
}

void TeamData::ClearTeamInfo() {
    ZY_HOTFIX("TeamData.ClearTeamInfo");
    // Zeroes the ids but keeps the list's length, which ChangeMember's range check relies on.
    for (int32_t& id : m_IDs) id = 0;
}

TeamDB::TeamDB() {
    m_TeamData.reserve(static_cast<size_t>(ETeamType::eTT_AllTeamMax));
    // The kind is also the index, so teams must be added in enum order without gaps.
    for (int32_t kind = 0; kind < static_cast<int32_t>(ETeamType::eTT_AllTeamMax); ++kind) m_TeamData.emplace_back(kind);
}

TeamData* TeamDB::GetTeamData(int32_t index) {
    ZY_HOTFIX_R("TeamDB.GetTeamData", index);
    if (index < 0 || index >= static_cast<int32_t>(m_TeamData.size())) return nullptr;
    return &m_TeamData[static_cast<size_t>(index)];
}

// The cast is sound because the other overload only checks the range and returns an address.
const TeamData* TeamDB::GetTeamData(int32_t index) const { return const_cast<TeamDB*>(this)->GetTeamData(index); }

void TeamDB::SetTeamData(int32_t index, TeamData team) {
    ZY_HOTFIX("TeamDB.SetTeamData", index);
    if (index < 0 || index >= static_cast<int32_t>(m_TeamData.size())) return;
    // Assigned in place, so a pointer got from GetTeamData stays valid and sees the new team.
    m_TeamData[static_cast<size_t>(index)] = std::move(team);
}

void TeamDB::ChangeTeamMember(int32_t teamIndex, int32_t slot, int32_t id) {
    ZY_HOTFIX("TeamDB.ChangeTeamMember", teamIndex, slot, id);
    if (TeamData* team = GetTeamData(teamIndex)) team->ChangeMember(slot, id);
}
