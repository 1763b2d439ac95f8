#pragma once
// A small ordered set of need codes, kept as a sorted vector: the needs an object is being
// served are filled anew for every object on every update, and a vector keeps its room
// across clears where a node set allocates for every insert.
#include <algorithm>
#include <initializer_list>

#include "base/gameobject/NeedCode.h"
#include "base/utils/Types.h"

class NeedCodeSet
{
public:
    using const_iterator = STDvector<NeedCode>::const_iterator;

    NeedCodeSet() = default;
    NeedCodeSet(std::initializer_list<NeedCode> codes) { *this = codes; }
    NeedCodeSet& operator=(std::initializer_list<NeedCode> codes)
    {
        m_Codes.clear();
        for (const NeedCode code : codes)
            insert(code);
        return *this;
    }

    // False when the code was there already.
    bool insert(NeedCode code)
    {
        const auto at = std::lower_bound(m_Codes.begin(), m_Codes.end(), code);
        if (at != m_Codes.end() && *at == code)
            return false;
        m_Codes.insert(at, code);
        return true;
    }
    std::size_t erase(NeedCode code)
    {
        const auto at = std::lower_bound(m_Codes.begin(), m_Codes.end(), code);
        if (at == m_Codes.end() || *at != code)
            return 0;
        m_Codes.erase(at);
        return 1;
    }
    std::size_t count(NeedCode code) const
    {
        return std::binary_search(m_Codes.begin(), m_Codes.end(), code) ? 1 : 0;
    }
    void clear() { m_Codes.clear(); }
    bool empty() const { return m_Codes.empty(); }
    std::size_t size() const { return m_Codes.size(); }
    const_iterator begin() const { return m_Codes.begin(); }
    const_iterator end() const { return m_Codes.end(); }

    friend bool operator==(const NeedCodeSet& a, const NeedCodeSet& b) { return a.m_Codes == b.m_Codes; }

private:
    STDvector<NeedCode> m_Codes;
};
