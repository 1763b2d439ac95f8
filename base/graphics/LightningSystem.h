#pragma once
// Lightning bolts of the scene weather, drawn as strips of camera-facing textured quads.
// A bolt runs from a point in the sky to a point near the ground along a path made jagged
// by midpoint displacement, may fork into branches, lives for a fixed time and fades out
// at its end. The weather system configures it from its flash settings, ages it every
// timer tick and draws it once per frame; the weather AI adds the bolts.
//
// All bolts share one mesh of capacity quads, refilled with one bolt per draw. Random
// numbers come from the engine's NiRandom, drawn in a fixed order, so a seed replays a bolt.
#include <memory>

#include "base/graphics/LightningBolt.h"
#include "base/utils/Types.h"
#include "engine/main/NiRefPtr.h"

class NiCamera;
class NiSourceTexture;
class NiTriShape;

class LightningSystem
{
public:
    // Four vertices per quad must fit the mesh's 16-bit indices.
    static constexpr uint32 kMaxCapacity = 16383;

    LightningSystem();
    ~LightningSystem();

    // Clears and rebuilds the system: clamps the values, loads the texture of the folder
    // "particle" and builds the mesh. False, and left cleared, when the segments of a bolt
    // with all its branches would not fit the mesh.
    bool Configure(uint32 tesselation, float radius, float duration, float startFading, const String& textureName,
                   float fuzziness, float swing, float stretch, float splitChance, uint32 maxSplits,
                   uint32 splitLength, float alpha);
    // One bolt from start to end; none while duration, alpha or radius is not positive or
    // nothing is configured.
    void AddBolt(const NiPoint3& start, const NiPoint3& end);
    // Ages the bolts to time (seconds) and removes those whose life went below zero.
    void Update(float time);
    // Draws every bolt with life left, one after the other through the shared mesh.
    void Draw(NiCamera* camera);
    // Frees the bolts, mesh and texture; nothing is configured afterwards.
    void Clear();

    // Fills the mesh with one bolt as seen from the camera position.
    void FillMesh(const LightningBolt& bolt, const NiPoint3& cameraPosition);

    NiRefPtr<NiTriShape> m_spGeometry;
    NiRefPtr<NiSourceTexture> m_spTexture;
    WString m_sTextureName;
    uint32 m_uiTesselation = 0;
    // Segments a bolt holds with all its branches: tesselation + maxSplits x splitLength.
    uint32 m_uiCapacity = 0;
    float m_fDuration = 0.0f;
    float m_fFuzziness = 0.0f;
    float m_fSwing = 0.0f;
    float m_fStretch = 0.0f;
    float m_fStartFading = 0.0f;
    float m_fAlpha = 0.0f;
    float m_fRadius = 0.0f;
    float m_fSplitChance = 0.0f;
    uint32 m_uiMaxSplits = 0;
    uint32 m_uiSplitLength = 0;
    // Live bolts in creation order.
    STDvector<std::unique_ptr<LightningBolt>> m_Bolts;
    float m_fLastTime = 0.0f;

private:
    void BuildMesh();
    void Subdivide(LightningBolt& bolt, uint32 index, uint32 n, float x) const;
    void AddBranch(LightningBolt& bolt, uint32 segment, uint32 length, float x) const;
};
