/*
 * Measures frame times and shows the current rate as three textured digits. Reset(true) builds the
 * screen element, AttachTo hangs it under a node, Tick records each frame, and UpdateDigits moves
 * the texture coordinates when the rate has changed. Measuring works without the element; only
 * drawing needs it. A Reset detaches and drops the element, so AttachTo has to follow again.
 */
#include "base/graphics/FrameRateDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPixelLayout.h"
#include "engine/main/NiScreenElement.h"
#include "engine/main/NiScreenGeometry.h"
#include "engine/main/NiScreenGeometryData.h"
#include "engine/main/NiSystem.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiVertexColorProperty.h"

namespace
{
constexpr uint32 kGlyphCount = 11;
constexpr uint32 kGlyphWidth = 8;
// Digits 0 to 9 and the blank, 16 rows each, bit 7 the leftmost pixel.
constexpr uint8 kFont[kGlyphCount][FrameRateDisplay::kGlyphRows] = {
    {0x3c, 0x7e, 0xe7, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xe7, 0x7e, 0x3c},
    {0x18, 0x38, 0x78, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x3c},
    {0x3c, 0x7e, 0xe7, 0xc3, 0x83, 0x03, 0x03, 0x03, 0x06, 0x0e, 0x1c, 0x38, 0x70, 0xe0, 0xff, 0xff},
    {0x3c, 0x7e, 0xe7, 0xc3, 0x03, 0x03, 0x06, 0x1c, 0x1c, 0x06, 0x03, 0x03, 0xc3, 0xe7, 0x7e, 0x3c},
    {0x0e, 0x1e, 0x1e, 0x36, 0x36, 0x66, 0x66, 0xc6, 0xc6, 0xff, 0xff, 0x06, 0x06, 0x06, 0x06, 0x0f},
    {0xff, 0xff, 0xc0, 0xc0, 0xc0, 0xc0, 0xfc, 0xfe, 0xc7, 0x03, 0x03, 0x03, 0x03, 0xc7, 0xfe, 0x7c},
    {0x3c, 0x7e, 0xe7, 0xc3, 0xc0, 0xc0, 0xc0, 0xc0, 0xfc, 0xfe, 0xe7, 0xc3, 0xc3, 0xe7, 0x7e, 0x3c},
    {0xff, 0xff, 0xc3, 0x03, 0x06, 0x06, 0x0c, 0x0c, 0x18, 0x18, 0x30, 0x30, 0x60, 0x60, 0xc0, 0xc0},
    {0x3c, 0x7e, 0xe7, 0xc3, 0xc3, 0xc3, 0x66, 0x3c, 0x3c, 0x66, 0xc3, 0xc3, 0xc3, 0xe7, 0x7e, 0x3c},
    {0x3c, 0x7e, 0xc7, 0xc3, 0xc3, 0xc3, 0xe7, 0x7f, 0x3b, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03},
    {},
};

// Gives 8 for 8 and 256 for 176; 0 gives 1.
uint32 PowerOfTwoAtLeast(uint32 value)
{
    uint32 power = 1;
    while (power < value)
        power <<= 1;
    return power;
}
} // namespace

FrameRateDisplay::FrameRateDisplay()
{
    // Builds nothing yet. The material made next outlives later resets and is shared by every
    // element Build creates.
    Reset(false);
    m_spMaterial = new NiMaterialProperty();
    m_spMaterial->SetEmittance(NiColor(1.0f, 1.0f, 1.0f));
    m_spMaterial->SetAlpha(1.0f);
}

FrameRateDisplay::~FrameRateDisplay()
{
    Detach();
}

uint8 FrameRateDisplay::FontRow(uint32 glyph, uint32 row)
{
    return glyph < kGlyphCount && row < kGlyphRows ? kFont[glyph][row] : 0;
}

void FrameRateDisplay::Reset(bool build)
{
    // Comes before the element is dropped, since Detach needs it to remove the child from the
    // node.
    Detach();
    m_spElement = nullptr;
    if (build)
        Build();
    m_uHistogramSize = 0;
    // The caller's array is forgotten, so SetHistogram has to be called again after a reset.
    m_puHistogram = nullptr;
    m_uFrameCount = 0;
    m_fTimeSum = 0.0f;
    m_fSquareSum = 0.0f;
    m_uRingIndex = 0;
    m_iCurrentRate = 0;
    // Larger than a real frame time, so the first duration replaces it.
    m_fShortest = 100000.0f;
    m_bFirstFrame = true;
    // No measured rate is negative, so the next UpdateDigits writes the digits even for rate 0.
    m_iShownRate = -1;
    m_bBuilt = build;
}

void FrameRateDisplay::Build()
{
    // 1. The font as a texture of powers of two.
    const uint32 width = PowerOfTwoAtLeast(kGlyphWidth);
    const uint32 height = PowerOfTwoAtLeast(kGlyphCount * kGlyphRows);
    // 16 rows of 256, or 0.0625 of the texture's height.
    m_fGlyphHeight = float(kGlyphRows) / float(height);
    NiRefPtr<NiPixelData> pixels = new NiPixelData(width, height, NiPixelLayout::Rgba8888, 1);
    std::memset(pixels->GetPixels(), 0, std::size_t{width} * height * 4u);
    auto* texels = reinterpret_cast<uint32*>(pixels->GetPixels());
    // Glyphs are stacked downwards: row 37 is row 5 of digit 2. All four bytes of a lit texel are
    // 255, so the byte order does not matter.
    for (uint32 row = 0; row < kGlyphCount * kGlyphRows; ++row)
        for (uint32 column = 0; column < kGlyphWidth; ++column)
            if (FontRow(row / kGlyphRows, row % kGlyphRows) & (0x80u >> column))
                texels[row * width + column] = 0xFFFFFFFFu;

    // 2. Three rectangles side by side, their glyphs set by UpdateDigits.
    NiRefPtr<NiScreenGeometryData> data = new NiScreenGeometryData(true);
    // With a spacing of 2 the digits start at x 0, 10 and 20.
    for (uint32 k = 0; k < 3; ++k)
        data->AddRectangle(float(k * (m_usSpacing + kGlyphWidth)), 0.0f, float(kGlyphWidth), float(kGlyphRows),
                           nullptr, new NiFloatPair[4]{}, 1);
    data->Rebuild();
    m_spElement = new NiScreenGeometry(data);

    // 3. White glyphs blended over the frame.
    auto* texturing = new NiTexturingProperty(pixels);
    texturing->SetApplyMode(2);
    if (NiTexturingProperty::Map* base = texturing->GetBaseMap())
    {
        base->SetClampMode(NiTexturingProperty::CLAMP_S_CLAMP_T);
        // Glyphs touch in the texture, so a smoothing filter would mix in rows of the neighbouring
        // digit.
        base->SetFilterMode(NiTexturingProperty::FILTER_NEAREST);
    }
    m_spElement->AddProperty(texturing);
    auto* colours = new NiVertexColorProperty();
    // Colour comes from the material's white emittance alone, so scene lights do not tint the
    // digits.
    colours->SetSourceMode(NiVertexColorProperty::SOURCE_IGNORE);
    colours->SetLightingMode(NiVertexColorProperty::LIGHTING_E);
    m_spElement->AddProperty(colours);
    auto* alpha = new NiAlphaProperty();
    alpha->SetFlags(0x00ED);
    m_spElement->AddProperty(alpha);
    m_spElement->AddProperty(m_spMaterial);
}

void FrameRateDisplay::Tick()
{
    TickAt(NiGetCurrentTimeInSec());
}

void FrameRateDisplay::TickAt(float seconds)
{
    // The first call only sets the starting time; a duration needs two.
    if (m_bFirstFrame)
    {
        m_fStartTime = m_fLastTime = seconds;
        m_bFirstFrame = false;
        return;
    }
    ++m_uFrameCount;
    m_afRing[m_uRingIndex] = seconds;
    m_uRingIndex = (m_uRingIndex + 1) % kRingSize;
    // Until the ring is full the rate stays 0. At 60 frames a second the span is 19/60 s, and 19 /
    // span + 0.5 truncates to 60.
    if (m_uFrameCount >= kRingSize)
    {
        // The slot written next holds the oldest of the 20 times: 19 frames lie between.
        const float span = seconds - m_afRing[m_uRingIndex];
        m_iCurrentRate = span > 0.0f ? int32(std::trunc(float(kRingSize - 1) / span + 0.5f)) : 0;
    }
    const float duration = seconds - m_fLastTime;
    m_fLastTime = seconds;
    // The sum and the sum of squares are enough for the variance, so no durations are stored.
    m_fTimeSum += duration;
    m_fSquareSum += duration * duration;
    m_fShortest = std::min(m_fShortest, duration);
    m_fLongest = std::max(m_fLongest, duration);
    if (m_puHistogram && m_uHistogramSize)
    {
        // A zero frame is infinitely fast: the last bucket.
        const uint32 last = m_uHistogramSize - 1;
        // The bucket is the whole number of frames per second: 0.25 s counts in bucket 4. Rates
        // beyond the array go to the last bucket.
        const float rate = duration > 0.0f ? std::trunc(1.0f / duration) : float(last);
        ++m_puHistogram[rate >= float(last) ? last : uint32(rate)];
    }
}

// Leading zeros become blanks: 60 gives blank, 6, 0, and 0 gives three blanks. Only the last three
// digits are kept, so 1234 shows 234.
void FrameRateDisplay::DigitGlyphs(int32 rate, uint32 glyphs[3])
{
    const int32 value = rate > 0 ? rate % 1000 : 0;
    const int32 digits[3] = {value / 100, value / 10 % 10, value % 10};
    bool shown = false;
    for (int k = 0; k < 3; ++k)
    {
        shown = shown || digits[k] != 0;
        glyphs[k] = shown ? uint32(digits[k]) : kBlankGlyph;
    }
}

void FrameRateDisplay::UpdateDigits()
{
    // While detached, the shown rate is left alone, so a change is still written after attaching.
    if (!m_bBuilt || !m_spElement || !m_pAttachedNode || m_iCurrentRate == m_iShownRate)
        return;
    m_iShownRate = m_iCurrentRate;
    uint32 glyphs[3];
    DigitGlyphs(m_iShownRate, glyphs);
    auto* data = static_cast<NiScreenGeometryData*>(m_spElement->GetModelData());
    const float h = m_fGlyphHeight;
    for (uint32 k = 0; k < 3; ++k)
    {
        NiScreenElement* element = data->GetElement(k);
        if (!element || element->m_usVertices < 4 || !element->m_pkTextures)
            continue;
        // Digit 6 spans 0.375 to 0.4375. The pairs run top left, bottom left, bottom right, top
        // right.
        const float top = h * float(glyphs[k]);
        const NiFloatPair uv[4] = {{0.0f, top}, {0.0f, top + h}, {1.0f, top + h}, {1.0f, top}};
        std::copy(uv, uv + 4, element->m_pkTextures);
    }
    data->Rebuild();
    data->MarkAsChanged(NiGeometryData::TEXTURE_MASK);
    // A changed screen position takes effect here, together with the next change of the digits.
    m_spElement->SetTranslate(NiPoint3(m_fScreenX, m_fScreenY, 0.0f));
    m_spElement->Update(0.0f);
}

void FrameRateDisplay::GetStatistics(float& average, float& spread, float& lowest, float& highest) const
{
    average = 0.0f;
    spread = 0.0f;
    const uint32 n = m_uFrameCount;
    if (n == 0)
        return;
    const float elapsed = m_fLastTime - m_fStartTime;
    average = elapsed > 0.0f ? float(n) / elapsed : 0.0f;
    if (n >= 2 && average > 0.0f)
    {
        const float count = float(n);
        // Sample variance from the running sums; rounding can push it slightly below zero, hence
        // the test before the root.
        const float variance = (m_fSquareSum * count - m_fTimeSum * m_fTimeSum) / (count * (count - 1.0f));
        const float s = variance > 0.0f ? std::sqrt(variance) : 0.0f;
        // With mean time m, the spread is 1/(m - s) - 1/(m + s), in frames per second. For m 0.02
        // and s 0.01 that is 100 - 33.3, about 66.7.
        const float denominator = (1.0f / average - s) * (s + 1.0f / average);
        spread = denominator != 0.0f ? 2.0f * s / denominator : 0.0f;
    }
    // The longest frame gives the lowest rate, the shortest the highest.
    lowest = m_fLongest > 0.0f ? 1.0f / m_fLongest : 0.0f;
    highest = m_fShortest > 0.0f ? 1.0f / m_fShortest : 0.0f;
}

// The array stays the caller's and is not cleared here; it must last until it is replaced or Reset
// runs.
void FrameRateDisplay::SetHistogram(uint32* counts, uint32 size)
{
    m_puHistogram = counts;
    m_uHistogramSize = counts ? size : 0;
}

// Does nothing before Reset(true). An element attached elsewhere is moved, since Detach runs
// first.
void FrameRateDisplay::AttachTo(NiNode* node)
{
    if (!m_bBuilt || !m_spElement || !node || node == m_pAttachedNode)
        return;
    Detach();
    node->AttachChild(m_spElement);
    node->RefreshProperties();
    node->RefreshEffects();
    node->Update(0.0f);
    m_pAttachedNode = node;
}

// May be called repeatedly: without an attached node it returns at once.
void FrameRateDisplay::Detach()
{
    if (!m_pAttachedNode)
        return;
    if (m_spElement)
        m_pAttachedNode->DetachChild(m_spElement);
    m_pAttachedNode->Update(0.0f);
    m_pAttachedNode = nullptr;
}
