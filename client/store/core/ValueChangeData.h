#pragma once
// One relation or route value change collected by a story scene; the player
// store applies it (type 0: relation m_value2 of character m_value1 gains
// m_value3 favour at level m_value4; type 1: end-way m_value1 gains m_value2).
#include <cstdint>

class ValueChangeData {
public:
    ValueChangeData(int32_t valueType, int32_t value1, int32_t value2, int32_t value3, int32_t value4)
        : m_valueType(valueType), m_value1(value1), m_value2(value2), m_value3(value3), m_value4(value4) {}

    int32_t m_valueType;
    int32_t m_value1;
    int32_t m_value2;
    int32_t m_value3;
    int32_t m_value4;
};
