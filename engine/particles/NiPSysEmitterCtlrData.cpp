/*
 * Keeps two key channels, float birth-rate keys and Boolean active keys, and passes the work on
 * each to the channel itself. Loading, saving, cloning and comparing take the birth rate first and
 * the active keys second, and in a file that order is part of the layout. The move methods empty a
 * channel into a separate data object, after which this one has no keys of that kind.
 */
#include "engine/particles/NiPSysEmitterCtlrData.h"

#include "engine/animation/NiBoolData.h"
#include "engine/animation/NiFloatData.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysEmitterCtlrData, NiObject)

NiPSysEmitterCtlrData::NiPSysEmitterCtlrData() : m_kBirthRateKeys(KEY_FLOAT), m_kEmitterActiveKeys(KEY_BOOL)
{
}

NiPSysEmitterCtlrData::~NiPSysEmitterCtlrData() = default;

void NiPSysEmitterCtlrData::ReplaceBirthRateKeys(NiAnimationKey* keys, std::uint32_t count, NiKeyType type)
{
    m_kBirthRateKeys.Replace(keys, count, type);
}

void NiPSysEmitterCtlrData::ReplaceEmitterActiveKeys(NiAnimationKey* keys, std::uint32_t count,
                                                     NiKeyType type)
{
    m_kEmitterActiveKeys.Replace(keys, count, type);
}

void NiPSysEmitterCtlrData::MoveBirthRateKeys(NiFloatData& data)
{
    data.ReplaceKeys(m_kBirthRateKeys.GetKeys(), m_kBirthRateKeys.GetNumKeys(), m_kBirthRateKeys.GetType());
    // The array now belongs to data, so the channel must let go of it here, and only after its
    // pointer, count and type have been read above.
    m_kBirthRateKeys.Adopt(nullptr, 0, PLAINKEY);
}

void NiPSysEmitterCtlrData::MoveEmitterActiveKeys(NiBoolData& data)
{
    data.ReplaceKeys(m_kEmitterActiveKeys.GetKeys(), m_kEmitterActiveKeys.GetNumKeys(),
                     m_kEmitterActiveKeys.GetType());
    m_kEmitterActiveKeys.Adopt(nullptr, 0, PLAINKEY);
}

NiObject* NiPSysEmitterCtlrData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysEmitterCtlrData;
    NiObject::CopyMembers(clone, context);
    clone->m_kBirthRateKeys.CopyFrom(m_kBirthRateKeys);
    clone->m_kEmitterActiveKeys.CopyFrom(m_kEmitterActiveKeys);
    return clone;
}

void NiPSysEmitterCtlrData::LoadBinary(NiSceneStream& stream)
{
    NiObject::LoadBinary(stream);
    m_kBirthRateKeys.Load(stream);
    if (stream.GetVersion() >= NiSceneStream::MakeVersion(10, 1, 0, 104))
    {
        m_kEmitterActiveKeys.Load(stream);
        return;
    }
    // Older files store step keys without naming their type.
    std::uint32_t count = 0;
    stream.ReadU32(count);
    // With a count of 0 nothing more is read and the channel stays as constructed.
    if (count > 0)
        m_kEmitterActiveKeys.LoadKeys(stream, count, CONSTKEY);
}

void NiPSysEmitterCtlrData::SaveBinary(NiSceneStream& stream)
{
    NiObject::SaveBinary(stream);
    m_kBirthRateKeys.Save(stream);
    m_kEmitterActiveKeys.Save(stream);
}

bool NiPSysEmitterCtlrData::IsEqual(const NiObject* other) const
{
    if (!NiObject::IsEqual(other))
        return false;
    // The cast is unchecked and counts on the base comparison having refused an object of another
    // class.
    const auto* o = static_cast<const NiPSysEmitterCtlrData*>(other);
    return m_kBirthRateKeys.IsEqual(o->m_kBirthRateKeys) &&
           m_kEmitterActiveKeys.IsEqual(o->m_kEmitterActiveKeys);
}

void NiPSysEmitterCtlrData::DescribeFields(NiViewerStringArray& strings) const
{
    NiObject::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiPSysEmitterCtlrData"));
    strings.Add(NewViewerUIntString("Num Birth Rate Keys", m_kBirthRateKeys.GetNumKeys()));
    static const char* const kTypes[] = {"Unknown", "LINKEY", "BEZKEY", "TCBKEY"};
    const std::uint32_t type = m_kBirthRateKeys.GetType();
    // The table has four entries, so a type of 4 or more shows as Unknown instead of reading past
    // its end.
    strings.Add(NewViewerTextString("Birth Rate Key Type", type < 4 ? kTypes[type] : "Unknown"));
    strings.Add(NewViewerUIntString("Num Emitter Active Keys", m_kEmitterActiveKeys.GetNumKeys()));
}
