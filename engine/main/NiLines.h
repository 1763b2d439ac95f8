#pragma once
// Line segments over NiLinesData; only lights reach them.
#include "engine/main/NiGeometry.h"

class NiColorA;
class NiFloatPair;
class NiLinesData;

class NiLines : public NiGeometry
{
    NI_DECLARE_CLASS_INFO

public:
    NiLines();
    explicit NiLines(NiLinesData* data);
    // Makes its own data (no normals), which takes the arrays (new[]).
    NiLines(std::uint16_t vertices, NiPoint3* positions, NiColorA* colors, NiFloatPair* textures,
            std::uint16_t textureSets, std::uint16_t nbtMethod, std::uint8_t* flags);
    ~NiLines() override;

    // The renderer's DrawLines.
    void DrawNow(NiRenderer& renderer) override;
    // Keeps a state without texture effects as it is, else a copy with its lights only.
    void PushEffectsDown(NiDynamicEffectState* state) override;
    NiObject* MakeClone(NiCloneContext& context) override;
    void DescribeFields(NiViewerStringArray& strings) const override;
};
