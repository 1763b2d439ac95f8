/*
 * Keeps a layer's triangles in a list of dynamic shapes whose arrays are reused from one fill to
 * the next. Draw calls Rebuild, which on a dirty layer allocates the chunks on first use, sets
 * their active counts to zero and calls the derived Collect to fill them, with AppendTriangle
 * adding one triangle at a time. Colour and alpha are stored in the layer as well as in the chunk
 * materials, so chunks made later match the earlier ones.
 */
#include "base/graphics/LayerGeometry.h"

#include <algorithm>
#include <cstring>

#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiAVObject.h"
#include "engine/main/NiBoundSphere.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeDynamicData.h"
#include "engine/main/NiVertexColorProperty.h"
#include "engine/main/NiZBufferProperty.h"

namespace
{
NiTriShapeDynamicData* LayerDataOf(NiTriShape* chunk)
{
    return static_cast<NiTriShapeDynamicData*>(chunk->GetModelData());
}

NiMaterialProperty* LayerMaterialOf(NiTriShape* chunk)
{
    return static_cast<NiMaterialProperty*>(chunk->GetProperty(NiProperty::MATERIAL));
}
} // namespace

LayerGeometry::LayerGeometry(int32 triangleBudget)
    : m_iTriangleBudget(triangleBudget), m_iVertexBudget(3 * triangleBudget)
{
}

LayerGeometry::~LayerGeometry() = default;

void LayerGeometry::SetSceneRoot(NiAVObject* root)
{
    m_spSceneRoot = root;
    // Setting the same root again also forces a fresh collection.
    m_bDirty = true;
}

void LayerGeometry::AllocateChunks()
{
    if (m_bChunksAllocated)
        return;
    int32 budget = m_iVertexBudget;
    while (budget > 3)
    {
        // Both numbers are multiples of 3, so the division below loses nothing. A budget of 30000
        // triangles is 90000 vertices: 90000 % 65535 = 24465 gives a first chunk of 8155
        // triangles, then the remaining 65535 leave no remainder and make a full chunk of 21845.
        int32 take = budget % kMaxChunkVertices;
        if (take == 0)
            take = kMaxChunkVertices;
        m_kChunks.push_back(CreateChunk(take / 3));
        budget -= 3 * (take / 3);
    }
    m_bChunksAllocated = true;
}

NiTriShape* LayerGeometry::CreateChunk(int32 triangles)
{
    // The largest chunk, 3 * 21845 = 65535, just fits 16 bits; one more triangle would wrap to 2.
    const uint16 vertices = uint16(3 * triangles);
    auto* data = new NiTriShapeDynamicData(vertices, new NiPoint3[vertices], nullptr, nullptr,
                                           new NiFloatPair[vertices], 1, 0, uint16(triangles),
                                           new uint16[vertices](), 0, 0);
    NiTriShape* chunk = new NiTriShape(data);
    chunk->SetName("LayerGeometry");
    auto* depth = new NiZBufferProperty();
    depth->SetZBufferTest(true);
    // Nearer geometry hides the overlay, but the overlay hides nothing drawn after it.
    depth->SetZBufferWrite(false);
    chunk->AddProperty(depth);
    auto* alpha = new NiAlphaProperty();
    // Blending with source alpha and its inverse, never sorted.
    alpha->SetFlags(0x00EC | 0x2001);
    chunk->AddProperty(alpha);
    auto* colours = new NiVertexColorProperty();
    colours->SetSourceMode(0);
    colours->SetLightingMode(0);
    chunk->AddProperty(colours);
    auto* material = new NiMaterialProperty();
    material->SetEmittance(NiColor(m_afColor[0], m_afColor[1], m_afColor[2]));
    material->SetAlpha(m_fAlpha);
    chunk->AddProperty(material);
    // Runs after the default properties are attached, so a layer can still alter them. It is pure
    // virtual here, so no chunk may be made from this class's constructor.
    SetupMaterial(chunk);
    chunk->RefreshProperties();
    return chunk;
}

NiTriShape* LayerGeometry::GetChunkWithRoom(bool grow)
{
    std::size_t remembered = m_kChunks.size();
    for (std::size_t i = 0; i < m_kChunks.size(); ++i)
    {
        NiTriShapeDynamicData* data = LayerDataOf(m_kChunks[i]);
        const bool vertexRoom = data->GetActiveVertexCount() + 3 <= data->GetVertexCount();
        if (vertexRoom && data->GetActiveTriangleCount() + 1 <= data->GetTriangleCount())
            return m_kChunks[i];
        // Remembers the first chunk that is out of vertices but may still grow; the list's size
        // stands for none found.
        if (!vertexRoom && remembered == m_kChunks.size() && data->GetVertexCount() < kMaxChunkVertices)
            remembered = i;
    }
    if (!grow)
        return nullptr;
    if (remembered == m_kChunks.size())
    {
        m_kChunks.push_back(CreateChunk(kMaxChunkTriangles));
        return m_kChunks.back();
    }
    // A full chunk below the largest size is replaced by one twice its size.
    NiTriShapeDynamicData* old = LayerDataOf(m_kChunks[remembered]);
    // A chunk of 24465 vertices grows to 48930, and the next time to 65535 instead of 97860.
    const int32 capacity = std::min(2 * int32(old->GetVertexCount()), kMaxChunkVertices);
    NiRefPtr<NiTriShape> chunk = CreateChunk(capacity / 3);
    NiTriShapeDynamicData* data = LayerDataOf(chunk);
    const uint16 vertices = old->GetActiveVertexCount();
    const uint16 triangles = old->GetActiveTriangleCount();
    std::copy_n(old->GetVertices(), vertices, data->GetVertices());
    std::copy_n(old->GetTextures(), vertices, data->GetTextures());
    std::copy_n(old->GetTriList(), 3 * triangles, data->GetTriList());
    data->SetActiveVertexCount(vertices);
    data->SetActiveTriangleCount(triangles);
    // This drops the list's reference to the old chunk, so the copies must be finished by now. The
    // new reference keeps the returned pointer valid.
    m_kChunks[remembered] = chunk;
    return chunk;
}

bool LayerGeometry::AppendTriangle(const NiPoint3 points[3], const NiFloatPair uv[3], bool grow)
{
    NiTriShape* chunk = GetChunkWithRoom(grow);
    if (!chunk)
        return false;
    NiTriShapeDynamicData* data = LayerDataOf(chunk);
    // Triangles share no vertices, so indices simply count up: with 6 vertices and 2 triangles
    // active, the next one fills vertices 6 to 8 and index entries 6 to 8.
    const uint16 first = data->GetActiveVertexCount();
    const uint16 triangle = data->GetActiveTriangleCount();
    for (int i = 0; i < 3; ++i)
    {
        data->GetVertices()[first + i] = NiPoint3(points[i].x, points[i].y, points[i].z + kLift);
        data->GetTextures()[first + i] = uv[i];
        data->GetTriList()[3 * triangle + i] = uint16(first + i);
    }
    data->SetActiveVertexCount(uint16(first + 3));
    data->SetActiveTriangleCount(uint16(triangle + 1));
    return true;
}

void LayerGeometry::Rebuild()
{
    if (!m_bDirty)
        return;
    AllocateChunks();
    for (NiTriShape* chunk : m_kChunks)
    {
        LayerDataOf(chunk)->SetActiveVertexCount(0);
        LayerDataOf(chunk)->SetActiveTriangleCount(0);
    }
    // After an incomplete collection the layer stays dirty, so the next Draw empties the chunks
    // and starts over.
    if (!Collect())
        return;
    for (NiTriShape* chunk : m_kChunks)
        LayerDataOf(chunk)->MarkAsChanged(0x39);
    Update();
    m_bDirty = false;
}

void LayerGeometry::Draw(NiCamera* camera)
{
    Rebuild();
    // Without a camera the rebuild has still been done.
    if (!camera)
        return;
    for (NiTriShape* chunk : m_kChunks)
        chunk->Cull(*camera);
}

void LayerGeometry::Update()
{
    for (NiTriShape* chunk : m_kChunks)
    {
        // The sphere comes from the layer's fields, not from the vertices; one that is too small
        // gets visible triangles culled.
        chunk->GetModelData()->SetBound(NiBoundSphere(m_kCentre, m_fRadius));
        chunk->Update(0.0f, true);
    }
}

void LayerGeometry::SetColor(float r, float g, float b)
{
    if (r == m_afColor[0] && g == m_afColor[1] && b == m_afColor[2])
        return;
    m_afColor[0] = r;
    m_afColor[1] = g;
    m_afColor[2] = b;
    for (NiTriShape* chunk : m_kChunks)
        if (NiMaterialProperty* material = LayerMaterialOf(chunk))
        {
            material->SetEmittance(NiColor(r, g, b));
            material->IncrementRevisionID();
        }
}

void LayerGeometry::SetAlpha(float alpha)
{
    if (alpha == m_fAlpha)
        return;
    m_fAlpha = alpha;
    for (NiTriShape* chunk : m_kChunks)
        if (NiMaterialProperty* material = LayerMaterialOf(chunk))
        {
            material->SetAlpha(alpha);
            material->IncrementRevisionID();
        }
}
