/*
 * Copies, streams, compares and lists the stencil settings, which are plain values with no links
 * to other objects. LoadBinary and SaveBinary must keep the same field order, since nothing in the
 * block marks one field from the next. A new field has to be added to cloning, comparison and the
 * viewer listing as well.
 */
#include "engine/main/NiStencilProperty.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiStencilProperty, NiProperty)

namespace
{
// Indexed by the StencilTest value, so the order must match the enum: 4 shows as TEST_GREATER.
const char* const kStencilTestNames[] = {"TEST_NEVER",   "TEST_LESS",     "TEST_EQUAL",        "TEST_LESSEQUAL",
                                  "TEST_GREATER", "TEST_NOTEQUAL", "TEST_GREATEREQUAL", "TEST_ALWAYS"};
// Shared by the fail, depth-fail and pass actions and ordered as StencilAction: 3 shows as
// ACTION_INCREMENT.
const char* const kActionNames[] = {"ACTION_KEEP",      "ACTION_ZERO",      "ACTION_REPLACE",
                                    "ACTION_INCREMENT", "ACTION_DECREMENT", "ACTION_INVERT"};
// Ordered as FaceDrawMode, so 0 shows as DRAW_CCW_OR_BOTH.
const char* const kDrawNames[] = {"DRAW_CCW_OR_BOTH", "DRAW_CCW", "DRAW_CW", "DRAW_BOTH"};
} // namespace

NiObject* NiStencilProperty::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiStencilProperty;
    // Covers the inherited members only; the eight settings of this class are copied one by one
    // below.
    CopyMembers(clone, context);
    clone->m_bEnable = m_bEnable;
    clone->m_eTest = m_eTest;
    clone->m_uiRef = m_uiRef;
    clone->m_uiMask = m_uiMask;
    clone->m_eFailAct = m_eFailAct;
    clone->m_eZFailAct = m_eZFailAct;
    clone->m_ePassAct = m_ePassAct;
    clone->m_eDrawMode = m_eDrawMode;
    return clone;
}

void NiStencilProperty::LoadBinary(NiSceneStream& stream)
{
    NiProperty::LoadBinary(stream);
    // The enable flag goes through ReadBool, while the other seven fields are 32-bit values, the
    // enums included.
    m_bEnable = stream.ReadBool();
    stream.ReadU32(m_eTest);
    stream.ReadU32(m_uiRef);
    stream.ReadU32(m_uiMask);
    stream.ReadU32(m_eFailAct);
    stream.ReadU32(m_eZFailAct);
    stream.ReadU32(m_ePassAct);
    stream.ReadU32(m_eDrawMode);
}

void NiStencilProperty::SaveBinary(NiSceneStream& stream)
{
    NiProperty::SaveBinary(stream);
    stream.WriteBool(m_bEnable);
    stream.WriteU32(m_eTest);
    stream.WriteU32(m_uiRef);
    stream.WriteU32(m_uiMask);
    stream.WriteU32(m_eFailAct);
    stream.WriteU32(m_eZFailAct);
    stream.WriteU32(m_ePassAct);
    stream.WriteU32(m_eDrawMode);
}

bool NiStencilProperty::IsEqual(const NiObject* other) const
{
    // The cast below relies on the base comparison having turned away objects of another class.
    if (!NiProperty::IsEqual(other))
        return false;
    const auto* stencil = static_cast<const NiStencilProperty*>(other);
    return m_bEnable == stencil->m_bEnable && m_eTest == stencil->m_eTest && m_uiRef == stencil->m_uiRef &&
           m_uiMask == stencil->m_uiMask && m_eFailAct == stencil->m_eFailAct &&
           m_eZFailAct == stencil->m_eZFailAct && m_ePassAct == stencil->m_ePassAct &&
           m_eDrawMode == stencil->m_eDrawMode;
}

void NiStencilProperty::DescribeFields(NiViewerStringArray& strings) const
{
    NiProperty::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiStencilProperty"));
    strings.Add(NewViewerBoolString("m_bEnable", m_bEnable));
    strings.Add(NewViewerUIntString("m_uiRef", m_uiRef));
    strings.Add(NewViewerUIntString("m_uiMask", m_uiMask));
    // The last argument is the length of the name table and has to change with it: 8 tests, 6
    // actions, 4 draw modes.
    strings.Add(EnumViewerString("m_eTest", m_eTest, kStencilTestNames, 8));
    strings.Add(EnumViewerString("m_eFailAct", m_eFailAct, kActionNames, 6));
    strings.Add(EnumViewerString("m_eZFailAct", m_eZFailAct, kActionNames, 6));
    strings.Add(EnumViewerString("m_ePassAct", m_ePassAct, kActionNames, 6));
    strings.Add(EnumViewerString("m_eDrawMode", m_eDrawMode, kDrawNames, 4));
}
