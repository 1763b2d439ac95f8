#pragma once
// Base record of every animation key. Keys are not objects: they are plain records of a
// fixed size in arrays owned by key data, each beginning with its time, and every
// operation on them goes through NiKeyRegistry by content and interpolation type.
#include <cstddef>
#include <cstdint>

// What a key holds (memory only, never stored).
enum NiKeyContent : std::uint32_t
{
    KEY_FLOAT = 0,
    KEY_POINT3 = 1,
    KEY_QUATERNION = 2,
    KEY_COLOR = 3,
    KEY_BOOL = 5,
    KEY_CONTENT_COUNT = 6,
};

// How keys interpolate; key data store this code.
enum NiKeyType : std::uint32_t
{
    PLAINKEY = 0,
    LINKEY = 1,
    BEZKEY = 2,
    TCBKEY = 3,
    XYZKEY = 4,
    CONSTKEY = 5,
    KEY_TYPE_COUNT = 6,
};

class NiAnimationKey
{
public:
    float m_fTime;

    NiAnimationKey* GetKeyAt(std::uint32_t index, std::uint8_t keySize)
    {
        return reinterpret_cast<NiAnimationKey*>(reinterpret_cast<char*>(this) + std::size_t{index} * keySize);
    }
    const NiAnimationKey* GetKeyAt(std::uint32_t index, std::uint8_t keySize) const
    {
        return reinterpret_cast<const NiAnimationKey*>(reinterpret_cast<const char*>(this) +
                                                       std::size_t{index} * keySize);
    }

    // A zero-filled array of count keys; its count sits in a header before the first key.
    static NiAnimationKey* AllocateArray(std::uint32_t count, std::uint8_t keySize);
    // Releases an array made by AllocateArray (null is ignored).
    static void FreeArray(NiAnimationKey* keys);
    // The count the array was made with (0 for null).
    static std::uint32_t GetArrayCount(const NiAnimationKey* keys);

    // Table entries of kinds whose keys are plain records of class Key.
    template <class Key> static NiAnimationKey* NewRecords(std::uint32_t count)
    {
        return AllocateArray(count, sizeof(Key));
    }
    template <class Key> static void CopyRecord(NiAnimationKey* destination, const NiAnimationKey* source)
    {
        *static_cast<Key*>(destination) = *static_cast<const Key*>(source);
    }
};
