/*
 * Keeps the player's cards and experts as records keyed by id, hands out borrowed pointers to
 * them, and derives two things from them or from tables: the summed expert bonus and the
 * sublimation step that precedes a given one. Expert changes run in a fixed order: the levels are
 * written, the bonus is rebuilt from the held experts, then the character's displayed attributes
 * are recomputed. Fragment counts are not stored here but read from the inventory at each call.
 */
#include "client/store/player/CardDB.h"

#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/player/CharDB.h"
#include "client/store/items/ItemDB.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/CardSublimationQueryTable.h"
#include "client/tables/ExpertQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace {
constexpr int32_t kAttrFirst = static_cast<int32_t>(EBaseAttrDataType::eBAD_Start);
constexpr int32_t kAttrLast = static_cast<int32_t>(EBaseAttrDataType::eBAD_End);
constexpr int32_t kBranchFirstLayer = 1000;
}  // namespace

CardDB::CardDB() {
    for (int32_t n = kAttrFirst; n <= kAttrLast; ++n) m_ExpertAttr.Set(static_cast<EBaseAttrDataType>(n), 0);
}

// The pointer is borrowed: the store's shared_ptr owns the record, so a caller must not delete it
// or rely on it after the card is removed.
CardData* CardDB::GetCardByID(int32_t id) const {
    ZY_HOTFIX_R("CardDB.GetCardByID", id);
    const CardPtr* card = m_Cards.Find(id);
    return card ? card->get() : nullptr;
}

CardData* CardDB::AddCardByID(int32_t id) {
    ZY_HOTFIX_R("CardDB.AddCardByID", id);
    if (CardPtr* held = m_Cards.Find(id)) {
        CardData& card = **held;
        // The sum goes through unsigned because signed overflow is undefined in C++; an extreme
        // count wraps instead.
        card.Num = static_cast<int32_t>(static_cast<uint32_t>(card.Num) + 1u);
        return &card;
    }
    return m_Cards.Set(id, std::make_shared<CardData>(id, 1)).get();
}

void CardDB::RemoveCardByID(int32_t id) {
    ZY_HOTFIX("CardDB.RemoveCardByID", id);
    m_Cards.Remove(id);
}

int32_t CardDB::GetClipNumByID(int32_t id) const {
    ZY_HOTFIX_R("CardDB.GetClipNumByID", id);
    for (const auto& [cardID, amount] : HeldClips())
        if (cardID == id) return amount;
    return 0;
}

std::vector<std::pair<int32_t, int32_t>> CardDB::HeldClips() {
    ZY_HOTFIX_SR("CardDB.HeldClips");
    std::vector<std::pair<int32_t, int32_t>> clips;
    if (!DB::IsValid()) return clips;
    const ItemDB* items = DB::Item();
    if (!items) return clips;
    for (const ItemDB::ItemPtr& item : items->GetItems(EZyItemType::eIT_CardClip)) {
        const ZyItemQueryRow* row = item->ItemQueryRow();
        // An item without a table row still yields an entry, under card id 0, so the list has one
        // entry per fragment item.
        clips.emplace_back(row ? row->m_Value1 : 0, item->Amount);
    }
    return clips;
}

ExpertData* CardDB::GetExpertdByID(int32_t id) const {
    ZY_HOTFIX_R("CardDB.GetExpertdByID", id);
    const std::unique_ptr<ExpertData>* expert = m_Experts.Find(id);
    return expert ? expert->get() : nullptr;
}

void CardDB::UpdateExpert(int32_t id, int32_t lv) {
    ZY_HOTFIX("CardDB.UpdateExpert", id, lv);
    SetExpert(id, lv);
    CaculateExpertValue();
    if (DB::IsValid())
        if (CharDB* chars = DB::Char()) chars->DisplayData().CaculateAttr();
}

void CardDB::UpdateExperts(const std::vector<std::pair<int32_t, int32_t>>& experts) {
    ZY_HOTFIX("CardDB.UpdateExperts", experts.size());
    if (experts.empty()) return;
    for (const auto& [id, lv] : experts) SetExpert(id, lv);
    // One rebuild after the loop is enough, since the bonus is summed from the stored experts and
    // not from the changes.
    CaculateExpertValue();
    if (DB::IsValid())
        if (CharDB* chars = DB::Char()) chars->DisplayData().CaculateAttr();
}

void CardDB::SetExpert(int32_t id, int32_t lv) {
    if (ExpertData* held = GetExpertdByID(id)) {
        // The toast needs the old level, so it has to come before the write below; a repeated
        // level is written without one.
        if (lv != held->Lv) {
            const std::string name = held->data ? held->data->m_Name : std::string();
            MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None,
                                             engine::Format(Util::GetTextIndex(ETextIndex::eTI_7055_To), name, held->Lv, lv));
        }
        held->Lv = lv;
        held->CaculateValue();
    } else {
        m_Experts.Set(id, std::make_unique<ExpertData>(id, lv));  // the constructor computes its value
    }
}

void CardDB::CaculateExpertValue() {
    ZY_HOTFIX("CardDB.CaculateExpertValue");
    // Zeroing every attribute first makes this a full rebuild that can run again without adding
    // twice; it also creates the entries that Find below relies on.
    for (int32_t n = kAttrFirst; n <= kAttrLast; ++n) m_ExpertAttr.Set(static_cast<EBaseAttrDataType>(n), 0);
    for (const auto& [id, expert] : m_Experts) {
        if (!expert->data) continue;  // no row: the table lookup has logged it
        int32_t* bonus = m_ExpertAttr.Find(expert->data->m_MainType);
        if (!bonus) {
            engine::Debug::LogError(engine::Format("CaculateExpertValue: expert {0} raises attribute {1}, outside 1 to 4",
                                                   id, static_cast<int32_t>(expert->data->m_MainType)));
            continue;
        }
        *bonus = static_cast<int32_t>(static_cast<uint32_t>(*bonus) + static_cast<uint32_t>(expert->Value));
    }
}

void CardDB::UpdateExpertTeam(std::vector<int32_t> expertTeam) {
    ZY_HOTFIX("CardDB.UpdateExpertTeam");
    m_ExpertTeam = std::move(expertTeam);
}

int32_t CardDB::GetPreSublimationID(const CardSublimationQueryRow& row) const {
    ZY_HOTFIX_R("CardDB.GetPreSublimationID", row.m_Group, row.m_Layer);
    const int32_t layer = row.m_Layer;
    if (layer < 1) return 0;
    int32_t previous = 0;
    // Below 1000 the steps form one chain, so layer 5 follows 4. Above it the tens digit is the
    // branch and the units digit the step: 1023 follows 1022, 1022 follows 1021, and 1021 leaves
    // from main layer 2 because 1021 % 100 / 10 is 2.
    if (layer < kBranchFirstLayer)
        previous = layer - 1;
    else if (layer == kBranchFirstLayer)
        return 0;
    else if (layer % 10 == 1)
        previous = (layer % 100) / 10;  // the first step of branch X leaves from main layer X
    else
        previous = layer - 1;
    // Layer 1 arrives here with 0, as does 1001, whose tens digit is 0; both count as first steps
    // and log nothing.
    if (previous < 1) return 0;
    const CardSublimationQueryTable* table = QueryDB::CardSublimation();
    const CardSublimationQueryRow* pre = table ? table->GetDataByGroupLayer(row.m_Group, previous) : nullptr;
    if (!pre) {
        engine::Debug::LogError(engine::Format(
            "GetPreSublimationID pre-sublimation data of current group({0}) layer({1}) is null", row.m_Group, layer));
        return 0;
    }
    return pre->ID();
}

void CardDB::Clear() {
    ZY_HOTFIX("CardDB.Clear");
    m_Cards.Clear();
    m_Experts.Clear();
    m_ExpertAttr.Clear();
}
