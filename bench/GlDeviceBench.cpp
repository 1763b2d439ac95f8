// The OpenGL device, headless, beside plain OpenGL 2.1 on the same context drawing the same
// 1,000 textured cubes with the same state (one buffer per cube, one texture,
// glDrawElements). Each frame ends with glFinish; frames of each run before the timing, so
// that the rasteriser's shader compiles and the renderer's first uploads are not counted.
//  - CubesBench: the cubes through the device's Direct3D calls alone. Columns "device_ms",
//    "plain_ms" (mean frame times) and "device_vs_plain".
//  - RendererCubesBench: the sample textured cube, built 1,000 times (each with its own
//    geometry and world transform, sharing one material, depth and texturing property) under
//    a directional light, drawn object by object by the renderer with its default shader.
//    Columns "renderer_ms", "plain_ms" and "renderer_vs_plain" (the goal is 1.5 or less), and
//    "differing_pixels": pixels of the two pictures that differ by more than a few levels
//    (0 when both draw the same).
//
// On a shared machine run with --benchmark_repetitions=5 and compare the median rows.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "PlainGl.h"

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiDirectionalLight.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/main/NiViewFrustum.h"
#include "engine/main/NiViewRect.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/DeviceChoice.h"
#include "tools/nifshot/NifShot.h"
#include "tools/scenegen/SceneBuilders.h"

namespace
{
constexpr int kCubes = 1000;
constexpr std::uint32_t kSize = 256;

struct Vertex
{
    float x, y, z, u, v;
};

std::vector<Vertex> CubeVertices()
{
    std::vector<Vertex> vertices;
    const float s = 0.5f;
    const float faces[6][4][3] = {{{-s, s, -s}, {s, s, -s}, {s, -s, -s}, {-s, -s, -s}},
                                  {{s, s, s}, {-s, s, s}, {-s, -s, s}, {s, -s, s}},
                                  {{-s, s, s}, {-s, s, -s}, {-s, -s, -s}, {-s, -s, s}},
                                  {{s, s, -s}, {s, s, s}, {s, -s, s}, {s, -s, -s}},
                                  {{-s, s, s}, {s, s, s}, {s, s, -s}, {-s, s, -s}},
                                  {{-s, -s, -s}, {s, -s, -s}, {s, -s, s}, {-s, -s, s}}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& face : faces)
        for (int i = 0; i < 4; ++i)
            vertices.push_back({face[i][0], face[i][1], face[i][2], uv[i][0], uv[i][1]});
    return vertices;
}

std::vector<std::uint16_t> CubeIndices()
{
    std::vector<std::uint16_t> indices;
    for (std::uint16_t f = 0; f < 6; ++f)
        for (std::uint16_t i : {0, 1, 2, 0, 2, 3})
            indices.push_back(static_cast<std::uint16_t>(f * 4 + i));
    return indices;
}

// World transforms of a 10 x 10 x 10 block of small cubes in front of the camera.
D3DMATRIX World(int index)
{
    D3DMATRIX m;
    const float scale = 0.15f;
    m.m[0][0] = m.m[1][1] = m.m[2][2] = scale;
    m.m[3][0] = (static_cast<float>(index % 10) - 4.5f) * 0.2f;
    m.m[3][1] = (static_cast<float>((index / 10) % 10) - 4.5f) * 0.2f;
    m.m[3][2] = 3.0f + static_cast<float>(index / 100) * 0.2f;
    m.m[3][3] = 1.0f;
    return m;
}

D3DMATRIX Projection()
{
    // Perspective, 90 degrees, near 0.5, far 10, Direct3D depth 0..w.
    D3DMATRIX m;
    const float n = 0.5f;
    const float f = 10.0f;
    m.m[0][0] = 1.0f;
    m.m[1][1] = 1.0f;
    m.m[2][2] = f / (f - n);
    m.m[2][3] = 1.0f;
    m.m[3][2] = -n * f / (f - n);
    return m;
}

double Milliseconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Times the two frames in turn, one of each per iteration, and sets the mean frame times
// and their ratio under the given names. Around the plain frame, outside the timing, aside
// and back run when given.
void TimeInTurn(benchmark::State& state, const std::function<void()>& frame,
                const std::function<void()>& plainFrame, const std::string& name,
                const std::function<void()>& aside = {}, const std::function<void()>& back = {})
{
    double ms = 0.0;
    double plainMs = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        frame();
        ms += Milliseconds(std::chrono::steady_clock::now() - start);
        if (aside)
            aside();
        start = std::chrono::steady_clock::now();
        plainFrame();
        plainMs += Milliseconds(std::chrono::steady_clock::now() - start);
        if (back)
            back();
        ++frames;
    }
    if (frames == 0)
        return;
    state.counters[name + "_ms"] = ms / static_cast<double>(frames);
    state.counters["plain_ms"] = plainMs / static_cast<double>(frames);
    state.counters[name + "_vs_plain"] = plainMs > 0.0 ? ms / plainMs : 0.0;
}

void CubesBench(benchmark::State& state)
{
    if (!d3d9::UseOpenGL(nullptr))
    {
        state.SkipWithError("no OpenGL 2.1 context");
        return;
    }
    d3d9::UniquePtr<IDirect3D9> d3d(Direct3DCreate9(D3D_SDK_VERSION));
    D3DPRESENT_PARAMETERS p;
    p.BackBufferWidth = kSize;
    p.BackBufferHeight = kSize;
    p.BackBufferFormat = D3DFMT_X8R8G8B8;
    p.SwapEffect = D3DSWAPEFFECT_DISCARD;
    p.Windowed = true;
    p.EnableAutoDepthStencil = true;
    p.AutoDepthStencilFormat = D3DFMT_D24S8;
    IDirect3DDevice9* made = nullptr;
    if (d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &made) !=
        D3D_OK)
    {
        state.SkipWithError("no OpenGL device");
        return;
    }
    d3d9::UniquePtr<IDirect3DDevice9> device(made);

    const std::vector<Vertex> vertices = CubeVertices();
    const std::vector<std::uint16_t> indices = CubeIndices();
    const auto vertexBytes = static_cast<std::uint32_t>(vertices.size() * sizeof(Vertex));
    const auto indexBytes = static_cast<std::uint32_t>(indices.size() * 2);
    std::vector<d3d9::UniquePtr<IDirect3DVertexBuffer9>> buffers;
    for (int i = 0; i < kCubes; ++i)
    {
        IDirect3DVertexBuffer9* vb = nullptr;
        device->CreateVertexBuffer(vertexBytes, 0, 0, D3DPOOL_MANAGED, &vb, nullptr);
        void* data = nullptr;
        vb->Lock(0, 0, &data, 0);
        std::memcpy(data, vertices.data(), vertexBytes);
        vb->Unlock();
        buffers.emplace_back(vb);
    }
    IDirect3DIndexBuffer9* ib = nullptr;
    device->CreateIndexBuffer(indexBytes, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib, nullptr);
    d3d9::UniquePtr<IDirect3DIndexBuffer9> indexBuffer(ib);
    void* data = nullptr;
    ib->Lock(0, 0, &data, 0);
    std::memcpy(data, indices.data(), indexBytes);
    ib->Unlock();
    IDirect3DTexture9* made2 = nullptr;
    device->CreateTexture(64, 64, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &made2, nullptr);
    d3d9::UniquePtr<IDirect3DTexture9> texture(made2);
    std::vector<std::uint32_t> texels(64 * 64);
    for (std::uint32_t i = 0; i < texels.size(); ++i)
        texels[i] = ((i / 8 + i / 512) & 1) ? 0xFFFFFFFFu : 0xFF202020u;
    D3DLOCKED_RECT locked;
    texture->LockRect(0, &locked, nullptr, 0);
    for (std::uint32_t row = 0; row < 64; ++row)
        std::memcpy(static_cast<std::uint8_t*>(locked.pBits) + row * locked.Pitch, &texels[row * 64], 256);
    texture->UnlockRect(0);

    const D3DMATRIX projection = Projection();
    D3DMATRIX view;
    for (int i = 0; i < 4; ++i)
        view.m[i][i] = 1.0f;
    device->SetTransform(D3DTS_PROJECTION, &projection);
    device->SetTransform(D3DTS_VIEW, &view);
    device->SetRenderState(D3DRS_LIGHTING, 0);
    device->SetTexture(0, texture.get());
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    device->SetFVF(D3DFVF_XYZ | D3DFVF_TEX1);
    device->SetIndices(indexBuffer.get());
    std::vector<D3DMATRIX> worlds;
    for (int i = 0; i < kCubes; ++i)
        worlds.push_back(World(i));

    // The plain program: its own framebuffer, buffers and texture on the same context.
    auto target = std::make_unique<bench::PlainTarget>(kSize, kSize);
    std::vector<GLuint> plainBuffers(kCubes + 1);
    glGenBuffers(static_cast<GLsizei>(plainBuffers.size()), plainBuffers.data());
    for (int i = 0; i < kCubes; ++i)
    {
        glBindBuffer(GL_ARRAY_BUFFER, plainBuffers[i]);
        glBufferData(GL_ARRAY_BUFFER, vertexBytes, vertices.data(), GL_STATIC_DRAW);
    }
    GLuint plainTexture = 0;
    glGenTextures(1, &plainTexture);

    auto deviceFrame = [&]
    {
        // The plain frame bound its own framebuffer: the device binds its target again.
        IDirect3DSurface9* backBuffer = nullptr;
        device->GetRenderTarget(0, &backBuffer);
        device->SetRenderTarget(0, backBuffer);
        backBuffer->Release();
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF808080u, 1.0f, 0);
        device->BeginScene();
        for (int i = 0; i < kCubes; ++i)
        {
            device->SetTransform(D3DTS_WORLD, &worlds[static_cast<std::size_t>(i)]);
            device->SetStreamSource(0, buffers[static_cast<std::size_t>(i)].get(), 0, sizeof(Vertex));
            device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 24, 0, 12);
        }
        device->EndScene();
        glFinish();
    };
    bool first = true;
    // The same frame in plain OpenGL 2.1 fixed function.
    auto plainFrame = [&]
    {
        target->Begin();
        // The device's state: depth test, clockwise front faces culled at the back, no lighting, the
        // texture replacing the colour.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        glDisable(GL_LIGHTING);
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glBindTexture(GL_TEXTURE_2D, plainTexture);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, plainBuffers[kCubes]);
        if (first)
        {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, indices.data(), GL_STATIC_DRAW);
            first = false;
        }
        bench::LoadProjection(projection);
        glEnableClientState(GL_VERTEX_ARRAY);
        glClientActiveTexture(GL_TEXTURE0);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        for (int i = 0; i < kCubes; ++i)
        {
            glLoadMatrixf(&worlds[static_cast<std::size_t>(i)].m[0][0]);
            glBindBuffer(GL_ARRAY_BUFFER, plainBuffers[static_cast<std::size_t>(i)]);
            glVertexPointer(3, GL_FLOAT, sizeof(Vertex), nullptr);
            glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), reinterpret_cast<const void*>(12));
            glDrawElements(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, nullptr);
        }
        glFinish();
    };
    // One frame each first: the rasteriser compiles its shaders for new state once.
    deviceFrame();
    plainFrame();

    TimeInTurn(state, deviceFrame, plainFrame, "device");

    glDeleteTextures(1, &plainTexture);
    glDeleteBuffers(static_cast<GLsizei>(plainBuffers.size()), plainBuffers.data());
    target.reset();
    buffers.clear();
    indexBuffer.reset();
    texture.reset();
    device.reset();
    d3d.reset();
    d3d9::UseRecordingDevice();
}
BENCHMARK(CubesBench)->Unit(benchmark::kMillisecond)->Iterations(50);

// A folder of its own holding the cube's texture file, current while it lives: the cube names
// its texture relative to the working folder.
class TextureFolder
{
public:
    TextureFolder()
    {
        std::error_code ignored;
        m_kPrevious = std::filesystem::current_path(ignored);
        std::string pattern = (std::filesystem::temp_directory_path(ignored) / "glbench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return;
        m_kFolder = pattern;
        const std::vector<std::uint8_t> checker = scenegen::MakeCheckerTga();
        std::ofstream(m_kFolder / scenegen::kCheckerFileName, std::ios::binary)
            .write(reinterpret_cast<const char*>(checker.data()),
                   static_cast<std::streamsize>(checker.size()));
        std::filesystem::current_path(m_kFolder, ignored);
    }
    ~TextureFolder()
    {
        std::error_code ignored;
        std::filesystem::current_path(m_kPrevious, ignored);
        if (!m_kFolder.empty())
            std::filesystem::remove_all(m_kFolder, ignored);
    }
    TextureFolder(const TextureFolder&) = delete;
    TextureFolder& operator=(const TextureFolder&) = delete;

    bool Made() const { return !m_kFolder.empty(); }

private:
    std::filesystem::path m_kPrevious;
    std::filesystem::path m_kFolder;
};

// The cube's vertices as the plain program keeps them.
struct LitVertex
{
    float position[3];
    float normal[3];
    std::uint32_t colour; // blue, green, red, alpha bytes in memory
    float uv[2];
};

std::uint32_t Byte(float channel)
{
    return static_cast<std::uint32_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

std::vector<LitVertex> VerticesOf(const NiGeometryData& data)
{
    std::vector<LitVertex> vertices(data.GetVertexCount());
    for (std::size_t i = 0; i < vertices.size(); ++i)
    {
        const NiPoint3& p = data.GetVertices()[i];
        const NiPoint3& n = data.GetNormals()[i];
        const NiColorA& c = data.GetColors()[i];
        const NiFloatPair& t = data.GetTextures()[i];
        vertices[i] = {{p.x, p.y, p.z},
                       {n.x, n.y, n.z},
                       Byte(c.a) << 24 | Byte(c.r) << 16 | Byte(c.g) << 8 | Byte(c.b),
                       {t.u, t.v}};
    }
    return vertices;
}

// Rows top first, four bytes (red, green, blue, alpha) per pixel.
std::vector<std::uint8_t> ReadPlainPicture(std::uint32_t size)
{
    std::vector<std::uint8_t> rows(std::size_t(size) * size * 4);
    glReadPixels(0, 0, static_cast<GLsizei>(size), static_cast<GLsizei>(size), GL_RGBA, GL_UNSIGNED_BYTE,
                 rows.data());
    std::vector<std::uint8_t> picture(rows.size());
    const std::size_t pitch = std::size_t(size) * 4;
    for (std::uint32_t y = 0; y < size; ++y)
        std::memcpy(&picture[y * pitch], &rows[(size - 1 - y) * pitch], pitch);
    return picture;
}

// Pixels of the renderer's frame buffer whose colour differs from the plain picture's by
// more than a few levels in any channel; every pixel when the frame buffer cannot be read.
std::uint32_t DifferingPixels(NiDX9Renderer& renderer, const std::vector<std::uint8_t>& plain,
                              std::uint32_t size)
{
    NiRefPtr<NiPixelData> pixels = renderer.CaptureFrameBufferPixels(nullptr);
    if (!pixels || pixels->GetWidth() != size || pixels->GetHeight() != size ||
        pixels->GetLayout().GetBytesPerPixel() != 4)
        return size * size;
    const NiPixelLayout& layout = pixels->GetLayout();
    std::uint32_t differing = 0;
    for (std::size_t i = 0; i < std::size_t(size) * size; ++i)
    {
        std::uint32_t value;
        std::memcpy(&value, pixels->GetPixels(0) + i * 4, 4);
        bool same = true;
        for (unsigned channel = 0; channel < 3; ++channel)
        {
            std::uint32_t mask = layout.GetMask(channel);
            std::uint32_t level = value & mask;
            while (mask && !(mask & 1u))
            {
                mask >>= 1;
                level >>= 1;
            }
            same &= std::abs(static_cast<int>(level) - static_cast<int>(plain[i * 4 + channel])) <= 4;
        }
        differing += same ? 0 : 1;
    }
    return differing;
}

void RendererCubesBench(benchmark::State& state)
{
    nifshot::NifShot shot;
    std::string why;
    if (!shot.Open(kSize, kSize, why))
    {
        state.SkipWithError(why.c_str());
        return;
    }
    TextureFolder folder;
    if (!folder.Made())
    {
        state.SkipWithError("no folder for the cube's texture");
        return;
    }
    NiDX9Renderer& renderer = *shot.GetRenderer();
    renderer.SetClearColor(NiColor(0.5f, 0.5f, 0.5f));

    // The cubes, a 10 x 10 x 10 block around the origin, each turned its own way about z.
    NiRefPtr<NiNode> root = new NiNode;
    std::vector<NiRefPtr<NiTriShape>> cubes;
    NiRefPtr<NiTriShape> first;
    for (int i = 0; i < kCubes; ++i)
    {
        NiRefPtr<NiNode> built = scenegen::BuildTexturedCube();
        NiRefPtr<NiTriShape> cube = static_cast<NiTriShape*>(built->GetAt(0));
        built->DetachChild(cube);
        if (!first)
            first = cube;
        else
        {
            cube->RemoveAllProperties();
            for (int type : {NiProperty::MATERIAL, NiProperty::ZBUFFER, NiProperty::TEXTURING})
                cube->AddProperty(first->GetProperty(type));
        }
        NiRotMatrix turn;
        turn.SetRotationZ(0.05f * static_cast<float>(i));
        cube->SetRotate(turn);
        cube->SetScale(0.12f);
        cube->SetTranslate(NiPoint3((static_cast<float>(i % 10) - 4.5f) * 0.2f,
                                    (static_cast<float>((i / 10) % 10) - 4.5f) * 0.2f,
                                    (static_cast<float>(i / 100) - 4.5f) * 0.2f));
        root->AttachChild(cube);
        cubes.push_back(cube);
    }
    // The camera looks at the block from the front, a little from the side and above; the
    // light shines along the view.
    NiRefPtr<NiCamera> camera = new NiCamera;
    camera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 8.0f, false));
    camera->SetTranslate(NiPoint3(-3.6f, -1.2f, 1.2f));
    camera->Update(0.0f);
    camera->LookAtWorldPoint(NiPoint3(0.0f, 0.0f, 0.0f), NiPoint3(0.0f, 0.0f, 1.0f));
    camera->Update(0.0f);
    NiDirectionalLight* sun = nifshot::AddLightAlongView(*root, *camera);
    root->Update(0.0f);
    root->RefreshProperties();
    root->RefreshEffects();

    std::vector<D3DMATRIX> worlds(cubes.size());
    auto rendererFrame = [&]
    {
        renderer.ClearTarget(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
        renderer.SetViewCamera(camera->GetWorldLocation(), camera->GetWorldDirection(),
                               camera->GetWorldUpVector(), camera->GetWorldRightVector(),
                               camera->GetViewFrustum(), camera->GetViewPort(), nullptr);
        renderer.BeginScene();
        for (NiTriShape* cube : cubes)
            cube->DrawNow(renderer);
        renderer.EndScene();
        glFinish();
    };
    // The first frame queues the geometry, the second packs it; the world matrices the
    // renderer hands the device are the plain program's.
    rendererFrame();
    renderer.ClearTarget(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
    renderer.BeginScene();
    for (std::size_t i = 0; i < cubes.size(); ++i)
    {
        cubes[i]->DrawNow(renderer);
        worlds[i] = renderer.GetWorldMatrix();
    }
    renderer.EndScene();
    const D3DMATRIX view = renderer.GetViewMatrix();
    const D3DMATRIX projection = renderer.GetProjectionMatrix();
    const NiPoint3 light = sun->GetWorldDirection();

    // The plain program: one vertex and one index buffer per cube, one texture, the state
    // the default shader sets for the cube.
    bench::PlainTarget target(kSize, kSize);
    std::vector<GLuint> plainBuffers(2 * cubes.size());
    glGenBuffers(static_cast<GLsizei>(plainBuffers.size()), plainBuffers.data());
    GLsizei indexCount = 0;
    for (std::size_t i = 0; i < cubes.size(); ++i)
    {
        const auto* data = static_cast<const NiTriShapeData*>(cubes[i]->GetModelData());
        const std::vector<LitVertex> vertices = VerticesOf(*data);
        glBindBuffer(GL_ARRAY_BUFFER, plainBuffers[2 * i]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(LitVertex)),
                     vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, plainBuffers[2 * i + 1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data->GetTriListLength() * 2),
                     data->GetTriList(), GL_STATIC_DRAW);
        indexCount = static_cast<GLsizei>(data->GetTriListLength());
    }
    GLuint plainTexture = 0;
    glGenTextures(1, &plainTexture);
    glBindTexture(GL_TEXTURE_2D, plainTexture);
    {
        // The checker file's pixels: 18 bytes of header, rows from the top, blue, green, red.
        const std::vector<std::uint8_t> checker = scenegen::MakeCheckerTga();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, 64, 64, 0, GL_BGR, GL_UNSIGNED_BYTE, checker.data() + 18);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    auto plainFrame = [&]
    {
        target.Begin();
        // The scene's triangles wind counter-clockwise on the screen.
        bench::UseRendererDepthAndCulling();
        glDisable(GL_BLEND);
        glDisable(GL_ALPHA_TEST);
        // Lit by one white directional light (white ambient too) on the material alone (no
        // vertex-colour property asks for the vertex colours). The cubes are scaled: their
        // normals are normalised again.
        glEnable(GL_NORMALIZE);
        bench::LoadProjection(projection);
        glLoadMatrixf(&view.m[0][0]);
        const float position[4] = {-light.x, -light.y, -light.z, 0.0f};
        const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        const float ambient[4] = {0.5f, 0.5f, 0.5f, 1.0f};
        glEnable(GL_LIGHTING);
        glLightfv(GL_LIGHT0, GL_POSITION, position);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
        glLightfv(GL_LIGHT0, GL_AMBIENT, white);
        glLightfv(GL_LIGHT0, GL_SPECULAR, black);
        glEnable(GL_LIGHT0);
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
        glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, black);
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 12.0f);
        glDisable(GL_COLOR_MATERIAL);
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glBindTexture(GL_TEXTURE_2D, plainTexture);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glClientActiveTexture(GL_TEXTURE0);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        for (std::size_t i = 0; i < cubes.size(); ++i)
        {
            glLoadMatrixf(&view.m[0][0]);
            glMultMatrixf(&worlds[i].m[0][0]);
            glBindBuffer(GL_ARRAY_BUFFER, plainBuffers[2 * i]);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, plainBuffers[2 * i + 1]);
            glVertexPointer(3, GL_FLOAT, sizeof(LitVertex),
                            reinterpret_cast<const void*>(offsetof(LitVertex, position)));
            glNormalPointer(GL_FLOAT, sizeof(LitVertex),
                            reinterpret_cast<const void*>(offsetof(LitVertex, normal)));
            glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, sizeof(LitVertex),
                           reinterpret_cast<const void*>(offsetof(LitVertex, colour)));
            glTexCoordPointer(2, GL_FLOAT, sizeof(LitVertex),
                              reinterpret_cast<const void*>(offsetof(LitVertex, uv)));
            glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, nullptr);
        }
        glFinish();
    };
    // The plain frame leaves the device's state as it found it, outside the timing.
    bench::ContextAside aside;
    auto plainFrameAside = [&] { aside.Save(); };
    auto plainFrameBack = [&] { aside.Restore(); };

    // Both pictures once, compared.
    rendererFrame();
    plainFrameAside();
    plainFrame();
    const std::vector<std::uint8_t> plainPicture = ReadPlainPicture(kSize);
    plainFrameBack();
    state.counters["differing_pixels"] = DifferingPixels(renderer, plainPicture, kSize);

    TimeInTurn(state, rendererFrame, plainFrame, "renderer", plainFrameAside, plainFrameBack);
    glDeleteTextures(1, &plainTexture);
    glDeleteBuffers(static_cast<GLsizei>(plainBuffers.size()), plainBuffers.data());
}
BENCHMARK(RendererCubesBench)->Unit(benchmark::kMillisecond)->Iterations(50);
} // namespace

BENCHMARK_MAIN();
