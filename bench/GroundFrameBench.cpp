// A frame of the ground's 256 tiles (a 257-vertex terrain, 16 tiles a side of 17 x 17
// vertices, one triangle strip each) on the OpenGL device, headless: through the renderer
// and the ground viewer's tile shaders (one pass per group of three surfaces) against plain
// OpenGL 2.1 drawing the same strips with the same tile programs, textures and passes from
// buffers of its own, leaving out the tiles outside the view as the renderer's culling does.
// Each frame ends with glFinish; one frame of each runs before the timing.
// Columns "renderer_ms", "plain_ms" and "renderer_vs_plain" (the goal is 1.5 or less), and
// the share of each picture the ground covers ("renderer_covered_pct", "plain_covered_pct"),
// so that neither frame draws nothing, and the samples each frame passes after the timing
// ("renderer_samples", "plain_samples"): a picture left from an earlier frame looks covered.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the fastest and the
// median rows.
#include <benchmark/benchmark.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "PlainGl.h"

#include "base/graphics/GroundSurfaceManager.h"
#include "base/graphics/GroundViewer.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriStrips.h"
#include "engine/main/NiTriStripsData.h"
#include "engine/main/NiViewFrustum.h"
#include "platform/d3d9/GlslPrelude.h"
#include "tools/envshot/SampleGround.h"
#include "tools/nifshot/NifShot.h"

namespace
{
constexpr std::uint32_t kSize = 512;
constexpr int kTerrainVertices = 257;
constexpr float kCellSize = 100.0f;
constexpr float kWorldSize = kCellSize * (kTerrainVertices - 1);
const float kSun[3] = {0.4f, 0.6f, -0.7f};

double Milliseconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Rolling ground with the four lattice surfaces in bands, so that tiles have one or two groups.
envgen::SampleTerrain BenchTerrain()
{
    envgen::SampleTerrain terrain;
    terrain.m_iVertices = kTerrainVertices;
    terrain.m_fCellSize = kCellSize;
    const std::size_t n = kTerrainVertices;
    terrain.m_afHeights.resize(n * n);
    terrain.m_aSurfaces.resize(n * n);
    for (std::size_t y = 0; y < n; ++y)
        for (std::size_t x = 0; x < n; ++x)
        {
            terrain.m_afHeights[y * n + x] = 300.0f * std::sin(float(x) * 0.05f) * std::cos(float(y) * 0.07f);
            terrain.m_aSurfaces[y * n + x] = std::uint8_t((x / 11 + y / 13) % 4);
        }
    return terrain;
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

GLuint CompileProgram(const std::string& folder, const char* fragment)
{
    const std::string sources[2] = {d3d9::WithGlslPrelude(ReadText(folder + "/ground_tile.vert.glsl")),
                                    d3d9::WithGlslPrelude(ReadText(folder + "/" + fragment))};
    const GLenum kinds[2] = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER};
    const GLuint program = glCreateProgram();
    for (int i = 0; i < 2; ++i)
    {
        const GLuint shader = glCreateShader(kinds[i]);
        const char* text = sources[i].c_str();
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        glDeleteShader(shader);
    }
    const char* attributes[5] = {"aPOSITION0", "aNORMAL0", "aCOLOR0", "aTEXCOORD0", "aTEXCOORD1"};
    for (GLuint i = 0; i < 5; ++i)
        glBindAttribLocation(program, i, attributes[i]);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked ? program : 0;
}

// Surface textures get their mip levels, as the viewer's switch gives them; maps have one.
// Sampled by the nearest texel: the tile shaders set no filters, so the device samples them
// with its default point filtering and no mip filter.
GLuint UploadTexture(int width, int height, const std::uint8_t* rgba, bool mipmaps)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (mipmaps)
        glGenerateMipmap(GL_TEXTURE_2D);
    return name;
}

// A tile of the plain frame: its vertices in world space, its strips, and per group pass the
// seven textures the tile program samples.
struct PlainTile
{
    NiPoint3 centre;
    float radius = 0.0f;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei count = 0;
    std::vector<std::array<GLuint, 7>> passes;
};

// The plain frame's own copies of the tile's textures: blend and snow maps from the viewer's
// pixel data, surfaces of the colours their files have.
class PlainTextures
{
public:
    // map: one of the viewer's own 32-bit maps, else a surface texture.
    GLuint Of(NiTexture* texture, bool map)
    {
        const auto found = m_names.find(texture);
        if (found != m_names.end())
            return found->second;
        GLuint name = 0;
        auto* source = NiDynamicCast<NiSourceTexture>(texture);
        NiPixelData* pixels = map && source ? source->GetPixelData() : nullptr;
        if (pixels)
            name = UploadTexture(int(pixels->GetWidth()), int(pixels->GetHeight()), pixels->GetPixels(), false);
        else
        {
            std::uint8_t colour[4] = {255, 255, 255, 255};
            for (std::size_t i = 0; i < envgen::kSurfaceCount; ++i)
                if (GROUNDSURFACEMANAGER()->GetSurfaceTexture(std::uint32_t(i)) == texture)
                    std::copy_n(envgen::GetGroundImages()[i].m_rgb, 3, colour);
            std::vector<std::uint8_t> texels(64 * 64 * 4);
            for (std::size_t i = 0; i < texels.size(); ++i)
                texels[i] = colour[i % 4];
            name = UploadTexture(64, 64, texels.data(), true);
        }
        m_names[texture] = name;
        return name;
    }
    ~PlainTextures()
    {
        for (const auto& [texture, name] : m_names)
            glDeleteTextures(1, &name);
    }

private:
    std::map<NiTexture*, GLuint> m_names;
};

NiTexture* SlotTexture(NiTexturingProperty* texturing, std::uint32_t slot)
{
    NiTexturingProperty::ShaderMap* map =
        texturing && slot < texturing->GetShaderMapCount() ? texturing->GetShaderMap(slot) : nullptr;
    return map ? map->GetTexture() : nullptr;
}

void GroundFrameBench(benchmark::State& state)
{
    nifshot::NifShot shot;
    std::string error;
    if (!shot.Open(kSize, kSize, error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    NiDX9Renderer* renderer = shot.GetRenderer();
    const std::string data = SKYROUTE_BINARY_DIR "/data";
    envshot::SampleGround ground;
    if (!ground.Start(data, BenchTerrain(), kSun, false, shot, error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    GroundViewer& viewer = *GROUNDVIEWER();
    if (viewer.GetTileCount() != 256)
    {
        state.SkipWithError("the ground viewer did not make 256 tiles");
        return;
    }

    NiRefPtr<NiCamera> camera = new NiCamera();
    camera->SetTranslate(NiPoint3(kWorldSize * 0.5f, kWorldSize * 0.5f, kWorldSize * 0.55f));
    camera->Update(0.0f);
    camera->LookAtWorldPoint(NiPoint3(kWorldSize * 0.5f, kWorldSize * 0.5f, 0.0f), NiPoint3(0.0f, 1.0f, 0.0f));
    camera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 100.0f, kWorldSize * 2.0f, false));
    camera->Update(0.0f);
    camera->SetRenderer(renderer);

    renderer->SetClearColorA(NiColorA(0.5f, 0.5f, 0.5f, 1.0f));
    auto rendererFrame = [&]
    {
        renderer->SetRenderTargetTexture(nullptr);
        renderer->ClearTarget(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
        ground.Draw(camera, error);
        glFinish();
    };
    rendererFrame();

    // The plain frame: the same programs, fed directly.
    const std::string shaders = data + "/shader";
    const GLuint programs[2] = {CompileProgram(shaders, "ground_tile.frag.glsl"),
                                CompileProgram(shaders, "ground_tile_add.frag.glsl")};
    if (!programs[0] || !programs[1])
    {
        state.SkipWithError("the tile programs do not link");
        return;
    }
    PlainTextures textures;
    const std::uint8_t white[4] = {255, 255, 255, 255};
    const GLuint lit = UploadTexture(1, 1, white, false);
    std::vector<PlainTile> plain;
    for (int t = 0; t < viewer.GetTileCount(); ++t)
    {
        NiRefPtr<NiTriStrips> tile = viewer.GetTile(t);
        auto* strips = static_cast<NiTriStripsData*>(tile->GetModelData());
        std::vector<float> interleaved;
        for (std::uint16_t v = 0; v < strips->GetVertexCount(); ++v)
        {
            const NiPoint3 w = strips->GetVertices()[v] + tile->GetWorldTranslate();
            const NiPoint3& n = strips->GetNormals()[v];
            const NiColorA& c = strips->GetColors()[v];
            const NiFloatPair& uv = strips->GetTextures()[v];
            interleaved.insert(interleaved.end(), {w.x, w.y, w.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a, uv.u, uv.v});
        }
        PlainTile made;
        made.centre = tile->GetWorldBound().m_kCenter;
        made.radius = tile->GetWorldBound().m_fRadius;
        glGenBuffers(1, &made.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, made.vertices);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(interleaved.size() * sizeof(float)), interleaved.data(),
                     GL_STATIC_DRAW);
        made.count = GLsizei(strips->GetStripListLength());
        glGenBuffers(1, &made.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, made.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(made.count * 2), strips->GetStripLists(), GL_STATIC_DRAW);
        NiTexturingProperty* texturing = viewer.GetTileTexturing(t);
        for (int g = 0; g < viewer.GetTileGroupCount(t); ++g)
        {
            std::array<GLuint, 7> pass{};
            const std::uint32_t slots[6] = {GroundViewer::BlendSlot(g), GroundViewer::kSurfaceSlot + 3u * g,
                                            GroundViewer::kSurfaceSlot + 3u * g + 1, GroundViewer::kSurfaceSlot + 3u * g + 2,
                                            GroundViewer::kSnowMapSlot, GroundViewer::kSnowSurfaceSlot};
            for (int i = 0; i < 6; ++i)
                pass[std::size_t(i)] = textures.Of(SlotTexture(texturing, slots[i]), i == 0 || i == 4);
            pass[6] = lit;
            made.passes.push_back(pass);
        }
        plain.push_back(made);
    }

    // Registers as the renderer fills them: rows of the transposed view-projection, the sun.
    float vsC[20][4] = {};
    const D3DMATRIX view = renderer->GetViewMatrix();
    const D3DMATRIX projection = renderer->GetProjectionMatrix();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += view.m[c][k] * projection.m[k][r];
            vsC[r][c] = sum;
        }
    for (int i = 0; i < 4; ++i)
        vsC[4 + i][i] = vsC[11 + i][i] = 1.0f;
    const float length = std::sqrt(kSun[0] * kSun[0] + kSun[1] * kSun[1] + kSun[2] * kSun[2]);
    for (int i = 0; i < 3; ++i)
        vsC[8][i] = kSun[i] / length, vsC[9][i] = envshot::kAmbient[i], vsC[10][i] = 1.0f;
    vsC[15][0] = 4.0f;
    float psC[9][4] = {{0, 0, 0, 1}, {1, 1, 1, 1}};
    psC[8][0] = psC[8][1] = psC[8][2] = 1.0f;
    for (GLuint program : programs)
    {
        glUseProgram(program);
        glUniform4fv(glGetUniformLocation(program, "vsC"), 20, &vsC[0][0]);
        glUniform4fv(glGetUniformLocation(program, "psC"), 9, &psC[0][0]);
        glUniform1f(glGetUniformLocation(program, "d3dFlipY"), 1.0f);
        for (int i = 0; i < 7; ++i)
            glUniform1i(glGetUniformLocation(program, ("s" + std::to_string(i)).c_str()), i);
    }
    glUseProgram(0);

    // The clip planes of the view-projection (x, y within w, z from 0 to w): a tile wholly
    // outside one is not drawn, as the renderer's culling leaves it out.
    float planes[6][4];
    for (int i = 0; i < 4; ++i)
    {
        planes[0][i] = vsC[3][i] + vsC[0][i];
        planes[1][i] = vsC[3][i] - vsC[0][i];
        planes[2][i] = vsC[3][i] + vsC[1][i];
        planes[3][i] = vsC[3][i] - vsC[1][i];
        planes[4][i] = vsC[2][i];
        planes[5][i] = vsC[3][i] - vsC[2][i];
    }
    const auto visible = [&](const PlainTile& tile)
    {
        for (const float* plane : planes)
        {
            const float length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
            if (plane[0] * tile.centre.x + plane[1] * tile.centre.y + plane[2] * tile.centre.z + plane[3] <
                -tile.radius * length)
                return false;
        }
        return true;
    };
    std::int64_t plainTiles = 0;

    // The device keeps a cache of what it last bound (program, arrays, states): the plain
    // frame hands back the context as it found it, else the renderer's next frame draws with
    // the plain frame's leftovers (with its position array switched off, nothing at all).
    auto plainFrame = [&]
    {
        GLint rendererProgram = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &rendererProgram);
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
        glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        for (GLuint i = 0; i < 5; ++i)
            glEnableVertexAttribArray(i);
        glDepthFunc(GL_LEQUAL);
        glBlendFunc(GL_ONE, GL_ONE);
        // Like any careful program, it changes only what differs from the draw before.
        int mode = -1;
        GLuint bound[7] = {};
        plainTiles = 0;
        for (const PlainTile& tile : plain)
        {
            if (!visible(tile))
                continue;
            ++plainTiles;
            glBindBuffer(GL_ARRAY_BUFFER, tile.vertices);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, tile.indices);
            const GLsizei stride = 12 * sizeof(float);
            const std::size_t offsets[5] = {0, 3, 6, 10, 10};
            const GLint sizes[5] = {3, 3, 4, 2, 2};
            for (GLuint i = 0; i < 5; ++i)
                glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride,
                                      reinterpret_cast<const void*>(offsets[i] * sizeof(float)));
            for (std::size_t g = 0; g < tile.passes.size(); ++g)
            {
                // The later groups add onto the first, as the tile shader's passes do.
                if (mode != (g ? 1 : 0))
                {
                    mode = g ? 1 : 0;
                    glUseProgram(programs[mode]);
                    glDepthMask(mode ? GL_FALSE : GL_TRUE);
                    if (mode)
                        glEnable(GL_BLEND);
                    else
                        glDisable(GL_BLEND);
                }
                for (GLuint i = 0; i < 7; ++i)
                    if (bound[i] != tile.passes[g][i])
                    {
                        bound[i] = tile.passes[g][i];
                        glActiveTexture(GL_TEXTURE0 + i);
                        glBindTexture(GL_TEXTURE_2D, bound[i]);
                    }
                glDrawElements(GL_TRIANGLE_STRIP, tile.count, GL_UNSIGNED_SHORT, nullptr);
            }
        }
        glPopClientAttrib();
        glPopAttrib();
        glUseProgram(GLuint(rendererProgram));
        glFinish();
    };
    // How much of each picture the ground covers: both frames must draw the tiles.
    auto covered = [&]
    {
        nifshot::Picture picture;
        std::string ignored;
        if (!shot.Capture(picture, ignored) || picture.rgb.empty())
            return 0.0;
        std::size_t drawn = 0;
        for (std::uint32_t y = 0; y < picture.height; ++y)
            for (std::uint32_t x = 0; x < picture.width; ++x)
                drawn += picture.At(x, y)[0] != 128 || picture.At(x, y)[2] != 128;
        return 100.0 * double(drawn) / double(picture.width * picture.height);
    };
    const double rendererCovered = covered();
    plainFrame();
    const double plainCovered = covered();
    rendererFrame();

    double ms = 0.0, plainMs = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        rendererFrame();
        ms += Milliseconds(std::chrono::steady_clock::now() - start);
        start = std::chrono::steady_clock::now();
        plainFrame();
        plainMs += Milliseconds(std::chrono::steady_clock::now() - start);
        ++frames;
    }
    // Counted apart from the timing: an occlusion query changes the rasteriser's work.
    const auto samplesPassed = [](const auto& frame) { return double(bench::SamplesPassed(frame)); };
    const double rendererSamples = samplesPassed(rendererFrame);
    const double plainSamples = samplesPassed(plainFrame);
    if (frames)
    {
        state.counters["renderer_ms"] = ms / double(frames);
        state.counters["plain_ms"] = plainMs / double(frames);
        state.counters["renderer_vs_plain"] = plainMs > 0.0 ? ms / plainMs : 0.0;
        state.counters["renderer_covered_pct"] = rendererCovered;
        state.counters["plain_covered_pct"] = plainCovered;
        state.counters["plain_tiles"] = double(plainTiles);
        state.counters["renderer_samples"] = rendererSamples;
        state.counters["plain_samples"] = plainSamples;
    }
    glDeleteTextures(1, &lit);
    for (GLuint program : programs)
        glDeleteProgram(program);
    for (PlainTile& tile : plain)
    {
        glDeleteBuffers(1, &tile.vertices);
        glDeleteBuffers(1, &tile.indices);
    }
    camera = nullptr;
}
BENCHMARK(GroundFrameBench)->Unit(benchmark::kMillisecond)->Iterations(50);
} // namespace

BENCHMARK_MAIN();
