#pragma once
// Monthly sign-in rewards.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/tables/IQueryTable.h"

// A daily reward or the accumulated-days reward.
enum class ESigninType : int32_t {
    eST_None = 0,
    eST_Daily = 1,
    eST_Accumulation = 2,
};

// Sign-in reward kinds.
enum class ESigninRewardType : int32_t {
    eSRT_NoneDefine = 0,
    eSRT_Item = 1,
};

// The month a reward belongs to; 0 is the permanent calendar.
enum class ESigninMonth : int32_t {
    eSM_Permanent = 0,
    eSM_Jan = 1,
    eSM_FEB = 2,
    eSM_MAR = 3,
    eSM_APR = 4,
    eSM_MAY = 5,
    eSM_JUN = 6,
    eSM_JUL = 7,
    eSM_AUG = 8,
    eSM_SEP = 9,
    eSM_OCT = 10,
    eSM_NOV = 11,
    eSM_DEC = 12,
};

class SigninQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "SigninQueryRow";

    int32_t m_ID = 0;
    ESigninType m_SigninType{};
    ESigninMonth m_SigninMonth{};
    int32_t m_SigninDays = 0;
    ESigninRewardType m_RewardType{};
    int32_t m_RewardValue1 = 0;
    int32_t m_RewardValue2 = 0;
    int32_t m_VipExptra = 0;

    int32_t ID() const override { return m_ID; }
    static QueryFields Fields();
};

class SigninQueryTable : public IQueryTable<SigninQueryRow> {
public:
    static constexpr std::string_view TypeName = "SigninQueryTable";
    SigninQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_Signin"; }
    std::string_view GetTableName() const override { return "簽到表"; }

    // The id index, then the month indexes; those are built only when the id
    // index build succeeded. Rows of a type other than daily or accumulated are
    // in neither.
    bool RuntimeInitQueryTable() override;

    using RowList = std::vector<const SigninQueryRow*>;
    // The month's daily rows in table order; a month without any takes those of
    // the permanent calendar (month 0); nothing when neither has rows.
    const RowList* GetSigninList(ESigninMonth month) const;
    // The month's accumulated-days row, with the same fallback to month 0.
    const SigninQueryRow* GetSigninReward(ESigninMonth month) const;

private:
    std::unordered_map<ESigninMonth, RowList> m_DialySigninList;
    std::unordered_map<ESigninMonth, const SigninQueryRow*> m_AccumulationSigninList;  // the first of each month
};
