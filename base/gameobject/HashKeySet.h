#pragma once
// A set of HashKeys held as HashKeyMap holds its maps: an empty set is one null pointer and a
// small one a single cache-line block. Every game object keeps one of the keys it declared,
// which a node-based set allocated a node for, key by key, for every object made.
#include <cstddef>

#include "base/gameobject/HashKeyMap.h"

class HashKeySet
{
public:
    // True when key was not in the set.
    bool insert(HashKey key) { return m_Keys.try_emplace(key, true).second; }
    std::size_t erase(HashKey key) { return m_Keys.erase(key); }
    bool contains(HashKey key) const { return m_Keys.contains(key); }
    std::size_t size() const { return m_Keys.size(); }
    bool empty() const { return m_Keys.empty(); }
    void clear() { m_Keys.clear(); }

private:
    HashKeyMap<bool> m_Keys;
};
