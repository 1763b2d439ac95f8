/*
 * Builds jagged lightning paths and draws them through one shared mesh of quads. Configure has to
 * come first, because it fixes the segment capacity and builds the mesh that AddBolt and FillMesh
 * rely on. AddBolt displaces the main path with Subdivide and appends branches with AddBranch, so
 * a bolt's shape is final once it is added. Update ages and removes bolts, and Draw turns each one
 * with life left into camera-facing quads, drawn before the next refill.
 */
#include "base/graphics/LightningSystem.h"

#include <algorithm>
#include <cmath>

#include "base/graphics/GraphicData.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiAccumulator.h"
#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiRandom.h"
#include "engine/main/NiRenderer.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeDynamicData.h"
#include "engine/main/NiVertexColorProperty.h"
#include "engine/main/NiZBufferProperty.h"

namespace
{
const char16_t* const kBoltTextureFolder = u"particle";

// A vector of three draws in -1 .. 1, drawn x, y, z.
NiPoint3 BoltRandomVector()
{
    // Separate statements keep the draws in order: C++ leaves the evaluation order of function
    // arguments open, so drawing inside the constructor call could swap the axes between
    // compilers.
    const float x = NiRandom::Signed();
    const float y = NiRandom::Signed();
    const float z = NiRandom::Signed();
    return NiPoint3(x, y, z);
}

NiPoint3 BoltUnit(NiPoint3 v)
{
    v.Normalize();
    return v;
}

float BoltClamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}
} // namespace

LightningSystem::LightningSystem() = default;

LightningSystem::~LightningSystem()
{
    Clear();
}

void LightningSystem::Clear()
{
    m_Bolts.clear();
    m_spGeometry = nullptr;
    // The registry may be gone first at exit; its entries went with it.
    if (m_spTexture)
    {
        m_spTexture = nullptr;
        if (GraphicData::Exists())
            GRAPHICDATA()->UnloadResource(kBoltTextureFolder, m_sTextureName, true);
    }
    m_sTextureName.clear();
    m_uiTesselation = 0;
    m_uiCapacity = 0;
    m_fLastTime = 0.0f;
}

bool LightningSystem::Configure(uint32 tesselation, float radius, float duration, float startFading,
                                const String& textureName, float fuzziness, float swing, float stretch,
                                float splitChance, uint32 maxSplits, uint32 splitLength, float alpha)
{
    Clear();
    // Written so that values that are no number fall to 0 as well.
    const auto notNegative = [](float value) { return value > 0.0f ? value : 0.0f; };
    // Worst case per bolt: the main path plus every split at full length, so tesselation 16 with 4
    // splits of length 8 gives 48 segments. The 64-bit product keeps huge settings from wrapping
    // round to a small number that would pass the check.
    const uint64 capacity = uint64{maxSplits} * splitLength + std::max(tesselation, 2u);
    if (capacity > kMaxCapacity)
    {
        ErrorAt(u"Source\\LightningSystem", __LINE__)
            ->ErrorFormat(u"LIGHTNINGSYSTEM: # segments per bolt are more than the mesh holds",
                          static_cast<int32>(std::min<uint64>(capacity, 0x7FFFFFFF)));
        return false;
    }
    m_uiTesselation = std::max(tesselation, 2u);
    m_fDuration = notNegative(duration);
    m_fFuzziness = notNegative(fuzziness);
    m_fSwing = notNegative(swing);
    m_fSplitChance = notNegative(splitChance);
    m_fStartFading = startFading > m_fDuration ? 0.0f : startFading;
    m_fAlpha = BoltClamp01(alpha);
    m_fStretch = BoltClamp01(stretch);
    m_fRadius = notNegative(radius);
    m_uiMaxSplits = maxSplits;
    m_uiSplitLength = splitLength;

    m_sTextureName = ToWide(textureName);
    m_spTexture = GRAPHICDATA()->AcquireTexture(kBoltTextureFolder, m_sTextureName);
    m_uiCapacity = static_cast<uint32>(capacity);
    BuildMesh();
    return true;
}

// FillMesh later rewrites positions and colours only, so the indices and texture coordinates set
// here hold for every bolt. At the limit of 16383 quads there are 65532 vertices and 32766
// triangles, which still fit uint16.
void LightningSystem::BuildMesh()
{
    const uint32 quads = m_uiCapacity;
    auto* positions = new NiPoint3[4 * quads];
    auto* colours = new NiColorA[4 * quads];
    auto* coordinates = new NiFloatPair[4 * quads];
    auto* triangles = new uint16[6 * quads];
    // Corner order matches FillMesh: 0 and 3 lie at the segment's end, 1 and 2 at its start. The
    // first coordinate therefore runs across the bolt and the second along it, from 0 at the start
    // to 1 at the end.
    static constexpr NiFloatPair kCorners[4] = {{1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 1.0f}};
    for (uint32 k = 0; k < quads; ++k)
    {
        for (uint32 v = 0; v < 4; ++v)
        {
            positions[4 * k + v] = NiPoint3(0.0f, 0.0f, 0.0f);
            colours[4 * k + v] = NiColorA(1.0f, 1.0f, 1.0f, 0.95f);
            coordinates[4 * k + v] = kCorners[v];
        }
        const uint16 first = static_cast<uint16>(4 * k);
        const uint16 quad[6] = {first,
                                static_cast<uint16>(first + 1),
                                static_cast<uint16>(first + 2),
                                first,
                                static_cast<uint16>(first + 2),
                                static_cast<uint16>(first + 3)};
        std::copy(std::begin(quad), std::end(quad), triangles + 6 * k);
    }
    const auto vertices = static_cast<uint16>(4 * quads);
    const auto triangleCount = static_cast<uint16>(2 * quads);
    // The geometry data takes over the four arrays, so they are not deleted here.
    auto* data = new NiTriShapeDynamicData(vertices, positions, nullptr, colours, coordinates, 1, 0, triangleCount,
                                           triangles, vertices, triangleCount);
    data->SetConsistency(NiGeometryData::VOLATILE);
    m_spGeometry = new NiTriShape(data);

    auto* texturing = new NiTexturingProperty;
    texturing->SetApplyMode(2);
    texturing->SetMap(NiTexturingProperty::BASE_INDEX,
                      new NiTexturingProperty::Map(nullptr, 0, NiTexturingProperty::CLAMP_S_CLAMP_T,
                                                   NiTexturingProperty::FILTER_BILERP));
    m_spGeometry->AddProperty(texturing);
    auto* vertexColours = new NiVertexColorProperty;
    vertexColours->SetSourceMode(NiVertexColorProperty::SOURCE_EMISSIVE);
    vertexColours->SetLightingMode(NiVertexColorProperty::LIGHTING_E);
    m_spGeometry->AddProperty(vertexColours);
    auto* alpha = new NiAlphaProperty;
    alpha->SetFlags(237);
    alpha->SetTestRef(0);
    m_spGeometry->AddProperty(alpha);
    // Bolts are tested against the depth buffer but do not write it.
    auto* zbuffer = new NiZBufferProperty;
    zbuffer->SetFlags(1);
    zbuffer->SetTestFunction(3);
    m_spGeometry->AddProperty(zbuffer);

    m_spGeometry->Update(0.0f);
    m_spGeometry->RefreshProperties();
    m_spGeometry->RefreshEffects();
    texturing->GetBaseMap()->SetTexture(m_spTexture);
}

void LightningSystem::AddBolt(const NiPoint3& start, const NiPoint3& end)
{
    if (m_uiCapacity == 0 || !(m_fDuration > 0.0f) || !(m_fAlpha > 0.0f) || !(m_fRadius > 0.0f))
        return;
    const float stretch = std::min(m_fStretch, 1.0f);
    const uint32 tesselation = m_uiTesselation;

    auto bolt = std::make_unique<LightningBolt>();
    bolt->m_fRemaining = m_fDuration;
    bolt->m_fFuzziness = m_fFuzziness;
    bolt->m_fSwing = m_fSwing;
    // The fading setting acts as a fraction of the lifetime: with a duration of 2 seconds and
    // 0.75, the bolt fades during its last 0.5 seconds; with 1 the result is 0 and it does not
    // fade.
    bolt->m_fFadeStart = (1.0f - m_fStartFading) * m_fDuration;
    bolt->m_fAlpha = m_fAlpha;
    bolt->m_fRadius = m_fRadius;
    // Sized for all branches at once, because AddBranch writes by index into records past
    // m_uiCount before they are counted.
    bolt->m_Points.resize(m_uiCapacity);
    bolt->m_uiCount = tesselation;
    bolt->m_Points[0].m_kStart = start;
    bolt->m_Points[tesselation - 1].m_kEnd = end;

    const NiPoint3 chord = end - start;
    const NiPoint3 random = BoltRandomVector();
    bolt->m_kAxisB = chord.UnitCross(random);
    bolt->m_kAxisA = chord.UnitCross(bolt->m_kAxisB);

    Subdivide(*bolt, 0, tesselation, stretch);

    // Tapers the ends of the main bolt and forks branches off; the loop also walks the
    // branch segments as they are added, so branches may fork again.
    STDvector<LightningBolt::Segment>& points = bolt->m_Points;
    int64 left = int64{m_uiCapacity} - tesselation;
    uint32 splits = m_uiMaxSplits;
    for (uint32 i = 0; i < bolt->m_uiCount; ++i)
    {
        // With 16 segments the widths run 1/3, 2/3, 1 and so on to 1, 2/3, 1/3. The tail is tested
        // first, so a bolt of two segments gets 2/3 and 1/3. This precedes the fork below because
        // a branch inherits the width of its parent segment.
        if (i + 2 >= tesselation && i < tesselation)
            points[i].m_fWidth = static_cast<float>(tesselation - i) / 3.0f;
        else if (i < 2)
            points[i].m_fWidth = static_cast<float>(i + 1) / 3.0f;

        if (splits == 0 || left <= 0 || !(NiRandom::Unit() <= m_fSplitChance))
            continue;
        --splits;
        AddBranch(*bolt, i, static_cast<uint32>(std::min<int64>(m_uiSplitLength, left)), stretch);
        // Not all written branch segments need be counted, which keeps forks near the end of the
        // main bolt short. With 16 main segments and a split length of 8, a fork at segment 12
        // counts min(16 - 12 + 1, 8) = 5, one at segment 3 counts 8. The first segment of a branch
        // off the main bolt uses its parent's index in the same way. Records left uncounted are
        // overwritten by the next branch.
        int64 grow = 2;
        if (i < tesselation)
            grow = std::min<int64>(int64{tesselation} - i + 1, m_uiSplitLength);
        else if (const int32 parent = points[i].m_iParent; parent < static_cast<int32>(tesselation))
            grow = std::min<int64>(int64{tesselation} - parent + 1, m_uiSplitLength);
        bolt->m_uiCount += static_cast<uint32>(std::min(grow, left));
        left -= m_uiSplitLength;
    }
    m_Bolts.push_back(std::move(bolt));
}

// Places the inner points of segments index to index + n - 1; the first start and the last end
// must be set already. Each pass places one split point, recurses into the first part and loops on
// for the second, so the recursion stays about log2(n) deep. For n = 5 the parts are 2 and 3
// segments.
void LightningSystem::Subdivide(LightningBolt& bolt, uint32 index, uint32 n, float x) const
{
    STDvector<LightningBolt::Segment>& points = bolt.m_Points;
    while (n > 1)
    {
        const NiPoint3 chord = points[index + n - 1].m_kEnd - points[index].m_kStart;
        const float c = chord.Length();
        const uint32 h = n / 2;
        const float v = static_cast<float>(h) / static_cast<float>(n);
        const uint32 mid = index + h;

        // A random direction across the chord.
        const NiPoint3 u1 = chord.UnitCross(BoltRandomVector());
        const NiPoint3 u2 = chord.UnitCross(u1);
        const float g1 = NiRandom::Signed();
        const float g2 = NiRandom::Signed();
        const NiPoint3 dirA = BoltUnit(u2 * g1 + u1 * g2);
        // A random direction across the whole bolt.
        const float g3 = NiRandom::Signed();
        const float g4 = NiRandom::Signed();
        const NiPoint3 dirB = BoltUnit(bolt.m_kAxisA * g3 + bolt.m_kAxisB * g4);

        const float g5 = NiRandom::Signed();
        const float phase = static_cast<float>(mid) / static_cast<float>(m_uiTesselation) * bolt.m_fFuzziness;
        const float wave = (g5 + std::sin(phase)) * (bolt.m_fSwing * c * v * 0.5f);
        // Between a quarter and the whole of c * x * v, so this term does not vanish while x is
        // positive. A chord of 1000 halved with x = 0.2 is displaced by 25 to 100 units.
        const float side = (NiRandom::Unit() * 0.75f + 0.25f) * c * x * v;

        const NiPoint3 point = points[index].m_kStart + chord * v + dirB * side + dirA * wave;
        points[mid].m_kStart = point;
        points[mid - 1].m_kEnd = point;
        points[mid].m_iParent = -1;
        points[mid - 1].m_iParent = -1;

        // Both parts go on with the reduced x: halving takes 0.2 to 0.1 while the chord shortens
        // too, so the displacement falls faster than the segment length and the detail gets finer.
        x = v * x;
        Subdivide(bolt, index, h, x);
        index = mid;
        n -= h;
    }
}

// Writes length records from m_uiCount on but leaves the count alone; AddBolt decides how many of
// them show. The records must exist, and the parent's ends and width must be final.
void LightningSystem::AddBranch(LightningBolt& bolt, uint32 segment, uint32 length, float x) const
{
    STDvector<LightningBolt::Segment>& points = bolt.m_Points;
    const uint32 first = bolt.m_uiCount;
    points[first].m_iParent = static_cast<int32>(segment);
    points[first].m_kStart = points[segment].m_kStart;

    const NiPoint3 along = points[segment].m_kEnd - points[segment].m_kStart;
    const float m = along.Length();
    const NiPoint3 jitter = BoltUnit(along + BoltRandomVector() * x * m);
    const NiPoint3 main = BoltUnit(points[m_uiTesselation - 1].m_kEnd - points[0].m_kStart);
    const float width = points[segment].m_fWidth;
    // With x at most 1 this leaves at most 0.6, and the blend below adds at most 0.4, so the
    // weight 1 - blend does not go negative.
    x *= 0.6f;
    const float swing = bolt.m_fSwing;

    for (uint32 j = 0; j < length; ++j)
    {
        const uint32 k = first + j;
        if (j > 0)
        {
            points[k].m_iParent = static_cast<int32>(k - 1);
            points[k].m_kStart = points[k - 1].m_kEnd;
        }
        points[k].m_fWidth = width * (1.0f - static_cast<float>(j) / static_cast<float>(length));
        const NiPoint3 random = BoltUnit(BoltRandomVector());
        const float reach = (NiRandom::Unit() * 0.5f + 0.65f) * m;
        const float blend = NiRandom::Unit() * 0.4f + x;
        const NiPoint3 direction = (random * swing + jitter * (1.0f - swing)) * blend + main * (1.0f - blend);
        points[k].m_kEnd = points[k].m_kStart + direction * reach;
    }
}

void LightningSystem::Update(float time)
{
    // A bolt added between two updates loses the whole interval at the next one. A life of exactly
    // 0 survives the removal below, but Draw skips it.
    const float elapsed = time - m_fLastTime;
    for (const std::unique_ptr<LightningBolt>& bolt : m_Bolts)
        bolt->m_fRemaining -= elapsed;
    m_fLastTime = time;
    std::erase_if(m_Bolts, [](const std::unique_ptr<LightningBolt>& bolt) { return bolt->m_fRemaining < 0.0f; });
}

void LightningSystem::Draw(NiCamera* camera)
{
    if (!camera || !m_spGeometry)
        return;
    // The mesh is refilled for every bolt, so each must be drawn before the next fill: a
    // sorter would keep only the last one.
    NiRenderer* renderer = camera->GetRenderer();
    NiRefPtr<NiAccumulator> sorter = renderer ? renderer->GetSorter() : nullptr;
    if (sorter)
        renderer->SetSorter(nullptr);
    for (const std::unique_ptr<LightningBolt>& bolt : m_Bolts)
    {
        if (!(bolt->m_fRemaining > 0.0f))
            continue;
        FillMesh(*bolt, camera->GetWorldLocation());
        m_spGeometry->Cull(*camera);
    }
    if (sorter)
        renderer->SetSorter(sorter);
}

void LightningSystem::FillMesh(const LightningBolt& bolt, const NiPoint3& cameraPosition)
{
    if (!m_spGeometry || bolt.m_uiCount > m_uiCapacity)
        return;
    float a = bolt.m_fAlpha;
    // Draw passes bolts with life above 0, so the divisor is above 0 here as well. With alpha 0.8,
    // a fade start of 0.5 and 0.25 seconds left, a is 0.4.
    if (bolt.m_fFadeStart >= bolt.m_fRemaining)
        a = bolt.m_fRemaining * bolt.m_fAlpha / bolt.m_fFadeStart;

    auto* data = static_cast<NiTriShapeData*>(m_spGeometry->GetModelData());
    data->SetActiveVertexCount(static_cast<uint16>(4 * bolt.m_uiCount));
    data->SetActiveTriangleCount(static_cast<uint16>(2 * bolt.m_uiCount));
    NiPoint3* positions = data->GetVertices();
    NiColorA* colours = data->GetColors();
    const STDvector<LightningBolt::Segment>& points = bolt.m_Points;
    for (uint32 k = 0; k < bolt.m_uiCount; ++k)
    {
        const LightningBolt::Segment& segment = points[k];
        const NiPoint3 view = BoltUnit((segment.m_kStart + segment.m_kEnd) * 0.5f - cameraPosition);
        const NiPoint3 dir = BoltUnit(segment.m_kEnd - segment.m_kStart);
        // The cross product of direction and line of sight is perpendicular to both, which turns
        // the quad's flat side to the camera; the radius is half the quad's width.
        const NiPoint3 side = dir.UnitCross(view) * bolt.m_fRadius;
        NiPoint3* quad = positions + 4 * k;
        // Each end reaches 2 units further, so neighbouring quads overlap and hide the gap at a
        // bend.
        quad[0] = segment.m_kEnd + side + dir * 2.0f;
        quad[1] = segment.m_kStart + side - dir * 2.0f;
        quad[2] = segment.m_kStart - side - dir * 2.0f;
        quad[3] = segment.m_kEnd - side + dir * 2.0f;

        float startAlpha = 0.1f;
        // A main segment starts with the alpha its predecessor ended with. A branch segment takes
        // its parent's start alpha from the colours written earlier in this loop, times a, so
        // parents must come before their children. With a = 0.5 and a parent start of 0.4 it
        // begins at 0.2.
        if (k > 0)
            startAlpha = segment.m_iParent >= 0 ? a * colours[4 * segment.m_iParent + 1].a : a * points[k - 1].m_fWidth;
        const float endAlpha = a * segment.m_fWidth;
        NiColorA* colour = colours + 4 * k;
        colour[0] = NiColorA(1.0f, 1.0f, 1.0f, endAlpha);
        colour[1] = NiColorA(1.0f, 1.0f, 1.0f, startAlpha);
        colour[2] = NiColorA(1.0f, 1.0f, 1.0f, startAlpha);
        colour[3] = NiColorA(1.0f, 1.0f, 1.0f, endAlpha);
    }

    const NiPoint3& from = points[0].m_kStart;
    const NiPoint3& to = points[m_uiTesselation - 1].m_kEnd;
    NiBoundSphere bound;
    bound.m_kCenter = (from + to) * 0.5f;
    bound.m_fRadius = (to - from).Length() * 0.5f;
    data->SetBound(bound);
    m_spGeometry->Update(0.0f);
    m_spGeometry->RefreshProperties();
    // Has the renderer upload the two rewritten arrays again; otherwise the previous bolt's data
    // could be drawn.
    data->MarkAsChanged(NiGeometryData::VERTEX_MASK | NiGeometryData::COLOR_MASK);
}
