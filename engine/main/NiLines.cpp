/*
 * Adds to NiGeometry what line segments need: constructors that take or build NiLinesData, a call
 * to the renderer's line drawing, and a filter on the effects passed down. NiLines has no fields
 * of its own, so cloning relies on the inherited CopyMembers.
 */
#include "engine/main/NiLines.h"

#include "engine/main/NiDynamicEffectState.h"
#include "engine/main/NiLinesData.h"
#include "engine/main/NiRenderer.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiLines, NiGeometry)

NiLines::NiLines() = default;

NiLines::NiLines(NiLinesData* data) : NiGeometry(data) {}

// The flags may be null; NiLinesData then makes its own.
NiLines::NiLines(std::uint16_t vertices, NiPoint3* positions, NiColorA* colors, NiFloatPair* textures,
                 std::uint16_t textureSets, std::uint16_t nbtMethod, std::uint8_t* flags)
    : NiGeometry(new NiLinesData(vertices, positions, colors, textures, textureSets, nbtMethod, flags))
{
}

NiLines::~NiLines() = default;

void NiLines::DrawNow(NiRenderer& renderer)
{
    NiGeometry::DrawNow(renderer);
    renderer.DrawLines(this);
}

void NiLines::PushEffectsDown(NiDynamicEffectState* state)
{
    // Filtered before the base call, so the base only sees the reduced state.
    NiGeometry::PushEffectsDown(NiDynamicEffectState::LightsOnly(state));
}

NiObject* NiLines::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiLines;
    CopyMembers(clone, context);
    return clone;
}

void NiLines::DescribeFields(NiViewerStringArray& strings) const
{
    NiGeometry::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiLines"));
}
