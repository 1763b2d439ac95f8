/*
 * Collects the sprites of a frame as quads in one vertex page per atlas texture, so that a page is
 * drawn in one go. Sprites are registered once and afterwards known by handle or key. A frame runs
 * in a fixed order: Clear empties the pages and takes the camera axes, the quads are added,
 * Prepare publishes the counts, and DrawSet or the alone draws put them on screen. Entries refer
 * to pages by index in m_Groups; the notes kept beside the vertices let GetQuads list the quads
 * again.
 */
#include "base/graphics/BillboardBatch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/graphics/CShaderSystem.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/DrawStepTrace.h"
#include "base/graphics/GlobalConstants.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/SpriteRepository.h"
#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiBoundSphere.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiRenderer.h"
#include "engine/main/NiShader.h"
#include "engine/main/NiShaderRegistry.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/main/NiTriShapeDynamicData.h"
#include "engine/main/NiUnitizeFast.h"
#include "engine/main/NiVertexColorProperty.h"

namespace
{

// The camera's renderer, else the current one.
NiRenderer* RendererOf(NiCamera* camera)
{
    NiRenderer* renderer = camera ? camera->GetRenderer() : nullptr;
    return renderer ? renderer : NiRenderer::GetRenderer();
}

// A shape of quads quads: dummy corners, white, the index list built once.
NiRefPtr<NiTriShape> MakeQuadShape(uint16 quads)
{
    // Vertex numbers are 16 bits wide, so a shape holds at most 16383 quads.
    const uint16 vertices = static_cast<uint16>(4 * quads);
    auto* positions = new NiPoint3[vertices];
    auto* colours = new NiColorA[vertices];
    auto* uvs = new NiFloatPair[vertices];
    for (uint16 q = 0; q < quads; ++q)
    {
        const float corners[4][2] = {{-100.0f, -100.0f}, {100.0f, -100.0f}, {100.0f, 100.0f}, {-100.0f, 100.0f}};
        for (uint16 c = 0; c < 4; ++c)
        {
            positions[4 * q + c] = NiPoint3(corners[c][0], corners[c][1], 0.0f);
            colours[4 * q + c] = NiColorA(1.0f, 1.0f, 1.0f, 1.0f);
        }
    }
    auto* triangles = new uint16[6u * quads];
    for (uint16 q = 0; q < quads; ++q)
    {
        const uint16 v = static_cast<uint16>(4 * q);
        // Two triangles share the diagonal from corner 0 to corner 2: quad 2 gets 8, 9, 10 and 8,
        // 10, 11. The order never changes, so filling a page only touches vertices.
        const uint16 list[6] = {v, static_cast<uint16>(v + 1), static_cast<uint16>(v + 2),
                                v, static_cast<uint16>(v + 2), static_cast<uint16>(v + 3)};
        std::copy(list, list + 6, triangles + 6u * q);
    }
    // Dynamic data: a frame draws only the quads it filled.
    auto* data = new NiTriShapeDynamicData(vertices, positions, nullptr, colours, uvs, 1, 0,
                                           static_cast<uint16>(2 * quads), triangles, vertices,
                                           static_cast<uint16>(2 * quads));
    data->SetConsistency(NiGeometryData::MUTABLE);
    return NiRefPtr<NiTriShape>(new NiTriShape(data));
}

// Without a shader the page is an unlit, alpha-tested (and, when blending, blended) textured quad set.
void DressShape(NiTriShape& shape, NiTexture* texture, NiShader* shader, uint16 alphaFlags)
{
    auto* texturing = new NiTexturingProperty;
    texturing->SetBaseMap(texture);
    shape.AddProperty(texturing);
    // A shader is applied through the registry, which readies it for the device and the shape;
    // one merely attached stays uninitialised and draws nothing. One that cannot be applied
    // leaves the plain quads.
    if (!shader || !NiShaderRegistry::ApplyShader(&shape, shader))
    {
        auto* alpha = new NiAlphaProperty;
        alpha->SetFlags(alphaFlags);
        alpha->SetTestRef(0);
        shape.AddProperty(alpha);
        // Sprites are pictures, not lit surfaces: the vertex colour (the fade) is emitted as it
        // is. Under the default material and no lights they would be drawn black.
        auto* unlit = new NiVertexColorProperty;
        unlit->SetSourceMode(NiVertexColorProperty::SOURCE_EMISSIVE);
        unlit->SetLightingMode(NiVertexColorProperty::LIGHTING_E);
        shape.AddProperty(unlit);
    }
    shape.RefreshProperties();
    shape.Update(0.0f);
}
} // namespace

BillboardBatch::BillboardBatch(SpriteRepository* repository) : m_pRepository(repository)
{
}

BillboardBatch::~BillboardBatch() = default;

bool BillboardBatch::Create(NiShader* shader)
{
    m_spShader = shader;
    // Entries hold positions in this list, so sprites are to be registered after Create. Pages are
    // numbered straight through: after a first set of two atlases the next set starts at page 2.
    m_Groups.clear();
    // One page group per atlas of every set, in set order.
    for (uint32 set = 0; m_pRepository && set < m_pRepository->GetSetCount(); ++set)
    {
        const SpriteTextureSet* textures = m_pRepository->GetSet(static_cast<uint16>(set));
        for (uint32 t = 0; t < textures->m_Textures.size(); ++t)
            m_Groups.push_back(MakeGroup(static_cast<uint16>(set), static_cast<uint16>(t)));
    }
    m_spSingleQuad = MakeQuadShape(1);
    DressShape(*m_spSingleQuad, nullptr, shader, 0x12EC);
    return true;
}

NiRefPtr<NiTriShape> BillboardBatch::MakeGroupShape(uint16 set, uint16 texture) const
{
    NiRefPtr<NiTriShape> shape = MakeQuadShape(kGroupQuads);
    // A page is refilled every frame: its vertices are written as the renderer uploads them.
    static_cast<NiTriShapeDynamicData*>(shape->GetModelData())->KeepPacked();
    // The shader belongs to the sprite set; when none is found, DressShape falls back to the plain
    // properties.
    NiShader* shader = SHADERSYSTEM()->FindShaderByName(m_pRepository->GetSetShaderName(set));
    DressShape(*shape, m_pRepository->GetSetTexture(set, texture), shader, 0x12ED);
    shape->GetModelData()->SetActiveVertexCount(0);
    static_cast<NiTriShapeData*>(shape->GetModelData())->SetActiveTriangleCount(0);
    return shape;
}

BillboardBatch::Group BillboardBatch::MakeGroup(uint16 set, uint16 texture) const
{
    Group group{set, texture, 0, MakeGroupShape(set, texture)};
    // A plain pointer into the data that the shape owns. It stays good when m_Groups grows,
    // because only the Group moves and not the data, and it depends on KeepPacked having been
    // called in MakeGroupShape.
    group.m_pkVertices = static_cast<NiTriShapeDynamicData*>(group.m_spShape->GetModelData())->GetPackedVertices();
    return group;
}

NiTriShape* BillboardBatch::GetGroupShape(uint32 group) const
{
    return group < m_Groups.size() ? m_Groups[group].m_spShape.Get() : nullptr;
}

uint16 BillboardBatch::GetGroupQuads(uint32 group) const
{
    return group < m_Groups.size() ? m_Groups[group].m_usQuads : 0;
}

bool BillboardBatch::MakeEntry(const WString& folder, const WString& name, bool keyed, Entry& entry)
{
    uint16 index = 0;
    if (!m_pRepository || !m_pRepository->FindSprite(name, folder, index))
        return false;
    const SpriteInfo& info = m_pRepository->GetInfos()[index];
    entry.m_usSprite = index;
    m_pRepository->GetSpriteUV(index, 0, entry.m_afUV[0], entry.m_afUV[1], entry.m_afUV[2], entry.m_afUV[3]);
    const float u0 = entry.m_afUV[0], v0 = entry.m_afUV[1], u1 = entry.m_afUV[2], v1 = entry.m_afUV[3];
    // The corners run from lower left round to upper left, and v1 is the lower edge of the
    // picture, hence v1 for the first two.
    const float corners[4][2] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    std::memcpy(entry.m_afCornerUV, corners, sizeof corners);
    // Keyed sprites are billboards of objects: their quads are as large as the object.
    entry.m_fSize = keyed ? info.objsize : 0.0f;
    // A page missing from the list is appended at the end, which leaves the indexes held by other
    // entries valid.
    uint32 group = 0;
    while (group < m_Groups.size() &&
           (m_Groups[group].m_usSet != info.setidx || m_Groups[group].m_usTexture != info.texidx))
        ++group;
    if (group == m_Groups.size())
        m_Groups.push_back(MakeGroup(info.setidx, info.texidx));
    entry.m_uGroup = group;
    return true;
}

uint16 BillboardBatch::AddSprite(const WString& folder, const WString& name)
{
    Entry entry;
    if (!MakeEntry(folder, name, false, entry))
        return 0;
    // Index + 1: a caller's 0 stays "no sprite", and the first sprite is drawn like the rest.
    const uint16 handle = static_cast<uint16>(entry.m_usSprite + 1);
    // The handle is itself the index: sprite 4 gets handle 5 and a list of at least 6, with
    // unregistered slots in between. Registering a sprite again returns the same handle and leaves
    // its entry and the count alone.
    if (m_Sprites.size() <= handle)
        m_Sprites.resize(handle + 1u);
    if (!m_Sprites[handle].m_bRegistered)
    {
        m_Sprites[handle] = entry;
        m_Sprites[handle].m_bRegistered = true;
        ++m_uSpriteCount;
    }
    return handle;
}

bool BillboardBatch::AddKeyedSprite(uint32 key, const WString& folder, const WString& name)
{
    Entry entry;
    if (!MakeEntry(folder, name, true, entry))
        return false;
    // A key already in use keeps its first picture, and the answer is still true;
    // ClearKeyedSprites has to come first to give it another.
    m_KeyedSprites.try_emplace(key, entry);
    return true;
}

void BillboardBatch::ClearKeyedSprites()
{
    m_KeyedSprites.clear();
}

void BillboardBatch::Clear()
{
    // The axes are read here for the coming frame, so the master camera must be in place before
    // Clear.
    TakeCameraAxes();
    for (Group& group : m_Groups)
    {
        group.m_usQuads = 0;
        if (auto* data = group.m_spShape ? static_cast<NiTriShapeData*>(group.m_spShape->GetModelData()) : nullptr)
        {
            data->SetActiveVertexCount(0);
            data->SetActiveTriangleCount(0);
        }
    }
    // The notes index into the other two lists, so all three go together, and the remembered
    // colour with them, since its index would point into an emptied list.
    m_Notes.clear();
    m_FacingNotes.clear();
    m_NoteColours.clear();
    // The next colour is noted afresh.
    m_bColourKnown = false;
    m_bQuadsMade = false;
    m_AloneDraws.clear();
}

bool BillboardBatch::TakeQuad(Entry& entry, Quad& quad)
{
    Group& group = m_Groups[entry.m_uGroup];
    // On a full page nothing is changed, and the caller has to leave the quad out.
    if (group.m_usQuads >= kGroupQuads)
        return false;
    // The entry remembers its latest quad, which DrawKeyedAlone draws later: the sixth quad of a
    // page starts at vertex 20.
    entry.m_usFirstVertex = static_cast<uint16>(4 * group.m_usQuads);
    ++group.m_usQuads;
    quad.m_usSprite = entry.m_usSprite;
    quad.m_usFirstVertex = entry.m_usFirstVertex;
    return true;
}

void BillboardBatch::WriteQuad(Group& group, uint16 first, const float (&corners)[4][3], const NiColorA& colour,
                               const Entry& entry, uint32 variation)
{
    NiTriShapeDynamicData::PackedVertex* vertices = group.m_pkVertices;
    if (!vertices)
        return;
    const float u0 = entry.m_afUV[0], v0 = entry.m_afUV[1], u1 = entry.m_afUV[2], v1 = entry.m_afUV[3];
    // Variations lie side by side in the atlas, each as wide as the first: with u from 0.25 to
    // 0.5, variation 2 reads 0.75 to 1.0.
    const float shift = static_cast<float>(variation) * (u1 - u0);
    const NiFloatPair uv[4] = {{u0 + shift, v1}, {u1 + shift, v1}, {u1 + shift, v0}, {u0 + shift, v0}};
    const uint32 packed = PackedColour(colour);
    for (uint16 c = 0; c < 4; ++c)
        vertices[first + c] = {corners[c][0], corners[c][1], corners[c][2], packed, uv[c].u, uv[c].v};
}

void BillboardBatch::TakeCameraAxes()
{
    NiPoint3 up(0.0f, 0.0f, 1.0f), right(1.0f, 0.0f, 0.0f);
    if (NiCamera* master = CAMERASYSTEM()->GetMasterCamera())
    {
        up = master->GetWorldUpVector();
        right = master->GetWorldRightVector();
    }
    const float axes[2][4] = {{up.x, up.y, up.z, 0.0f}, {right.x, right.y, right.z, 0.0f}};
    std::memcpy(m_afCameraUp, axes[0], sizeof m_afCameraUp);
    std::memcpy(m_afCameraRight, axes[1], sizeof m_afCameraRight);
}

void BillboardBatch::AddLightRay(const NiPoint3& position, float width, float height,
                                 const NiPoint3& cameraPosition, const NiColorA& colour, uint16* firstVertex,
                                 Entry& entry)
{
    const NiPoint3 light = LIGHTSYSTEM()->m_kMasterDirection;
    // The ray leans against the horizontal part of the light: direction (0.8, 0, -0.6) gives
    // (-0.2, 0, 1) before normalising.
    NiPoint3 up(-0.25f * light.x, -0.25f * light.y, 1.0f);
    up.Normalize();
    // Zero stays zero: a ray seen along its own axis degenerates to a line.
    NiPoint3 side = (position - cameraPosition).Cross(up);
    // The side is at right angles to both the line of sight and the ray, so the quad turns about
    // its own axis towards the camera.
    NiUnitizeFast(side);
    const float axes[2][4] = {{side.x, side.y, side.z, 0.0f}, {up.x, up.y, up.z, 0.0f}};
    PutQuad(position, width, height, axes[0], axes[1], colour, true, firstVertex, entry);
}

void BillboardBatch::NoteQuad(const QuadNote& note)
{
    m_Notes.push_back(note);
}

void BillboardBatch::NewColour(const NiColorA& colour)
{
    std::memcpy(m_auColourBits, &colour, sizeof m_auColourBits);
    m_bColourKnown = true;
    m_uPackedColour = NiTriShapeDynamicData::PackColour(colour);
    // Taken before the push, so it is the index of the colour about to be added; notes store this
    // number and not the colour.
    m_uNoteColour = static_cast<uint32>(m_NoteColours.size());
    m_NoteColours.push_back(colour);
    m_bQuadsMade = false;
}

const STDvector<BillboardBatch::Quad>& BillboardBatch::GetQuads() const
{
    // The list is built on demand and reused until a note or a new colour arrives or Clear runs.
    // The returned reference is to the member itself, so a later rebuild refills it in place.
    if (m_bQuadsMade && m_Quads.size() == m_Notes.size())
        return m_Quads;
    m_Quads.clear();
    m_Quads.reserve(m_Notes.size());
    for (const QuadNote& note : m_Notes)
    {
        Quad quad;
        quad.m_usSprite = note.m_usSprite;
        quad.m_usFirstVertex = note.m_usFirstVertex;
        quad.m_kPosition = note.m_kPosition;
        quad.m_fWidth = note.m_fWidth;
        quad.m_fHeight = note.m_fHeight;
        // The light ray mark shares the number with the colour index and must be masked off before
        // the lookup; an index without a colour gives transparent black.
        const uint32 colour = note.m_uColour & ~kLightRayNote;
        quad.m_kColour = colour < m_NoteColours.size() ? m_NoteColours[colour] : NiColorA(0.0f, 0.0f, 0.0f, 0.0f);
        quad.m_bLightRay = (note.m_uColour & kLightRayNote) != 0;
        // Facing numbers start at 1, as 0 means an ordinary quad.
        if (note.m_uFacing)
        {
            quad.m_uKey = m_FacingNotes[note.m_uFacing - 1].m_uKey;
            quad.m_uVariation = m_FacingNotes[note.m_uFacing - 1].m_uVariation;
        }
        m_Quads.push_back(quad);
    }
    m_bQuadsMade = true;
    return m_Quads;
}

float BillboardBatch::FacingAngle(float dx, float dy)
{
    // The result is the negated angle from the x axis: (1, 1) gives -pi / 4. Almost straight along
    // y the sign of dy picks a quarter turn, and equal points, which have no direction, give 0.
    if (std::fabs(dx) >= 0.0001f)
        return -std::atan2(dy, dx);
    if (dy == 0.0f)
        return 0.0f;
    return dy > 0.0f ? -std::numbers::pi_v<float> / 2.0f : std::numbers::pi_v<float> / 2.0f;
}

void BillboardBatch::AddFacingQuad(uint32 key, const NiPoint3& position, const NiPoint3& target,
                                   const NiColorA& colour, uint32 variation)
{
    auto found = m_KeyedSprites.find(key);
    Quad quad;
    if (found == m_KeyedSprites.end() || !TakeQuad(found->second, quad))
        return;
    const float s = found->second.m_fSize;
    const float turn = FacingAngle(target.x - position.x, target.y - position.y) - std::numbers::pi_v<float> / 2.0f;
    // R (−s/2, 0, 0) for R the turn about z.
    const NiPoint3 half(-s / 2.0f * std::cos(turn), -s / 2.0f * std::sin(turn), 0.0f);
    const NiPoint3 c0 = position + half;
    const NiPoint3 c1 = position - half;
    // The quad stands on position: its lower edge is centred there and the upper one lies s
    // higher.
    const float corners[4][3] = {
        {c0.x, c0.y, c0.z}, {c1.x, c1.y, c1.z}, {c1.x, c1.y, c1.z + s}, {c0.x, c0.y, c0.z + s}};
    WriteQuad(m_Groups[found->second.m_uGroup], quad.m_usFirstVertex, corners, colour, found->second,
              variation);
    // WriteQuad leaves before packing when the page has no vertices, so the colour is passed
    // through here as well before the note reads m_uNoteColour.
    PackedColour(colour);
    if (!m_bNoteQuads)
        return;
    // Added before the quad's note, so that the list's size is its number counted from 1, the form
    // GetQuads expects.
    m_FacingNotes.push_back(FacingNote{key, variation});
    NoteQuad(QuadNote{position, s, s, quad.m_usSprite, quad.m_usFirstVertex, m_uNoteColour,
                      static_cast<uint32>(m_FacingNotes.size())});
}

void BillboardBatch::DrawAlone(const Group& group, uint16 first, NiCamera* camera)
{
    auto* from = group.m_spShape ? static_cast<NiTriShapeDynamicData*>(group.m_spShape->GetModelData()) : nullptr;
    auto* to = m_spSingleQuad ? m_spSingleQuad->GetModelData() : nullptr;
    if (!from || !from->GetPackedVertices() || !to)
        return;
    NiPoint3 low(1e30f, 1e30f, 1e30f), high(-1e30f, -1e30f, -1e30f);
    for (uint16 c = 0; c < 4; ++c)
    {
        const NiTriShapeDynamicData::PackedVertex& v = from->GetPackedVertices()[first + c];
        const NiPoint3 p(v.x, v.y, v.z);
        // Position and texture coordinates are copied, while the colour stays the white of
        // MakeQuadShape.
        to->GetVertices()[c] = p;
        to->GetTextures()[c] = NiFloatPair(v.u, v.v);
        low = NiPoint3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
        high = NiPoint3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
    }
    if (auto* texturing = NiDynamicCast<NiTexturingProperty>(
            m_spSingleQuad->GetProperty(NiProperty::TEXTURING)))
        texturing->SetBaseMap(m_pRepository->GetSetTexture(group.m_usSet, group.m_usTexture));
    to->MarkAsChanged(NiGeometryData::VERTEX_MASK | NiGeometryData::TEXTURE_MASK);
    // The sphere around the corners' box: corners from (0, 0, 0) to (2, 0, 2) give centre (1, 0,
    // 1) and radius about 1.41.
    m_spSingleQuad->SetWorldBound(NiBoundSphere((low + high) * 0.5f, (high - low).Length() * 0.5f));
    // The shape is shared by the lone draws and overwritten by the next one, so it is drawn at
    // once.
    if (NiRenderer* renderer = RendererOf(camera))
        m_spSingleQuad->DrawNow(*renderer);
}

void BillboardBatch::DrawKeyedAlone(uint32 key, NiCamera* camera)
{
    auto found = m_KeyedSprites.find(key);
    if (found == m_KeyedSprites.end())
        return;
    m_AloneDraws.push_back(AloneDraw{true, key, found->second.m_usFirstVertex});
    drawsteps::Note("billboard alone");
    DrawAlone(m_Groups[found->second.m_uGroup], found->second.m_usFirstVertex, camera);
}

void BillboardBatch::DrawSpriteAlone(uint16 handle, uint16 firstVertex, NiCamera* camera)
{
    // Only a vertex of a quad of this frame's page.
    const Entry* entry = handle < m_Sprites.size() && m_Sprites[handle].m_bRegistered ? &m_Sprites[handle] : nullptr;
    // A page holding 3 quads accepts first vertices from 0 to 11.
    if (!entry || firstVertex >= 4 * m_Groups[entry->m_uGroup].m_usQuads)
        return;
    m_AloneDraws.push_back(AloneDraw{false, handle, firstVertex});
    drawsteps::Note("sprite alone");
    DrawAlone(m_Groups[entry->m_uGroup], firstVertex, camera);
}

void BillboardBatch::Prepare(NiCamera* camera)
{
    const NiPoint3 centre = camera ? camera->GetWorldLocation() : NiPoint3(0.0f, 0.0f, 0.0f);
    for (Group& group : m_Groups)
    {
        if (!group.m_usQuads || !group.m_spShape)
            continue;
        auto* data = static_cast<NiTriShapeData*>(group.m_spShape->GetModelData());
        // Ten quads make 40 vertices and 20 triangles active. Pages without quads were skipped
        // above and keep the zero counts from Clear.
        data->SetActiveVertexCount(static_cast<uint16>(4 * group.m_usQuads));
        data->SetActiveTriangleCount(static_cast<uint16>(2 * group.m_usQuads));
        static_cast<NiTriShapeDynamicData*>(data)->MarkPackedChanged(0, static_cast<uint16>(4 * group.m_usQuads));
        group.m_spShape->Update(0.0f);
        // Quads may lie far apart, so a huge sphere around the camera keeps the page from being
        // culled. It is set after Update, which works the world bound out anew.
        group.m_spShape->SetWorldBound(NiBoundSphere(centre, 100000.0f));
    }
}

void BillboardBatch::SetLightColor()
{
    LightSystemImpl* lights = LIGHTSYSTEM();
    // A set number of 2 or more falls back to set 0. The two colours are added, then dimmed, then
    // clamped: 0.5 + 0.7 gives 0.6 at dimmer 0.5 and is held to 1 at dimmer 1.
    const auto& colours = lights->m_akColorSets[lights->m_uiColorSet < 2 ? lights->m_uiColorSet : 0];
    const float factor = lights->m_fDimmer;
    const float value[4] = {std::clamp((colours[0].r + colours[1].r) * factor, 0.0f, 1.0f),
                            std::clamp((colours[0].g + colours[1].g) * factor, 0.0f, 1.0f),
                            std::clamp((colours[0].b + colours[1].b) * factor, 0.0f, 1.0f), 1.0f};
    SetGlobalConstant("LIGHT_COLOR", sizeof value, value);
}

void BillboardBatch::DrawSet(uint32 set, NiCamera* camera)
{
    NiRenderer* renderer = RendererOf(camera);
    for (Group& group : m_Groups)
    {
        // Pages are matched by set number and not by position, since MakeEntry may have appended
        // some out of order.
        if (group.m_usSet != set || !group.m_usQuads || !group.m_spShape)
            continue;
        drawsteps::Note("billboard page");
        if (renderer)
            group.m_spShape->DrawNow(*renderer);
    }
}

bool BillboardBatch::ReloadTextures()
{
    bool all = true;
    for (Group& group : m_Groups)
    {
        NiTexture* texture = m_pRepository->GetSetTexture(group.m_usSet, group.m_usTexture);
        auto* texturing = group.m_spShape ? NiDynamicCast<NiTexturingProperty>(group.m_spShape->GetProperty(
                                                NiProperty::TEXTURING))
                                          : nullptr;
        if (texturing)
            texturing->SetBaseMap(texture);
        // One missing texture makes the answer false but does not stop the loop, so the remaining
        // pages still get theirs.
        all = all && texture && texturing;
    }
    return all;
}

uint32 BillboardBatch::GetMemorySize() const
{
    const uint32 sets = m_pRepository ? m_pRepository->GetSetCount() : 0;
    // An estimate by fixed weights, without the vertices: 10 sprites, 2 keyed ones, 1 page and 1
    // set give 220 + 48 + 56 + 40 + 12 = 376.
    return 22 * m_uSpriteCount + 24 * static_cast<uint32>(m_KeyedSprites.size()) + 56 +
           40 * static_cast<uint32>(m_Groups.size()) + 12 * sets;
}
