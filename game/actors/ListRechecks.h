#pragma once
// What the steps of one list controller update have re-checked already: per list and the need
// it is rated for, the length of its rated part that the steps before have re-checked or
// rated. Nothing moves between the steps of one update and the ratings and reach tests are
// queries, so a step re-checks only what lies beyond; the next update starts afresh. Kept on
// the stack: lists beyond its size are re-checked in full.
#include <array>
#include <cmath>
#include <cstddef>

#include "base/gameobject/HashKey.h"
#include "base/utils/Types.h"

class ListRechecks
{
public:
    // The length for the list rated for the need: 0 the first time, and a fresh 0 every time
    // once the table is full.
    uint32& For(HashKey list, int32 need)
    {
        for (std::size_t i = 0; i < m_iUsed; ++i)
            if (m_Entries[i].list == list && m_Entries[i].need == need)
                return m_Entries[i].count;
        m_iSpare = 0;
        if (m_iUsed == m_Entries.size())
            return m_iSpare;
        m_Entries[m_iUsed] = Entry{list, need, 0};
        return m_Entries[m_iUsed++].count;
    }

    // +0 exactly: a re-check can only write +0 over it, so it is not re-checked.
    static bool IsPlainZero(float value) { return value == 0.0f && !std::signbit(value); }

private:
    struct Entry
    {
        HashKey list;
        int32 need = 0;
        uint32 count = 0;
    };
    std::array<Entry, 16> m_Entries{};
    std::size_t m_iUsed = 0;
    uint32 m_iSpare = 0;
};
