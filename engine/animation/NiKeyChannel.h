#pragma once
// One key channel of a key data object: the owned key array with its count, type and
// key size. Its record is a u32 count and, with keys, the u32 key type and the key
// records; derived key values are recomputed after loading.
#include <cstdint>

#include "engine/animation/NiAnimationKey.h"

class NiSceneStream;

class NiKeyChannel
{
public:
    explicit NiKeyChannel(NiKeyContent content) : m_ucContent(static_cast<std::uint8_t>(content)) {}
    ~NiKeyChannel() { Release(); }
    NiKeyChannel(const NiKeyChannel&) = delete;
    NiKeyChannel& operator=(const NiKeyChannel&) = delete;

    NiKeyContent GetContent() const { return static_cast<NiKeyContent>(m_ucContent); }
    NiAnimationKey* GetKeys() const { return m_pkKeys; }
    std::uint32_t GetNumKeys() const { return m_uiNumKeys; }
    NiKeyType GetType() const { return static_cast<NiKeyType>(m_ucType); }
    std::uint8_t GetKeySize() const { return m_ucKeySize; }
    NiAnimationKey* GetKeys(std::uint32_t& count, NiKeyType& type, std::uint8_t& keySize) const
    {
        count = m_uiNumKeys;
        type = static_cast<NiKeyType>(m_ucType);
        keySize = m_ucKeySize;
        return m_pkKeys;
    }

    // Takes the array (made by the kind of content and type) and releases the one held
    // before. A null array, a count of 0 or a type that has no keys empties the channel.
    void Replace(NiAnimationKey* keys, std::uint32_t count, NiKeyType type);
    // The same, but the array held before is forgotten instead of released (its new
    // owner has it).
    void Adopt(NiAnimationKey* keys, std::uint32_t count, NiKeyType type);
    // Own copies of the keys of other (a channel of the same content).
    void CopyFrom(const NiKeyChannel& other);
    // Copies of the keys of other inside [begin, end], their times shifted to start at 0.
    void CopyRange(const NiKeyChannel& other, float begin, float end);
    // Makes sure keys exist at begin and end (the array may be replaced).
    void EnsureKeysAt(float begin, float end);

    void Load(NiSceneStream& stream);
    // Reads count records of type (the count and type were read by the caller). A type
    // without a known record length marks the stream damaged.
    void LoadKeys(NiSceneStream& stream, std::uint32_t count, NiKeyType type);
    // Saving may snap tiny quaternion components to 0 in the keys themselves.
    void Save(NiSceneStream& stream) const;
    // Same count, type and key size and every key pair equal.
    bool IsEqual(const NiKeyChannel& other) const;

private:
    void Release();

    // Small enough that the channels of a transform share a cache line with their owner.
    NiAnimationKey* m_pkKeys = nullptr;
    std::uint32_t m_uiNumKeys = 0;
    std::uint8_t m_ucType = PLAINKEY;
    std::uint8_t m_ucKeySize = 0;
    std::uint8_t m_ucContent;
};
