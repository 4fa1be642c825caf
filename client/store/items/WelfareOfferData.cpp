/*
 * Reads and writes the cached form of funds, passes, exchanges, reward buffs and puzzle gachas.
 * Each record has one field list that calls a visitor on its members in turn; CacheWrite and
 * CacheRead run the same list with a writing and a reading lambda, so the two directions keep the
 * same order. The lambda calls CacheWrite or CacheRead again on the member, and the member's type
 * picks the overload.
 */
#include "client/store/items/WelfareOfferData.h"
#include "client/store/core/CacheRecord.h"

// Every field in its declared order: the cache file holds the record whole.
namespace {

// D is deduced as a const record when writing and a plain one when reading, which lets one list
// serve both. The visitor gets values without names, so only the order of the calls ties a stored
// value to its member.
template <class D, class V>
void FundRewardFields(D& d, V&& v) {
    v(d.ItemId);
    v(d.Amount);
}

template <class D, class V>
void FundQueryDataFields(D& d, V&& v) {
    v(d.m_Id);
    v(d.m_GroupId);
    v(d.m_FundType);
    v(d.m_Unlock);
    v(d.m_RewardItems);
    v(d.m_ShelveId);
}

// A member missing from this list would be skipped in both directions, and after a read it would
// keep whatever value the record had before.
template <class D, class V>
void PassQueryDataFields(D& d, V&& v) {
    v(d.m_ID);
    v(d.m_FreeFundGroup);
    v(d.m_PaidFundGroup);
    v(d.m_BookmarkGroup);
    v(d.m_GoodsClass);
}

template <class D, class V>
void ExchangeItemDataFields(D& d, V&& v) {
    v(d.ItemId);
    v(d.Amount);
}

template <class D, class V>
void ExchangeQueryDataFields(D& d, V&& v) {
    v(d.m_ID);
    v(d.m_Group);
    v(d.m_ResetType);
    v(d.m_Title);
    v(d.m_Content);
    v(d.m_RequireItems);
    v(d.m_ExchangeItem);
    v(d.m_LimitTimes);
}

template <class D, class V>
void RewardBuffQueryDataFields(D& d, V&& v) {
    v(d.m_ID);
    v(d.m_Group);
    v(d.m_Name);
    v(d.m_BuffProject);
    v(d.m_Variable1);
    v(d.m_Variable2);
    v(d.m_Variable3);
}

template <class D, class V>
void PuzzleGachaQueryDataFields(D& d, V&& v) {
    v(d.m_ID);
    v(d.m_CharType);
    v(d.m_WayType);
    v(d.m_Title);
    v(d.m_Info);
    v(d.m_Icon);
    v(d.m_ShelveID);
    v(d.m_ShopID);
}

}  // namespace

void CacheWrite(CacheWriter& w, const FundReward& d) {
    FundRewardFields(d, [&w](const auto& f) { CacheWrite(w, f); });
}
void CacheRead(CacheReader& r, FundReward& d) {
    // The member is taken by non-const reference so that the read lands in d itself; a copy would
    // leave the record unchanged.
    FundRewardFields(d, [&r](auto& f) { CacheRead(r, f); });
}

void CacheWrite(CacheWriter& w, const FundQueryData& d) {
    FundQueryDataFields(d, [&w](const auto& f) { CacheWrite(w, f); });
}
void CacheRead(CacheReader& r, FundQueryData& d) {
    FundQueryDataFields(d, [&r](auto& f) { CacheRead(r, f); });
}

void CacheWrite(CacheWriter& w, const PassQueryData& d) {
    PassQueryDataFields(d, [&w](const auto& f) { CacheWrite(w, f); });
}
void CacheRead(CacheReader& r, PassQueryData& d) {
    PassQueryDataFields(d, [&r](auto& f) { CacheRead(r, f); });
}

void CacheWrite(CacheWriter& w, const ExchangeItemData& d) {
    ExchangeItemDataFields(d, [&w](const auto& f) { CacheWrite(w, f); });
}
void CacheRead(CacheReader& r, ExchangeItemData& d) {
    ExchangeItemDataFields(d, [&r](auto& f) { CacheRead(r, f); });
}

void CacheWrite(CacheWriter& w, const ExchangeQueryData& d) {
    ExchangeQueryDataFields(d, [&w](const auto& f) { CacheWrite(w, f); });
}
void CacheRead(CacheReader& r, ExchangeQueryData& d) {
    ExchangeQueryDataFields(d, [&r](auto& f) { CacheRead(r, f); });
}

void CacheWrite(CacheWriter& w, const RewardBuffQueryData& d) {
    RewardBuffQueryDataFields(d, [&w](const auto& f) { CacheWrite(w, f); });
}
void CacheRead(CacheReader& r, RewardBuffQueryData& d) {
    RewardBuffQueryDataFields(d, [&r](auto& f) { CacheRead(r, f); });
}

void CacheWrite(CacheWriter& w, const PuzzleGachaQueryData& d) {
    PuzzleGachaQueryDataFields(d, [&w](const auto& f) { CacheWrite(w, f); });
}
void CacheRead(CacheReader& r, PuzzleGachaQueryData& d) {
    PuzzleGachaQueryDataFields(d, [&r](auto& f) { CacheRead(r, f); });
}
