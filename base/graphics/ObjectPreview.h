#pragma once
// One game object drawn into its own texture by its own camera, orbiting the object: the
// glossary and the level editor's customizer each hold one and show its texture in their
// windows. The preview prefers the scene's graphic of the object; it makes (and later
// releases) one of its own when the scene has none or when asked to.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/AllocObject.h"
#include "base/utils/Types.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRefPtr.h"

class GraphicObject;
class NiCamera;
class NiRenderedTexture;

class ObjectPreview : public AllocObject<0>
{
public:
    enum Ownership : uint32
    {
        kOwnerNone = 0,
        kOwnerPreview = 1,
        kOwnerScene = 2,
    };

    ObjectPreview();
    ~ObjectPreview();
    ObjectPreview(const ObjectPreview&) = delete;
    ObjectPreview& operator=(const ObjectPreview&) = delete;

    // The camera and the target; false without a renderer.
    bool Initialize(uint32 width, uint32 height);
    // A new target cleared to the background; sizes must be non-zero powers of two, else
    // the preview has no texture and renders nothing.
    void CreateTarget(uint32 width, uint32 height);
    // Previews the object with the scene's graphic when there is one; false without one.
    bool SetObject(uint32 id);
    // Previews the object with a graphic made for the preview.
    bool SetObjectOwnGraphic(uint32 id);
    // Releases a graphic of the preview's own and forgets the graphic.
    void Clear();
    // The orbit step and the camera placed around the graphic.
    void UpdateCamera();
    // The object into the texture; advance moves an animated object's time on by one tick.
    void Render(bool advance);
    // Back to the first texture of the object's list, while no graphic is set.
    void ResetTextureIndex();

    NiRefPtr<NiCamera> m_spCamera;
    NiRefPtr<NiRenderedTexture> m_spTexture;
    GameObjectPtr m_spObject;
    GraphicObject* m_pGraphic = nullptr;
    float m_fZoom = 2.0f;
    float m_fAngle = 0.0f;
    bool m_bHasGraphic = false;
    bool m_bInitialized = false;
    uint32 m_uOwnership = kOwnerNone;
    bool m_bRotating = false;
    bool m_bAngleGrows = true;
    bool m_bSecondFurPass = false;
    NiPoint3 m_kCameraOffset;
    NiPoint3 m_kLookAtOffset;
    NiColorA m_kBackground = NiColorA(0.2f, 0.2f, 0.2f, 0.0f);

private:
    bool TakeObject(uint32 id, bool ownGraphic);
};
