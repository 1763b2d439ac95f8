#pragma once
// What the graphics system reports of its scene to the performance statistics: objects,
// meshes, triangles and vertices, texture and render-target memory, and the frame rate.
#include "base/graphics/TextureMemory.h"
#include "base/utils/Types.h"

struct GraphicStatistics
{
    uint32 m_uiNumGraphObjs = 0;
    uint32 m_uiNumGraphic = 0;
    uint32 m_uiNumMeshes = 0;
    uint32 m_uiNumTris = 0;
    uint32 m_uiNumVerts = 0;
    uint32 m_uiShownFrameRate = 0;
    float m_fLowestFrameRate = 0.0f;
    float m_fAverageFrameRate = 0.0f;
    float m_fHighestFrameRate = 0.0f;
    uint32 m_uiBytesTextureGraphic = 0;
    uint32 m_uiBytesTextureGUI = 0;
    uint32 m_uiBytesTextureRT = 0;
    TextureUseMap m_kTextureUse;
};
