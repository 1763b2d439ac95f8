/*
 * Holds a surface's texture maps in numbered slots, with an optional second list of shader maps,
 * and owns the map objects while sharing their textures. Maps are not stream objects of their own:
 * the property writes them inline and registers just their textures. Loading runs in two passes
 * that must agree step by step. LoadBinary reads the maps and pushes a link count per list and per
 * slot; ResolveLinks takes the counts back in the same order and hands the textures to the maps.
 * The bump slot's record form is chosen by position, not by the map's type.
 */
#include "engine/main/NiTexturingProperty.h"

#include "engine/main/NiCloneContext.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexMapTransform.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiTexturingProperty, NiProperty)

namespace
{
constexpr std::uint32_t kInitialMapCount = 7;
// Files before this one have no bump slot.
constexpr std::uint32_t kBumpSlotVersion = NiSceneStream::MakeVersion(3, 3, 0, 13);
// From this version on a map record lacks the spare 16-bit value.
constexpr std::uint32_t kNoPadVersion = NiSceneStream::MakeVersion(4, 1, 0, 16);
// From this version on a list of shader maps follows the slots.
constexpr std::uint32_t kShaderMapVersion = NiSceneStream::MakeVersion(5, 0, 0, 17);
// From this version on a map record ends with a transform flag and, when it is 1, the transform.
constexpr std::uint32_t kTransformVersion = NiSceneStream::MakeVersion(10, 0, 1, 10);

// Both name tables are indexed by the stored values, so reordering them would mislabel modes;
// DescribeFields passes their lengths, 4 and 6.
const char* const kClampNames[] = {"CLAMP_S_CLAMP_T", "CLAMP_S_WRAP_T", "WRAP_S_CLAMP_T", "WRAP_S_WRAP_T"};
const char* const kFilterNames[] = {"FILTER_NEAREST",         "FILTER_BILERP",
                                    "FILTER_TRILERP",         "FILTER_NEAREST_MIPNEAREST",
                                    "FILTER_NEAREST_MIPLERP", "FILTER_BILERP_MIPNEAREST"};

// Two distinct texture objects with equal contents count as the same, and so do two nulls.
bool SameTexture(const NiTexture* a, const NiTexture* b)
{
    return a == b || (a && b && a->IsEqual(b));
}

// The bump values of the map at the bump slot; defaults for a map of another kind there.
const NiTexturingProperty::BumpMap& BumpValues(const NiTexturingProperty::Map& map)
{
    static const NiTexturingProperty::BumpMap s_default;
    const auto* bump = dynamic_cast<const NiTexturingProperty::BumpMap*>(&map);
    return bump ? *bump : s_default;
}

// The dynamic type is tested, since copying a bump or shader map as a plain Map would lose its
// extra fields. The copy gets its own transform and shares the texture.
NiTexturingProperty::Map* CopyMap(const NiTexturingProperty::Map& map)
{
    if (const auto* bump = dynamic_cast<const NiTexturingProperty::BumpMap*>(&map))
        return new NiTexturingProperty::BumpMap(*bump);
    if (const auto* shader = dynamic_cast<const NiTexturingProperty::ShaderMap*>(&map))
        return new NiTexturingProperty::ShaderMap(*shader);
    return new NiTexturingProperty::Map(map);
}

const char* MapHeading(std::uint32_t index)
{
    switch (index)
    {
    case NiTexturingProperty::DARK_INDEX:
        return "MultiTexture Dark Map";
    case NiTexturingProperty::DETAIL_INDEX:
        return "MultiTexture Detail Map";
    case NiTexturingProperty::GLOSS_INDEX:
        return "MultiTexture Gloss Map";
    case NiTexturingProperty::GLOW_INDEX:
        return "MultiTexture Glow Map";
    case NiTexturingProperty::BUMP_INDEX:
        return "MultiTexture Bump Map";
    default:
        return "MultiTexture Decal Map";
    }
}
} // namespace

// --- maps --------------------------------------------------------------------------------------

NiTexturingProperty::Map::Map(NiTexture* texture, std::uint32_t texCoord, std::uint32_t clamp,
                              std::uint32_t filter, NiTexMapTransform* transform)
    : m_spTexture(texture), m_eClamp(clamp), m_eFilter(filter), m_uiTexCoord(texCoord),
      m_pkTransform(transform)
{
}

NiTexturingProperty::Map::Map(const Map& other)
    : m_spTexture(other.m_spTexture), m_eClamp(other.m_eClamp), m_eFilter(other.m_eFilter),
      m_uiTexCoord(other.m_uiTexCoord), m_sL(other.m_sL), m_sK(other.m_sK)
{
    // A map deletes its transform, so a shared pointer would be freed twice. The constructor works
    // out the matrix afresh from the five parameters.
    if (const NiTexMapTransform* t = other.m_pkTransform)
        m_pkTransform =
            new NiTexMapTransform(t->m_kTranslate, t->m_fRotate, t->m_kScale, t->m_kCenter, t->m_uiMethod);
}

NiTexturingProperty::Map::~Map()
{
    delete m_pkTransform;
}

void NiTexturingProperty::Map::SetLK(std::int16_t l, std::int16_t k)
{
    m_sL = l;
    m_sK = k;
}

// Takes ownership; null removes the transform. Passing the current pointer again must not delete
// it.
void NiTexturingProperty::Map::SetTextureTransform(NiTexMapTransform* transform)
{
    if (transform == m_pkTransform)
        return;
    delete m_pkTransform;
    m_pkTransform = transform;
}

void NiTexturingProperty::Map::LoadBinary(NiSceneStream& stream)
{
    const std::uint32_t version = stream.GetVersion();
    stream.ReadLinkID();
    stream.ReadU32(m_eClamp);
    stream.ReadU32(m_eFilter);
    stream.ReadU32(m_uiTexCoord);
    stream.Read(&m_sL, 2);
    stream.Read(&m_sK, 2);
    if (version < kNoPadVersion)
    {
        std::uint16_t unused = 0;
        stream.ReadU16(unused);
    }
    if (version >= kTransformVersion)
    {
        std::uint8_t hasTransform = 0;
        stream.ReadU8(hasTransform);
        // Any flag value other than 1 means no transform follows. A loaded transform is left
        // marked dirty, so its matrix needs an UpdateMatrix before use.
        if (hasTransform == 1)
        {
            auto* transform = new NiTexMapTransform;
            transform->LoadBinary(stream);
            SetTextureTransform(transform);
        }
    }
}

// Writes the newest layout whatever version was loaded: no spare value, and the transform flag is
// present even when no transform is.
void NiTexturingProperty::Map::SaveBinary(NiSceneStream& stream) const
{
    stream.WriteLinkIndex(m_spTexture);
    stream.WriteU32(m_eClamp);
    stream.WriteU32(m_eFilter);
    stream.WriteU32(m_uiTexCoord);
    stream.Write(&m_sL, 2);
    stream.Write(&m_sK, 2);
    stream.WriteBool(m_pkTransform != nullptr);
    if (m_pkTransform)
        m_pkTransform->SaveBinary(stream);
}

bool NiTexturingProperty::Map::IsEqual(const Map& other) const
{
    if (!SameTexture(m_spTexture, other.m_spTexture) || m_eClamp != other.m_eClamp ||
        m_eFilter != other.m_eFilter || m_uiTexCoord != other.m_uiTexCoord || m_sL != other.m_sL ||
        m_sK != other.m_sK)
        return false;
    // A missing transform matches only another missing one, not one that holds the default values.
    if (!m_pkTransform || !other.m_pkTransform)
        return !m_pkTransform && !other.m_pkTransform;
    return *m_pkTransform == *other.m_pkTransform;
}

void NiTexturingProperty::Map::DescribeFields(NiViewerStringArray& strings) const
{
    strings.Add(NewViewerPointerString("m_spTexture ", m_spTexture.Get()));
    strings.Add(EnumViewerString("m_eClamp ", m_eClamp, kClampNames, 4));
    strings.Add(EnumViewerString("m_eFilter ", m_eFilter, kFilterNames, 6));
    strings.Add(NewViewerUIntString("m_uiTexCoord ", m_uiTexCoord));
    strings.Add(NewViewerShortString("m_sL", m_sL));
    strings.Add(NewViewerShortString("m_sK", m_sK));
}

void NiTexturingProperty::BumpMap::LoadBinary(NiSceneStream& stream)
{
    Map::LoadBinary(stream);
    stream.ReadFloat(m_fLumaScale);
    stream.ReadFloat(m_fLumaOffset);
    stream.ReadFloat(m_fBumpMat00);
    stream.ReadFloat(m_fBumpMat01);
    stream.ReadFloat(m_fBumpMat10);
    stream.ReadFloat(m_fBumpMat11);
}

void NiTexturingProperty::BumpMap::SaveBinary(NiSceneStream& stream) const
{
    Map::SaveBinary(stream);
    SaveValues(stream);
}

// Separate from SaveBinary because the property writes the common part and these values in two
// calls, the values coming from defaults when the bump slot holds another kind of map.
void NiTexturingProperty::BumpMap::SaveValues(NiSceneStream& stream) const
{
    const float values[6] = {m_fLumaScale, m_fLumaOffset, m_fBumpMat00,
                             m_fBumpMat01, m_fBumpMat10,  m_fBumpMat11};
    stream.WriteFloats(values, 6);
}

bool NiTexturingProperty::BumpMap::IsEqual(const BumpMap& other) const
{
    return Map::IsEqual(other) && SameValues(other);
}

bool NiTexturingProperty::BumpMap::SameValues(const BumpMap& other) const
{
    return m_fLumaScale == other.m_fLumaScale && m_fLumaOffset == other.m_fLumaOffset &&
           m_fBumpMat00 == other.m_fBumpMat00 && m_fBumpMat01 == other.m_fBumpMat01 &&
           m_fBumpMat10 == other.m_fBumpMat10 && m_fBumpMat11 == other.m_fBumpMat11;
}

void NiTexturingProperty::ShaderMap::LoadBinary(NiSceneStream& stream)
{
    Map::LoadBinary(stream);
    stream.ReadU32(m_uiID);
}

void NiTexturingProperty::ShaderMap::SaveBinary(NiSceneStream& stream) const
{
    Map::SaveBinary(stream);
    stream.WriteU32(m_uiID);
}

bool NiTexturingProperty::ShaderMap::IsEqual(const ShaderMap& other) const
{
    return Map::IsEqual(other) && m_uiID == other.m_uiID;
}

// --- the property ------------------------------------------------------------------------------

NiTexturingProperty::NiTexturingProperty() : m_kMaps(kInitialMapCount, 1)
{
    for (std::uint32_t i = 0; i < kInitialMapCount; ++i)
        m_kMaps.Add(nullptr);
}

NiTexturingProperty::NiTexturingProperty(NiPixelData* pixels) : NiTexturingProperty()
{
    NiRefPtr<NiSourceTexture> texture = NiSourceTexture::Create(pixels);
    SetMap(BASE_INDEX, new Map(texture, 0));
}

NiTexturingProperty::~NiTexturingProperty()
{
    DeleteMaps();
}

// Shared by the destructor and LoadBinary. Clearing m_pkShaderMaps returns the property to the
// state without shader maps, in which their count reads 0, so it can be filled again.
void NiTexturingProperty::DeleteMaps()
{
    for (std::uint32_t i = 0; i < m_kMaps.GetEndIndex(); ++i)
        delete m_kMaps.GetAt(i);
    m_kMaps.RemoveAll();
    if (m_pkShaderMaps)
    {
        for (std::uint32_t i = 0; i < m_pkShaderMaps->GetEndIndex(); ++i)
            delete m_pkShaderMaps->GetAt(i);
        delete m_pkShaderMaps;
        m_pkShaderMaps = nullptr;
    }
}

// Takes ownership of map and deletes the one it replaces; null empties the slot. The decal count
// and the multi-texture flag are not updated here.
void NiTexturingProperty::SetMap(std::uint32_t index, Map* map)
{
    if (index >= m_kMaps.GetCapacity())
        m_kMaps.SetSize(index + 1);
    Map* old = m_kMaps.GetAt(index);
    m_kMaps.SetAt(index, map);
    if (old != map)
        delete old;
}

void NiTexturingProperty::SetBaseMap(NiTexture* texture)
{
    // An existing base map keeps its clamp, filter and transform and changes just its texture.
    if (Map* base = GetBaseMap())
        base->SetTexture(texture);
    else
        SetMap(BASE_INDEX, new Map(texture, 0));
}

void NiTexturingProperty::SetBaseFilterMode(std::uint32_t filter)
{
    // The filter needs a map to live in, so a base map without a texture is made; a later
    // SetBaseMap fills it and keeps the filter.
    if (!GetBaseMap())
        SetMap(BASE_INDEX, new Map(nullptr, 0));
    GetBaseMap()->SetFilterMode(filter);
}

// Null when the slot is empty or holds a map of another kind.
NiTexturingProperty::BumpMap* NiTexturingProperty::GetBumpMap() const
{
    return dynamic_cast<BumpMap*>(GetMap(BUMP_INDEX));
}

std::uint32_t NiTexturingProperty::GetShaderMapCount() const
{
    return m_pkShaderMaps ? m_pkShaderMaps->GetEndIndex() : 0;
}

NiTexturingProperty::ShaderMap* NiTexturingProperty::GetShaderMap(std::uint32_t index) const
{
    return m_pkShaderMaps ? m_pkShaderMaps->GetAt(index) : nullptr;
}

// Takes ownership of map. Within the list a null empties the entry; past its end a null is ignored
// and the list does not grow.
void NiTexturingProperty::SetShaderTexture(std::uint32_t index, ShaderMap* map)
{
    if (!m_pkShaderMaps)
        m_pkShaderMaps = new NiPtrArray<ShaderMap>(0, 1);
    if (index < m_pkShaderMaps->GetEndIndex())
    {
        ShaderMap* old = m_pkShaderMaps->GetAt(index);
        m_pkShaderMaps->SetAt(index, map);
        if (old != map)
            delete old;
        return;
    }
    if (!map)
        return;
    // With the grow step of 1 given above, index 3 asks for 3 + 1 = 4 entries, just enough to hold
    // it.
    if (index >= m_pkShaderMaps->GetCapacity())
        m_pkShaderMaps->SetSize(index + m_pkShaderMaps->GetGrowBy());
    m_pkShaderMaps->SetAt(index, map);
}

// --- cloning and streaming -----------------------------------------------------------------------

NiObject* NiTexturingProperty::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiTexturingProperty;
    CopyMembers(clone, context);
    // Copied by hand, since SetMap and SetShaderTexture leave these values alone.
    clone->m_eApplyMode = m_eApplyMode;
    clone->m_uiDecalCount = m_uiDecalCount;
    clone->m_bMultiTexture = m_bMultiTexture;
    for (std::uint32_t i = 0; i < m_kMaps.GetEndIndex(); ++i)
        if (const Map* map = m_kMaps.GetAt(i))
            clone->SetMap(i, CopyMap(*map));
    for (std::uint32_t i = 0; i < GetShaderMapCount(); ++i)
        if (const ShaderMap* map = m_pkShaderMaps->GetAt(i))
            clone->SetShaderTexture(i, new ShaderMap(*map));
    return clone;
}

void NiTexturingProperty::LoadBinary(NiSceneStream& stream)
{
    NiProperty::LoadBinary(stream);
    DeleteMaps();
    const std::uint32_t version = stream.GetVersion();
    const bool hasBumpSlot = version >= kBumpSlotVersion;
    stream.ReadU32(m_eApplyMode);
    std::uint32_t count = 0;
    stream.ReadU32(count);
    if (!stream.CheckCount(count, version >= NiSceneStream::MakeVersion(4, 1, 0, 0) ? 1 : 4))
        count = 0;
    // Older files have no bump slot: their entries from 5 on move up one, and the flag
    // count covers the empty slot only when there is an entry beyond it.
    const bool insertBumpSlot = !hasBumpSlot && count > BUMP_INDEX;
    // An old file with 7 entries gets 8 slots: entries 0 to 4 stay, slot 5 is empty, and entries 5
    // and 6 land in 6 and 7. With 5 entries nothing is inserted.
    const std::uint32_t slots = count + (insertBumpSlot ? 1 : 0);
    m_kMaps.SetSize(slots);
    // ResolveLinks takes this count first and walks as many slots, so it includes the inserted
    // one.
    stream.PushLinkCount(slots);
    std::uint32_t index = 0;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        if (insertBumpSlot && i == BUMP_INDEX)
        {
            // The 0 makes ResolveLinks pass over the inserted slot and stay in step with the slot
            // numbers.
            stream.PushLinkCount(0);
            m_kMaps.SetAt(index++, nullptr);
        }
        const bool present = stream.ReadFlag();
        stream.PushLinkCount(present ? 1 : 0);
        Map* map = nullptr;
        if (present)
        {
            // The bump record is longer than a plain one, so the slot picks the type before
            // reading; the wrong one would misplace everything after it.
            map = hasBumpSlot && index == BUMP_INDEX ? new BumpMap : new Map;
            map->LoadBinary(stream);
        }
        m_kMaps.SetAt(index++, map);
    }
    if (version >= kShaderMapVersion)
    {
        std::uint32_t shaderCount = 0;
        stream.ReadU32(shaderCount);
        if (!stream.CheckCount(shaderCount, 1))
            shaderCount = 0;
        // Pushed even when 0, because ResolveLinks takes a shader count for files of this version
        // or later regardless.
        stream.PushLinkCount(shaderCount);
        if (shaderCount)
            m_pkShaderMaps = new NiPtrArray<ShaderMap>(shaderCount, 1);
        for (std::uint32_t i = 0; i < shaderCount; ++i)
        {
            const bool present = stream.ReadBool();
            stream.PushLinkCount(present ? 1 : 0);
            ShaderMap* map = nullptr;
            if (present)
            {
                map = new ShaderMap;
                map->LoadBinary(stream);
            }
            m_pkShaderMaps->SetAt(i, map);
        }
    }
    // Ends up true when a slot beyond the base one is filled; shader maps do not count.
    m_bMultiTexture = false;
    for (std::uint32_t i = BASE_INDEX + 1; i < m_kMaps.GetEndIndex(); ++i)
        m_bMultiTexture = m_bMultiTexture || m_kMaps.GetAt(i);
}

void NiTexturingProperty::ResolveLinks(NiSceneStream& stream)
{
    NiProperty::ResolveLinks(stream);
    m_uiDecalCount = 0;
    const std::uint32_t count = stream.NextLinkCount();
    for (std::uint32_t i = 0; i < count; ++i)
    {
        // An empty slot has no link, so taking one here would give it the next slot's texture.
        if (!stream.NextLinkCount())
            continue;
        NiTexture* texture = stream.NextLinkedObject<NiTexture>();
        if (Map* map = m_kMaps.GetAt(i))
            map->SetTexture(texture);
        // Goes by the slot being filled, even when its texture resolves to null.
        if (i >= DECAL_BASE)
            ++m_uiDecalCount;
    }
    // LoadBinary pushed no shader count for these files; taking one would use up a count that is
    // not this property's.
    if (stream.GetVersion() < kShaderMapVersion)
        return;
    const std::uint32_t shaderCount = stream.NextLinkCount();
    for (std::uint32_t i = 0; i < shaderCount; ++i)
    {
        if (!stream.NextLinkCount())
            continue;
        NiTexture* texture = stream.NextLinkedObject<NiTexture>();
        if (ShaderMap* map = GetShaderMap(i))
            map->SetTexture(texture);
    }
}

bool NiTexturingProperty::RegisterForSave(NiSceneStream& stream)
{
    if (!NiProperty::RegisterForSave(stream))
        return false;
    // SaveBinary writes textures as link indices, so they must be registered with the stream
    // first.
    for (std::uint32_t i = 0; i < m_kMaps.GetEndIndex(); ++i)
        if (const Map* map = m_kMaps.GetAt(i); map && map->GetTexture())
            map->GetTexture()->RegisterForSave(stream);
    for (std::uint32_t i = 0; i < GetShaderMapCount(); ++i)
        if (const ShaderMap* map = m_pkShaderMaps->GetAt(i); map && map->GetTexture())
            map->GetTexture()->RegisterForSave(stream);
    return true;
}

// Follows the newest layout, so entries of an older file keep the slot numbers they were moved to
// on loading.
void NiTexturingProperty::SaveBinary(NiSceneStream& stream)
{
    NiProperty::SaveBinary(stream);
    stream.WriteU32(m_eApplyMode);
    stream.WriteU32(m_kMaps.GetEndIndex());
    for (std::uint32_t i = 0; i < m_kMaps.GetEndIndex(); ++i)
    {
        const Map* map = m_kMaps.GetAt(i);
        stream.WriteBool(map != nullptr);
        if (!map)
            continue;
        // The slot decides the record's form, whatever kind of map sits there.
        map->Map::SaveBinary(stream);
        // The qualified call above writes the common part alone, so bump values go out once. A
        // plain map in this slot gets default values and loads back as a BumpMap.
        if (i == BUMP_INDEX)
            BumpValues(*map).SaveValues(stream);
    }
    // Written even when 0, since LoadBinary expects this count in newer files.
    stream.WriteU32(GetShaderMapCount());
    for (std::uint32_t i = 0; i < GetShaderMapCount(); ++i)
    {
        const ShaderMap* map = m_pkShaderMaps->GetAt(i);
        stream.WriteBool(map != nullptr);
        if (map)
            map->ShaderMap::SaveBinary(stream);
    }
}

bool NiTexturingProperty::IsEqual(const NiObject* other) const
{
    if (!NiProperty::IsEqual(other))
        return false;
    const auto* property = static_cast<const NiTexturingProperty*>(other);
    if (m_eApplyMode != property->m_eApplyMode || m_kMaps.GetEndIndex() != property->m_kMaps.GetEndIndex())
        return false;
    for (std::uint32_t i = 0; i < m_kMaps.GetEndIndex(); ++i)
    {
        const Map* mine = m_kMaps.GetAt(i);
        const Map* theirs = property->m_kMaps.GetAt(i);
        if (!mine || !theirs)
        {
            if (mine || theirs)
                return false;
            continue;
        }
        // BumpMap::IsEqual takes a BumpMap and so does not override the Map version; through Map
        // pointers just the common fields are compared. The bump values are therefore checked by
        // slot, where a plain map counts as having the defaults.
        if (!mine->IsEqual(*theirs) ||
            (i == BUMP_INDEX && !BumpValues(*mine).SameValues(BumpValues(*theirs))))
            return false;
    }
    if (!m_pkShaderMaps || !property->m_pkShaderMaps)
        return !m_pkShaderMaps && !property->m_pkShaderMaps;
    if (GetShaderMapCount() != property->GetShaderMapCount())
        return false;
    for (std::uint32_t i = 0; i < GetShaderMapCount(); ++i)
    {
        const ShaderMap* mine = m_pkShaderMaps->GetAt(i);
        const ShaderMap* theirs = property->m_pkShaderMaps->GetAt(i);
        if ((mine || theirs) && (!mine || !theirs || !mine->IsEqual(*theirs)))
            return false;
    }
    return true;
}

void NiTexturingProperty::DescribeFields(NiViewerStringArray& strings) const
{
    NiProperty::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiTexturingProperty"));
    for (std::uint32_t i = 0; i < m_kMaps.GetEndIndex(); ++i)
    {
        const Map* map = m_kMaps.GetAt(i);
        if (!map)
            continue;
        // The heading carries the slot number, so skipped empty slots show as gaps.
        strings.Add(NewViewerUIntString(MapHeading(i), i));
        if (i == BUMP_INDEX)
        {
            // Taken through BumpValues, so a plain map in this slot lists the defaults that
            // SaveBinary would write.
            const BumpMap& bump = BumpValues(*map);
            strings.Add(NewViewerFloatString("m_fLumaScale", bump.m_fLumaScale));
            strings.Add(NewViewerFloatString("m_fLumaOffset", bump.m_fLumaOffset));
            strings.Add(NewViewerFloatString("m_fBumpMat00", bump.m_fBumpMat00));
            strings.Add(NewViewerFloatString("m_fBumpMat01", bump.m_fBumpMat01));
            strings.Add(NewViewerFloatString("m_fBumpMat10", bump.m_fBumpMat10));
            strings.Add(NewViewerFloatString("m_fBumpMat11", bump.m_fBumpMat11));
        }
        map->DescribeFields(strings);
    }
    for (std::uint32_t i = 0; i < GetShaderMapCount(); ++i)
    {
        const ShaderMap* map = m_pkShaderMaps->GetAt(i);
        if (!map)
            continue;
        strings.Add(NewViewerUIntString("Shader Map", i));
        strings.Add(NewViewerUIntString("m_uiID", map->m_uiID));
        map->DescribeFields(strings);
    }
}
