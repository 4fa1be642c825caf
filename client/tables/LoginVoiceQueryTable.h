/*
 * Declares the login voice row and its table, which adds no index or lookup of its own to the base
 * table.
 */
#pragma once
// Voices the login screen may play.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"

class LoginVoiceQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "LoginVoiceQueryRow";

    int32_t m_Id = 0;
    // The four times are kept as text; nothing here parses or compares them.
    std::string m_OpenTime;
    std::string m_CloseTime;
    std::string m_BeginTime;
    std::string m_EndTIme;
    std::string m_FileName;

    // Rows are identified by m_Id.
    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class LoginVoiceQueryTable : public IQueryTable<LoginVoiceQueryRow> {
public:
    static constexpr std::string_view TypeName = "LoginVoiceQueryTable";
    LoginVoiceQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_LoginVoice"; }
    std::string_view GetTableName() const override { return "登入語音表"; }
};
