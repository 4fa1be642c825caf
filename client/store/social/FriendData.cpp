/*
 * Fills a player record and words that player's story progress. One SetFriendData overload brings
 * the main card, the other the avatar, times and a starting stage; each leaves the remaining
 * fields as they were. GetProgressContent then reads StageProcess through the map and character
 * tables.
 */
#include "client/store/social/FriendData.h"

#include "client/common/Util.h"
#include "client/store/player/CardData.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/ETextIndex.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/QueryDB.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"

namespace {

// The male lead of a route stage type: six types per lead from type 3.
int32_t LeadOfStageType(int32_t type) {
    // Types 3 to 8 give lead 1 and 21 to 26 give lead 4; type 10 gives (10 - 3) / 6 + 1 = 2. Zero
    // means the stage has no lead.
    if (type < 3 || type > 26) return 0;
    return (type - 3) / 6 + 1;
}

}  // namespace

void FriendData::SetFriendData(int32_t id, std::string name, int32_t lv, std::shared_ptr<CardData> mainCard) {
    ZY_HOTFIX("FriendData.SetFriendData", id, name, lv);
    MainCard = std::move(mainCard);
    ID = id;
    Name = std::move(name);
    LV = lv;
}

void FriendData::SetFriendData(int32_t id, std::string name, int32_t lv, int32_t icon, int32_t avatarFrame,
                               int32_t lastLoginTime, int32_t lastUseTime) {
    ZY_HOTFIX("FriendData.SetFriendData", id, name, lv, icon, avatarFrame, lastLoginTime, lastUseTime);
    ID = id;
    Name = std::move(name);
    LV = lv;
    LastUseTime = lastUseTime;
    Icon = icon;
    AvatarFrame = avatarFrame;
    LastLoginTime = lastLoginTime;
    // Progress restarts at stage 1 here, so a caller that knows the real stage must set it after
    // this call.
    StageProcess = 1;
}

std::string FriendData::GetProgressContent() const {
    ZY_HOTFIX_R("FriendData.GetProgressContent");
    const MainMapQueryTable* map = QueryDB::MainMap();
    const ZyMainMapQueryRow* stage = map ? map->GetDataByID(StageProcess) : nullptr;
    if (!stage) return {};
    if (stage->m_Chapter == 0) return Util::GetTextIndex(ETextIndex::eTI_7201_ExecuteFirstStage);
    // Stays empty without a lead or a character row; chapter and stage are still shown.
    std::string name;
    if (const int32_t lead = LeadOfStageType(static_cast<int32_t>(stage->m_Type)); lead != 0) {
        const CharQueryTable* chars = QueryDB::Char();
        const ZyCharQueryRow* character = chars ? chars->GetDataByGroupID(ECharType::ECT_Man, lead) : nullptr;
        if (character) name = character->m_Name;
    }
    return engine::Format(Util::GetTextIndex(ETextIndex::eTI_7202_ExecuteMainStage), name, stage->m_Chapter,
                          stage->m_Stage);
}
