/*
 * Supplies the built-in values a pixel program can ask for by key. ResolveDefinedEntry turns the
 * key into a number once and stores it in the entry; SetDefinedValue later works from that number
 * for a draw, so resolving has to come first. Series tables are stored in the entry itself, while
 * time and material values are computed into a vector and uploaded.
 */
#include "engine/shaders/NiD3DPixelConstantMap.h"

#include "engine/shaders/NiD3DProgram.h"

namespace
{
// Two keys may share a number: "Diffuse" and "MaterialDiffuse" both give 8. Time and material
// numbers must stay consecutive, because Compute turns them into offsets.
constexpr NiD3DShaderConstantMap::DefinedKey kPixelKeys[] = {
    {"Invalid", 0},          {"TaylorSin", 1},       {"TaylorCos", 2},        {"time", 3},
    {"sin_time", 4},         {"cos_time", 5},        {"tan_time", 6},         {"time_sin_cos_tan", 7},
    {"MaterialDiffuse", 8},  {"Diffuse", 8},         {"MaterialAmbient", 9},  {"Ambient", 9},
    {"MaterialSpecular", 10}, {"Specular", 10},      {"MaterialEmissive", 11}, {"Emissive", 11},
    {"MaterialPower", 12},   {"SpecularPower", 12},
};
constexpr std::uint32_t kPixelKeyCount = sizeof kPixelKeys / sizeof kPixelKeys[0];

enum : std::uint32_t
{
    PIXEL_TAYLOR_SIN = 1,
    PIXEL_TAYLOR_COS = 2,
    PIXEL_FIRST_TIME = 3,
    PIXEL_FIRST_MATERIAL = 8,
    PIXEL_LAST_ID = 12,
};

// Tells a missing time, which SetDefinedValue reports as UnknownEntry, from a value that is merely
// absent, which it accepts as Ok.
enum Computed
{
    NOTHING,
    VECTOR,
    NO_TIME,
};

Computed Compute(std::uint32_t id, const NiD3DShaderConstantMap::DrawState& draw, float* vector)
{
    using Map = NiD3DPixelConstantMap;
    // Offsets count from the first of each group: "tan_time" is 6 and asks for time value 3,
    // "Specular" is 10 and asks for material value 2.
    if (id >= PIXEL_FIRST_TIME && id < PIXEL_FIRST_MATERIAL)
        return Map::ComputeTime(id - PIXEL_FIRST_TIME, draw.m_pkGeometry, vector) ? VECTOR : NO_TIME;
    if (id >= PIXEL_FIRST_MATERIAL && id <= PIXEL_LAST_ID)
        return Map::ComputeMaterial(id - PIXEL_FIRST_MATERIAL, draw.m_pkProperties, vector) ? VECTOR : NOTHING;
    return NOTHING;
}
} // namespace

std::uint32_t NiD3DPixelConstantMap::ResolveDefinedEntry(Entry* entry)
{
    const std::uint32_t id = FindDefinedKey(kPixelKeys, kPixelKeyCount, entry->GetKey());
    if (!id)
        return InvalidMapping;
    // Replaces the type in the low eight bits and keeps the other flags.
    entry->SetFlags((entry->GetFlags() & ~0xFFu) | Entry::TYPE_POINT4);
    entry->SetInternal(id);
    if (id == PIXEL_TAYLOR_SIN || id == PIXEL_TAYLOR_COS)
        entry->SetData(16, 16, GetSeriesTable(id == PIXEL_TAYLOR_COS), false);
    return Ok;
}

std::uint32_t NiD3DPixelConstantMap::SetDefinedValue(NiD3DProgram* program, Entry* entry, const DrawState& draw)
{
    const std::uint32_t id = entry->GetInternal();
    // Null data and count 0 make the program use the table stored at resolving and the entry's own
    // register count.
    if (id == PIXEL_TAYLOR_SIN || id == PIXEL_TAYLOR_COS)
        return Upload(program, entry, nullptr, 0) ? Ok : SetFailed;
    static float s_afVector[4];
    switch (Compute(id, draw, s_afVector))
    {
    case VECTOR: return UploadBlock(program, entry, s_afVector, 1, 0) ? Ok : SetFailed;
    case NO_TIME: return UnknownEntry;
    default: return Ok;
    }
}

void NiD3DPixelConstantMap::ComputeDefinedOperand(int operand, const Entry* entry, const DrawState& draw)
{
    float vector[4];
    // The operand changes only when a vector was computed; the series tables do not produce one
    // here.
    if (Compute(entry->GetInternal(), draw, vector) == VECTOR)
        for (int i = 0; i < 4; ++i)
            ms_akOperands[operand].m_afVector[i] = vector[i];
}

std::uint32_t NiD3DPixelConstantMap::DefinedOperandType(const Entry* entry) const
{
    // Looks the key up again instead of using the stored number, so it also works on an entry not
    // yet resolved.
    return FindDefinedKey(kPixelKeys, kPixelKeyCount, entry->GetKey()) ? Entry::TYPE_POINT4 : Entry::TYPE_NONE;
}

bool NiD3DPixelConstantMap::Upload(NiD3DProgram* program, const Entry* entry, const void* data, std::uint32_t count)
{
    // A null program counts as a failed upload. UploadRegisters has no such test and needs a
    // program.
    return program && program->SetPixelShaderConstant(entry, data, count);
}

bool NiD3DPixelConstantMap::UploadRegisters(NiD3DProgram* program, std::uint32_t type, std::uint32_t start,
                                            const void* data, std::uint32_t count)
{
    return program->SetPixelShaderRegisters(type, start, data, count);
}
