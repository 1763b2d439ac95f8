/*
 * Drives vertex and pixel constant maps against a recording renderer and reads back the registers
 * they wrote. A test adds entries to a map, runs it with the shared draw state, then compares the
 * floats read from the renderer's register cache. Messages reported meanwhile collect in one
 * static list, which tests empty between cases. Bone data for skinned draws is built separately
 * and has to outlive any draw that uses it.
 */
#pragma once
// Constant maps on a recording renderer: a vertex and a pixel program writing into the
// renderer's register cache, a geometry to hang extra data on, and a shader registry
// that keeps what the maps report.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "engine/dx9renderer/NiDX9StateCache.h"
#include "engine/dx9renderer/RecordingRendererSupport.h"
#include "engine/main/NiSkinInstance.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/StubShaderRegistry.h"
#include "engine/shaders/NiD3DConstantRegisterCache.h"
#include "engine/shaders/NiD3DPixelConstantMap.h"
#include "engine/shaders/NiD3DPixelProgram.h"
#include "engine/shaders/NiD3DVertexConstantMap.h"
#include "engine/shaders/NiD3DVertexProgram.h"
#include "tests/engine/main/ReportingEngineHost.h"

namespace shadertest
{
using Entry = NiD3DConstantMapEntry;
using Map = NiD3DShaderConstantMap;
using Vec4 = std::array<float, 4>;

// Keeps every report; answers nothing else.
class ReportRegistry : public testsupport::StubShaderRegistry
{
public:
    ReportRegistry() = default;
    // The list is static and outlives this object, so without the clear the next registry would
    // start with leftover reports.
    ~ReportRegistry() override { ms_kReports.clear(); }

    // Swapping hands over the reports so far and leaves the list empty, so a second call straight
    // after returns nothing.
    static std::vector<std::string> Take()
    {
        std::vector<std::string> reports;
        reports.swap(ms_kReports);
        return reports;
    }

private:
    // Static because the host takes a plain function pointer, which is why the list it fills is
    // static too.
    static int Keep(const char* message, std::uint32_t, bool)
    {
        ms_kReports.push_back(message);
        return 0;
    }
    static inline std::vector<std::string> ms_kReports;
    testsupport::ReportingEngineHost<> m_kHost{&Keep};
};

struct Fixture
{
    Fixture()
        : vertexProgram(new NiD3DVertexProgram(renderer.Get())),
          pixelProgram(new NiD3DPixelProgram(renderer.Get())),
          vertex(new NiD3DVertexConstantMap(renderer.Get())),
          pixel(new NiD3DPixelConstantMap(renderer.Get())),
          geometry(new NiTriShape)
    {
        draw.m_pkGeometry = geometry;
        // The result is dropped so that a later take does not include what the setup above
        // recorded.
        renderer.TakeTranscript();
    }
    ~Fixture()
    {
        // The maps let go here, before any member is destroyed, while the renderer, programs and
        // geometry still exist.
        vertex = nullptr;
        pixel = nullptr;
    }

    NiD3DConstantRegisterCache& Registers() const
    {
        return *renderer.Get()->GetRenderState()->GetConstantRegisterCache();
    }
    Vec4 VertexFloats(std::uint32_t reg) const { return Read(NiD3DConstantRegisterCache::VERTEX_FLOAT, reg); }
    Vec4 PixelFloats(std::uint32_t reg) const { return Read(NiD3DConstantRegisterCache::PIXEL_FLOAT, reg); }
    Vec4 Read(NiD3DConstantRegisterCache::RegisterFile file, std::uint32_t reg) const
    {
        Vec4 values;
        // Copies 16 bytes with no null check, so the register must exist; later writes do not
        // alter the returned values.
        std::memcpy(values.data(), Registers().GetRegister(file, reg), sizeof values);
        return values;
    }
    std::uint32_t RunVertex() { return vertex->SetShaderConstants(vertexProgram, draw); }
    std::uint32_t RunPixel() { return pixel->SetShaderConstants(pixelProgram, draw); }

    // Declared first, so it is built before the renderer and destroyed after it; the programs and
    // maps below need the renderer already built.
    ReportRegistry registry;
    testsupport::RecordingRenderer renderer{d3d9::ShaderModel3Profile()};
    NiRefPtr<NiD3DProgram> vertexProgram;
    NiRefPtr<NiD3DProgram> pixelProgram;
    NiRefPtr<NiD3DVertexConstantMap> vertex;
    NiRefPtr<NiD3DPixelConstantMap> pixel;
    NiRefPtr<NiTriShape> geometry;
    Map::DrawState draw;
};

// A skin whose bone matrices have three rows each, bone b holding b everywhere, and a
// partition whose palette names them in the given order.
struct ThreeRowBones
{
    ThreeRowBones(std::uint16_t bones, const std::vector<std::uint16_t>& palette)
        : matrices(std::size_t(bones) * 12), skin(new NiSkinInstance)
    {
        // Integer division gives each bone twelve equal floats: indices 0 to 11 hold 0, 12 to 23
        // hold 1.
        for (std::size_t i = 0; i < matrices.size(); ++i)
            matrices[i] = static_cast<float>(i / 12);
        NiSkinInstance::BoneMatrixCache& cache = skin->GetBoneMatrixCache();
        // The cache points into the vector's storage, so the vector must not be resized while the
        // skin is in use.
        cache.m_pvMatrices = matrices.data();
        cache.m_uiAllocatedBones = bones;
        cache.m_uiLayout = 3;
        // The count is narrowed to 16 bits, and palette entries are not checked against the number
        // of bones.
        partition.m_usBones = static_cast<std::uint16_t>(palette.size());
        partition.m_pusBones = new std::uint16_t[palette.size()];
        std::copy(palette.begin(), palette.end(), partition.m_pusBones);
    }
    // The skin does not own the matrices.
    ~ThreeRowBones() { skin->GetBoneMatrixCache().m_pvMatrices = nullptr; }

    std::vector<float> matrices;
    NiRefPtr<NiSkinInstance> skin;
    NiSkinPartition::Partition partition;
};

// The byte size follows from the values, but the count does not: eight floats give 32 bytes while
// count stays 1 unless passed.
inline std::uint32_t AddFloats(Map& map, const char* key, std::uint32_t kind, std::uint32_t type, std::uint32_t reg,
                               const std::vector<float>& values, std::uint32_t count = 1, std::uint32_t extra = 0)
{
    return map.AddEntry(key, kind | type, extra, reg, count, nullptr,
                        static_cast<std::uint32_t>(values.size() * 4), 4, values.data(), true);
}
} // namespace shadertest
