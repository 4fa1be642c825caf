#pragma once
// Lockable features: the element each locks, its hint, tutorial and notification-dot system.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"
#include "client/tables/TableEnums.h"

// How a locked element shows.
enum class ESystemLockShowType : int32_t {
    ESL_None = 0,
    ESL_HintWindow = 1,
    ESL_Hide = 2,
};

// How a feature opens.
enum class ESystemUnlockWay : int32_t {
    ESUW_None = 0,
    ESUW_Stage = 1,
    ESUW_CharSelect = 2,
    ESUW_StageFail = 3,
};

class SystemUnlockQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "SystemUnlockQueryRow";
    static constexpr int32_t UnLockStartUIIndex = 9;
    static constexpr int32_t UnLockStartComponentIndex = 10;
    static constexpr int32_t UnLockSystemsIndex = 12;

    SystemUnlockQueryRow() { m_SpecialProcessRowIndex = kSpecialColumns; }

    int32_t m_Id = 0;
    ESystemLockType m_Type{};
    int32_t m_TypeID = 0;
    std::string m_uiName;
    std::string m_ComponentPath;
    ESystemLockShowType m_LockType{};
    int32_t m_HintID = 0;
    ESystemUnlockWay m_UnlockWay{};
    std::string m_NoviceID;
    std::vector<std::string> m_NoviceStartUI;
    std::vector<std::string> m_NoviceStartComponent;
    int32_t m_UnlockMsg = 0;
    std::vector<int32_t> m_UnlockSystems;
    int32_t m_RedPointSystem = 0;
    int32_t m_PreNoviceID = 0;
    int32_t m_CanSkip = 0;
    int32_t m_UnlockMsgHintID = 0;
    int32_t m_OpenHintEffect = 0;
    std::string m_ButtonStartUI;
    std::string m_ButtonStartComponent;

    int32_t ID() const override { return m_Id; }
    void ProcessSpecialRowData(QueryCells queryRowStr, int32_t& index) override;
    static QueryFields Fields();

private:
    static constexpr int32_t kSpecialColumns[] = {UnLockStartUIIndex, UnLockStartComponentIndex, UnLockSystemsIndex};
};

class SystemUnlockQueryTable : public IQueryTable<SystemUnlockQueryRow> {
public:
    static constexpr std::string_view TypeName = "SystemUnlockQueryTable";
    SystemUnlockQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_SystemUnlock"; }
    std::string_view GetTableName() const override { return "功能解鎖表"; }
};
