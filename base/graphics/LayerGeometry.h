#pragma once
// Overlay geometry laid on the ground: triangles taken from the ground scene, lifted a
// little and drawn blended over it. The geometry lives in chunks of at most 65535 vertices
// (16-bit indices), sized once from the triangle budget and refilled in place whenever the
// layer is dirty. Concrete layers say which triangles they collect and how chunks look.
#include "base/utils/Types.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRefPtr.h"

class NiAVObject;
class NiCamera;
class NiFloatPair;
class NiTriShape;

class LayerGeometry
{
public:
    static constexpr int32 kMaxChunkVertices = 65535;
    static constexpr int32 kMaxChunkTriangles = kMaxChunkVertices / 3;
    // How far above the ground the layer's vertices lie.
    static constexpr float kLift = 10.0f;

    explicit LayerGeometry(int32 triangleBudget);
    LayerGeometry(const LayerGeometry&) = delete;
    LayerGeometry& operator=(const LayerGeometry&) = delete;
    virtual ~LayerGeometry();

    // Rebuilds when dirty, then culls and draws every chunk for the camera.
    virtual void Draw(NiCamera* camera);
    // Bounds of every chunk from centre and radius, then the chunk's update.
    virtual void Update();
    // Fills the chunks; true when the geometry is complete.
    virtual bool Collect() = 0;
    virtual void SetupMaterial(NiTriShape* chunk) = 0;

    void SetColor(float r, float g, float b);
    void SetAlpha(float alpha);
    // The budget turned into chunks, once: the remainder first, then full chunks.
    void AllocateChunks();
    NiTriShape* CreateChunk(int32 triangles);
    // The first chunk with room for one triangle; grown or appended when asked.
    NiTriShape* GetChunkWithRoom(bool grow);
    // Only when dirty: empties the chunks and collects anew.
    void Rebuild();
    // One triangle (points raised by the lift) with its texture coordinates; false when it
    // found no room and was dropped.
    bool AppendTriangle(const NiPoint3 points[3], const NiFloatPair uv[3], bool grow);

    void SetSceneRoot(NiAVObject* root);
    NiAVObject* GetSceneRoot() const { return m_spSceneRoot; }

    STDvector<NiRefPtr<NiTriShape>> m_kChunks;
    int32 m_iTriangleBudget;
    int32 m_iVertexBudget;
    bool m_bDirty = true;
    bool m_bChunksAllocated = false;
    float m_afColor[3] = {1.0f, 1.0f, 1.0f};
    float m_fAlpha = 1.0f;
    float m_fRadius = 100000.0f;
    float m_fTextureScaleU = 0.0f;
    float m_fTextureScaleV = 0.0f;
    NiPoint3 m_kCentre;

private:
    NiRefPtr<NiAVObject> m_spSceneRoot;
};
