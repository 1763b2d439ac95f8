#pragma once
// Geometry pieces for the tests: arrays handed to engine objects, small meshes and skins,
// and the geometry-data part of a NIF block in any version.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "NifTestSupport.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiPoint3.h"

class NiSkinData;
class NiTriShapeData;

namespace geomtest
{
struct Weight
{
    std::uint16_t bone;
    std::uint16_t vertex;
    float weight;
};

// A new[] copy, as engine objects take their arrays (null for an empty list).
template <class T> T* NewArray(const std::vector<T>& values)
{
    if (values.empty())
        return nullptr;
    T* array = new T[values.size()];
    for (std::size_t i = 0; i < values.size(); ++i)
        array[i] = values[i];
    return array;
}

// A triangle list over the positions (no normals, colours or texture coordinates).
NiTriShapeData* MakeTriangles(const std::vector<NiPoint3>& positions,
                              const std::vector<std::uint16_t>& indices);
// Skin data of bones identity bones with the weights, bone by bone in list order.
NiSkinData* MakeSkin(std::uint32_t bones, const std::vector<Weight>& weights);

// The NiObject part of a block (the group link of 5.0.0.6 to 10.1.0.113).
void WriteObjectPart(niftest::NifBuilder& file, std::uint32_t version);
// The geometry-data part of a block as that version reads it: positions, no normals or
// colours, one texture set when uvs are given, and the dirty flags.
void WriteGeometryData(niftest::NifBuilder& file, std::uint32_t version,
                       const std::vector<NiPoint3>& positions, const std::vector<NiFloatPair>& uvs,
                       std::uint16_t dirty);
// A "has array" field as that version reads it.
void WritePresence(niftest::NifBuilder& file, std::uint32_t version, bool present);

bool Load(NiSceneStream& stream, const niftest::NifBuilder& file);
bool Near(const NiPoint3& a, const NiPoint3& b, float tolerance = 1e-5f);
} // namespace geomtest
