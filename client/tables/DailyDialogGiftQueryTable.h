#pragma once
// Daily story gifts of the home screen.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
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

    // The id index, then the gift index over the rows the id index holds (the
    // first row of each id); the id index build's result is the table's. A later
    // row with the same group, actor and stage replaces an earlier one.
    bool RuntimeInitQueryTable() override;

    // The gift of that group, actor and stage, or nothing.
    const DailyDialogGiftQueryRow* GetListByGroupActorStage(int32_t group, int32_t actor, int32_t stage) const;

private:
    using StageMap = std::unordered_map<int32_t, const DailyDialogGiftQueryRow*>;
    std::unordered_map<int32_t, std::unordered_map<int32_t, StageMap>> m_GroupMapping;
};
