/*
 * Owns one key array and keeps its count, type and key size in step with it. Content and type
 * together select a kind in NiKeyRegistry, whose functions create, copy, load, save, compare and
 * delete the records. New arrays from copying and loading come in through Replace, which frees the
 * old array and lets Adopt set the fields.
 */
#include "engine/animation/NiKeyChannel.h"

#include "engine/animation/NiKeyRegistry.h"
#include "engine/main/NiSceneStream.h"

void NiKeyChannel::Release()
{
    if (m_pkKeys)
    {
        // The kind is looked up before the fields are reset, because the current type decides how
        // the array is freed.
        const NiKeyRegistry::Kind& kind = NiKeyRegistry::GetKind(GetContent(), GetType());
        if (kind.m_pfnDeleteKeys)
            kind.m_pfnDeleteKeys(m_pkKeys);
        else
            NiAnimationKey::FreeArray(m_pkKeys);
    }
    m_pkKeys = nullptr;
    m_uiNumKeys = 0;
    m_ucType = PLAINKEY;
    m_ucKeySize = 0;
}

void NiKeyChannel::Replace(NiAnimationKey* keys, std::uint32_t count, NiKeyType type)
{
    // Passing the array already held keeps it alive and only updates its count and type.
    if (keys != m_pkKeys)
        Release();
    Adopt(keys, count, type);
}

void NiKeyChannel::Adopt(NiAnimationKey* keys, std::uint32_t count, NiKeyType type)
{
    m_pkKeys = nullptr;
    m_uiNumKeys = 0;
    m_ucType = PLAINKEY;
    m_ucKeySize = 0;
    const std::uint8_t size = NiKeyRegistry::GetKeySize(GetContent(), type);
    if (!keys || count == 0 || type == PLAINKEY || size == 0)
    {
        // Nothing can read such keys; their block is released with them.
        if (keys && (type == PLAINKEY || size == 0))
            NiAnimationKey::FreeArray(keys);
        return;
    }
    m_pkKeys = keys;
    m_uiNumKeys = count;
    m_ucType = static_cast<std::uint8_t>(type);
    m_ucKeySize = size;
}

void NiKeyChannel::CopyFrom(const NiKeyChannel& other)
{
    NiAnimationKey* copy = nullptr;
    const NiKeyRegistry::Kind& kind = NiKeyRegistry::GetKind(other.GetContent(), other.GetType());
    // Without both functions copy stays null and the channel ends up empty. The copy is complete
    // before Replace releases the old keys, so other may even be this channel.
    if (other.m_pkKeys && kind.m_pfnNewKeys && kind.m_pfnCopyKey)
    {
        copy = kind.m_pfnNewKeys(other.m_uiNumKeys);
        for (std::uint32_t i = 0; i < other.m_uiNumKeys; ++i)
            kind.m_pfnCopyKey(copy->GetKeyAt(i, kind.m_ucKeySize), other.m_pkKeys->GetKeyAt(i, kind.m_ucKeySize));
    }
    Replace(copy, copy ? other.m_uiNumKeys : 0, other.GetType());
}

void NiKeyChannel::CopyRange(const NiKeyChannel& other, float begin, float end)
{
    NiAnimationKey* copy = nullptr;
    std::uint32_t count = 0;
    NiKeyRegistry::CopyKeysInRange(other.GetContent(), other.GetType(), other.m_pkKeys, other.m_uiNumKeys, begin, end,
                                   copy, count);
    // When no key lies in the range, copy is null and count is 0, which empties this channel.
    Replace(copy, count, other.GetType());
}

void NiKeyChannel::EnsureKeysAt(float begin, float end)
{
    if (!m_pkKeys)
        return;
    NiKeyType type = GetType();
    // Pointer and count go by reference because an insertion replaces the array. Type and key size
    // stay valid, since the inserted keys are of the same kind.
    NiKeyRegistry::EnsureKeysAt(GetContent(), type, m_pkKeys, m_uiNumKeys, begin, end);
}

void NiKeyChannel::Load(NiSceneStream& stream)
{
    Release();
    std::uint32_t count = 0;
    stream.ReadU32(count);
    // An empty channel's record ends after the count; reading a type here would consume the data
    // that follows it.
    if (count == 0)
        return;
    std::uint32_t type = PLAINKEY;
    stream.ReadU32(type);
    LoadKeys(stream, count, static_cast<NiKeyType>(type));
}

void NiKeyChannel::LoadKeys(NiSceneStream& stream, std::uint32_t count, NiKeyType type)
{
    Release();
    const NiKeyRegistry::Kind& kind = NiKeyRegistry::GetKind(GetContent(), type);
    if (!kind.m_pfnLoadKeys)
    {
        // An unknown kind: its records have no known length, so nothing after them can be read.
        stream.MarkShortRead();
        return;
    }
    NiAnimationKey* keys = kind.m_pfnLoadKeys(stream, count);
    if (!keys)
        return;
    // Derived values are not part of the record, so they are computed before the channel takes the
    // array.
    if (kind.m_pfnFillDerived)
        kind.m_pfnFillDerived(keys, count, kind.m_ucKeySize);
    Replace(keys, count, type);
}

void NiKeyChannel::Save(NiSceneStream& stream) const
{
    const NiKeyRegistry::Kind& kind = NiKeyRegistry::GetKind(GetContent(), GetType());
    // A kind that cannot save its keys is written as count 0, which Load accepts as a complete
    // record.
    const std::uint32_t count = kind.m_pfnSaveKeys ? m_uiNumKeys : 0;
    stream.WriteU32(count);
    if (count == 0)
        return;
    stream.WriteU32(m_ucType);
    kind.m_pfnSaveKeys(stream, m_pkKeys, count);
}

bool NiKeyChannel::IsEqual(const NiKeyChannel& other) const
{
    // Equal counts and key sizes make each index below valid in both arrays. Two empty channels of
    // the same type are equal, as the loop does not run.
    if (m_uiNumKeys != other.m_uiNumKeys || m_ucType != other.m_ucType || m_ucKeySize != other.m_ucKeySize)
        return false;
    const NiKeyRegistry::Kind& kind = NiKeyRegistry::GetKind(GetContent(), GetType());
    for (std::uint32_t i = 0; i < m_uiNumKeys; ++i)
        if (!kind.m_pfnKeysEqual ||
            !kind.m_pfnKeysEqual(*m_pkKeys->GetKeyAt(i, m_ucKeySize), *other.m_pkKeys->GetKeyAt(i, m_ucKeySize)))
            return false;
    return true;
}
