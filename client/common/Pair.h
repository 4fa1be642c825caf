/*
 * Holds two independently typed values that start value-initialised, so a default Pair<int, float>
 * reads 0 and 0; the getters return references that later setters write through.
 */
#pragma once
// Two values of any types, both readable and writable.
#include <utility>

template <class T1, class T2>
class Pair {
public:
    Pair() = default;
    Pair(T1 first, T2 second) : m_First(std::move(first)), m_Second(std::move(second)) {}

    const T1& First() const { return m_First; }
    void SetFirst(T1 value) { m_First = std::move(value); }
    const T2& Second() const { return m_Second; }
    void SetSecond(T2 value) { m_Second = std::move(value); }

private:
    T1 m_First{};
    T2 m_Second{};
};
