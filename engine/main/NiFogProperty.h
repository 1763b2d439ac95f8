/*
 * Packs the fog switch and the fog function into one 16-bit flag word, kept beside a float depth
 * and a colour, and reads them back through inline masks and shifts.
 */
#pragma once
// Fog over the geometry below: on or off, the fog function, its depth and colour.
#include "engine/main/NiColor.h"
#include "engine/main/NiProperty.h"

class NiFogProperty : public NiProperty
{
    NI_DECLARE_CLASS_INFO

public:
    enum FogMode : int
    {
        FOG_Z_LINEAR,
        FOG_RANGE_SQ,
        FOG_VERTEX_ALPHA,
    };
    enum : std::uint16_t
    {
        FOG_MASK = 0x0001,
        FOG_FUNC_MASK = 0x0006,
        FOG_FUNC_POS = 1,
    };

    NiFogProperty() = default;

    int Type() const override { return FOG; }

    std::uint16_t GetFlags() const { return m_usFlags; }
    void SetFlags(std::uint16_t flags) { m_usFlags = flags; }
    bool GetFog() const { return (m_usFlags & FOG_MASK) != 0; }
    void SetFog(bool on);
    // Masks bits 1 and 2, then shifts them down: flags 0x0005 give (5 & 6) >> 1 = 2,
    // FOG_VERTEX_ALPHA, while bit 0 says that fog is on. The two bits can also hold 3, which
    // matches no enumerator.
    FogMode GetFogFunction() const
    {
        return static_cast<FogMode>((m_usFlags & FOG_FUNC_MASK) >> FOG_FUNC_POS);
    }
    void SetFogFunction(FogMode mode);
    float GetDepth() const { return m_fDepth; }
    void SetDepth(float depth) { m_fDepth = depth; }
    const NiColor& GetFogColor() const { return m_kColor; }
    void SetFogColor(const NiColor& color) { m_kColor = color; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    std::uint16_t m_usFlags = 0;
    float m_fDepth = 1.0f;
    NiColor m_kColor;
};
