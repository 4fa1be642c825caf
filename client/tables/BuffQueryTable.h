#pragma once
// Bonus effects; a limit list starting with 0 means no limit.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/CardQueryTable.h"
#include "client/tables/IQueryTable.h"
#include "engine/core/Math.h"

class BuffQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "BuffQueryRow";
    static constexpr int32_t CardLimitIndex = 5;
    static constexpr int32_t RareLimitIndex = 6;
    static constexpr int32_t OutDoorWeightIndex = 7;
    static constexpr int32_t StageLimitIndex = 11;

    BuffQueryRow() { m_SpecialProcessRowIndex = kSpecialColumns; }

    int32_t m_ID = 0;
    int32_t m_Attr1Weight = 0;
    int32_t m_Attr2Weight = 0;
    int32_t m_Attr3Weight = 0;
    int32_t m_Attr4Weight = 0;
    std::vector<int32_t> m_CardLimit;
    std::vector<int32_t> m_RareLimit;
    engine::Vector2 m_OutDoorWeight;
    int32_t m_ExtraDropID = 0;
    std::string m_ValidStartTime;
    std::string m_ValidEndTime;
    std::vector<int32_t> m_StageLimit;
    std::string m_Description;
    std::string m_DescriptionColor;
    int32_t m_Group = 0;

    int32_t ID() const override { return m_ID; }
    void ProcessSpecialRowData(QueryCells queryRowStr, int32_t& index) override;
    // "x;y" of whole numbers; fewer than two pieces log "Vector2格式錯誤:{0}" (not for an
    // empty text) and give (0, 0).
    static engine::Vector2 GetVector2(std::string_view text);
    static QueryFields Fields();

    // Whether the bonus applies to a card, a rarity, a stage: true when the
    // limit list starts with 0 (or is empty: no limit), else whether it holds
    // the value.
    bool ContainsCard(int32_t cardID) const { return Contains(m_CardLimit, cardID); }
    bool ContainsRare(EZyRareType rare) const { return Contains(m_RareLimit, static_cast<int32_t>(rare)); }
    bool ContainsStage(int32_t stageID) const { return Contains(m_StageLimit, stageID); }

private:
    static bool Contains(const std::vector<int32_t>& limit, int32_t value);
    static constexpr int32_t kSpecialColumns[] = {CardLimitIndex, RareLimitIndex, OutDoorWeightIndex, StageLimitIndex};
};

class BuffQueryTable : public IQueryTable<BuffQueryRow> {
public:
    static constexpr std::string_view TypeName = "BuffQueryTable";
    BuffQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_Buff"; }
    std::string_view GetTableName() const override { return "效果加成表"; }

    // The id index, then the rows by group; the groups are built only when the
    // id index build succeeded.
    bool RuntimeInitQueryTable() override;

    // A group's rows in table order, or nothing.
    const std::vector<const BuffQueryRow*>* GetDataByGroup(int32_t group) const;

private:
    std::unordered_map<int32_t, std::vector<const BuffQueryRow*>> m_BuffGroupMap;
};
