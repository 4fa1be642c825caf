#pragma once
// The player's own account record: ids and names, icon and frames, level and
// experience with their previous values, the 15 currency balances, the main and
// date keys, bonds and male-lead states, the four base attributes, the monthly
// sign-in and the show activity. One per login: the character store creates it
// and DB.ReSet drops it with the store, so screens fetch it through DB::Char()
// at each use. The flow handlers fill it; no observer is ever notified.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client/common/ISubject.h"
#include "client/store/player/KeyData.h"
#include "client/store/player/ShowData.h"
#include "client/tables/TableEnums.h"
#include "engine/core/OrderedMap.h"

// One base attribute of the player: level and experience with their previous
// values; a previous level of -1 means no server value has arrived yet.
class BaseAttrData : public ISubject {
public:
    BaseAttrData() = default;
    BaseAttrData(int32_t lv, int32_t exp, int32_t oldLv, int32_t oldExp)
        : m_OldLV(oldLv), m_LV(lv), m_OldEXP(oldExp), m_EXP(exp) {}

    int32_t OldLV() const { return m_OldLV; }
    int32_t LV() const { return m_LV; }
    int32_t OldEXP() const { return m_OldEXP; }
    int32_t EXP() const { return m_EXP; }
    // Each setter keeps the current value as the previous one first.
    void SetLV(int32_t v) {
        m_OldLV = m_LV;
        m_LV = v;
    }
    void SetEXP(int32_t v) {
        m_OldEXP = m_EXP;
        m_EXP = v;
    }

    int32_t m_OldLV = 0;
    int32_t m_LV = 0;
    int32_t m_OldEXP = 0;
    int32_t m_EXP = 0;
};

class CharData : public ISubject {
public:
    static constexpr size_t kCurrencyCount = static_cast<size_t>(ECurrencyType::eCI_Max);
    static constexpr size_t kCharCount = 5;
    static constexpr const char* kSignInShowTimeKey = "SignInShowTime";

    CharData();

    // --- plain properties ---
    int32_t ID() const { return m_ID; }
    void SetID(int32_t v) { m_ID = v; }
    int32_t ServerID() const { return m_ServerID; }
    void SetServerID(int32_t v) { m_ServerID = v; }
    const std::string& SurName() const { return m_SurName; }
    void SetSurName(std::string v) { m_SurName = std::move(v); }
    const std::string& GivenName() const { return m_GivenName; }
    void SetGivenName(std::string v) { m_GivenName = std::move(v); }
    bool IsChangeName() const { return m_IsChangeName; }
    void SetIsChangeName(bool v) { m_IsChangeName = v; }
    const std::optional<std::string>& SelfInfo() const { return m_SelfInfo; }
    void SetSelfInfo(std::optional<std::string> v) { m_SelfInfo = std::move(v); }
    const std::string& CompanyName() const { return m_CompanyName; }
    void SetCompanyName(std::string v) { m_CompanyName = std::move(v); }
    int32_t Icon() const { return m_Icon; }
    void SetIcon(int32_t v) { m_Icon = v; }
    int32_t AvatarFrame() const { return m_AvatarFrame; }
    void SetAvatarFrame(int32_t v) { m_AvatarFrame = v; }
    int32_t RoomIcon() const { return m_RoomIcon; }
    void SetRoomIcon(int32_t v) { m_RoomIcon = v; }
    bool RoomIconIsEvolve() const { return m_RoomIconIsEvolve; }
    void SetRoomIconIsEvolve(bool v) { m_RoomIconIsEvolve = v; }
    int32_t CreateTime() const { return m_CreateTime; }
    void SetCreateTime(int32_t v) { m_CreateTime = v; }
    int32_t OldLV() const { return m_OldLV; }
    void SetOldLV(int32_t v) { m_OldLV = v; }
    int32_t OldEXP() const { return m_OldEXP; }
    void SetOldEXP(int32_t v) { m_OldEXP = v; }
    int32_t LastTimeGotFreeAP() const { return m_LastTimeGotFreeAP; }
    void SetLastTimeGotFreeAP(int32_t v) { m_LastTimeGotFreeAP = v; }
    int32_t Comment() const { return m_Comment; }
    void SetComment(int32_t v) { m_Comment = v; }
    int32_t BindState() const { return m_BindState; }
    void SetBindState(int32_t v) { m_BindState = v; }
    int32_t SigninDay() const { return m_SigninDay; }
    void SetSigninDay(int32_t v) { m_SigninDay = v; }
    std::vector<int32_t>& RewardStatus() { return m_RewardStatus; }
    const std::vector<int32_t>& RewardStatus() const { return m_RewardStatus; }
    std::vector<int32_t>& AfterSignStatus() { return m_AfterSignStatus; }
    const std::vector<int32_t>& AfterSignStatus() const { return m_AfterSignStatus; }
    bool ServerCheckPass() const { return m_ServerCheckPass; }
    void SetServerCheckPass(bool v) { m_ServerCheckPass = v; }
    KeyData& MainKey() { return m_MainKey; }
    const KeyData& MainKey() const { return m_MainKey; }
    KeyData& DateKey() { return m_DateKey; }
    const KeyData& DateKey() const { return m_DateKey; }
    // The key counter of a countdown kind (main or date), or nothing.
    KeyData* KeyOf(ZyType::ECountDownType kind);
    engine::OrderedMap<EBaseAttrDataType, BaseAttrData>& BaseAttr() { return m_baseAttr; }
    const engine::OrderedMap<EBaseAttrDataType, BaseAttrData>& BaseAttr() const { return m_baseAttr; }

    // --- properties with logic ---
    int32_t LV() const { return m_LV; }
    // The first value after creation is taken silently; a later change queues the
    // level-up notice and reports the analytics event with the new level.
    void SetLV(int32_t value);
    int32_t EXP() const { return m_EXP; }
    // As SetLV without notice; a previous experience of 0 counts as never set.
    void SetEXP(int32_t value);
    std::string Name() const { return m_SurName + m_GivenName; }
    bool HasCharacterName() const { return !m_SurName.empty() && !m_GivenName.empty(); }
    int32_t Gold() const { return Currency[1]; }
    void SetGold(int32_t v) { Currency[1] = v; }
    // Paid and free gems together.
    int32_t Diamond() const;
    int32_t Date() const { return Currency[4]; }
    void SetDate(int32_t v) { Currency[4] = v; }
    int32_t CardPay() const { return Currency[5]; }
    void SetCardPay(int32_t v) { Currency[5] = v; }
    int32_t CardFree() const { return Currency[6]; }
    void SetCardFree(int32_t v) { Currency[6] = v; }
    // The month (1 to 12) of the server clock in local time.
    int32_t MonthType() const;
    int32_t MonthSigninTimes() const { return static_cast<int32_t>(m_RewardStatus.size()); }
    int32_t MonthAfterSignTimes() const { return static_cast<int32_t>(m_AfterSignStatus.size()); }
    // Whether the daily sign-in pop-up was already shown in this game day
    // (which begins at 05:00 local time).
    bool IsShowSignInHint() const;

    // --- operations ---
    // True for eCI_None; either gem kind checks both gem slots together. A kind
    // outside the slots is false.
    bool CheckCurrency(ECurrencyType type, int32_t value) const;
    // How many times the price fits in the balance (0 for price 0 or a kind
    // outside the slots).
    int32_t GetMaxGetNum(ECurrencyType type, int32_t price) const;
    void SetShowSignInHint();
    void ClearSign();

    bool SetCurrentShowData(int32_t stageID);
    void ClearShowDatas();
    void AddShowDatas(int32_t stageID);
    void UpdateShowData(int32_t stageID);
    void AddCompleteStage(int32_t stageID);

    // The male-lead states of the completed stages (see CharState).
    void UpdateCharState();

    std::string GetExpTxt() const;
    float GetLvExp() const;
    float GetAttrExp(EBaseAttrDataType type) const;
    float GetAttrExp(EBaseAttrDataType type, int32_t lv, int32_t exp) const;
    // One server update of a base attribute; a level rise after the first value
    // shows a toast with the attribute's name and its value gained.
    void UpdateAttr(EBaseAttrDataType type, int16_t lv, int32_t exp);

    // --- fields, in declaration order ---
    int32_t m_ID = 0;
    int32_t m_ServerID = 0;
    std::string m_SurName;
    std::string m_GivenName;
    bool m_IsChangeName = false;
    std::optional<std::string> m_SelfInfo;
    std::string m_CompanyName;
    int32_t m_Icon = 1;
    bool IsIconEvolve = false;
    int32_t m_AvatarFrame = 0;
    int32_t m_RoomIcon = 0;
    bool m_RoomIconIsEvolve = false;
    int32_t m_CreateTime = 0;
    int32_t m_OldLV = 0;
    int32_t m_LV = 1;
    int32_t m_OldEXP = 0;
    int32_t m_EXP = 0;
    int32_t m_LastTimeGotFreeAP = 0;
    int32_t m_Comment = 0;
    int32_t m_BindState = 0;
    KeyData m_MainKey{ZyType::ECountDownType::eCDT_MainKey};
    KeyData m_DateKey{ZyType::ECountDownType::eCDT_DateKey};
    // Balances by ECurrencyType; replaced whole by each currency update.
    std::array<int32_t, kCurrencyCount> Currency{};
    // Per male lead 1 to 4 (slot 0 unused): the male-lead state row that applies now.
    std::array<int32_t, kCharCount> CharState{};
    // Per actor type 0 to 4: the bond value.
    std::array<int32_t, kCharCount> CharKizu{};
    engine::OrderedMap<EBaseAttrDataType, BaseAttrData> m_baseAttr;
    int32_t m_SigninDay = 0;
    std::vector<int32_t> m_RewardStatus;
    std::vector<int32_t> m_AfterSignStatus;
    bool m_ServerCheckPass = false;
    int32_t m_ShowRank = 1;
    int32_t m_ShowRankExp = 0;
    int32_t m_ShowCDTime = 0;
    int32_t m_ShowTodayCoin = 0;
    int32_t m_ShowRefreshTime = 0;
    ZyType::EShowState m_ShowState = ZyType::EShowState::ESS_WaitToSearch;
    // The offers, at most 3. Shared: CurrentShowData may name an offer that a
    // later update has dropped, and keeps it alive.
    std::vector<std::shared_ptr<ShowData>> m_ShowDatas;
    std::set<int32_t> m_CompleteStage;
    std::shared_ptr<ShowData> CurrentShowData;
    FinishData FinishShowData;
};
