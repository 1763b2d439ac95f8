#pragma once
// A screen pass that draws one textured quad the size of its target (or of a part of it)
// with a shader.
#include "base/graphics/ScreenPass.h"

class NiShader;
class NiTexture;

class ScreenQuadPass : public ScreenPass
{
public:
    ScreenQuadPass();
    ~ScreenQuadPass() override;

    // Drops the quad, forgets the targets and deletes the camera.
    void Release() override;
    void Setup(NiCamera* camera) override;
    void Draw(NiCamera* camera) override;
    // A new quad of the target's size (or its region's), with the stored shader.
    void Resize() override;
    bool IsReady() override;
    // As shader map index or as base texture of the quad; nothing without a quad.
    virtual void SetTexture(NiTexture* texture, bool asShaderMap, uint32 index, uint32 mapFlags);
    virtual void SetShader(NiShader* shader);

    // The part of the target the quad covers, in pixels, its texture coordinates those of
    // that part; an empty one (the default) is the whole target.
    struct Region
    {
        uint32 left = 0;
        uint32 top = 0;
        uint32 right = 0;
        uint32 bottom = 0;
    };
    Region m_kRegion;
    NiRefPtr<NiScreenGeometry> m_spQuad;
    NiRefPtr<NiShader> m_spShader;
};
