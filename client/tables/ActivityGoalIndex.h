#pragma once
// The index that the plot, score, mission and complex event tables share: event
// group -> target type (the character a goal belongs to) -> that group's rows of
// that target type, in table order. The rows keep their target type in a field
// of their own name, given as a member pointer.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/OrderedMap.h"

template <class Row, class Target, Target Row::*TargetField>
class ActivityGoalIndex {
public:
    using RowList = std::vector<const Row*>;
    // Target types in the order their first row appears.
    using TargetMap = engine::OrderedMap<Target, RowList>;

    void Add(const Row& row) { m_Groups[row.m_Group][row.*TargetField].push_back(&row); }

    const TargetMap* ByGroup(int32_t group) const {
        auto it = m_Groups.find(group);
        return it == m_Groups.end() ? nullptr : &it->second;
    }
    const RowList* ByGroupTarget(int32_t group, int32_t targetType) const {
        const TargetMap* targets = ByGroup(group);
        return targets ? targets->Find(static_cast<Target>(targetType)) : nullptr;
    }
    // The first row of the group and target type whose field `Field` equals `value`.
    template <auto Field>
    const Row* First(int32_t group, int32_t targetType, int32_t value) const {
        if (const RowList* rows = ByGroupTarget(group, targetType))
            for (const Row* row : *rows)
                if (static_cast<int32_t>(row->*Field) == value) return row;
        return nullptr;
    }
    // Every such row, in table order; nothing when the group or target type is absent.
    template <auto Field>
    std::optional<RowList> All(int32_t group, int32_t targetType, int32_t value) const {
        const RowList* rows = ByGroupTarget(group, targetType);
        if (!rows) return std::nullopt;
        RowList found;
        for (const Row* row : *rows)
            if (static_cast<int32_t>(row->*Field) == value) found.push_back(row);
        return found;
    }

private:
    std::unordered_map<int32_t, TargetMap> m_Groups;
};
