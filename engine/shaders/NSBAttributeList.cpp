/*
 * Builds a list of shader value descriptions and moves it to and from a binary stream. The typed
 * add functions go through Add, which refuses a name already present, and set the value before the
 * range because a description accepts bounds only for its current type. The list's references keep
 * the descriptions alive, and the pointers that FindAttribute and Add return are borrowed from it.
 * Loading appends to the list and can leave new entries behind even when it returns false.
 */
#include "engine/shaders/NSBAttributeList.h"

#include <strings.h>

#include "engine/main/NiBinaryStream.h"
#include "engine/shaders/NSBStreamSupport.h"

namespace
{
// Decides for the point types whether a range was given: an upper bound of {0, 0.5} counts as one,
// {0, 0} does not.
bool AnyNonZero(const float* values, int count)
{
    for (int i = 0; i < count; ++i)
        if (values[i] != 0.0f)
            return true;
    return false;
}
} // namespace

NSBAttributeDesc* NSBAttributeList::FindAttribute(const char* name) const
{
    if (!name)
        return nullptr;
    // Case is ignored and the first match wins, so "Glow" is found under "GLOW". Descriptions
    // without a name are passed over.
    for (const NiRefPtr<NSBAttributeDesc>& attribute : m_kAttributes)
        if (attribute->GetName() && strcasecmp(attribute->GetName(), name) == 0)
            return attribute;
    return nullptr;
}

NSBAttributeDesc* NSBAttributeList::Add(const char* name, bool hidden)
{
    // A null name is never found and so never counts as taken.
    if (FindAttribute(name))
        return nullptr;
    NSBAttributeDesc* attribute = new NSBAttributeDesc;
    attribute->SetName(name);
    attribute->SetHidden(hidden);
    m_kAttributes.emplace_back(attribute);
    return attribute;
}

bool NSBAttributeList::AddAttribDesc_Bool(const char* name, bool hidden, bool value)
{
    NSBAttributeDesc* attribute = Add(name, hidden);
    if (attribute)
        attribute->SetBoolValue(value);
    // The pointer converts to true when the description was added and to false when the name was
    // taken.
    return attribute;
}

bool NSBAttributeList::AddAttribDesc_UnsignedInt(const char* name, bool hidden, std::uint32_t value,
                                                 std::uint32_t low, std::uint32_t high)
{
    NSBAttributeDesc* attribute = Add(name, hidden);
    if (!attribute)
        return false;
    attribute->SetUnsignedIntValue(value);
    attribute->SetUnsignedIntRange(low, high);
    // The bounds are stored either way, but only a nonzero upper one switches the range on: 1 to 8
    // is ranged, 0 to 0 is not.
    attribute->SetRanged(high != 0);
    return true;
}

bool NSBAttributeList::AddAttribDesc_Float(const char* name, bool hidden, float value, float low, float high)
{
    NSBAttributeDesc* attribute = Add(name, hidden);
    if (!attribute)
        return false;
    attribute->SetFloatValue(value);
    attribute->SetFloatRange(low, high);
    attribute->SetRanged(high != 0.0f);
    return true;
}

bool NSBAttributeList::AddAttribDesc_Point2(const char* name, bool hidden, const float* value, const float* low,
                                            const float* high)
{
    NSBAttributeDesc* attribute = Add(name, hidden);
    if (!attribute)
        return false;
    attribute->SetPoint2Value(value[0], value[1]);
    // Both bounds must point to two floats even when no range is wanted, as they are copied
    // without a null test.
    attribute->SetPoint2Range(low, high);
    attribute->SetRanged(AnyNonZero(high, 2));
    return true;
}

bool NSBAttributeList::AddAttribDesc_Point3(const char* name, bool hidden, const float* value, const float* low,
                                            const float* high)
{
    NSBAttributeDesc* attribute = Add(name, hidden);
    if (!attribute)
        return false;
    attribute->SetPoint3Value(value[0], value[1], value[2]);
    attribute->SetPoint3Range(low, high);
    attribute->SetRanged(AnyNonZero(high, 3));
    return true;
}

bool NSBAttributeList::AddAttribDesc_Point4(const char* name, bool hidden, const float* value, const float* low,
                                            const float* high)
{
    NSBAttributeDesc* attribute = Add(name, hidden);
    if (!attribute)
        return false;
    attribute->SetPoint4Value(value[0], value[1], value[2], value[3]);
    attribute->SetPoint4Range(low, high);
    attribute->SetRanged(AnyNonZero(high, 4));
    return true;
}

bool NSBAttributeList::AddAttribDesc_Matrix3(const char* name, bool hidden, const float* rowByRow)
{
    NSBAttributeDesc* attribute = Add(name, hidden);
    if (attribute)
        attribute->SetMatrix3Value(rowByRow);
    return attribute;
}

bool NSBAttributeList::AddAttribDesc_Matrix4(const char* name, bool hidden, const float* values)
{
    NSBAttributeDesc* attribute = Add(name, hidden);
    if (attribute)
        attribute->SetMatrix4Value(values);
    return attribute;
}

bool NSBAttributeList::AddAttribDesc_Color(const char* name, bool hidden, const float* rgb, const float* low,
                                           const float* high)
{
    NSBAttributeDesc* attribute = Add(name, hidden);
    if (!attribute)
        return false;
    attribute->SetColorValue(rgb[0], rgb[1], rgb[2], 1.0f);
    // For colours a null bound means no range. With both given the range is on even if the upper
    // one is all zero, unlike for the point types.
    if (low && high)
    {
        attribute->SetColorRange(low, high, false);
        attribute->SetRanged(true);
    }
    return true;
}

bool NSBAttributeList::AddAttribDesc_ColorA(const char* name, bool hidden, const float* rgba, const float* low,
                                            const float* high)
{
    NSBAttributeDesc* attribute = Add(name, hidden);
    if (!attribute)
        return false;
    attribute->SetColorValue(rgba[0], rgba[1], rgba[2], rgba[3]);
    if (low && high)
    {
        // With alpha included, each bound must supply four floats; AddAttribDesc_Color needs only
        // three.
        attribute->SetColorRange(low, high, true);
        attribute->SetRanged(true);
    }
    return true;
}

bool NSBAttributeList::AddAttribDesc_Texture(const char* name, bool hidden, std::uint32_t slot,
                                             const char* defaultFile)
{
    NSBAttributeDesc* attribute = Add(name, hidden);
    if (attribute)
        attribute->SetTextureValue(slot, defaultFile);
    return attribute;
}

bool NSBAttributeList::SaveBinary(NiBinaryStream& stream) const
{
    if (!WriteStreamU32(stream, GetAttributeCount()))
        return false;
    // The first failure ends the saving, with the count and the earlier descriptions already
    // written.
    for (const NiRefPtr<NSBAttributeDesc>& attribute : m_kAttributes)
        if (!attribute->SaveBinary(stream))
            return false;
    return true;
}

bool NSBAttributeList::LoadBinary(NiBinaryStream& stream)
{
    std::uint32_t count = 0;
    // Name, description, flags and type.
    if (!ReadStreamCount(stream, count, 16))
        return false;
    bool all = true;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        NiRefPtr<NSBAttributeDesc> attribute = new NSBAttributeDesc;
        if (!attribute->LoadFresh(stream))
        {
            // What a failed load leaves: a description as it was made.
            attribute = new NSBAttributeDesc;
            all = false;
            // Past a short read nothing more can come.
            if (stream.GetRemaining() == 0)
                break;
        }
        // Say the count is 3 and the second load fails: with bytes left, a blank description takes
        // its place and reading goes on; with the stream used up, the loop has ended and only the
        // first was added. The result is false in both cases.
        m_kAttributes.push_back(std::move(attribute));
    }
    return all;
}
