/*
 * Holds one shader value of changeable type in sixteen words, with lower and upper bounds laid out
 * the same way and texts in separate buffers. A value setter also sets the type, and getters and
 * range setters refuse a type they do not handle, so the value has to be set before its range.
 * Integers, bools and texture slots are kept as raw bits in a float word and must be read back as
 * bits, not as numbers. SaveBinary and LoadFresh have to agree field by field, while LoadBinary
 * reads into a temporary and takes it over with CopyFrom.
 */
#include "engine/shaders/NSBAttributeDesc.h"

#include <bit>
#include <cstring>

#include "engine/main/NiRefPtr.h"
#include "engine/shaders/NiD3DConstantMapEntry.h"
#include "engine/shaders/NiD3DUtility.h"

using Entry = NiD3DConstantMapEntry;

namespace
{
// Floats a point, colour or scalar type keeps, 0 for the others.
std::uint32_t FloatCount(std::uint32_t type)
{
    // An unsigned integer counts as one float because its bits travel in a float word. A result of
    // 0 tells SaveBinary and LoadFresh that no value follows the type; bools, texts, matrices and
    // textures have their own cases there and do not get this far.
    switch (type)
    {
    case Entry::TYPE_UNSIGNED_INT:
    case Entry::TYPE_FLOAT: return 1;
    case Entry::TYPE_POINT2: return 2;
    case Entry::TYPE_POINT3: return 3;
    case Entry::TYPE_POINT4:
    case Entry::TYPE_COLOR: return 4;
    default: return 0;
    }
}
} // namespace

NSBAttributeDesc::~NSBAttributeDesc()
{
    // Both buffers must come from new[]; a null pointer is allowed here.
    delete[] m_pcString;
    delete[] m_pcTextureFile;
}

void NSBAttributeDesc::SetFloats(std::uint32_t type, const float* values, std::uint32_t count)
{
    m_uiType = type;
    // Writes only the first count words, at most 16. A plain float set after a four-float point
    // leaves words 1 to 3 as they were; the getter for a float copies word 0 alone.
    std::memcpy(m_afValue, values, count * sizeof(float));
}

bool NSBAttributeDesc::GetFloats(std::uint32_t type, float* out, std::uint32_t count) const
{
    if (m_uiType != type)
        return false;
    std::memcpy(out, m_afValue, count * sizeof(float));
    return true;
}

bool NSBAttributeDesc::SetRange(std::uint32_t type, const float* low, const float* high, std::uint32_t count)
{
    // The RANGED flag is not touched: bounds stored here are saved only if SetRanged has been
    // switched on as well.
    if (m_uiType != type)
        return false;
    std::memcpy(m_afLow, low, count * sizeof(float));
    std::memcpy(m_afHigh, high, count * sizeof(float));
    return true;
}

void NSBAttributeDesc::SetBoolValue(bool value)
{
    m_uiType = Entry::TYPE_BOOL;
    // Stores the integer 1 or 0 as bits, so true is the word 0x00000001 and not 1.0f; GetBoolValue
    // tests the bits for the same reason.
    m_afValue[0] = std::bit_cast<float>(value ? 1u : 0u);
}

void NSBAttributeDesc::SetStringValue(const char* text)
{
    m_uiType = Entry::TYPE_STRING;
    SetOwnedText(m_pcString, text);
}

void NSBAttributeDesc::SetUnsignedIntValue(std::uint32_t value)
{
    m_uiType = Entry::TYPE_UNSIGNED_INT;
    m_afValue[0] = std::bit_cast<float>(value);
}

void NSBAttributeDesc::SetFloatValue(float value)
{
    SetFloats(Entry::TYPE_FLOAT, &value, 1);
}

void NSBAttributeDesc::SetPoint2Value(float x, float y)
{
    const float v[2] = {x, y};
    SetFloats(Entry::TYPE_POINT2, v, 2);
}

void NSBAttributeDesc::SetPoint3Value(float x, float y, float z)
{
    const float v[3] = {x, y, z};
    SetFloats(Entry::TYPE_POINT3, v, 3);
}

void NSBAttributeDesc::SetPoint4Value(float x, float y, float z, float w)
{
    const float v[4] = {x, y, z, w};
    SetFloats(Entry::TYPE_POINT4, v, 4);
}

void NSBAttributeDesc::SetMatrix3Value(const float* rowByRow)
{
    m_uiType = Entry::TYPE_MATRIX3;
    // Spreads nine packed floats over rows of four words: input 5, which is row 1 column 2, goes
    // to word 1 * 4 + 2 = 6. Words 3, 7 and 11 are not written, and GetMatrix3Value skips them on
    // the way back.
    for (int r = 0; r < 3; ++r)
        std::memcpy(m_afValue + r * 4, rowByRow + r * 3, 3 * sizeof(float));
}

void NSBAttributeDesc::SetMatrix4Value(const float* values)
{
    SetFloats(Entry::TYPE_MATRIX4, values, 16);
}

void NSBAttributeDesc::SetColorValue(float r, float g, float b, float a)
{
    const float v[4] = {r, g, b, a};
    SetFloats(Entry::TYPE_COLOR, v, 4);
}

void NSBAttributeDesc::SetTextureValue(std::uint32_t slot, const char* fileName)
{
    m_uiType = Entry::TYPE_TEXTURE;
    m_afValue[0] = std::bit_cast<float>(slot);
    SetOwnedText(m_pcTextureFile, fileName);
}

bool NSBAttributeDesc::SetUnsignedIntRange(std::uint32_t low, std::uint32_t high)
{
    // Strings may carry an integer range too, so this makes its own type test instead of going
    // through SetRange.
    if (m_uiType != Entry::TYPE_UNSIGNED_INT && m_uiType != Entry::TYPE_STRING)
        return false;
    m_afLow[0] = std::bit_cast<float>(low);
    m_afHigh[0] = std::bit_cast<float>(high);
    return true;
}

bool NSBAttributeDesc::SetFloatRange(float low, float high)
{
    return SetRange(Entry::TYPE_FLOAT, &low, &high, 1);
}

bool NSBAttributeDesc::SetPoint2Range(const float* low, const float* high)
{
    return SetRange(Entry::TYPE_POINT2, low, high, 2);
}

bool NSBAttributeDesc::SetPoint3Range(const float* low, const float* high)
{
    return SetRange(Entry::TYPE_POINT3, low, high, 3);
}

bool NSBAttributeDesc::SetPoint4Range(const float* low, const float* high)
{
    return SetRange(Entry::TYPE_POINT4, low, high, 4);
}

bool NSBAttributeDesc::SetColorRange(const float* low, const float* high, bool withAlpha)
{
    if (withAlpha)
        return SetRange(Entry::TYPE_COLOR, low, high, 4);
    // Without alpha only three floats are read from each bound, and alpha is pinned to 1 at both
    // ends.
    const float lo[4] = {low[0], low[1], low[2], 1.0f};
    const float hi[4] = {high[0], high[1], high[2], 1.0f};
    return SetRange(Entry::TYPE_COLOR, lo, hi, 4);
}

bool NSBAttributeDesc::GetBoolValue(bool& value) const
{
    if (m_uiType != Entry::TYPE_BOOL)
        return false;
    value = FloatBits(m_afValue[0]) != 0;
    return true;
}

bool NSBAttributeDesc::GetStringValue(const char*& text) const
{
    if (m_uiType != Entry::TYPE_STRING)
        return false;
    // Hands out the description's own buffer, which the caller must not free and must not use
    // after the description is gone.
    text = m_pcString;
    return true;
}

bool NSBAttributeDesc::GetUnsignedIntValue(std::uint32_t& value) const
{
    if (m_uiType != Entry::TYPE_UNSIGNED_INT)
        return false;
    value = FloatBits(m_afValue[0]);
    return true;
}

bool NSBAttributeDesc::GetFloatValue(float& value) const
{
    return GetFloats(Entry::TYPE_FLOAT, &value, 1);
}

bool NSBAttributeDesc::GetPoint2Value(float* out) const
{
    return GetFloats(Entry::TYPE_POINT2, out, 2);
}

bool NSBAttributeDesc::GetPoint3Value(float* out) const
{
    return GetFloats(Entry::TYPE_POINT3, out, 3);
}

bool NSBAttributeDesc::GetPoint4Value(float* out) const
{
    return GetFloats(Entry::TYPE_POINT4, out, 4);
}

bool NSBAttributeDesc::GetMatrix3Value(float* rowByRow) const
{
    if (m_uiType != Entry::TYPE_MATRIX3)
        return false;
    for (int r = 0; r < 3; ++r)
        std::memcpy(rowByRow + r * 3, m_afValue + r * 4, 3 * sizeof(float));
    return true;
}

bool NSBAttributeDesc::GetMatrix4Value(float* out) const
{
    return GetFloats(Entry::TYPE_MATRIX4, out, 16);
}

bool NSBAttributeDesc::GetColorValue(float* out) const
{
    return GetFloats(Entry::TYPE_COLOR, out, 4);
}

bool NSBAttributeDesc::GetTextureValue(std::uint32_t& slot, const char*& fileName) const
{
    if (m_uiType != Entry::TYPE_TEXTURE)
        return false;
    slot = FloatBits(m_afValue[0]);
    fileName = m_pcTextureFile;
    return true;
}

void NSBAttributeDesc::CopyFrom(const NSBAttributeDesc& other)
{
    SetName(other.GetName());
    SetDescription(other.GetDescription());
    m_uiType = other.m_uiType;
    m_uiFlags = other.m_uiFlags;
    // Dropped up front, so that a description copied from anything but a texture does not keep an
    // old file name.
    delete[] m_pcTextureFile;
    m_pcTextureFile = nullptr;
    switch (m_uiType)
    {
    case Entry::TYPE_STRING:
        SetStringValue(other.m_pcString);
        // Works only because the type is already TYPE_STRING here; under most other types the
        // range would be refused.
        SetUnsignedIntRange(FloatBits(other.m_afLow[0]), FloatBits(other.m_afHigh[0]));
        break;
    case Entry::TYPE_TEXTURE:
        SetTextureValue(FloatBits(other.m_afValue[0]), other.m_pcTextureFile);
        break;
    default:
        // Bools, scalars, points, colours and matrices are plain words.
        std::memcpy(m_afValue, other.m_afValue, sizeof m_afValue);
        std::memcpy(m_afLow, other.m_afLow, sizeof m_afLow);
        std::memcpy(m_afHigh, other.m_afHigh, sizeof m_afHigh);
        break;
    }
}

bool NSBAttributeDesc::SaveBinary(NiBinaryStream& stream) const
{
    if (!NiNamedDescription::SaveBinary(stream) || !WriteStreamU32(stream, m_uiFlags) ||
        !WriteStreamU32(stream, m_uiType))
        return false;
    const bool ranged = IsRanged();
    switch (m_uiType)
    {
    case Entry::TYPE_BOOL:
        return WriteStreamU32(stream, FloatBits(m_afValue[0]) != 0);
    case Entry::TYPE_STRING:
        // For a string only the upper bound is written, and only when ranged; LoadFresh leaves the
        // lower one at 0.
        return WriteStreamString(stream, m_pcString) && (!ranged || WriteStreamU32(stream, FloatBits(m_afHigh[0])));
    case Entry::TYPE_MATRIX3:
    {
        // Packed to nine floats first, so the unused fourth word of each row stays out of the
        // stream.
        float rows[9];
        GetMatrix3Value(rows);
        return WriteStreamFloats(stream, rows, 9);
    }
    case Entry::TYPE_MATRIX4:
        return WriteStreamFloats(stream, m_afValue, 16);
    case Entry::TYPE_TEXTURE:
        return WriteStreamU32(stream, FloatBits(m_afValue[0])) && WriteStreamString(stream, m_pcTextureFile);
    default:
    {
        const std::uint32_t n = FloatCount(m_uiType);
        if (!n)
            return true;
        // The order is value, low, high: a ranged three-float point writes 9 floats, an unranged
        // one 3.
        return WriteStreamFloats(stream, m_afValue, n) &&
               (!ranged || (WriteStreamFloats(stream, m_afLow, n) && WriteStreamFloats(stream, m_afHigh, n)));
    }
    }
}

bool NSBAttributeDesc::LoadBinary(NiBinaryStream& stream)
{
    // A short stream leaves this description as it was.
    const NiRefPtr<NSBAttributeDesc> loaded = new NSBAttributeDesc;
    if (!loaded->LoadFresh(stream))
        return false;
    CopyFrom(*loaded);
    return true;
}

bool NSBAttributeDesc::LoadFresh(NiBinaryStream& stream)
{
    if (!NiNamedDescription::LoadBinary(stream) || !ReadStreamU32(stream, m_uiFlags) ||
        !ReadStreamU32(stream, m_uiType))
        return false;
    // The flags just read decide whether bounds follow, which is why they have to precede the
    // value in the stream.
    const bool ranged = IsRanged();
    switch (m_uiType)
    {
    case Entry::TYPE_BOOL:
    {
        std::uint32_t value = 0;
        if (!ReadStreamU32(stream, value))
            return false;
        SetBoolValue(value != 0);
        return true;
    }
    case Entry::TYPE_STRING:
    {
        std::uint32_t high = 0;
        if (!ReadStreamString(stream, m_pcString) || (ranged && !ReadStreamU32(stream, high)))
            return false;
        if (ranged)
            m_afHigh[0] = std::bit_cast<float>(high);
        return true;
    }
    case Entry::TYPE_MATRIX3:
    {
        float rows[9];
        if (!ReadStreamFloats(stream, rows, 9))
            return false;
        SetMatrix3Value(rows);
        return true;
    }
    case Entry::TYPE_MATRIX4:
        return ReadStreamFloats(stream, m_afValue, 16);
    case Entry::TYPE_TEXTURE:
    {
        std::uint32_t slot = 0;
        if (!ReadStreamU32(stream, slot) || !ReadStreamString(stream, m_pcTextureFile))
            return false;
        m_afValue[0] = std::bit_cast<float>(slot);
        return true;
    }
    default:
    {
        // A type without a float count is accepted with no value read. Bounds that are not in the
        // stream keep the zeros of a new description.
        const std::uint32_t n = FloatCount(m_uiType);
        return !n || (ReadStreamFloats(stream, m_afValue, n) &&
                      (!ranged || (ReadStreamFloats(stream, m_afLow, n) && ReadStreamFloats(stream, m_afHigh, n))));
    }
    }
}
