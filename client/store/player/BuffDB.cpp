/*
 * Works out bonuses in two opposite ways. Card buffs are summed on demand: GetCardBuff walks the
 * owned amounts and reads each weight from the buff table. Reward buffs are resolved when they are
 * added: the welfare store's definition supplies project, qualifiers and value, and GetRewardBuff
 * then reads only the resulting lookup. That lookup is derived from m_RewardBuffDict and can only
 * rise, so after a group is removed RefreshRewardBuffLookup has to run before its values
 * disappear.
 */
#include "client/store/player/BuffDB.h"

#include <algorithm>

#include "client/common/WrapInt.h"
#include "client/store/core/DB.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/items/WelfareOfferData.h"
#include "client/tables/BuffQueryTable.h"
#include "client/tables/QueryDB.h"
#include "engine/core/HotPatch.h"

const char* ToString(EUpdateBuffOP op) {
    switch (op) {
        case EUpdateBuffOP::eUBOP_UpdateBuff: return "eUBOP_UpdateBuff";
        case EUpdateBuffOP::eUBOP_RemoveBuff: return "eUBOP_RemoveBuff";
    }
    // Reached for a number outside the enumeration; callers must be ready for null.
    return nullptr;
}

// --- RewardBuffData ---

int32_t* RewardBuffData::Field(EBuffProject project) {
    switch (project) {
        case EBuffProject::eBP_MainStageExp: return &m_MainExp;
        case EBuffProject::eBP_HardStageExp: return &m_HardExp;
        case EBuffProject::eBP_CardExp: return &m_CardExp;
        case EBuffProject::eBP_MainStageMoney: return &m_MainMoney;
        case EBuffProject::eBP_HardStageMoney: return &m_HardMoney;
        case EBuffProject::eBP_MainStageDrop: return &m_MainDrop;
        case EBuffProject::eBP_HardStageDrop: return &m_HardDrop;
        case EBuffProject::eBP_Entertainment: return &m_Entertainment;
        case EBuffProject::eBP_ConcertTourDispatch: return &m_ConcertTourDispatch;
        case EBuffProject::eBP_NewVoice: return &m_NewVoice;
        case EBuffProject::eBP_CatTravel: return &m_CatTravel;
        case EBuffProject::eBP_DateStageExp: return &m_DateExp;
        default: return nullptr;
    }
}

int32_t RewardBuffData::GetValue(EBuffProject project) const {
    // The cast only lets this const getter share Field; nothing is written through the pointer.
    const int32_t* f = const_cast<RewardBuffData*>(this)->Field(project);
    return f ? *f : 0;
}

void RewardBuffData::SetValue(EBuffProject project, int32_t value) {
    // Fields start at 0, so a negative value never sticks. Setting 120 and then 110 leaves 120.
    if (int32_t* f = Field(project)) *f = std::max(*f, value);
}

int32_t RewardBuffData::GetDefaultValue(EBuffProject project) {
    return project == EBuffProject::eBP_MainStageDrop || project == EBuffProject::eBP_HardStageDrop ? 0 : 100;
}

// --- card buffs ---

void BuffDB::AddBuff(int32_t buffID, int32_t amount) {
    int32_t& held = m_BuffDict[buffID];
    held = WrapInt::Add(held, amount);
}

BuffDB::Attrs BuffDB::GetCooperationBuff(int32_t cardID) {
    ZY_HOTFIX_SR("BuffDB.GetCooperationBuff", cardID);
    const CardQueryTable* cards = QueryDB::Card();
    const ZyCardQueryRow* card = cards ? cards->GetDataByID(cardID) : nullptr;
    const BuffQueryTable* buffs = QueryDB::Buff();
    // The card row's m_Cooperation is the buff id. A missing table, card or buff row all end in a
    // null row and four zeros.
    const BuffQueryRow* row = card && buffs ? buffs->GetDataByID(card->m_Cooperation) : nullptr;
    if (!row) return {0, 0, 0, 0};
    return {row->m_Attr1Weight, row->m_Attr2Weight, row->m_Attr3Weight, row->m_Attr4Weight};
}

BuffDB::Attrs BuffDB::GetCardBuff(int32_t stageID, int32_t cardID, EZyRareType rare) const {
    ZY_HOTFIX_R("BuffDB.GetCardBuff", stageID, cardID, static_cast<int32_t>(rare));
    Attrs sum{0, 0, 0, 0};
    const BuffQueryTable* buffs = QueryDB::Buff();
    for (const auto& [id, amount] : m_BuffDict) {
        const BuffQueryRow* row = buffs ? buffs->GetDataByID(id) : nullptr;
        // One owned buff without a row discards the sum gathered so far, even if that buff has
        // nothing to do with this stage, because this test comes before the stage test.
        if (!row) return {0, 0, 0, 0};
        if (!row->ContainsStage(stageID)) continue;
        const Attrs weights{row->m_Attr1Weight, row->m_Attr2Weight, row->m_Attr3Weight, row->m_Attr4Weight};
        // A row limited by neither card nor rarity counts twice.
        const int times = (row->ContainsCard(cardID) ? 1 : 0) + (row->ContainsRare(rare) ? 1 : 0);
        // With amount 3 and weight 20, a card match alone adds 60; card and rarity together add
        // 120.
        for (int t = 0; t < times; ++t)
            for (size_t i = 0; i < 4; ++i) sum[i] = WrapInt::Add(sum[i], WrapInt::Mul(amount, weights[i]));
    }
    return sum;
}

// --- reward buffs ---

void BuffDB::AddRewardBuff(const RewardBuffKey& key, const BuffAmounts& buffs) {
    ZY_HOTFIX("BuffDB.AddRewardBuff", key.m_RecommendID, key.m_RewardBuffGroup);
    // The amount is only stored under the group. The value that reaches the lookup is the
    // definition's m_Variable3.
    for (const auto& [buffID, amount] : buffs) {
        m_RewardBuffDict.UpdateOrNewValue(key, buffID, amount);
        AddRewardBuffLookUp(buffID);
    }
}

void BuffDB::AddRewardBuffLookUp(int32_t buffID) {
    ZY_HOTFIX("BuffDB.AddRewardBuffLookUp", buffID);
    const WelfareDB* welfare = DB::IsValid() ? DB::Welfare() : nullptr;
    const auto def = welfare ? welfare->GetRewardBuffData(buffID) : nullptr;
    // The buff remains in m_RewardBuffDict, so a later rebuild can pick it up once its definition
    // exists.
    if (!def) return;
    // Project 1 with qualifiers 12 and 3 gives 100000 + 12000 + 3 = 112003. GetValue must build
    // its key the same way to find the entry.
    const int32_t key = GetRewardBuffHashID(def->m_BuffProject, def->m_Variable1, def->m_Variable2);
    m_RewardBuffLookUpDict[key].SetValue(def->m_BuffProject, def->m_Variable3);
}

void BuffDB::RefreshRewardBuffLookup() {
    ZY_HOTFIX("BuffDB.RefreshRewardBuffLookup");
    // Clearing first is essential: SetValue keeps the larger value, so re-adding over old entries
    // could never lower one.
    m_RewardBuffLookUpDict.clear();
    for (const auto& [key, group] : m_RewardBuffDict)
        for (const auto& [buffID, amount] : group) AddRewardBuffLookUp(buffID);
}

int32_t BuffDB::GetValue(EBuffProject project, int32_t q1, int32_t q2) const {
    auto it = m_RewardBuffLookUpDict.find(GetRewardBuffHashID(project, q1, q2));
    return it == m_RewardBuffLookUpDict.end() ? RewardBuffData::GetDefaultValue(project) : it->second.GetValue(project);
}

// Tries the general key and the more specific ones and keeps the largest value; bonuses don't add
// up. For a stage project with q1 5 and q2 3 the keys are (0, 999), (5, 0), (0, 3) and (5, 3);
// finding 120 and 150 gives 150, not 270.
int32_t BuffDB::GetRewardBuff(EBuffProject project, int32_t q1, int32_t q2) const {
    ZY_HOTFIX_R("BuffDB.GetRewardBuff", static_cast<int32_t>(project), q1, q2);
    switch (project) {
        case EBuffProject::eBP_MainStageExp:
        case EBuffProject::eBP_HardStageExp:
        case EBuffProject::eBP_MainStageMoney:
        case EBuffProject::eBP_HardStageMoney:
        case EBuffProject::eBP_MainStageDrop:
        case EBuffProject::eBP_HardStageDrop:
        case EBuffProject::eBP_DateStageExp: {
            // The second qualifier is a chapter; 999 stands for any chapter.
            int32_t v = GetValue(project, 0, 999);
            // A q1 of 0 means no first qualifier; the lookups that need one are skipped.
            if (q1 != 0) v = std::max(v, GetValue(project, q1, 0));
            if (q2 == 999) return v;
            v = std::max(v, GetValue(project, 0, q2));
            if (q1 != 0) v = std::max(v, GetValue(project, q1, q2));
            return v;
        }
        default: {
            int32_t v = GetValue(project, 0, 0);
            if (q1 != 0) v = std::max(v, GetValue(project, q1, 0));
            // Here 0, not 999, marks a missing second qualifier, and the general key is (0, 0).
            if (q2 == 0) return v;
            v = std::max(v, GetValue(project, 0, q2));
            if (q1 != 0) v = std::max(v, GetValue(project, q1, q2));
            return v;
        }
    }
}
