/*
 * Turns a list of screen polygons into one set of vertex arrays and one triangle list. Elements
 * come from the pool when added or loaded and go back to it when removed. Rebuild counts what the
 * elements need, adjusts the arrays and then has FillFromElements write them, so an edited element
 * does not show in the arrays before that call. Loading and saving handle the elements after the
 * base class's block, and loading does not itself rebuild.
 */
#include "engine/main/NiScreenGeometryData.h"

#include <algorithm>

#include "engine/main/NiArrayTools.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiRenderer.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiScreenElement.h"
#include "engine/main/NiScreenElementPool.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "platform/win32/Win32.h"

NI_IMPLEMENT_CLASS_INFO(NiScreenGeometryData, NiTriShapeData)

namespace
{
constexpr std::uint32_t kV10_0_1_15 = NiSceneStream::MakeVersion(10, 0, 1, 15);
} // namespace

NiScreenGeometryData::NiScreenGeometryData() : m_kElements(4, 4) {}

NiScreenGeometryData::NiScreenGeometryData(bool pixelAccurate)
    : m_bPixelAccurate(pixelAccurate), m_kElements(4, 4)
{
}

NiScreenGeometryData::~NiScreenGeometryData()
{
    RemoveAllElements();
}

// A pooled element arrives without arrays, because Give resets it, so SetData has nothing old to
// free here. The arrays belong to the element afterwards and the caller must not delete them.
std::uint32_t NiScreenGeometryData::AddElement(std::uint16_t vertices, NiFloatPair* positions,
                                               NiColorA* colors, NiFloatPair* textures,
                                               std::uint16_t textureSets)
{
    NiScreenElement* element = NiScreenElementPool::Take();
    element->SetData(vertices, positions, colors, textures, textureSets);
    return m_kElements.Add(element);
}

std::uint32_t NiScreenGeometryData::AddRectangle(float left, float top, float width, float height,
                                                 NiColorA* colors, NiFloatPair* textures,
                                                 std::uint16_t textureSets)
{
    NiScreenElement* element = NiScreenElementPool::Take();
    element->SetRectangle(left, top, width, height, colors, textures, textureSets);
    return m_kElements.Add(element);
}

void NiScreenGeometryData::RemoveElement(std::uint32_t index)
{
    // The slot stays as a hole, so the other elements keep their indices. Give ignores null, which
    // makes removing an already empty slot harmless.
    NiScreenElementPool::Give(m_kElements.RemoveAt(index));
}

void NiScreenGeometryData::RemoveAllElements()
{
    // The elements go back before the array is cleared, since the array holds the pointers to
    // them. The loop runs to the end index, not the used count: with slots A, empty, C the used
    // count is 2 but the end index is 3.
    for (std::uint32_t i = 0; i < m_kElements.GetEndIndex(); ++i)
        NiScreenElementPool::Give(m_kElements.GetAt(i));
    m_kElements.RemoveAll();
    m_kElements.SetSize(0);
}

// Does nothing, so a call leaves the normals as they are.
void NiScreenGeometryData::CalculateNormals() {}

// Works in two passes: the first adds up vertices, triangles, colours and texture sets, the second
// (FillFromElements) writes the data. All arrays must have their final size in between, because
// the second pass writes through raw pointers without checking lengths.
void NiScreenGeometryData::Rebuild()
{
    if (m_kElements.GetUsedCount() == 0)
    {
        // With no elements the counts alone drop to 0; the arrays stay allocated for a later
        // rebuild.
        m_usActiveVertices = 0;
        m_usTriangles = 0;
        return;
    }
    std::uint32_t vertices = 0;
    std::uint32_t triangles = 0;
    bool colors = false;
    std::uint16_t sets = 0;
    for (std::uint32_t i = 0; i < m_kElements.GetEndIndex(); ++i)
    {
        const NiScreenElement* element = m_kElements.GetAt(i);
        if (!element)
            continue;
        // Indices are 16 bits wide, so the total must stay within 65535. With elements of 40000,
        // 30000 and 100 vertices the second would make 70000: the loop ends there with a total of
        // 40000, and the third is left out too although it would fit.
        if (vertices + element->m_usVertices > 0xFFFF)
        {
            win32::OutputDebugStringA(
                "NiScreenGeometryData: more than 65535 vertices; the last elements are left out.\n");
            break;
        }
        vertices += element->m_usVertices;
        // Elements of fewer than three vertices add no triangles.
        triangles += element->m_usVertices >= 3 ? element->m_usVertices - 2u : 0u;
        // One coloured element is enough to give the whole geometry a colour array, and the
        // element with the most texture sets decides the set count for all.
        colors = colors || element->m_pkColors;
        if (element->m_pkTextures)
            sets = std::max(sets, element->m_usTextureSets);
    }
    // The arrays grow to the largest rebuild and never shrink; normals sized for fewer
    // vertices go with the old positions.
    if (m_usVertices < vertices || !GetVertices())
    {
        // Taking the larger of the two counts keeps the capacity when only the positions are
        // missing: 40 vertices needed with a count of 100 still allocates 100.
        const auto count = static_cast<std::uint16_t>(std::max<std::uint32_t>(vertices, m_usVertices));
        Replace(count, new NiPoint3[count], nullptr, nullptr, nullptr, 0, GetNormalBinormalTangentMethod());
    }
    m_usActiveVertices = static_cast<std::uint16_t>(vertices);
    if (!colors)
        Replace(m_usVertices, GetVertices(), GetNormals(), nullptr, GetTextures(), GetTextureSets(),
                GetNormalBinormalTangentMethod());
    else
        CreateColors(false);
    if (sets != GetTextureSets() || (sets > 0 && !GetTextures()))
        CreateUVSets(false, sets);
    // A fan of n corners has n - 2 triangles, so a rectangle needs 2 triangles and 6 indices. The
    // total of triangles stays below the vertex total and therefore also fits in 16 bits.
    const std::uint32_t needed = 3 * triangles;
    if (m_uiTriListLength < needed || (!m_pusTriList && needed > 0))
    {
        delete[] m_pusTriList;
        m_uiTriListLength = std::max(needed, m_uiTriListLength);
        m_pusTriList = new std::uint16_t[m_uiTriListLength]();
    }
    m_usTriangles = static_cast<std::uint16_t>(triangles);
    FillFromElements(vertices, sets);
}

// Expects the totals Rebuild worked out. Elements are packed one after another, base being the
// first vertex of the current one. Reaching the vertex total ends the loop, which keeps out the
// elements Rebuild left out.
void NiScreenGeometryData::FillFromElements(std::uint32_t vertices, std::uint16_t sets)
{
    float xScale = 1.0f;
    float yScale = 1.0f;
    const NiRenderer* renderer = NiRenderer::GetRenderer();
    // The target size is read at this moment, so fractional positions follow a resized target only
    // after another rebuild. On a target 800 wide, 0.5 becomes 400. Without a renderer the scale
    // stays 1 and fractions are stored unscaled.
    if (!m_bPixelAccurate && renderer)
    {
        xScale = static_cast<float>(renderer->GetTargetWidth());
        yScale = static_cast<float>(renderer->GetTargetHeight());
    }
    NiPoint3* positions = GetVertices();
    NiColorA* colors = GetColors();
    std::uint16_t* triangle = m_pusTriList;
    std::uint32_t base = 0;
    for (std::uint32_t i = 0; i < m_kElements.GetEndIndex() && base < vertices; ++i)
    {
        const NiScreenElement* element = m_kElements.GetAt(i);
        if (!element)
            continue;
        const std::uint32_t n = element->m_usVertices;
        for (std::uint32_t j = 0; j < n; ++j)
        {
            const NiFloatPair corner = element->m_pkPositions ? element->m_pkPositions[j] : NiFloatPair();
            positions[base + j] = NiPoint3(xScale * corner.u, yScale * corner.v, 0.0f);
            // Elements without colours still need a value for each vertex, because the arrays are
            // reused and could hold colours of an earlier rebuild. The texture sets below are
            // filled for the same reason.
            if (colors)
                colors[base + j] = element->m_pkColors ? element->m_pkColors[j] : NiColorA();
        }
        for (std::uint16_t k = 0; k < sets; ++k)
        {
            // The source is set-major within its own element: for 4 vertices, set 1 starts at
            // index 4. The target has one run per set for the whole geometry, so base is added
            // there.
            NiFloatPair* to = GetUVSet(k) + base;
            const bool has = element->m_pkTextures && k < element->m_usTextureSets;
            for (std::uint32_t j = 0; j < n; ++j)
                to[j] = has ? element->m_pkTextures[k * n + j] : NiFloatPair();
        }
        // Every triangle of the fan starts at the element's first corner. A rectangle with base 4
        // gives (4, 5, 6) and (4, 6, 7); below three corners the loop writes nothing, matching the
        // count in Rebuild.
        for (std::uint32_t l = 0; l + 3 <= n; ++l)
        {
            *triangle++ = static_cast<std::uint16_t>(base);
            *triangle++ = static_cast<std::uint16_t>(base + l + 1);
            *triangle++ = static_cast<std::uint16_t>(base + l + 2);
        }
        base += n;
    }
    FitBound(m_usVertices);
    MarkAsChanged(DIRTY_MASK);
}

void NiScreenGeometryData::TakeOldVertexCount(std::uint16_t vertices)
{
    // A smaller count just uses the front part of the arrays: 80 against 100 keeps the first 80
    // vertices without reallocating.
    if (vertices <= m_usVertices)
    {
        m_usVertices = vertices;
        return;
    }
    // More vertices than the arrays hold: the arrays cannot serve, a rebuild makes new ones.
    LogDropped("NiScreenGeometryData", "vertex arrays");
    Replace(vertices, nullptr, nullptr, nullptr, nullptr, 0, 0);
}

void NiScreenGeometryData::LoadElements(NiSceneStream& stream)
{
    std::uint32_t slots = 0;
    stream.ReadU32(slots);
    // Each slot takes at least the two bytes of its vertex count, so that is the least the stream
    // must still offer before the array is sized.
    if (!stream.CheckCount(slots, 2))
        return;
    m_kElements.SetSize(slots);
    for (std::uint32_t i = 0; i < slots && !stream.IsShortRead(); ++i)
    {
        std::uint16_t n = 0;
        stream.ReadU16(n);
        // A zero count stands for an empty slot, which keeps the later indices in place.
        // SaveBinary also writes zero for an element without vertices, so such an element comes
        // back as an empty slot.
        if (n == 0)
        {
            m_kElements.SetAt(i, nullptr);
            continue;
        }
        NiFloatPair* positions = nullptr;
        NiColorA* colors = nullptr;
        NiFloatPair* textures = nullptr;
        // The flag is consumed even if the count check then fails; the array stays null in that
        // case and the element is made without it. The sizes are those of two floats per pair and
        // four per colour.
        if (stream.ReadBool() && stream.CheckCount(n, 8))
        {
            positions = new NiFloatPair[n];
            stream.ReadFloats(&positions->u, 2u * n);
        }
        if (stream.ReadBool() && stream.CheckCount(n, 16))
        {
            colors = new NiColorA[n];
            stream.ReadFloats(&colors->r, 4u * n);
        }
        std::uint16_t sets = 0;
        stream.ReadU16(sets);
        if (sets > 0 && stream.CheckCount(std::uint64_t{n} * sets, 8))
        {
            textures = new NiFloatPair[std::size_t{n} * sets];
            stream.ReadFloats(&textures->u, 2u * n * sets);
        }
        NiScreenElement* element = NiScreenElementPool::Take();
        element->SetData(n, positions, colors, textures, sets);
        m_kElements.SetAt(i, element);
    }
}

void NiScreenGeometryData::LoadBinary(NiSceneStream& stream)
{
    const bool current = stream.GetVersion() >= kV10_0_1_15;
    if (current)
        NiTriShapeData::LoadBinary(stream);
    else
        NiGeometryData::LoadBinary(stream);
    m_bPixelAccurate = stream.ReadBool();
    if (!current)
    {
        std::uint16_t vertices = 0;
        std::uint16_t indices = 0;
        stream.ReadU16(vertices);
        stream.ReadU16(m_usTriangles);
        stream.ReadU16(indices);
        TakeOldVertexCount(vertices);
        m_uiTriListLength = indices;
        if (indices > 0 && stream.CheckCount(indices, 2))
        {
            m_pusTriList = new std::uint16_t[indices];
            stream.Read(m_pusTriList, std::size_t{indices} * 2);
        }
        DropBadTriangles("NiScreenGeometryData");
    }
    LoadElements(stream);
    m_usActiveVertices = m_usVertices;
}

void NiScreenGeometryData::SaveBinary(NiSceneStream& stream)
{
    NiTriShapeData::SaveBinary(stream);
    stream.WriteBool(m_bPixelAccurate);
    const std::uint32_t slots = m_kElements.GetEndIndex();
    stream.WriteU32(slots);
    for (std::uint32_t i = 0; i < slots; ++i)
    {
        const NiScreenElement* element = m_kElements.GetAt(i);
        const std::uint16_t n = element ? element->m_usVertices : 0;
        stream.WriteU16(n);
        if (n == 0)
            continue;
        stream.WriteBool(element->m_pkPositions != nullptr);
        if (element->m_pkPositions)
            stream.WriteFloats(&element->m_pkPositions->u, 2u * n);
        stream.WriteBool(element->m_pkColors != nullptr);
        if (element->m_pkColors)
            stream.WriteFloats(&element->m_pkColors->r, 4u * n);
        // An element without texture coordinates is written with 0 sets, whatever its set count
        // says, so the reader expects no floats. With 4 vertices and 2 sets, 16 floats follow.
        const std::uint16_t sets = element->m_pkTextures ? element->m_usTextureSets : 0;
        stream.WriteU16(sets);
        if (sets > 0)
            stream.WriteFloats(&element->m_pkTextures->u, 2u * n * sets);
    }
}

bool NiScreenGeometryData::IsEqual(const NiObject* other) const
{
    if (!NiTriShapeData::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiScreenGeometryData*>(other);
    if (m_bPixelAccurate != o->m_bPixelAccurate ||
        m_kElements.GetUsedCount() != o->m_kElements.GetUsedCount() ||
        m_kElements.GetEndIndex() != o->m_kElements.GetEndIndex())
        return false;
    for (std::uint32_t i = 0; i < m_kElements.GetEndIndex(); ++i)
    {
        const NiScreenElement* a = m_kElements.GetAt(i);
        const NiScreenElement* b = o->m_kElements.GetAt(i);
        // Empty slots must match by position: two lists with the same elements in different slots
        // are not equal.
        if (!a || !b)
        {
            if (a || b)
                return false;
            continue;
        }
        const std::uint32_t n = a->m_usVertices;
        if (n != b->m_usVertices || a->m_usTextureSets != b->m_usTextureSets ||
            !NiSameArrays(a->m_pkPositions, b->m_pkPositions, n) ||
            !NiSameArrays(a->m_pkColors, b->m_pkColors, n) ||
            !NiSameArrays(a->m_pkTextures, b->m_pkTextures, n * a->m_usTextureSets))
            return false;
    }
    return true;
}

void NiScreenGeometryData::DescribeFields(NiViewerStringArray& strings) const
{
    NiGeometryData::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiScreenGeometryData"));
    strings.Add(NewViewerBoolString("m_bPixelAccurate", m_bPixelAccurate));
    strings.Add(NewViewerUIntString("Num Elements", m_kElements.GetUsedCount()));
}
