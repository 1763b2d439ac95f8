/*
 * Transforms, normalises and accumulates arrays of vectors. The transforms are reached through two
 * function pointers, which selection sets as a pair after identifying the processor. Normalisation
 * trades precision for speed by looking up the mantissa of a square root in a table. The file also
 * builds, publishes and frees a table of that kind, which must not be freed while a reader still
 * holds its pointer.
 */
#include "engine/main/NiBatchMath.h"

#include <atomic>
#include <bit>

#include "engine/main/EngineSqrtTable.h"
#include "engine/main/NiMath.h"
#include "engine/main/NiPlacement.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

// Starting with the generic versions makes both pointers callable before any selection has run.
NiBatchMath::TransformFunction NiBatchMath::s_pTransformVectors = &NiBatchMath::TransformVectorsGeneric;
NiBatchMath::TransformFunction NiBatchMath::s_pTransformPoints = &NiBatchMath::TransformPointsGeneric;

namespace
{
int g_processorKind = -1;
std::atomic<std::uint32_t*> g_sqrtTable{nullptr};

// Tests features from the newest down and returns at the first hit, so a processor with AVX but
// not AVX2 gives 5. When leaf 7 is not available its call fails and the AVX2 test is passed over.
// A result of 0 means that even leaf 1 could not be read.
int DetermineProcessorKind()
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        return 0;
    unsigned ebx7 = 0;
    unsigned unused = 0;
    if (__get_cpuid_count(7, 0, &unused, &ebx7, &unused, &unused) && (ebx7 & (1u << 5)))
        return 6; // AVX2
    if (ecx & (1u << 28))
        return 5; // AVX
    if (ecx & (1u << 19))
        return 4; // SSE4.1
    if (ecx & (1u << 0))
        return 3; // SSE3
    if (edx & (1u << 26))
        return 2; // SSE2
    return 1;
#else
    // No identification instruction: every processor takes the scaled-matrix path.
    return 1;
#endif
}

// Table length of one vector: the exponent halved, the mantissa looked up by the
// lowest exponent bit and the top seven mantissa bits.
float TableLength(float squared, const std::uint32_t* table)
{
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(squared);
    // The shift below must round down for negative exponents too: -1 >> 1 is -1, so the halved
    // exponent never comes out too high and the odd half of the table makes up the rest.
    const std::int32_t exponent = static_cast<std::int32_t>(bits >> 23) - 127;
    // The bias 127 is odd, so the lowest stored exponent bit is the reverse of the true exponent's
    // parity; the XOR turns it round, and entries from 128 serve odd exponents. For 9.0 the
    // exponent is 3, which halves to 1, and the index is 0x10 ^ 0x80 = 0x90; a mantissa of 1.5
    // there makes 3.0.
    const std::uint32_t index = ((bits >> 16) & 0xFFu) ^ 0x80u;
    return std::bit_cast<float>((static_cast<std::uint32_t>((exponent >> 1) + 127) << 23) | table[index]);
}

void NormalizeOne(NiPoint3& v, const std::uint32_t* table)
{
    const float squared = v.x * v.x + v.y * v.y + v.z * v.z;
    // A sum of squares that is exactly zero has no bits set. Components so small that their
    // squares underflow to zero take this branch as well and come out as a zero vector.
    const float scale = std::bit_cast<std::uint32_t>(squared) == 0 ? 0.0f : 1.0f / TableLength(squared, table);
    v = v * scale;
}
} // namespace

void NiBatchMath::SelectImplementations()
{
    if (g_processorKind < 0)
        g_processorKind = DetermineProcessorKind();
    s_pTransformVectors = &TransformVectorsGeneric;
    s_pTransformPoints = &TransformPointsGeneric;
    // Kinds 1 to 6 all lead to the same pair; only 0 keeps the generic one.
    if (g_processorKind >= 1 && g_processorKind <= 6)
    {
        s_pTransformVectors = &TransformVectorsScaled;
        s_pTransformPoints = &TransformPointsScaled;
    }
}

int NiBatchMath::GetProcessorKind()
{
    return g_processorKind;
}

void NiBatchMath::TransformVectorsGeneric(std::uint16_t count, const NiPoint3* in, NiPoint3* out,
                                          const NiPlacement& placement)
{
    const auto& r = placement.m_kRotate.m_afEntry;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        // The point is copied before out[i] is written, so in and out may be the same array.
        const NiPoint3 p = in[i];
        out[i] = NiPoint3(r[0][0] * p.x + r[0][1] * p.y + r[0][2] * p.z, r[1][0] * p.x + r[1][1] * p.y + r[1][2] * p.z,
                          r[2][0] * p.x + r[2][1] * p.y + r[2][2] * p.z);
    }
}

void NiBatchMath::TransformPointsGeneric(std::uint16_t count, const NiPoint3* in, NiPoint3* out,
                                         const NiPlacement& placement)
{
    const auto& r = placement.m_kRotate.m_afEntry;
    const float s = placement.m_fScale;
    const NiPoint3& t = placement.m_kTranslate;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const NiPoint3 p = in[i];
        out[i] = NiPoint3((r[0][0] * p.x + r[0][1] * p.y + r[0][2] * p.z) * s + t.x,
                          (r[1][0] * p.x + r[1][1] * p.y + r[1][2] * p.z) * s + t.y,
                          (r[2][0] * p.x + r[2][1] * p.y + r[2][2] * p.z) * s + t.z);
    }
}

void NiBatchMath::TransformVectorsScaled(std::uint16_t count, const NiPoint3* in, NiPoint3* out,
                                         const NiPlacement& placement)
{
    const auto& r = placement.m_kRotate.m_afEntry;
    const float m00 = r[0][0], m01 = r[0][1], m02 = r[0][2];
    const float m10 = r[1][0], m11 = r[1][1], m12 = r[1][2];
    const float m20 = r[2][0], m21 = r[2][1], m22 = r[2][2];
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const NiPoint3 p = in[i];
        out[i] = NiPoint3(m00 * p.x + m01 * p.y + m02 * p.z, m10 * p.x + m11 * p.y + m12 * p.z,
                          m20 * p.x + m21 * p.y + m22 * p.z);
    }
}

void NiBatchMath::TransformPointsScaled(std::uint16_t count, const NiPoint3* in, NiPoint3* out,
                                        const NiPlacement& placement)
{
    const auto& r = placement.m_kRotate.m_afEntry;
    const float s = placement.m_fScale;
    // Folding the scale into the matrix costs nine products once and saves three multiplications
    // for each point. The translation stays outside, since it must not be scaled.
    const float m00 = s * r[0][0], m01 = s * r[0][1], m02 = s * r[0][2];
    const float m10 = s * r[1][0], m11 = s * r[1][1], m12 = s * r[1][2];
    const float m20 = s * r[2][0], m21 = s * r[2][1], m22 = s * r[2][2];
    const NiPoint3 t = placement.m_kTranslate;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const NiPoint3 p = in[i];
        out[i] = NiPoint3(m00 * p.x + m01 * p.y + m02 * p.z + t.x, m10 * p.x + m11 * p.y + m12 * p.z + t.y,
                          m20 * p.x + m21 * p.y + m22 * p.z + t.z);
    }
}

void NiBatchMath::CreateSqrtTable()
{
    // A repeated call keeps the existing table instead of leaking it.
    if (g_sqrtTable.load())
        return;
    auto* table = new std::uint32_t[kNiSqrtTableSize];
    NiBuildSqrtTable(table);
    // Published only once filled, so a reader that sees the pointer also sees the complete table.
    g_sqrtTable.store(table);
}

void NiBatchMath::DestroySqrtTable()
{
    // The pointer is cleared as it is taken, so a second call deletes null and does nothing.
    delete[] g_sqrtTable.exchange(nullptr);
}

const std::uint32_t* NiBatchMath::GetSqrtTable()
{
    return g_sqrtTable.load();
}

void NiBatchMath::NormalizeVectors(NiPoint3* first, std::uint32_t count, std::uint32_t stride)
{
    const std::uint32_t* table = GetEngineSqrtTable();
    // The stride counts bytes, so vectors may sit inside larger vertex records. Offsets are
    // widened to size_t before multiplying, which keeps large arrays from wrapping at 32 bits
    // where size_t is wider.
    char* bytes = reinterpret_cast<char*>(first);
    std::uint32_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        NormalizeOne(*reinterpret_cast<NiPoint3*>(bytes + std::size_t{i} * stride), table);
        NormalizeOne(*reinterpret_cast<NiPoint3*>(bytes + std::size_t{i + 1} * stride), table);
        NormalizeOne(*reinterpret_cast<NiPoint3*>(bytes + std::size_t{i + 2} * stride), table);
        NormalizeOne(*reinterpret_cast<NiPoint3*>(bytes + std::size_t{i + 3} * stride), table);
    }
    // Takes what the groups of four leave: with count 6, entries 4 and 5.
    for (; i < count; ++i)
        NormalizeOne(*reinterpret_cast<NiPoint3*>(bytes + std::size_t{i} * stride), table);
}

void NiBatchMath::AddScaled(NiPoint3* destination, float factor, const NiPoint3* source, std::uint32_t count)
{
    for (std::uint32_t i = 0; i < count; ++i)
        destination[i] += source[i] * factor;
}
