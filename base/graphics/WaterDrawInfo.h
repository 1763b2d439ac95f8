#pragma once
// What the game's drawing hands the frame drawing for the mirroring water: where the water
// is, its extents and texture scale, and the reflection texture.
class NiTexture;

struct WaterDrawInfo
{
    float m_afPosition[3] = {0.0f, 0.0f, 0.0f};
    float m_fExtentX = 0.0f;
    float m_fExtentY = 0.0f;
    float m_fTextureScale = 1.0f;
    NiTexture* m_pReflection = nullptr;
};
