/*
 * Drives one float inside a target's float-array extra data from an interpolator that yields
 * floats. Update evaluates the interpolator and writes the result at the stored index, while the
 * pose methods go the other way and put the array's present value into a constant interpolator.
 * Both directions find the array through Entry, which gives null when the data entry is not a
 * float array. The index is also part of the controller name, so the cached name text is tied to
 * it and changes to the index go through SetFloatsExtraDataIndex.
 */
#include "engine/animation/NiFloatsExtraDataController.h"

#include <cstdio>

#include "engine/animation/NiBlendFloatInterpolator.h"
#include "engine/animation/NiFloatData.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/main/NiFloatsExtraData.h"
#include "engine/main/NiObjectNET.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiFloatsExtraDataController, NiExtraDataController)

NiFloatsExtraDataController::NiFloatsExtraDataController() : m_iFloatsExtraDataIndex(-1), m_pcControllerName(nullptr)
{
}

NiFloatsExtraDataController::~NiFloatsExtraDataController()
{
    delete[] m_pcControllerName;
}

// Drops the cached name along with the old index, because the text contains the index; the next
// ControllerName call builds it again. The index is not checked here, so a negative or too large
// one is stored as given.
void NiFloatsExtraDataController::SetFloatsExtraDataIndex(std::int32_t index)
{
    m_iFloatsExtraDataIndex = index;
    delete[] m_pcControllerName;
    m_pcControllerName = nullptr;
}

// Looks the entry up afresh on each call and keeps no pointer to it. An entry of another class
// counts as no entry, which makes the downcast valid.
NiFloatsExtraData* NiFloatsExtraDataController::Entry() const
{
    NiExtraData* entry = GetDataEntry();
    return NiIsOfClass(NiFloatsExtraData::ms_kClassInfo, entry) ? static_cast<NiFloatsExtraData*>(entry) : nullptr;
}

void NiFloatsExtraDataController::Update(float time)
{
    NiFloatsExtraData* entry = Entry();
    // Without an entry there is nowhere to write, so no interpolator is asked for.
    NiInterpolator* interpolator = entry ? InterpolatorToEvaluate(time) : nullptr;
    float value = 0.0f;
    // The value is written only when the evaluation succeeds; otherwise the array keeps what it
    // had. The sign test has to come before the cast, since -1 would turn into 4294967295.
    if (interpolator && interpolator->EvaluateFloat(m_fScaledTime, m_pTarget, value) && m_iFloatsExtraDataIndex >= 0)
        entry->SetValue(static_cast<std::uint32_t>(m_iFloatsExtraDataIndex), value);
}

const char* NiFloatsExtraDataController::ControllerName() const
{
    if (!GetDataName())
        return nullptr;
    if (!m_pcControllerName)
    {
        // The first call only measures. For the name "Glow" and index 2 the text is "Glow[2]", so
        // length is 7 and 8 characters are allocated, the last for the terminator. The buffer
        // stays owned by the controller, and a returned pointer is valid until the index is set
        // again or the controller is destroyed.
        const int length = std::snprintf(nullptr, 0, "%s[%d]", GetDataName(), m_iFloatsExtraDataIndex);
        m_pcControllerName = new char[length + 1];
        std::snprintf(m_pcControllerName, length + 1, "%s[%d]", GetDataName(), m_iFloatsExtraDataIndex);
    }
    return m_pcControllerName;
}

void NiFloatsExtraDataController::ReadTargetValue(float& value) const
{
    const NiFloatsExtraData* entry = Entry();
    // Testing for a negative index first keeps the unsigned comparison meaningful: with a size of
    // 4, indices 0 to 3 are read and -1 or 4 give 0.
    const bool inside = entry && m_iFloatsExtraDataIndex >= 0 &&
                        static_cast<std::uint32_t>(m_iFloatsExtraDataIndex) < entry->GetSize();
    value = inside ? entry->GetValue(static_cast<std::uint32_t>(m_iFloatsExtraDataIndex)) : 0.0f;
}

NiInterpolator* NiFloatsExtraDataController::MakePoseInterpolator(std::uint16_t)
{
    float value = 0.0f;
    ReadTargetValue(value);
    return new NiFloatInterpolator(value);
}

void NiFloatsExtraDataController::CopyPoseToInterpolator(NiInterpolator* interpolator, std::uint16_t)
{
    // An interpolator of another class is left untouched, since only NiFloatInterpolator is known
    // here to take a constant value.
    if (!NiIsOfClass(NiFloatInterpolator::ms_kClassInfo, interpolator))
        return;
    float value = 0.0f;
    ReadTargetValue(value);
    static_cast<NiFloatInterpolator*>(interpolator)->SetConstantValue(value);
}

NiBlendInterpolator* NiFloatsExtraDataController::MakeBlendInterpolator(std::uint16_t, bool managerControlled, bool,
                                                                        float weightThreshold,
                                                                        std::uint8_t arraySize)
{
    return new NiBlendFloatInterpolator(managerControlled, weightThreshold, arraySize);
}

bool NiFloatsExtraDataController::AcceptsInterpolator(const NiInterpolator* interpolator, std::uint16_t) const
{
    return interpolator && interpolator->YieldsFloat();
}

NiObject* NiFloatsExtraDataController::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiFloatsExtraDataController;
    CopyMembers(clone, context);
    // The name text is not copied: the clone starts with a null pointer and builds its own, so the
    // two destructors never free the same buffer.
    clone->m_iFloatsExtraDataIndex = m_iFloatsExtraDataIndex;
    return clone;
}

void NiFloatsExtraDataController::LoadBinary(NiSceneStream& stream)
{
    NiExtraDataController::LoadBinary(stream);
    std::int32_t index = -1;
    stream.ReadI32(index);
    SetFloatsExtraDataIndex(index);
    // Streams with own keys hold one more link here. It must be read even though nothing is kept,
    // and ResolveLinks takes it up under the same condition so that reads and resolved links stay
    // paired.
    if (HoldsOwnKeys(stream))
        stream.ReadLinkID();
}

void NiFloatsExtraDataController::ResolveLinks(NiSceneStream& stream)
{
    NiExtraDataController::ResolveLinks(stream);
    if (HoldsOwnKeys(stream))
    {
        // The linked key data is wrapped in a new interpolator and handed over as if it had been
        // stored that way. A null link adopts nothing.
        if (NiFloatData* data = stream.NextLinkedObject<NiFloatData>())
            AdoptOldKeys(new NiFloatInterpolator(data));
    }
}

void NiFloatsExtraDataController::SaveBinary(NiSceneStream& stream)
{
    NiExtraDataController::SaveBinary(stream);
    stream.WriteI32(m_iFloatsExtraDataIndex);
}

bool NiFloatsExtraDataController::IsEqual(const NiObject* other) const
{
    // The base comparison runs first, and the cast of other is reached only when it succeeded.
    return NiExtraDataController::IsEqual(other) &&
           m_iFloatsExtraDataIndex == static_cast<const NiFloatsExtraDataController*>(other)->m_iFloatsExtraDataIndex;
}

void NiFloatsExtraDataController::DescribeFields(NiViewerStringArray& strings) const
{
    NiExtraDataController::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiFloatsExtraDataController"));
    strings.Add(NewViewerIntString("m_iFloatsExtraDataIndex", m_iFloatsExtraDataIndex));
}
