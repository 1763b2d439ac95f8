/*
 * Stores a set of morph targets, each with its own vertex array, name and weight, all sharing one
 * vertex count. SetTargets is the single place where the arrays are allocated, and both loading
 * and cloning go through it before filling them. Older streams carry weight keys inside each
 * target; loading turns these into per-target interpolators that can be fetched afterwards. Saving
 * writes names and weights in the current layout and leaves those interpolators out.
 */
#include "engine/animation/NiMorphData.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "engine/animation/NiFloatData.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/animation/NiKeyChannel.h"
#include "engine/main/NiRefPtr.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiText.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiMorphData, NiObject)

class NiMorphData::MorphTarget
{
public:
    // Frees the two raw arrays, which the target owns; the interpolator reference releases itself.
    ~MorphTarget()
    {
        delete[] m_pkVerts;
        delete[] m_pcName;
    }

    // The length is not kept here: it is the owner's m_uiNumVertsPerTarget.
    NiPoint3* m_pkVerts = nullptr;
    char* m_pcName = nullptr;
    float m_fWeight = 0.0f;
    // Filled from older streams or by cloning such data; otherwise null.
    NiRefPtr<NiFloatInterpolator> m_spLegacyInterp;
};

NiMorphData::~NiMorphData()
{
    FreeTargets();
}

void NiMorphData::FreeTargets()
{
    // Runs each target's destructor, so vertices and names go too. Pointers handed out by
    // GetTargetVerts or GetTargetName are dead after this.
    delete[] m_pkTargets;
    m_pkTargets = nullptr;
    m_uiNumTargets = 0;
    m_uiNumVertsPerTarget = 0;
}

void NiMorphData::SetTargets(std::uint32_t numTargets, std::uint32_t numVertsPerTarget)
{
    FreeTargets();
    // Kept even when there are no targets, so the stored vertex count can be nonzero with a null
    // target array.
    m_uiNumVertsPerTarget = numVertsPerTarget;
    if (numTargets == 0)
        return;
    m_pkTargets = new MorphTarget[numTargets];
    m_uiNumTargets = numTargets;
    // Allocates the arrays without filling them from anywhere; the caller supplies the positions.
    for (std::uint32_t i = 0; i < numTargets; ++i)
        m_pkTargets[i].m_pkVerts = new NiPoint3[numVertsPerTarget];
}

NiPoint3* NiMorphData::GetTargetVerts(std::uint32_t target) const
{
    return target < m_uiNumTargets ? m_pkTargets[target].m_pkVerts : nullptr;
}

const char* NiMorphData::GetTargetName(std::uint32_t target) const
{
    return target < m_uiNumTargets ? m_pkTargets[target].m_pcName : nullptr;
}

void NiMorphData::SetTargetName(std::uint32_t target, const char* name)
{
    if (target >= m_uiNumTargets)
        return;
    // Copying before freeing allows the target's present name to be passed in.
    char* copy = NiCopyText(name);
    delete[] m_pkTargets[target].m_pcName;
    m_pkTargets[target].m_pcName = copy;
}

float NiMorphData::GetTargetWeight(std::uint32_t target) const
{
    return target < m_uiNumTargets ? m_pkTargets[target].m_fWeight : 0.0f;
}

void NiMorphData::SetTargetWeight(std::uint32_t target, float weight)
{
    if (target < m_uiNumTargets)
        m_pkTargets[target].m_fWeight = weight;
}

NiFloatInterpolator* NiMorphData::GetLegacyInterpolator(std::uint32_t target) const
{
    return target < m_uiNumTargets ? m_pkTargets[target].m_spLegacyInterp.Get() : nullptr;
}

NiObject* NiMorphData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiMorphData;
    NiObject::CopyMembers(clone, context);
    // Must come first, as it allocates the arrays that the loop copies into.
    clone->SetTargets(m_uiNumTargets, m_uiNumVertsPerTarget);
    clone->m_bRelativeTargets = m_bRelativeTargets;
    for (std::uint32_t i = 0; i < m_uiNumTargets; ++i)
    {
        MorphTarget& to = clone->m_pkTargets[i];
        const MorphTarget& from = m_pkTargets[i];
        // The count is widened before multiplying, so the byte size is not computed in 32 bits.
        std::memcpy(static_cast<void*>(to.m_pkVerts), from.m_pkVerts, std::size_t{m_uiNumVertsPerTarget} * sizeof(NiPoint3));
        to.m_pcName = NiCopyText(from.m_pcName);
        to.m_fWeight = from.m_fWeight;
        // The interpolator is shared between original and clone, while vertices and names are
        // separate copies.
        to.m_spLegacyInterp = from.m_spLegacyInterp;
    }
    return clone;
}

void NiMorphData::LoadLegacyKeys(NiSceneStream& stream, MorphTarget& target)
{
    std::uint32_t count = 0;
    std::uint32_t type = PLAINKEY;
    // Count and type are both read before the empty case returns, since both are present even
    // without keys. Skipping the type would misplace the vertices that follow.
    stream.ReadU32(count);
    stream.ReadU32(type);
    if (count == 0)
        return;
    NiKeyChannel keys(KEY_FLOAT);
    keys.LoadKeys(stream, count, static_cast<NiKeyType>(type));
    if (keys.GetNumKeys() == 0)
        return;
    auto* data = new NiFloatData;
    data->AdoptKeys(keys.GetKeys(), keys.GetNumKeys(), keys.GetType());
    // The key array now belongs to data. Emptying the channel keeps its destructor from touching
    // the same array.
    keys.Adopt(nullptr, 0, PLAINKEY);
    target.m_spLegacyInterp = new NiFloatInterpolator(data);
    target.m_spLegacyInterp->FoldConstantKeys();
}

void NiMorphData::LoadBinary(NiSceneStream& stream)
{
    NiObject::LoadBinary(stream);
    std::uint32_t numTargets = 0;
    std::uint32_t numVerts = 0;
    std::uint8_t relative = 0;
    stream.ReadU32(numTargets);
    stream.ReadU32(numVerts);
    stream.ReadU8(relative);
    // Exactly 1 means relative; another nonzero byte, such as 2, counts as false.
    m_bRelativeTargets = relative == 1;
    // Every target takes at least 8 bytes besides its vertices.
    if (!stream.CheckCount(numTargets, 8 + std::uint64_t{numVerts} * 12))
        numTargets = numVerts = 0;
    // After a failed count check both numbers are zero, so this discards earlier targets and the
    // loop below does nothing. For a passing check with 100 vertices, each target was reckoned at
    // 8 + 1200 = 1208 bytes.
    SetTargets(numTargets, numVerts);
    const bool current = stream.GetVersion() >= NiSceneStream::MakeVersion(10, 1, 0, 104);
    // A short read ends the loop early; the remaining targets keep a null name and zero weight.
    for (std::uint32_t i = 0; i < numTargets && !stream.IsShortRead(); ++i)
    {
        MorphTarget& target = m_pkTargets[i];
        if (current)
        {
            target.m_pcName = stream.ReadString();
            stream.ReadFloat(target.m_fWeight);
        }
        else
        {
            // Older streams have keys where newer ones have a name and weight, so the name is made
            // from the index: "MT 0", "MT 1" and so on. The weight stays 0.
            LoadLegacyKeys(stream, target);
            char name[32];
            std::snprintf(name, sizeof(name), "MT %u", i);
            target.m_pcName = NiCopyText(name);
        }
        // Vertices are read as one raw block of 12 bytes each, which relies on NiPoint3 being
        // three packed floats.
        if (stream.CheckCount(numVerts, 12))
            stream.Read(target.m_pkVerts, std::size_t{numVerts} * 12);
    }
}

void NiMorphData::SaveBinary(NiSceneStream& stream)
{
    NiObject::SaveBinary(stream);
    stream.WriteU32(m_uiNumTargets);
    stream.WriteU32(m_uiNumVertsPerTarget);
    stream.WriteU8(m_bRelativeTargets ? 1 : 0);
    for (std::uint32_t i = 0; i < m_uiNumTargets; ++i)
    {
        // The order per target is name, weight, vertices, matching the current branch of
        // LoadBinary.
        stream.WriteString(m_pkTargets[i].m_pcName);
        stream.WriteFloat(m_pkTargets[i].m_fWeight);
        stream.Write(m_pkTargets[i].m_pkVerts, std::size_t{m_uiNumVertsPerTarget} * 12);
    }
}

bool NiMorphData::IsEqual(const NiObject* other) const
{
    if (!NiObject::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiMorphData*>(other);
    if (m_uiNumTargets != o->m_uiNumTargets || m_uiNumVertsPerTarget != o->m_uiNumVertsPerTarget ||
        m_bRelativeTargets != o->m_bRelativeTargets)
        return false;
    for (std::uint32_t i = 0; i < m_uiNumTargets; ++i)
    {
        const MorphTarget& a = m_pkTargets[i];
        const MorphTarget& b = o->m_pkTargets[i];
        // Positions are compared exactly, without a tolerance. Weights and interpolators are left
        // out, so targets differing just in those are equal.
        for (std::uint32_t v = 0; v < m_uiNumVertsPerTarget; ++v)
            if (a.m_pkVerts[v] != b.m_pkVerts[v])
                return false;
        // Settles the case of one missing name first, so strcasecmp gets two real strings. Names
        // differing in letter case match.
        if ((a.m_pcName == nullptr) != (b.m_pcName == nullptr))
            return false;
        if (a.m_pcName && strcasecmp(a.m_pcName, b.m_pcName) != 0)
            return false;
    }
    return true;
}

void NiMorphData::DescribeFields(NiViewerStringArray& strings) const
{
    NiObject::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiMorphData"));
    strings.Add(NewViewerUIntString("m_uiNumTargets", m_uiNumTargets));
    strings.Add(NewViewerUIntString("m_uiNumVertsPerTarget", m_uiNumVertsPerTarget));
    strings.Add(NiFormatViewerString("MorphTargets"));
    for (std::uint32_t i = 0; i < m_uiNumTargets; ++i)
        strings.Add(NewViewerTextString("m_pcName", m_pkTargets[i].m_pcName));
}
