#pragma once
// Array operations of per-frame geometry code: transforms through one of two implementations
// (start-up picks the one for the processor), table-based
// normalisation and scaled accumulation.
#include <cstdint>

class NiPlacement;
class NiPoint3;

class NiBatchMath
{
public:
    using TransformFunction = void (*)(std::uint16_t count, const NiPoint3* in, NiPoint3* out,
                                       const NiPlacement& placement);

    // out[i] = R in[i] (rotation only).
    static void TransformVectors(std::uint16_t count, const NiPoint3* in, NiPoint3* out, const NiPlacement& placement)
    {
        s_pTransformVectors(count, in, out, placement);
    }
    // out[i] = s (R in[i]) + t.
    static void TransformPoints(std::uint16_t count, const NiPoint3* in, NiPoint3* out, const NiPlacement& placement)
    {
        s_pTransformPoints(count, in, out, placement);
    }

    // Determines the processor kind once, then installs the generic transforms, or the
    // scaled-matrix ones for an identified processor (every processor off x86).
    static void SelectImplementations();
    // 0 unidentified, 1 to 6 by feature set; -1 until determined.
    static int GetProcessorKind();

    // Row k of R dotted with p, then scaled and translated.
    static void TransformVectorsGeneric(std::uint16_t count, const NiPoint3* in, NiPoint3* out,
                                        const NiPlacement& placement);
    static void TransformPointsGeneric(std::uint16_t count, const NiPoint3* in, NiPoint3* out,
                                       const NiPlacement& placement);
    // The nine products s R[k][j] made once; results may differ from the generic ones
    // in the last bits.
    static void TransformVectorsScaled(std::uint16_t count, const NiPoint3* in, NiPoint3* out,
                                       const NiPlacement& placement);
    static void TransformPointsScaled(std::uint16_t count, const NiPoint3* in, NiPoint3* out,
                                      const NiPlacement& placement);

    // Builds and publishes the square-root table; frees it again.
    static void CreateSqrtTable();
    static void DestroySqrtTable();
    // The published table, or null outside start-up and shutdown.
    static const std::uint32_t* GetSqrtTable();

    // Normalises count vectors stride bytes apart with the table square root (about
    // seven bits of precision); zero vectors stay zero.
    static void NormalizeVectors(NiPoint3* first, std::uint32_t count, std::uint32_t stride);
    // destination[i] += factor * source[i].
    static void AddScaled(NiPoint3* destination, float factor, const NiPoint3* source, std::uint32_t count);

private:
    static TransformFunction s_pTransformVectors;
    static TransformFunction s_pTransformPoints;
};
