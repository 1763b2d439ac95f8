/*
 * Applies a level of detail by switching flags on bones and geometries and by handing geometries
 * the skin instances of the level. SetLOD does the work; Update feeds it the clamped global level,
 * and ReapplyLOD runs it again after loading and cloning, once the pointers are filled in. Bones
 * and geometries are held by plain pointer, skin instances by reference. LoadBinary, ResolveLinks
 * and SaveBinary depend on one common order of links: bone sets, then geometry and skin pairs,
 * then shapes.
 */
#include "engine/animation/NiBoneLODController.h"

#include <utility>

#include "engine/main/NiCloneContext.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiSkinInstance.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiBoneLODController, NiTimeController)

std::int32_t NiBoneLODController::s_iGlobalLOD = -1;

namespace
{
// The cast is needed because the bit operations promote to int. With flags 5 and mask 1, off gives
// 4 and on gives 5; the other bits keep their values.
void SetFlag(NiAVObject& object, std::uint16_t mask, bool on)
{
    object.SetFlags(static_cast<std::uint16_t>(on ? (object.GetFlags() | mask) : (object.GetFlags() & ~mask)));
}

// A count read from the file, or 0 (and damage) when the links cannot all be there.
std::uint32_t ReadCount(NiSceneStream& stream, std::uint64_t bytesEach)
{
    // bytesEach is the least room one element takes in the stream, so an impossible count becomes
    // 0 before the callers allocate for it.
    std::uint32_t count = 0;
    stream.ReadU32(count);
    return stream.CheckCount(count, bytesEach) ? count : 0;
}

// The fallback is the object itself: a pointer to something that was not cloned keeps naming the
// original, and null stays null.
template <class T> T* CloneOf(T* object, NiCloneContext& context)
{
    NiObject* copy = nullptr;
    if (object && context.m_kCloneMap.GetAt(object, copy) && copy)
        return static_cast<T*>(copy);
    return object;
}

// Compares by content through IsEqual, not by address. Two nulls are equal, one null against an
// object is not, and that test comes first so that IsEqual gets a real object.
bool SameObject(const NiObject* a, const NiObject* b)
{
    return (a == nullptr) == (b == nullptr) && (!a || a->IsEqual(b));
}
} // namespace

NiBoneLODController::NiBoneLODController() : m_iLOD(-1), m_uiNumLODs(0) {}

NiBoneLODController::~NiBoneLODController() = default;

// Counts down to -1, no forced level, and stops there: 1, 0, -1, -1.
void NiBoneLODController::DecGlobalLOD()
{
    if (s_iGlobalLOD >= 0)
        --s_iGlobalLOD;
}

// Only stores the tables; no flag on old or new objects changes here. The level goes back to -1 so
// that a following SetLOD to the former level, if that was 0 or more, is not refused as a repeat.
void NiBoneLODController::SetLevels(std::uint32_t count, std::vector<std::vector<NiNode*>> boneSets,
                                    std::vector<std::vector<SkinPair>> skinSets, std::vector<NiGeometry*> shapes)
{
    m_uiNumLODs = count;
    m_kBoneSets = std::move(boneSets);
    m_kSkinSets = std::move(skinSets);
    m_kShapes = std::move(shapes);
    m_iLOD = -1;
}

bool NiBoneLODController::SetLOD(std::int32_t level)
{
    // Levels run from -1 to m_uiNumLODs - 1. The comparison is made in 64 bits because the count
    // is unsigned: a plain mixed comparison would turn -1 into a huge number and refuse it.
    if (m_uiNumLODs == 0 || level == m_iLOD || level < -1 || level >= static_cast<std::int64_t>(m_uiNumLODs))
        return false;
    for (std::size_t set = 0; set < m_kBoneSets.size(); ++set)
    {
        // With three sets and level 1, set 0 is switched off and sets 1 and 2 on. Level -1
        // switches all sets off. A bone listed in several sets ends with the flag of the last one.
        const bool updated = level != -1 && static_cast<std::int64_t>(set) >= level;
        for (NiNode* bone : m_kBoneSets[set])
        {
            if (bone)
                SetFlag(*bone, NiAVObject::SELECTIVE_UPDATE_MASK, updated);
        }
    }
    // The shapes are hidden first and the level's pairs shown afterwards. In the reverse order a
    // geometry found in both lists would end up culled.
    for (NiGeometry* shape : m_kShapes)
    {
        if (!shape)
            continue;
        SetFlag(*shape, NiAVObject::APP_CULLED_MASK, true);
        SetFlag(*shape, NiAVObject::SELECTIVE_UPDATE_MASK, false);
    }
    if (level != -1 && static_cast<std::size_t>(level) < m_kSkinSets.size())
    {
        for (const SkinPair& pair : m_kSkinSets[static_cast<std::size_t>(level)])
        {
            if (!pair.m_pkGeometry)
                continue;
            SetFlag(*pair.m_pkGeometry, NiAVObject::APP_CULLED_MASK, false);
            SetFlag(*pair.m_pkGeometry, NiAVObject::SELECTIVE_UPDATE_MASK, true);
            pair.m_pkGeometry->SetSkinInstance(pair.m_spSkinInstance);
        }
    }
    m_iLOD = level;
    return true;
}

void NiBoneLODController::GetSkinData(std::vector<NiGeometry*>& geometries,
                                      std::vector<NiSkinInstance*>& skins) const
{
    geometries.clear();
    skins.clear();
    for (const std::vector<SkinPair>& set : m_kSkinSets)
    {
        // Null entries are pushed as well, so that an index in one array always matches the same
        // index in the other.
        for (const SkinPair& pair : set)
        {
            geometries.push_back(pair.m_pkGeometry);
            skins.push_back(pair.m_spSkinInstance);
        }
    }
}

void NiBoneLODController::Update(float)
{
    if (s_iGlobalLOD == -1 || s_iGlobalLOD == m_iLOD || m_uiNumLODs == 0)
        return;
    std::int32_t wanted = s_iGlobalLOD;
    // A forced level beyond the last becomes the last: 5 with three levels gives 2. That level may
    // already be applied, hence the second comparison with m_iLOD.
    if (wanted >= static_cast<std::int64_t>(m_uiNumLODs))
        wanted = static_cast<std::int32_t>(m_uiNumLODs - 1);
    if (wanted != m_iLOD)
        SetLOD(wanted);
}

bool NiBoneLODController::AcceptsTarget() const
{
    return NiIsOfClass(NiNode::ms_kClassInfo, m_pTarget);
}

void NiBoneLODController::ReapplyLOD()
{
    // The level is cleared first because SetLOD refuses the current one. A stored level that is
    // out of range is refused too and leaves the controller at -1.
    const std::int32_t level = m_iLOD;
    m_iLOD = -1;
    SetLOD(level);
}

NiObject* NiBoneLODController::MakeClone(NiCloneContext& context)
{
    // Copies only the numbers. The pointer lists wait for FinishClone, since the objects they name
    // may not have copies in the map yet.
    auto* clone = new NiBoneLODController;
    NiTimeController::CopyMembers(clone, context);
    clone->m_iLOD = m_iLOD;
    clone->m_uiNumLODs = m_uiNumLODs;
    return clone;
}

void NiBoneLODController::FinishClone(NiCloneContext& context)
{
    NiTimeController::FinishClone(context);
    NiObject* copy = nullptr;
    // Runs on the original and finds its copy through the map. Without a separate copy there is
    // nothing to fill.
    if (!context.m_kCloneMap.GetAt(this, copy) || !copy || copy == this)
        return;
    auto* clone = static_cast<NiBoneLODController*>(copy);
    clone->m_kBoneSets = m_kBoneSets;
    for (std::vector<NiNode*>& set : clone->m_kBoneSets)
    {
        for (NiNode*& bone : set)
            bone = CloneOf(bone, context);
    }
    clone->m_kSkinSets.assign(m_kSkinSets.size(), {});
    for (std::size_t level = 0; level < m_kSkinSets.size(); ++level)
    {
        for (const SkinPair& pair : m_kSkinSets[level])
        {
            SkinPair cloned;
            cloned.m_pkGeometry = CloneOf(pair.m_pkGeometry, context);
            if (pair.m_spSkinInstance)
            {
                cloned.m_spSkinInstance = static_cast<NiSkinInstance*>(pair.m_spSkinInstance->MakeClone(context));
                pair.m_spSkinInstance->FinishClone(context);
            }
            clone->m_kSkinSets[level].push_back(cloned);
        }
    }
    clone->m_kShapes = m_kShapes;
    for (NiGeometry*& shape : clone->m_kShapes)
        shape = CloneOf(shape, context);
    // Comes last, once the copied lists are complete, so that the copied objects get the flags and
    // skin instances of the copied level.
    clone->ReapplyLOD();
}

void NiBoneLODController::LoadBinary(NiSceneStream& stream)
{
    NiTimeController::LoadBinary(stream);
    stream.ReadI32(m_iLOD);
    stream.ReadU32(m_uiNumLODs);
    // The lists get their final sizes here with null entries, because ResolveLinks walks them to
    // know how many links to take. A set needs at least 4 bytes, its own count, and a skin pair 8,
    // its two link IDs.
    m_kBoneSets.assign(ReadCount(stream, 4), {});
    for (std::vector<NiNode*>& set : m_kBoneSets)
    {
        set.assign(ReadCount(stream, 4), nullptr);
        for (std::size_t i = 0; i < set.size(); ++i)
            stream.ReadLinkID();
    }
    m_kSkinSets.assign(ReadCount(stream, 4), {});
    for (std::vector<SkinPair>& set : m_kSkinSets)
    {
        set.resize(ReadCount(stream, 8));
        for (std::size_t i = 0; i < set.size(); ++i)
        {
            stream.ReadLinkID();
            stream.ReadLinkID();
        }
    }
    m_kShapes.assign(ReadCount(stream, 4), nullptr);
    for (std::size_t i = 0; i < m_kShapes.size(); ++i)
        stream.ReadLinkID();
}

void NiBoneLODController::ResolveLinks(NiSceneStream& stream)
{
    // Takes the links in the order in which LoadBinary read their IDs; another loop order would
    // put objects into the wrong slots.
    NiTimeController::ResolveLinks(stream);
    for (std::vector<NiNode*>& set : m_kBoneSets)
    {
        for (NiNode*& bone : set)
            stream.NextPlainLink(bone, "bone");
    }
    for (std::vector<SkinPair>& set : m_kSkinSets)
    {
        for (SkinPair& pair : set)
        {
            stream.NextPlainLink(pair.m_pkGeometry, "skinned shape");
            pair.m_spSkinInstance = stream.NextLinkedObject<NiSkinInstance>();
        }
    }
    for (NiGeometry*& shape : m_kShapes)
        stream.NextPlainLink(shape, "shape");
}

void NiBoneLODController::AfterResolveLinks(NiSceneStream& stream)
{
    NiTimeController::AfterResolveLinks(stream);
    // Flags can be set only once the pointers are resolved, so the loaded level is applied here
    // and not in LoadBinary.
    ReapplyLOD();
}

bool NiBoneLODController::RegisterForSave(NiSceneStream& stream)
{
    if (!NiTimeController::RegisterForSave(stream))
        return false;
    for (const std::vector<SkinPair>& set : m_kSkinSets)
    {
        for (const SkinPair& pair : set)
        {
            if (pair.m_spSkinInstance)
                pair.m_spSkinInstance->RegisterForSave(stream);
        }
    }
    return true;
}

void NiBoneLODController::SaveBinary(NiSceneStream& stream)
{
    NiTimeController::SaveBinary(stream);
    stream.WriteI32(m_iLOD);
    stream.WriteU32(m_uiNumLODs);
    stream.WriteU32(static_cast<std::uint32_t>(m_kBoneSets.size()));
    for (const std::vector<NiNode*>& set : m_kBoneSets)
    {
        stream.WriteU32(static_cast<std::uint32_t>(set.size()));
        for (NiNode* bone : set)
            stream.WriteLinkIndex(bone);
    }
    stream.WriteU32(static_cast<std::uint32_t>(m_kSkinSets.size()));
    for (const std::vector<SkinPair>& set : m_kSkinSets)
    {
        stream.WriteU32(static_cast<std::uint32_t>(set.size()));
        for (const SkinPair& pair : set)
        {
            stream.WriteLinkIndex(pair.m_pkGeometry);
            stream.WriteLinkIndex(pair.m_spSkinInstance);
        }
    }
    stream.WriteU32(static_cast<std::uint32_t>(m_kShapes.size()));
    for (NiGeometry* shape : m_kShapes)
        stream.WriteLinkIndex(shape);
}

bool NiBoneLODController::IsEqual(const NiObject* other) const
{
    if (!NiTimeController::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiBoneLODController*>(other);
    // Sizes are compared first, so that the loops below can use one index for both objects.
    if (m_iLOD != o->m_iLOD || m_uiNumLODs != o->m_uiNumLODs || m_kBoneSets.size() != o->m_kBoneSets.size() ||
        m_kSkinSets.size() != o->m_kSkinSets.size() || m_kShapes.size() != o->m_kShapes.size())
        return false;
    for (std::size_t s = 0; s < m_kBoneSets.size(); ++s)
    {
        if (m_kBoneSets[s].size() != o->m_kBoneSets[s].size())
            return false;
        for (std::size_t i = 0; i < m_kBoneSets[s].size(); ++i)
        {
            if (!SameObject(m_kBoneSets[s][i], o->m_kBoneSets[s][i]))
                return false;
        }
    }
    for (std::size_t s = 0; s < m_kSkinSets.size(); ++s)
    {
        if (m_kSkinSets[s].size() != o->m_kSkinSets[s].size())
            return false;
        for (std::size_t i = 0; i < m_kSkinSets[s].size(); ++i)
        {
            const SkinPair& a = m_kSkinSets[s][i];
            const SkinPair& b = o->m_kSkinSets[s][i];
            if (!SameObject(a.m_pkGeometry, b.m_pkGeometry) || !SameObject(a.m_spSkinInstance, b.m_spSkinInstance))
                return false;
        }
    }
    for (std::size_t i = 0; i < m_kShapes.size(); ++i)
    {
        if (!SameObject(m_kShapes[i], o->m_kShapes[i]))
            return false;
    }
    return true;
}

void NiBoneLODController::DescribeFields(NiViewerStringArray& strings) const
{
    NiTimeController::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBoneLODController"));
    strings.Add(NewViewerIntString("m_iLOD", m_iLOD));
    strings.Add(NewViewerUIntString("m_uiNumLODs", m_uiNumLODs));
}
