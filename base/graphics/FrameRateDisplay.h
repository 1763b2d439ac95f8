#pragma once
// The frame-rate element of the screen: frame times measured once per drawn frame for the
// performance report, and, when built, three digits of the rate over the last 20 frames
// drawn from a built-in 8 × 16 font. Attaching and detaching the element is the graphics
// system's toggle; a histogram of whole frames per second is the caller's to provide.
#include "base/utils/Types.h"
#include "engine/main/NiRefPtr.h"

class NiMaterialProperty;
class NiNode;
class NiScreenGeometry;

class FrameRateDisplay
{
public:
    static constexpr uint32 kRingSize = 20;
    static constexpr uint32 kGlyphRows = 16;
    static constexpr uint32 kBlankGlyph = 10;

    FrameRateDisplay();
    ~FrameRateDisplay();
    FrameRateDisplay(const FrameRateDisplay&) = delete;
    FrameRateDisplay& operator=(const FrameRateDisplay&) = delete;

    // Detaches and drops the element, builds it anew when build is set and starts the
    // measurement again; the longest frame is kept.
    void Reset(bool build = false);
    // One frame measured at the engine's current time.
    void Tick();
    void TickAt(float seconds);
    // Shows the current rate when built, attached and changed.
    void UpdateDigits();
    // Average frames per second since the reset and the spread of the frame times; lowest and
    // highest rate from the longest and the shortest frame. Without a counted frame average
    // and spread are 0 and the others are left as they are; a zero elapsed time or frame
    // duration gives 0 where it would divide.
    void GetStatistics(float& average, float& spread, float& lowest, float& highest) const;
    // counts[size] of frames by whole frames per second, the last bucket taking the rest;
    // null to stop counting. The array stays the caller's.
    void SetHistogram(uint32* counts, uint32 size);

    // Hangs the built element under node, away from any node it hung under before.
    void AttachTo(NiNode* node);
    void Detach();
    NiNode* GetAttachedNode() const { return m_pAttachedNode; }

    bool IsBuilt() const { return m_bBuilt; }
    int32 GetCurrentRate() const { return m_iCurrentRate; }
    // -1 while no rate is shown.
    int32 GetShownRate() const { return m_iShownRate; }
    NiScreenGeometry* GetElement() const { return m_spElement; }
    float GetGlyphHeight() const { return m_fGlyphHeight; }
    // The glyphs of hundreds, tens and units: leading zeros blank, the last three digits
    // of rates from 1000 on.
    static void DigitGlyphs(int32 rate, uint32 glyphs[3]);
    // Font row r of glyph g: bit 7 the leftmost pixel.
    static uint8 FontRow(uint32 glyph, uint32 row);

private:
    void Build();

    NiRefPtr<NiScreenGeometry> m_spElement;
    bool m_bBuilt = false;
    int32 m_iCurrentRate = 0;
    int32 m_iShownRate = -1;
    uint32 m_uFrameCount = 0;
    float m_fTimeSum = 0.0f;
    float m_fSquareSum = 0.0f;
    bool m_bFirstFrame = true;
    float m_fStartTime = 0.0f;
    float m_fLastTime = 0.0f;
    float m_afRing[kRingSize] = {};
    uint32 m_uRingIndex = 0;
    float m_fShortest = 100000.0f;
    float m_fLongest = -100000.0f;
    uint32 m_uHistogramSize = 0;
    uint32* m_puHistogram = nullptr;
    float m_fScreenX = 0.0f;
    float m_fScreenY = 100.0f;
    float m_fGlyphHeight = 0.0f;
    uint16 m_usSpacing = 1;
    NiRefPtr<NiMaterialProperty> m_spMaterial;
    NiNode* m_pAttachedNode = nullptr;
};
