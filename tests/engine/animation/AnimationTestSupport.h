#pragma once
// Shared pieces of the animation tests: the library registered before the engine starts,
// key arrays built from records, and the save -> load -> save check.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/animation/NiKeyRegistry.h"
#include "engine/main/NiRefPtr.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NifTestSupport.h"

class NiObject;

namespace animtest
{
// A key array of one kind made from records of class Key (times rising), derived values
// filled in. The caller owns it (or hands it to key data).
template <class Key> NiAnimationKey* MakeKeys(NiKeyContent content, NiKeyType type, std::initializer_list<Key> records)
{
    const NiKeyRegistry::Kind& kind = NiKeyRegistry::GetKind(content, type);
    EXPECT_EQ(sizeof(Key), kind.m_ucKeySize);
    NiAnimationKey* keys = kind.m_pfnNewKeys(static_cast<std::uint32_t>(records.size()));
    std::uint32_t i = 0;
    for (const Key& record : records)
        static_cast<Key*>(keys)[i++] = record;
    if (kind.m_pfnFillDerived)
        kind.m_pfnFillDerived(keys, i, kind.m_ucKeySize);
    return keys;
}

// An owned key array with its kind, released by its kind.
class KeyArray
{
public:
    KeyArray(NiKeyContent content, NiKeyType type, NiAnimationKey* keys, std::uint32_t count)
        : m_eContent(content), m_eType(type), m_pkKeys(keys), m_uiCount(count)
    {
    }
    ~KeyArray();
    KeyArray(const KeyArray&) = delete;
    KeyArray& operator=(const KeyArray&) = delete;

    NiAnimationKey*& Keys() { return m_pkKeys; }
    std::uint32_t& Count() { return m_uiCount; }
    const NiKeyRegistry::Kind& Kind() const { return NiKeyRegistry::GetKind(m_eContent, m_eType); }
    NiAnimationKey* At(std::uint32_t i) { return m_pkKeys->GetKeyAt(i, Kind().m_ucKeySize); }

private:
    NiKeyContent m_eContent;
    NiKeyType m_eType;
    NiAnimationKey* m_pkKeys;
    std::uint32_t m_uiCount;
};

// The time-controller part of a block in files up to 10.1.0.113: active, clamped, keys
// from 0 to 1.
niftest::NifBuilder& OldController(niftest::SceneFile& file, std::int32_t next, std::int32_t target,
                                   std::uint16_t flags = 0x000C);

// Saves root, loads the bytes, checks that the loaded object equals root both ways and
// saves to the same bytes; returns the loaded object (null on failure).
NiRefPtr<NiObject> ExpectRoundTrip(NiObject* root);

// Loads bytes; the top-level object i, or null with the stream's error added to the test.
NiRefPtr<NiObject> LoadTop(const std::vector<std::uint8_t>& bytes, std::uint32_t index = 0);

// Every truncation of the file fails cleanly; every flipped byte loads or fails, and
// what loads saves again.
void ExpectDamageHandled(const std::vector<std::uint8_t>& file);

// Writes golden CSV rows with SKYROUTE_UPDATE_GOLDEN=1; otherwise compares the numbers
// of every row with the checked-in file within tolerance.
::testing::AssertionResult MatchesGoldenCsv(const std::string& name, const std::vector<std::vector<float>>& rows,
                                            float tolerance);
} // namespace animtest
