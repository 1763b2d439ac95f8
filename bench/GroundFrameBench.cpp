// A frame of the ground's 256 tiles (a 257-vertex terrain, 16 tiles a side of 17 x 17
// vertices, one triangle strip each) on the OpenGL device, headless: through the renderer
// (culling, property state, its default shader) against plain OpenGL 2.1 drawing the same
// strips with the same texture from buffers of its own. Each frame ends with glFinish; one
// frame of each runs before the timing. Columns "renderer_ms", "plain_ms" and
// "renderer_vs_plain" (the goal is 1.5 or less), and the share of each picture the ground
// covers ("renderer_covered_pct", "plain_covered_pct"), so that neither frame draws nothing.
// Until the ground viewer's tile shaders come, the tiles draw with one checker texture under a
// white emissive material and the renderer's default shader.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the median rows.
#include <benchmark/benchmark.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <cstddef>
#include <string>
#include <vector>

#include "base/graphics/GraphicTiledGrid.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPixelLayout.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriStrips.h"
#include "engine/main/NiTriStripsData.h"
#include "engine/main/NiViewFrustum.h"
#include "platform/d3d9/DeviceChoice.h"
#include "tools/nifshot/NifShot.h"

namespace
{
constexpr std::uint32_t kSize = 512;
constexpr int kTerrainVertices = 257;
constexpr float kWorldSize = 25600.0f;

double Milliseconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

struct PlainTile
{
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei count = 0;
};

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

    GraphicTiledGrid grid;
    if (!grid.Setup(kWorldSize, kTerrainVertices, 1) || grid.GetTileCount() != 256)
    {
        state.SkipWithError("the tiled grid did not make 256 tiles");
        return;
    }
    grid.CreateTextureSets(1);
    // A checker over every tile: one repeat per tile.
    NiRefPtr<NiPixelData> pixels = new NiPixelData(64, 64, NiPixelLayout::Rgba8888, 1);
    std::uint8_t* texels = pixels->GetPixels(0);
    for (int i = 0; i < 64 * 64; ++i)
        for (int c = 0; c < 4; ++c)
            texels[4 * i + c] = ((i / 8 + i / 512) & 1) || c == 3 ? 255 : 40;
    NiRefPtr<NiSourceTexture> texture = NiSourceTexture::Create(pixels);

    grid.GetRoot()->Update(0.0f);
    std::vector<PlainTile> plain;
    const float tileSize = kWorldSize / 16.0f;
    for (int t = 0; t < grid.GetTileCount(); ++t)
    {
        NiRefPtr<NiTriStrips> tile = grid.GetTile(t);
        auto* data = static_cast<NiTriStripsData*>(tile->GetModelData());
        std::vector<float> interleaved;
        for (std::uint16_t v = 0; v < data->GetVertexCount(); ++v)
        {
            const NiPoint3& p = data->GetVertices()[v];
            NiFloatPair& uv = data->GetTextures()[v];
            uv = NiFloatPair(p.x / tileSize, p.y / tileSize);
            const NiPoint3 w = p + tile->GetWorldTranslate();
            interleaved.insert(interleaved.end(), {w.x, w.y, w.z, uv.u, uv.v});
        }
        data->MarkAsChanged(NiGeometryData::TEXTURE_MASK);
        PlainTile made;
        glGenBuffers(1, &made.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, made.vertices);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(interleaved.size() * sizeof(float)), interleaved.data(),
                     GL_STATIC_DRAW);
        made.count = GLsizei(data->GetStripListLength());
        glGenBuffers(1, &made.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, made.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(made.count * 2), data->GetStripLists(), GL_STATIC_DRAW);
        plain.push_back(made);
    }
    NiNode* root = grid.GetRoot();
    auto* texturing = new NiTexturingProperty();
    texturing->SetBaseMap(texture);
    root->AddProperty(texturing);
    // Unlit as the plain frame: a white emissive material under the texture.
    auto* material = new NiMaterialProperty();
    material->SetEmittance(NiColor(1.0f, 1.0f, 1.0f));
    root->AddProperty(material);
    root->Update(0.0f);
    root->RefreshProperties();
    root->RefreshEffects();

    NiRefPtr<NiCamera> camera = new NiCamera();
    camera->SetTranslate(NiPoint3(kWorldSize * 0.5f, kWorldSize * 0.5f, kWorldSize * 0.55f));
    camera->Update(0.0f);
    camera->LookAtWorldPoint(NiPoint3(kWorldSize * 0.5f, kWorldSize * 0.5f, 0.0f), NiPoint3(0.0f, 1.0f, 0.0f));
    camera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 100.0f, kWorldSize * 2.0f, false));
    camera->Update(0.0f);
    camera->SetRenderer(renderer);
    camera->SetScene(root);

    renderer->SetClearColorA(NiColorA(0.5f, 0.5f, 0.5f, 1.0f));
    auto rendererFrame = [&]
    {
        renderer->SetRenderTargetTexture(nullptr);
        renderer->ClearTarget(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
        camera->Click();
        glFinish();
    };
    rendererFrame();

    // The plain program: the renderer's view and projection of that frame, its own texture.
    D3DMATRIX projection = renderer->GetProjectionMatrix();
    D3DMATRIX view = renderer->GetViewMatrix();
    GLuint plainTexture = 0;
    glGenTextures(1, &plainTexture);
    glBindTexture(GL_TEXTURE_2D, plainTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    auto plainFrame = [&]
    {
        glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glBindTexture(GL_TEXTURE_2D, plainTexture);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Direct3D depth 0..w becomes OpenGL's -w..w.
        glScalef(1.0f, 1.0f, 2.0f);
        glTranslatef(0.0f, 0.0f, -0.5f);
        glMultMatrixf(&projection.m[0][0]);
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(&view.m[0][0]);
        glEnableClientState(GL_VERTEX_ARRAY);
        glClientActiveTexture(GL_TEXTURE0);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        for (const PlainTile& tile : plain)
        {
            glBindBuffer(GL_ARRAY_BUFFER, tile.vertices);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, tile.indices);
            glVertexPointer(3, GL_FLOAT, 5 * sizeof(float), nullptr);
            glTexCoordPointer(2, GL_FLOAT, 5 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
            glDrawElements(GL_TRIANGLE_STRIP, tile.count, GL_UNSIGNED_SHORT, nullptr);
        }
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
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
    // The renderer's state cache must not trust what the plain frame left bound.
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
    if (frames)
    {
        state.counters["renderer_ms"] = ms / double(frames);
        state.counters["plain_ms"] = plainMs / double(frames);
        state.counters["renderer_vs_plain"] = plainMs > 0.0 ? ms / plainMs : 0.0;
        state.counters["renderer_covered_pct"] = rendererCovered;
        state.counters["plain_covered_pct"] = plainCovered;
    }
    glDeleteTextures(1, &plainTexture);
    for (PlainTile& tile : plain)
    {
        glDeleteBuffers(1, &tile.vertices);
        glDeleteBuffers(1, &tile.indices);
    }
    camera = nullptr;
    grid.Release();
}
BENCHMARK(GroundFrameBench)->Unit(benchmark::kMillisecond)->Iterations(50);
} // namespace

BENCHMARK_MAIN();
