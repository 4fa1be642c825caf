#pragma once
// One dialog choice: the choice group and the option taken.
#include <cstdint>

class SelectGroup {
public:
    SelectGroup(int32_t id, int32_t select) : m_ID(id), m_Select(select) {}
    int32_t m_ID = 0;
    int32_t m_Select = 0;
};
