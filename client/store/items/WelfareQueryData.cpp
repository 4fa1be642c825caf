/*
 * Moves the welfare definition rows in and out of the local cache. Each record type has one field
 * template that hands its members, one by one, to a visitor. CacheWrite passes a visitor that
 * writes a field and CacheRead one that reads it, so both directions share a single field order
 * and cannot drift apart. Inside the visitor the overload is picked by the field's type.
 */
#include "client/store/items/WelfareQueryData.h"
#include "client/store/core/CacheRecord.h"

// Every field in its declared order: the cache file holds the record whole.
namespace {

// D is deduced as a const record when writing and as a mutable one when reading, so one template
// serves both directions.
template <class D, class V>
void BookmarkRewardFields(D& d, V&& v) {
    v(d.m_RewardType);
    v(d.m_Var);
    v(d.m_Amount);
}

template <class D, class V>
void StepRewardFields(D& d, V&& v) {
    v(d.m_RewardType);
    v(d.m_Var);
    v(d.m_Amount);
}

// A bookmark's and a step's closing fields: the condition, its three values and the reward.
template <class D, class V>
void ConditionRewardFields(D& d, V& v) {
    // Works for both record types only because they name these five members alike; renaming one in
    // either class breaks the build here.
    v(d.m_Condition);
    v(d.m_Variable1);
    v(d.m_Variable2);
    v(d.m_Variable3);
    v(d.m_Reward);
}

template <class D, class V>
void BookmarkQueryDataFields(D& d, V&& v) {
    // The order here is the stored layout. Moving a line changes writing and reading together, but
    // rows stored in the earlier order no longer match.
    v(d.m_ID);
    v(d.m_Group);
    v(d.m_Numbering);
    v(d.m_BookmarkName);
    v(d.m_Title);
    v(d.m_Contents);
    v(d.m_SpecialFlag);
    // The same visitor carries on, so the closing fields follow directly after the special flags.
    ConditionRewardFields(d, v);
}

template <class D, class V>
void StepQueryDataFields(D& d, V&& v) {
    v(d.m_ID);
    v(d.m_Group);
    v(d.m_Step);
    v(d.m_StepImage);
    v(d.m_StepTitle);
    v(d.m_StepContent);
    // A field added to steps alone belongs above this call, since the helper also shapes the
    // bookmark rows.
    ConditionRewardFields(d, v);
}

template <class D, class V>
void LuckyTreeQueryDataFields(D& d, V&& v) {
    v(d.m_Id);
    v(d.m_GroupId);
    v(d.m_State);
    v(d.m_Name);
    // Stored although it is not read, because the record goes to the cache whole.
    v(d.m_Icon);
    v(d.m_Type);
    v(d.m_Currency);
    v(d.m_Price);
    v(d.m_RecordID);
    v(d.m_RewardGachaID);
    v(d.m_Rule);
    v(d.m_GiftGold);
}

template <class D, class V>
void OnlineRewardQueryDataFields(D& d, V&& v) {
    v(d.m_ID);
    v(d.m_Group);
    v(d.m_OnlineTime);
    v(d.m_ItemID);
    v(d.m_ItemAmount);
}

template <class D, class V>
void DailyDrawQueryDataFields(D& d, V&& v) {
    v(d.m_ID);
    v(d.m_Group);
    v(d.m_Day);
    v(d.m_GachaID);
    v(d.m_GachaAmount);
    v(d.m_DrawTimes);
    v(d.m_RewardMessageID);
}

}  // namespace

void CacheWrite(CacheWriter& w, const BookmarkReward& d) {
    BookmarkRewardFields(d, [&w](const auto& f) { CacheWrite(w, f); });
}
void CacheRead(CacheReader& r, BookmarkReward& d) {
    BookmarkRewardFields(d, [&r](auto& f) { CacheRead(r, f); });
}

void CacheWrite(CacheWriter& w, const StepReward& d) {
    StepRewardFields(d, [&w](const auto& f) { CacheWrite(w, f); });
}
void CacheRead(CacheReader& r, StepReward& d) {
    StepRewardFields(d, [&r](auto& f) { CacheRead(r, f); });
}

void CacheWrite(CacheWriter& w, const BookmarkQueryData& d) {
    BookmarkQueryDataFields(d, [&w](const auto& f) { CacheWrite(w, f); });
}
void CacheRead(CacheReader& r, BookmarkQueryData& d) {
    BookmarkQueryDataFields(d, [&r](auto& f) { CacheRead(r, f); });
}

void CacheWrite(CacheWriter& w, const StepQueryData& d) {
    StepQueryDataFields(d, [&w](const auto& f) { CacheWrite(w, f); });
}
void CacheRead(CacheReader& r, StepQueryData& d) {
    StepQueryDataFields(d, [&r](auto& f) { CacheRead(r, f); });
}

void CacheWrite(CacheWriter& w, const LuckyTreeQueryData& d) {
    LuckyTreeQueryDataFields(d, [&w](const auto& f) { CacheWrite(w, f); });
}
void CacheRead(CacheReader& r, LuckyTreeQueryData& d) {
    LuckyTreeQueryDataFields(d, [&r](auto& f) { CacheRead(r, f); });
}

void CacheWrite(CacheWriter& w, const OnlineRewardQueryData& d) {
    OnlineRewardQueryDataFields(d, [&w](const auto& f) { CacheWrite(w, f); });
}
void CacheRead(CacheReader& r, OnlineRewardQueryData& d) {
    OnlineRewardQueryDataFields(d, [&r](auto& f) { CacheRead(r, f); });
}

void CacheWrite(CacheWriter& w, const DailyDrawQueryData& d) {
    DailyDrawQueryDataFields(d, [&w](const auto& f) { CacheWrite(w, f); });
}
void CacheRead(CacheReader& r, DailyDrawQueryData& d) {
    DailyDrawQueryDataFields(d, [&r](auto& f) { CacheRead(r, f); });
}
