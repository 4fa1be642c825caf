/*
 * Connects the player stores to the service slots through which the dispatcher and other
 * subsystems reach them. RegisterServices runs three fillers: flow handlers, the player record
 * with its cards, and stage progress. The record and stage callbacks capture nothing and look the
 * store up again at each call, so they follow whatever store exists at that moment. When the store
 * or record is absent they answer with a neutral value such as null, 0 or an empty string.
 */
#include "client/store/player/PlayerStore.h"

#include "client/common/CommonServices.h"
#include "client/common/EnumValues.h"
#include "client/net/FlowHandlers.h"
#include "client/store/core/DB.h"
#include "client/store/core/StoreServices.h"
#include "client/store/items/ItemServices.h"
#include "client/store/player/BuffDB.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/UpdateAvatarFrameData.h"
#include "client/store/player/UpdateCardInfo.h"
#include "client/store/player/UpdateCompanyData.h"
#include "client/store/player/UpdateCurrency.h"
#include "client/store/player/UpdateEntertainmentData.h"
#include "client/store/player/UpdateExpertData.h"
#include "client/store/player/UpdateFavorData.h"
#include "client/store/player/UpdateMemoryData.h"
#include "client/store/player/UpdatePlayerData.h"
#include "client/store/player/UpdateSignData.h"
#include "client/store/player/UpdateStarTrainingData.h"
#include "client/store/player/StageDB.h"
#include "client/store/player/UpdateBuffData.h"
#include "client/store/player/UpdateMissionData.h"
#include "client/store/player/UpdateStageData.h"
#include "client/ui/framework/UIServices.h"

namespace {

using ZyType::ECountDownType;

// The order of the tests matters: DB::Char() is asked only once DB::IsValid() holds, and
// GetCharData() only on a store that exists. Callers must expect null.
CharData* Player() { return DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr; }
// Null without a player, and otherwise whatever KeyOf answers for the kind, so each key callback
// below tests the pointer before using it.
KeyData* Key(ECountDownType kind) {
    CharData* player = Player();
    return player ? player->KeyOf(kind) : nullptr;
}

// Each slot gets its handler together with the operations it covers: the values of that handler's
// own operation enum, or kNoOperation. A handler and its enum must be changed as a pair.
void FillFlows() {
    using P = PlayerFlowHandlers;
    P::UpdateCurrency_OnUpdateCurrency.Fill(&UpdateCurrency::OnUpdateCurrency, FlowHandlerSlot::kNoOperation);
    P::UpdatePlayerData_OnUpdatePlayerData.Fill(&UpdatePlayerData::OnUpdatePlayerData, FlowHandlerSlot::kNoOperation);
    P::UpdateCardInfo_OnUpdateCardInfo.Fill(
        &ZyNetwork::UpdateCardInfo::OnUpdateCardInfo, EnumValues<ZyNetwork::EUpdateCardOP>());
    P::UpdateCardInfo_OnUpdateTeamInfo.Fill(
        &ZyNetwork::UpdateCardInfo::OnUpdateTeamInfo, FlowHandlerSlot::kNoOperation);
    P::UpdatePlayerData_OnMirgationEnd.Fill(&UpdatePlayerData::OnMirgationEnd, FlowHandlerSlot::kNoOperation);
    P::UpdateExpertData_OnUpdateExpertData.Fill(
        &UpdateExpertData::OnUpdateExpertData, EnumValues<ZyNetwork::EUpdateExpertDataOP>());
    P::UpdateCompanyData_OnUpdateCompanyData.Fill(
        &UpdateCompanyData::OnUpdateCompanyData, EnumValues<ZyNetwork::EUpdateCompanyOP>());
    P::UpdateEntertainmentData_OnUpdateEntertainmentData.Fill(
        &UpdateEntertainmentData::OnUpdateEntertainmentData, EnumValues<ZyNetwork::EUpdateEntertainmentOP>());
    P::UpdateSignData_OnUpdateSignData.Fill(&UpdateSignData::OnUpdateSignData, EnumValues<ZyNetwork::EUpdateSignOP>());
    P::UpdateFavorData_OnUpdateFavorData.Fill(
        &UpdateFavorData::OnUpdateFavorData, EnumValues<ZyNetwork::EUpdateFavorOP>());
    P::UpdateMemoryData_OnUpdateMemoryData.Fill(
        &UpdateMemoryData::OnUpdateMemoryData, EnumValues<ZyNetwork::EUpdateMemoryOP>());
    P::UpdateAvatarFrameData_OnUpdateAvatarFrameData.Fill(
        &UpdateAvatarFrameData::OnUpdateAvatarFrameData, EnumValues<ZyNetwork::EUpdateAvatarFrameOP>());
    P::UpdateStarTrainingData_OnUpdateStarTrainingData.Fill(
        &UpdateStarTrainingData::OnUpdateStarTrainingData, EnumValues<EUpdateStarTrainingOP>());
    P::UpdateStageData_OnUpdateStageData.Fill(&UpdateStageData::OnUpdateStageData, EnumValues<EUpdateStageOP>());
    P::UpdateMissionData_OnUpdateMissionData.Fill(
        &UpdateMissionData::OnUpdateMissionData, EnumValues<EUpdateMissionOP>());
    P::UpdateBuffData_OnUpdateBuffData.Fill(&UpdateBuffData::OnUpdateBuffData, EnumValues<EUpdateBuffOP>());
}

// What the pushes and the open-stage notice read of the stage progress.
void FillStage() {
    // The && binds tighter than the ?:, so both store tests decide between the real way type and
    // 0.
    StageDBService::WayType.Fill([] { return DB::IsValid() && DB::Stage() ? DB::Stage()->WayType() : 0; });
    NoticeServices::StageDB_GetTargetStage.Fill(
        [](int32_t cls, int32_t way, int32_t wayEnd, int32_t chapter, int32_t stage) {
            const StageDB* stages = DB::IsValid() ? DB::Stage() : nullptr;
            // The class arrives as a plain number and is cast back to its enum for the search. A
            // missing store and a search without a hit both end as a null row, which becomes id 0
            // below.
            const ZyMainMapQueryRow* row =
                stages ? stages->GetTargetStage(static_cast<EStageClassType>(cls), way, wayEnd, chapter, stage) : nullptr;
            return row ? row->ID() : 0;
        });
}

void FillPlayerRecord() {
    CharDataService::GetCharData.Fill([] { return Player(); });
    // No record regenerates nothing: "full".
    CharDataService::CheckKeyFull.Fill([](ECountDownType kind, bool fill) {
        KeyData* key = Key(kind);
        return key ? key->CheckKeyFull(fill) : true;
    });
    CharDataService::SetKeyRemainTime.Fill([](ECountDownType kind, int32_t seconds) {
        if (KeyData* key = Key(kind)) key->SetKeyRemainTime(seconds);
    });
    CharDataService::AddKeys.Fill([](ECountDownType kind, int32_t n) {
        KeyData* key = Key(kind);
        // False without a record matches what AddKeys gives for an amount of 0: no key was added.
        return key ? key->AddKeys(n) : false;
    });
    CharDataService::IsKeyFull.Fill([](ECountDownType kind) {
        KeyData* key = Key(kind);
        // Agrees with CheckKeyFull above when there is no record, so both tests give the caller
        // the same answer; this one changes no field.
        return key ? key->IsKeyFull() : true;
    });
    CharDataService::GetRemainKey.Fill([](ECountDownType kind) {
        KeyData* key = Key(kind);
        // 0 is also the answer of a counter exactly at capacity, such as 5 of 5, in line with the
        // "full" given above for a missing record.
        return key ? key->GetRemainKey() : 0;
    });
    // Hands out the address of the player's own field, so the caller can write through it. The
    // pointer is good only while that CharData lives and should be fetched again for each use.
    CharDataService::ShowCDTime.Fill([]() -> int32_t* {
        CharData* player = Player();
        return player ? &player->m_ShowCDTime : nullptr;
    });
    CharDataService::ShowRefreshTime.Fill([]() -> int32_t* {
        CharData* player = Player();
        return player ? &player->m_ShowRefreshTime : nullptr;
    });
    CharacterManagerService::GivenName.Fill([] {
        CharData* player = Player();
        // The string is returned by value, empty without a player, so the caller holds no
        // reference into the record.
        return player ? player->GivenName() : std::string();
    });
    CharacterManagerService::SurName.Fill([] {
        CharData* player = Player();
        return player ? player->SurName() : std::string();
    });
    CharacterManagerService::CharState.Fill([](int32_t leadId) {
        CharData* player = Player();
        // The lower bound has to be tested before the cast to size_t, which would turn -1 into a
        // huge index. An index equal to kCharCount is already outside. The 0 for a bad index looks
        // the same as a stored state of 0.
        if (!player || leadId < 0 || leadId >= static_cast<int32_t>(CharData::kCharCount)) return 0;
        return player->CharState[static_cast<size_t>(leadId)];
    });
    CardDataService::data.Fill([](const CardData* card) { return card ? card->data : nullptr; });
    // The gacha records' new-card test: the copies held of a card.
    CardDBService::GetCardNum.Fill([](int32_t cardID) -> std::optional<int32_t> {
        const CardDB* cards = DB::IsValid() ? DB::Card() : nullptr;
        const CardData* card = cards ? cards->GetCardByID(cardID) : nullptr;
        // No value means that the store or the card entry is missing, which the caller can tell
        // apart from an entry whose Num is 0.
        if (!card) return std::nullopt;
        return card->Num;
    });
}

}  // namespace

namespace PlayerStore {

// The three fillers write to different slots and read nothing from each other, so their order is
// free.
void RegisterServices() {
    FillFlows();
    FillPlayerRecord();
    FillStage();
}

}  // namespace PlayerStore
