#pragma once
// Lockable features: the element each locks, its hint, tutorial and notification-dot system.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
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

    using Rows = std::vector<const SystemUnlockQueryRow*>;
    // Window name -> rows in table order, looked up by any text.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    using WindowRows = std::unordered_map<std::string, Rows, NameHash, std::equal_to<>>;

    // The id index, then the five indexes below, all built even when the id
    // index build fails (its result is passed on).
    bool RuntimeInitQueryTable() override;

    // Rows whose tutorial may start in the window, or nothing.
    const Rows* GetNoviceList(std::string_view uiName) const { return Find(m_NoviceGroup, uiName); }
    // Rows that lock elements of the window, or nothing.
    const Rows* GetUnlockList(std::string_view uiName) const { return Find(m_UnlockGroup, uiName); }
    // Rows with an unlock-hint element in the window, or nothing.
    const Rows* GetUnlockHintList(std::string_view uiName) const { return Find(m_UnlockHintGroup, uiName); }
    // Rows of a kind, or nothing.
    const Rows* GetSystemUnlocksByType(ESystemLockType type) const;
    // The first row of a kind, in table order, whose m_TypeID is `id`; or nothing.
    const SystemUnlockQueryRow* GetSystemUnlocksByTypeID(ESystemLockType type, int32_t id) const;
    // The row that gates a notification-dot system, or nothing.
    const SystemUnlockQueryRow* GetSystemUnlockByRedPointSystem(ERedPointSystem redPointSystem) const;

    // Each row under every window of its m_NoviceStartUI (an empty start cell
    // lists the row under the empty name).
    WindowRows m_NoviceGroup;
    // Each row under its m_uiName, when that is set.
    WindowRows m_UnlockGroup;
    // The first row in table order of each m_RedPointSystem value, 0 included.
    std::unordered_map<int32_t, const SystemUnlockQueryRow*> m_RedPointMap;
    // Each row under its m_ButtonStartUI, when that is set.
    WindowRows m_UnlockHintGroup;

private:
    static const Rows* Find(const WindowRows& group, std::string_view uiName);

    std::unordered_map<ESystemLockType, Rows> m_TypeGroup;
};
