#pragma once
// The constant map of a vertex program: its defined values cover the camera and object
// matrices, skinning, texture transforms, materials, time and the series tables.
#include "engine/shaders/NiD3DShaderConstantMap.h"

class NiTexMapTransform;

class NiD3DVertexConstantMap : public NiD3DShaderConstantMap
{
public:
    explicit NiD3DVertexConstantMap(NiDX9Renderer* renderer) : NiD3DShaderConstantMap(renderer) {}

    std::uint32_t ResolveDefinedEntry(Entry* entry) override;
    std::uint32_t SetDefinedValue(NiD3DProgram* program, Entry* entry, const DrawState& draw) override;

    // A key with an "_" and digits at its end gives the digits as the extra number and
    // looks up the part before them. False when the name is not a defined key.
    static bool FindPredefinedMapping(const char* name, std::uint32_t& mapping, std::uint32_t& extra);
    // The (u, v) transform as a 4x4 in the row-vector layout (identity for null); the
    // inverse inverts the 2-D affine map, a singular one stays as it is.
    static void BuildTextureTransformMatrix(float* out, const NiTexMapTransform* transform, bool invert,
                                            bool transpose);
    // The mapping id and register count a defined key resolves to (count 4 without a
    // digit suffix); id 0 when it does not resolve.
    static std::uint32_t ResolveKey(const char* key, std::uint32_t& count);
    // The type code of a resolved id for a register count.
    static std::uint32_t TypeOfMapping(std::uint32_t id, std::uint32_t count);

protected:
    bool Upload(NiD3DProgram* program, const Entry* entry, const void* data, std::uint32_t count) override;
    bool UploadRegisters(NiD3DProgram* program, std::uint32_t type, std::uint32_t start, const void* data,
                         std::uint32_t count) override;
    int CacheList() const override { return 0; }
    void ComputeDefinedOperand(int operand, const Entry* entry, const DrawState& draw) override;
    std::uint32_t DefinedOperandType(const Entry* entry) const override;
    // The camera, object and skin matrices.
    bool KeepsDefinedMatrix(const Entry* entry) const override;
    const float* DefinedMatrix(const Entry* entry, const DrawState& draw, std::uint32_t slot) override;

private:
    enum Computed
    {
        NOTHING,
        MATRIX,
        VECTOR,
        NO_TIME,
    };
    // The value of ids 1-32, 37-68, 73-77 and 82-86.
    Computed Compute(const Entry* entry, const DrawState& draw, float* matrix, float* vector) const;
};
