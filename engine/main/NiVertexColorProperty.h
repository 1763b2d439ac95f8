/*
 * Stores a source mode, a lighting mode and a flags word for geometry, with overrides that let the
 * property be cloned, streamed, compared and described. The accessors do no checking or
 * conversion.
 */
#pragma once
// Where the geometry below takes its vertex colours from, and which lighting terms apply.
#include "engine/main/NiProperty.h"

class NiVertexColorProperty : public NiProperty
{
    NI_DECLARE_CLASS_INFO

public:
    // The values run from 0, so SOURCE_AMB_DIFF is 2. The number itself is what the member holds,
    // so reordering the entries changes the meaning of stored modes.
    enum ColorSource : std::uint32_t
    {
        SOURCE_IGNORE,
        SOURCE_EMISSIVE,
        SOURCE_AMB_DIFF,
    };
    enum LightingTerms : std::uint32_t
    {
        LIGHTING_E,
        LIGHTING_E_A_D,
    };

    NiVertexColorProperty() = default;

    int Type() const override { return VERTEX_COLOR; }

    // Kept and streamed; it means nothing to the engine.
    std::uint16_t GetFlags() const { return m_usFlags; }
    void SetFlags(std::uint16_t flags) { m_usFlags = flags; }
    std::uint32_t GetSourceMode() const { return m_eSource; }
    // Takes a plain integer, not the enum, so a number outside ColorSource is stored as it is.
    void SetSourceMode(std::uint32_t source) { m_eSource = source; }
    std::uint32_t GetLightingMode() const { return m_eLighting; }
    void SetLightingMode(std::uint32_t lighting) { m_eLighting = lighting; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    std::uint16_t m_usFlags = 0;
    std::uint32_t m_eSource = SOURCE_IGNORE;
    // A new property starts with source 0 and lighting 1.
    std::uint32_t m_eLighting = LIGHTING_E_A_D;
};
