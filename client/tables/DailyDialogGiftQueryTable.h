#pragma once
// Daily story gifts of the home screen.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"

class DailyDialogGiftQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "DailyDialogGiftQueryRow";

    int32_t m_Id = 0;
    int32_t m_Group = 0;
    int32_t m_Stage = 0;
    int32_t m_Actor = 0;
    int32_t m_DialogTextIndex = 0;
    int32_t m_NoticeTextIndex = 0;
    int32_t m_GachaId = 0;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class DailyDialogGiftQueryTable : public IQueryTable<DailyDialogGiftQueryRow> {
public:
    static constexpr std::string_view TypeName = "DailyDialogGiftQueryTable";
    DailyDialogGiftQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_DailyDialogGift"; }
    std::string_view GetTableName() const override { return "每日劇情特典表"; }
};
