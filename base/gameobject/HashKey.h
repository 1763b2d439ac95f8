#pragma once
// A name interned as a 32-bit number: the position of the name in the HashKeyCache.
// Tables keyed by names hash and compare the number only; its hash is the number itself.
#include <compare>
#include <cstddef>
#include <string_view>

#include "base/utils/Types.h"

class HashKey
{
public:
    // The value of a key that names nothing (its name is empty).
    static constexpr uint32 kNone = 0xFFFFFFFFu;

    constexpr HashKey() : m_uKey(kNone) {}
    constexpr explicit HashKey(uint32 key) : m_uKey(key) {}
    // Lower-cases the letters A to Z of name (no other byte changes) and registers it:
    // always yields a key, appending the name when it is new.
    explicit HashKey(String name);
    // The same for the name first + second + third, without building it on the heap.
    static HashKey Of(std::string_view first, std::string_view second = {}, std::string_view third = {});

    constexpr uint32 GetKey() const { return m_uKey; }

    friend constexpr bool operator==(HashKey a, HashKey b) = default;
    friend constexpr auto operator<=>(HashKey a, HashKey b) = default;

private:
    uint32 m_uKey;
};

// std::hash comes with <string> (through Types.h); <functional> is not needed for it.
template <> struct std::hash<HashKey>
{
    std::size_t operator()(HashKey key) const noexcept { return key.GetKey(); }
};
