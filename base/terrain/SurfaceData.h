#pragma once
// The surface record of one terrain vertex: which ground surface covers it, what is shown,
// and the simulation values and flags of the cell. Nine 32-bit words, as stored.
#include "base/utils/Types.h"

struct SurfaceData
{
    // Cell flag bits.
    static constexpr uint32 kFree = 0x01;
    static constexpr uint32 kTerraformMark = 0x02;
    static constexpr uint32 kWetStage = 0x04;
    static constexpr uint32 kBorder = 0x08;
    static constexpr uint32 kBlocked = 0x10;
    // A surface is its 0-based position in the ground surface list (surface01 is 0). Way
    // ground and the plain ground a removed way leaves; the AI's lawn (7) and mud (11) count
    // the same way.
    static constexpr uint32 kWaySurface = 8;
    static constexpr uint32 kPlainSurface = 5;

    uint32 m_uBaseSurface = 3;
    // The base surface, or a rock surface while the cell is steep.
    uint32 m_uShownSurface = 3;
    float m_fSnow = 0.0f;
    float m_fSpare = 0.0f;
    float m_fSelectionMark = 0.0f;
    float m_fOverlayValue = 0.0f;
    uint32 m_uFlags = kFree;
    float m_fWetness = 0.0f;
    float m_fDecay = 0.0f;

    bool operator==(const SurfaceData&) const = default;
};
