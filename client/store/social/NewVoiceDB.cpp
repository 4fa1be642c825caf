/*
 * Holds the play counters of each event and the state of one room at a time. The first room
 * message adopts the whole room and later ones swap its teams, after which the player's own member
 * record is looked up again. Invite lists, game scripts and scores attach to the held room and are
 * dropped when there is none. Leaving clears the room and the member record together, so the next
 * room message is adopted whole again.
 */
#include "client/store/social/NewVoiceDB.h"

#include <algorithm>
#include <cstdint>

#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/tables/CardQueryTable.h"
#include "engine/core/HotPatch.h"

namespace ZyDB {

// Adds level x rarity x evolve x star for each card in float and drops the fraction at the end. An
// evolved SR card at level 50 with 3 stars gives 50 x 4.7 x 1.4 x 1.3 = 427.7, so alone it returns
// 427.
int32_t NewVoicePlayerData::GetForce() const {
    float force = 0;
    if (!TeamCards) return 0;
    for (const auto& card : *TeamCards) {
        if (!card) continue;
        float rarity = 0;
        // A card without table data, or of a rarity not listed, keeps factor 0 and adds nothing.
        switch (card->data ? card->data->m_RareType : EZyRareType::eRT_None) {
            case EZyRareType::eRT_N: rarity = 1.0f; break;
            case EZyRareType::eRT_NH: rarity = 1.7f; break;
            case EZyRareType::eRT_R: rarity = 3.2f; break;
            case EZyRareType::eRT_SR: rarity = 4.7f; break;
            case EZyRareType::eRT_SSR: rarity = 6.5f; break;
            default: break;
        }
        const float evolve = card->IsEvolve ? 1.4f : 1.0f;
        const float star = static_cast<float>(card->Star) * 0.1f + 1.0f;
        const float term = static_cast<float>(card->Lv) * rarity;
        force += term * evolve * star;
    }
    // Out-of-range floats have no int value; saturate instead.
    if (!(force > -2147483648.0f)) return force != force ? 0 : INT32_MIN;
    // The bound is 2^31 because float cannot hold INT32_MAX exactly; the next float below it,
    // 2147483520, still fits.
    if (force >= 2147483648.0f) return INT32_MAX;
    return static_cast<int32_t>(force);
}

NewVoiceData* NewVoiceDB::GetNewVoiceDataByRecommendID(int32_t recommendActivityID) {
    const auto it = m_NewVoiceData.find(recommendActivityID);
    return it == m_NewVoiceData.end() ? nullptr : &it->second;
}

void NewVoiceDB::UpdatePlayerNewVoiceData(int32_t recommendID, int32_t playTimes, int32_t resetTime) {
    NewVoiceData& data = m_NewVoiceData[recommendID];
    data.PlayTimes = playTimes;
    data.ResetTime = resetTime;
}

void NewVoiceDB::UpdateNewVoiceRoomData(NewVoiceStageDataPtr room) {
    ZY_HOTFIX("NewVoiceDB.UpdateNewVoiceRoomData", room.get());
    if (!room) return;
    if (!m_NewVoiceStageData) {
        m_NewVoiceStageData = std::move(room);
    } else {
        // Just the teams are taken from a later message: the owner, closing time, invite list and
        // scores stay as held.
        m_NewVoiceStageData->RivalTeam = room->RivalTeam;
        m_NewVoiceStageData->PlayerTeam = room->PlayerTeam;
    }
    // Cleared before the search, so a player who is no longer in the team does not keep an old
    // record.
    m_NewVoicePlayerData = nullptr;
    const CharData* me = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr;
    if (!me || !m_NewVoiceStageData->PlayerTeam) return;
    for (const NewVoicePlayerDataPtr& member : *m_NewVoiceStageData->PlayerTeam)
        if (member && member->ID == me->ID()) {
            // Shares the object in the team list, so a change through either is seen in both.
            m_NewVoicePlayerData = member;
            return;
        }
}

void NewVoiceDB::LeaveNewVoiceRoom() {
    // The room's close-time countdown would otherwise tick for a room that is gone.
    CountdownManager::RemoveSync(ZyType::ECountDownType::eCDT_NewVoiceRoom);
    m_NewVoiceStageData = nullptr;
    m_NewVoicePlayerData = nullptr;
}

void NewVoiceDB::UpdateInviteListData(std::shared_ptr<NewVoiceInviteList> inviteList) {
    if (!m_NewVoiceStageData) return;
    // Friends move to the front and both halves keep their order: with B and D as friends, A B C D
    // becomes B D A C. Null entries go behind the friends, and a null list replaces the held one.
    if (inviteList)
        std::stable_partition(inviteList->begin(), inviteList->end(),
                              [](const NewVoiceInviteDataPtr& d) { return d && d->IsFriend; });
    m_NewVoiceStageData->InviteList = std::move(inviteList);
}

void NewVoiceDB::GameStart(std::shared_ptr<SupportTimesList> rivalSupportTimes, std::shared_ptr<SupportsList> rivalSupports,
                           std::shared_ptr<ChatsList> rivalChats, std::shared_ptr<SupportTimesList> playerSupportTimes,
                           std::shared_ptr<SupportsList> playerSupports, std::shared_ptr<ChatsList> playerChats) {
    if (!m_NewVoiceStageData) return;
    m_NewVoiceStageData->RivalSupportTimes = std::move(rivalSupportTimes);
    m_NewVoiceStageData->RivalSupports = std::move(rivalSupports);
    m_NewVoiceStageData->RivalChats = std::move(rivalChats);
    m_NewVoiceStageData->PlayerSupportTimes = std::move(playerSupportTimes);
    m_NewVoiceStageData->PlayerSupports = std::move(playerSupports);
    m_NewVoiceStageData->PlayerChats = std::move(playerChats);
}

void NewVoiceDB::PerformComplete(std::shared_ptr<std::vector<int32_t>> rivalTeamScore,
                                 std::shared_ptr<std::vector<int32_t>> playerTeamScore) {
    if (!m_NewVoiceStageData) return;
    m_NewVoiceStageData->RivalTeamScore = std::move(rivalTeamScore);
    m_NewVoiceStageData->PlayerTeamScore = std::move(playerTeamScore);
}

}  // namespace ZyDB
