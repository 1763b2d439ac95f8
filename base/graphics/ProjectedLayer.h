#pragma once
// A layer that projects one texture straight down onto the ground under a square footprint
// around its centre, through a top-down projector camera whose view is the footprint. It is
// counted: owners hold it by reference.
#include "base/graphics/LayerGeometry.h"
#include "base/graphics/VisibleAreaWalker.h"
#include "engine/main/NiRefObject.h"
#include "engine/main/NiRotMatrix.h"

class NiTexture;

class ProjectedLayer : public LayerGeometry, public VisibleAreaWalker, public NiRefObject
{
public:
    explicit ProjectedLayer(int32 triangleBudget);
    ~ProjectedLayer() override;

    // Nothing without a mark texture; a footprint the camera cannot see is only updated.
    void Draw(NiCamera* camera) override;
    void Update() override;
    bool Collect() override;
    void SetupMaterial(NiTriShape* chunk) override;
    void AddTriangle(const NiPoint3& a, const NiPoint3& b, const NiPoint3& c) override;

    void SetTexture(NiTexture* texture);
    // The looking-down basis turned about z by angles.z.
    void SetRotation(const NiPoint3& angles);
    // Projector above the centre, frustum fitted around the radius.
    void UpdateCamera();
    // The graphics system's geometry preparation over every chunk and the camera.
    bool IsReady();

    NiCamera* GetCamera() const { return m_spWalkerCamera; }

    NiPoint3 m_kDirection{0.0f, 0.0f, -1.0f};
    NiRotMatrix m_kRotation;
    float m_fDistance = 25000.0f;
    bool m_bHasTexture = false;
    // A new mark texture that the owner has not placed yet: not drawn until it clears this.
    bool m_bTextureChanged = false;
    bool m_bFlagB = false;
    NiRefPtr<NiTexture> m_spMarkTexture;
    NiRefPtr<NiTexture> m_spSecondTexture;

private:
    bool SeesFootprint(NiCamera& camera) const;
};
