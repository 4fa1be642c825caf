/*
 * Implements the rules of the player record on top of its plain fields: level and experience with
 * their previous values, currency checks, the daily sign-in marker, show offers, male-lead states
 * and progress toward the next level. Setters and updates write the record first-hand, while the
 * progress getters combine its numbers with rows of the query tables and fall back to a neutral
 * result when a table or row is missing. Completed show stages are kept in a set beside the
 * offers, so a new completion reaches an existing offer only through UpdateShowData. Time-based
 * answers use the server clock.
 */
#include "client/store/player/CharData.h"

#include "client/common/CommonServices.h"
#include "client/common/Util.h"
#include "client/net/sdk/QmSDKLog.h"
#include "client/store/core/DB.h"
#include "client/store/player/PlayerServices.h"
#include "client/store/player/StageDB.h"
#include "client/tables/AllAttrQueryTable.h"
#include "client/tables/CharStateQueryTable.h"
#include "client/tables/LevelQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/text/Format.h"

namespace {

constexpr size_t kMaxShowDatas = 3;
constexpr int32_t kSecondsPerDay = 86400;
constexpr int32_t kDailyResetHour = 5;

// Signed overflow is undefined in C++, so the subtraction runs on unsigned values and wraps modulo
// 2^32: INT32_MIN minus 1 gives INT32_MAX.
int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// The slot of a currency kind, or -1 outside the 15 slots.
int32_t Slot(ECurrencyType type) {
    const int32_t i = static_cast<int32_t>(type);
    return i >= 0 && i < static_cast<int32_t>(CharData::kCurrencyCount) ? i : -1;
}

bool IsGem(ECurrencyType type) { return type == ECurrencyType::eCI_PayGem || type == ECurrencyType::eCI_FreeGem; }

// Null when either the level table or the row is missing, so callers check the result before
// reading thresholds.
const ZyLevelQueryRow* LevelRow(int32_t level) {
    const LevelQueryTable* table = QueryDB::Level();
    return table ? table->GetDataByID(level) : nullptr;
}

// (value - low) / (high - low) in single precision; 0 when the band is empty.
float Fraction(int32_t value, int32_t low, int32_t high) {
    const int32_t width = WrapSub(high, low);
    if (width == 0) return 0.0f;
    return static_cast<float>(WrapSub(value, low)) / static_cast<float>(width);
}

int64_t ServerNow() { return SystemDBService::CurrentServerTime.Call(0); }

}  // namespace

// AddShowDatas stops at three offers, so its pushes fit in this reserved space without
// reallocating.
CharData::CharData() { m_ShowDatas.reserve(kMaxShowDatas); }

// The pointer refers to a member of this record: the caller must not delete it or keep it after
// the record is dropped.
KeyData* CharData::KeyOf(ZyType::ECountDownType kind) {
    if (kind == ZyType::ECountDownType::eCDT_MainKey) return &m_MainKey;
    if (kind == ZyType::ECountDownType::eCDT_DateKey) return &m_DateKey;
    return nullptr;
}

void CharData::SetLV(int32_t value) {
    ZY_HOTFIX("CharData.SetLV", value);
    // The previous level, not m_LV, marks a fresh record, because m_LV already starts at 1. A
    // first call with 7 sets both to 7 silently; a later 8 leaves old 7, current 8 and queues the
    // notice for 7 to 8.
    if (m_OldLV == 0) {
        m_OldLV = value;
        m_LV = value;
        return;
    }
    if (value == m_LV) return;
    m_OldLV = m_LV;
    MessageCenter::AddLevelUpMessage(ELvUpWindowType::eLWT_CharLv, m_OldLV, value, true);
    QmSDKLog::API_EventLog_levelup(value);
    // Written last, so LV() still returns the previous level while the notice and the analytics
    // event are being issued; both get the new level as an argument.
    m_LV = value;
}

void CharData::SetEXP(int32_t value) {
    ZY_HOTFIX("CharData.SetEXP", value);
    if (m_OldEXP == 0) {
        m_OldEXP = value;
        m_EXP = value;
        return;
    }
    // A repeated value must leave m_OldEXP alone, otherwise the previous experience would collapse
    // onto the current one. After 50 and then 80, another 80 still keeps 50 as the old value.
    if (value == m_EXP) return;
    m_OldEXP = m_EXP;
    m_EXP = value;
}

int32_t CharData::Diamond() const {
    return static_cast<int32_t>(static_cast<uint32_t>(Currency[2]) + static_cast<uint32_t>(Currency[3]));
}

int32_t CharData::MonthType() const {
    ZY_HOTFIX_R("CharData.MonthType");
    return Util::ConvertUnixTimeStamp(ServerNow()).month;
}

bool CharData::IsShowSignInHint() const {
    ZY_HOTFIX_R("CharData.IsShowSignInHint");
    if (!engine::PlayerPrefs::HasKey(kSignInShowTimeKey)) return false;
    const int64_t stored = engine::PlayerPrefs::GetInt(kSignInShowTimeKey);
    const int64_t now = ServerNow();
    const engine::DateTime shown = Util::ConvertUnixTimeStamp(stored);
    const engine::DateTime current = Util::ConvertUnixTimeStamp(now);
    const int64_t passed = now - stored;
    // The stored time lies ahead of the server clock, so no day can have passed since the pop-up;
    // it counts as shown.
    if (passed < 0) return true;
    // A full day, 86400 seconds or more, always contains a 05:00 reset. This also keeps the hour
    // checks below from confusing times that are several days apart.
    if (passed > kSecondsPerDay - 1) return false;
    const bool sameDate = shown.year == current.year && shown.month == current.month && shown.day == current.day;
    // Shown at or after 05:00 and still the same date means no reset lies in between: shown at
    // 09:00, asked at 22:00, gives true.
    if (sameDate && shown.hour >= kDailyResetHour) return true;
    return current.hour < kDailyResetHour;
}

bool CharData::CheckCurrency(ECurrencyType type, int32_t value) const {
    ZY_HOTFIX_R("CharData.CheckCurrency", type, value);
    if (type == ECurrencyType::eCI_None) return true;
    // Gems must branch off before the slot lookup, which would see just one of the two balances.
    // With 30 paid and 20 free gems, a cost of 50 passes for either kind.
    if (IsGem(type)) return Diamond() >= value;
    const int32_t slot = Slot(type);
    if (slot < 0) {
        engine::Debug::LogError(engine::Format("CheckCurrency: no currency slot {0}", static_cast<int32_t>(type)));
        return false;
    }
    return Currency[static_cast<size_t>(slot)] >= value;
}

int32_t CharData::GetMaxGetNum(ECurrencyType type, int32_t price) const {
    ZY_HOTFIX_R("CharData.GetMaxGetNum", type, price);
    // Guards the division below. The quotient is truncated, so a balance of 100 at price 30 gives
    // 3.
    if (price == 0) return 0;
    int64_t balance = 0;
    if (IsGem(type)) {
        balance = Diamond();
    } else {
        const int32_t slot = Slot(type);
        if (slot < 0) {
            engine::Debug::LogError(engine::Format("GetMaxGetNum: no currency slot {0}", static_cast<int32_t>(type)));
            return 0;
        }
        balance = Currency[static_cast<size_t>(slot)];
    }
    return static_cast<int32_t>(balance / price);  // 64-bit: no overflow for INT_MIN / -1
}

// Stores the same server clock that IsShowSignInHint compares against; a device clock here would
// make the elapsed time meaningless.
void CharData::SetShowSignInHint() {
    ZY_HOTFIX("CharData.SetShowSignInHint");
    engine::PlayerPrefs::SetInt(kSignInShowTimeKey, static_cast<int>(ServerNow()));
}

// The monthly sign-in counts are the sizes of these lists, so clearing them also resets both
// counts to 0. m_SigninDay is kept.
void CharData::ClearSign() {
    ZY_HOTFIX("CharData.ClearSign");
    m_RewardStatus.clear();
    m_AfterSignStatus.clear();
}

bool CharData::SetCurrentShowData(int32_t stageID) {
    ZY_HOTFIX_R("CharData.SetCurrentShowData", stageID);
    for (const auto& offer : m_ShowDatas) {
        if (offer->m_StageID == stageID) {
            // Shares the offer instead of copying it, so a later UpdateShowData on that offer is
            // visible through CurrentShowData too.
            CurrentShowData = offer;
            return true;
        }
    }
    int32_t noviceStage = 0;
    if (const ParameterQueryTable* param = QueryDB::Param())
        param->GetIntValue(EParamIndex::e126_EntertainmentNoviceStage, noviceStage);
    if (stageID == noviceStage) {
        // The novice stage needs no listed offer. Its fresh entry stays outside m_ShowDatas, so
        // UpdateShowData does not reach it. For other unlisted stages the function returns false
        // and the current show stays as it was.
        CurrentShowData = std::make_shared<ShowData>(stageID);
        return true;
    }
    return false;
}

// Drops the offers but not m_CompleteStage, so a stage offered again later is marked complete at
// once by AddShowDatas.
void CharData::ClearShowDatas() {
    ZY_HOTFIX("CharData.ClearShowDatas");
    m_ShowDatas.clear();
}

void CharData::AddShowDatas(int32_t stageID) {
    ZY_HOTFIX("CharData.AddShowDatas", stageID);
    // Stage 0 and offers beyond the third are ignored without a log entry.
    if (stageID == 0 || m_ShowDatas.size() >= kMaxShowDatas) return;
    auto offer = std::make_shared<ShowData>(stageID);
    offer->m_IsComplete = m_CompleteStage.contains(stageID);
    m_ShowDatas.push_back(std::move(offer));
}

void CharData::UpdateShowData(int32_t stageID) {
    ZY_HOTFIX("CharData.UpdateShowData", stageID);
    for (const auto& offer : m_ShowDatas) {
        if (offer->m_StageID == stageID) {
            offer->m_IsComplete = m_CompleteStage.contains(stageID);
            return;
        }
    }
}

// Records the stage without touching the offers; call UpdateShowData afterwards to refresh a
// listed one. Adding the same stage twice has no effect.
void CharData::AddCompleteStage(int32_t stageID) {
    ZY_HOTFIX("CharData.AddCompleteStage", stageID);
    m_CompleteStage.insert(stageID);
}

void CharData::UpdateCharState() {
    ZY_HOTFIX("CharData.UpdateCharState");
    const CharStateQueryTable* table = QueryDB::CharState();
    if (!table) return;
    const StageDB* stages = DB::IsValid() ? DB::Stage() : nullptr;
    if (!stages) return;
    for (const auto& [stageID, record] : stages->m_StageCompleteData) {
        if (!record->IsComplete()) continue;
        const std::vector<const CharStateQueryRow*>* rows = table->GetDataByStageID(stageID);
        if (!rows) continue;
        for (const CharStateQueryRow* row : *rows) {
            // A lead number outside the array is a table error: logged, never written.
            if (row->m_CharType < 0 || row->m_CharType >= static_cast<int32_t>(kCharCount)) {
                engine::Debug::LogError(engine::Format("UpdateCharState: state row {0} names lead {1}, outside 0 to 4",
                                                       row->ID(), row->m_CharType));
                continue;
            }
            // Later rows overwrite earlier ones for the same lead, so the last one visited stays.
            // Leads without a matching row keep their state, as nothing is reset before the loop.
            CharState[static_cast<size_t>(row->m_CharType)] = row->ID();
        }
    }
}

std::string CharData::GetExpTxt() const {
    ZY_HOTFIX_R("CharData.GetExpTxt");
    int32_t cap = 0;
    if (const ParameterQueryTable* param = QueryDB::Param()) param->GetIntValue(EParamIndex::e12_PlayerMaxLv, cap);
    int32_t next = m_LV + 1;
    if (next < 1)
        next = 1;
    else if (next > cap)
        next = cap;
    // At the cap there is no next level to measure against. The cap comes from the parameter table
    // here, while GetLvExp takes the highest level of the level table.
    if (next == cap && m_LV == cap) return "0/0";
    const ZyLevelQueryRow* now = LevelRow(m_LV);
    const ZyLevelQueryRow* up = LevelRow(next);
    if (!now || !up) return "0/0";
    // Company experience is cumulative and a level's own row holds its start. With rows at 400 and
    // 1000 and 550 experience, the text shows 150 and 600.
    return engine::Format(Util::GetTextIndex(ETextIndex::eTI_212_Exp), WrapSub(m_EXP, now->m_CompanyExp),
                          WrapSub(up->m_CompanyExp, now->m_CompanyExp));
}

float CharData::GetLvExp() const {
    ZY_HOTFIX_R("CharData.GetLvExp");
    const LevelQueryTable* table = QueryDB::Level();
    const int32_t cap = table ? table->GetMaxLv() : 0;
    int32_t next = m_LV + 1;
    if (next < 1)
        next = 1;
    else if (next > cap)
        next = cap;
    if (next == cap && m_LV == cap) return 100.0f;
    const ZyLevelQueryRow* now = LevelRow(m_LV);
    const ZyLevelQueryRow* up = LevelRow(next);
    if (!now || !up) return 0.0f;
    return Fraction(m_EXP, now->m_CompanyExp, up->m_CompanyExp);
}

float CharData::GetAttrExp(EBaseAttrDataType type) const {
    ZY_HOTFIX_R("CharData.GetAttrExp", type);
    const BaseAttrData* attr = m_baseAttr.Find(type);
    if (!attr) return 0.0f;
    return GetAttrExp(type, attr->m_LV, attr->m_EXP);
}

float CharData::GetAttrExp(EBaseAttrDataType type, int32_t lv, int32_t exp) const {
    ZY_HOTFIX_R("CharData.GetAttrExp2", type, lv, exp);
    const ZyLevelQueryRow* row = LevelRow(lv);
    if (!row) return 0.0f;
    // Here a level's row holds the end of its band and the row below holds the start, unlike
    // company experience. Level 1 has no row below and starts at 0. With 100 below, 250 at this
    // level and 160 experience, the result is 60 / 150 = 0.4.
    int32_t prev = 0;
    if (lv > 1) {
        const ZyLevelQueryRow* below = LevelRow(lv - 1);
        if (!below) return 0.0f;
        prev = below->m_AttrExp;
    }
    return Fraction(exp, prev, row->m_AttrExp);
}

void CharData::UpdateAttr(EBaseAttrDataType type, int16_t lv, int32_t exp) {
    ZY_HOTFIX("CharData.UpdateAttr", type, lv, exp);
    BaseAttrData* attr = m_baseAttr.Find(type);
    if (!attr) {
        engine::Debug::LogError(engine::Format("UpdateAttr: no base attribute {0}", static_cast<int32_t>(type)));
        return;
    }
    // Must be read before the next line overwrites it: -1 marks the first server value, which is
    // stored without a toast.
    const int32_t before = attr->m_OldLV;
    attr->m_OldLV = attr->m_LV;
    attr->m_OldEXP = attr->m_EXP;
    attr->m_LV = lv;
    attr->m_EXP = exp;
    if (before == -1 || attr->m_LV <= attr->m_OldLV) return;
    const ZyLevelQueryRow* now = LevelRow(attr->m_LV);
    const ZyLevelQueryRow* old = LevelRow(attr->m_OldLV);
    if (!now || !old) return;  // the lookup has logged the missing level
    const AllAttrQueryTable* names = QueryDB::AllAttr();
    const std::string name =
        names ? names->GetAttrTxtByTypeID(EAllAttrType::eAA_BaseAttrDataType, static_cast<int32_t>(type)) : std::string();
    // The toast shows the difference in attribute value, not in levels: if level 5 gives 120 and
    // level 6 gives 130, it reads "+ 10".
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None,
                                     engine::Format("{0} + {1}", name, WrapSub(now->m_AttrValue, old->m_AttrValue)));
}
