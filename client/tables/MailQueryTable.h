/*
 * Declares the mail template row and its table, which relies on the base table for its init step
 * and lookups.
 */
#pragma once
// Mail templates.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"

class MailQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "MailQueryRow";

    int32_t m_Id = 0;
    std::string m_Title;
    std::string m_Icon;
    std::string m_Name;
    std::string m_Content;
    int32_t m_KeepDay = 0;
    // Item slots are flat id and count pairs, both 0 by default. Each count belongs to the id with
    // the same slot number, so code that reads them must keep the pairs together.
    int32_t m_Item1ID = 0;
    int32_t m_Item1Num = 0;
    int32_t m_Item2ID = 0;
    int32_t m_Item2Num = 0;
    int32_t m_Item3ID = 0;
    int32_t m_Item3Num = 0;
    int32_t m_Item4ID = 0;
    int32_t m_Item4Num = 0;
    int32_t m_IsTop = 0;
    int32_t m_CanGetALL = 0;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class MailQueryTable : public IQueryTable<MailQueryRow> {
public:
    static constexpr std::string_view TypeName = "MailQueryTable";
    MailQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_Mail"; }
    std::string_view GetTableName() const override { return "信件表"; }
};
