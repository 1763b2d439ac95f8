// The OpenGL device, headless: a textured cube drawn 1,000 times (each with its own world
// transform and its own vertex buffer) through the device's Direct3D calls, beside plain
// OpenGL 2.1 fixed function drawing the same cubes with the same state (one buffer per cube,
// one texture, glDrawElements). Each frame ends with glFinish; one frame of each runs
// before the timing, so that the rasteriser's shader compiles are not counted. Columns:
// "device_ms", "plain_ms" (mean frame times) and "device_vs_plain" (their ratio; the goal
// is 1.5 or less).
// The renderer's own share comes on top once it draws geometry.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/DeviceChoice.h"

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
    if (d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &made) != D3D_OK)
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
    GLuint framebuffer = 0;
    GLuint renderbuffers[2] = {};
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(2, renderbuffers);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, kSize, kSize);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kSize, kSize);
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
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, renderbuffers[1]);
        glViewport(0, 0, kSize, kSize);
        glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The device's state: depth test, clockwise front faces culled at the back, the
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
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glScalef(1.0f, 1.0f, 2.0f);
        glTranslatef(0.0f, 0.0f, -0.5f);
        glMultMatrixf(&projection.m[0][0]);
        glMatrixMode(GL_MODELVIEW);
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

    double deviceMs = 0.0;
    double plainMs = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        deviceFrame();
        deviceMs += Milliseconds(std::chrono::steady_clock::now() - start);
        start = std::chrono::steady_clock::now();
        plainFrame();
        plainMs += Milliseconds(std::chrono::steady_clock::now() - start);
        ++frames;
    }
    state.counters["device_ms"] = deviceMs / static_cast<double>(frames);
    state.counters["plain_ms"] = plainMs / static_cast<double>(frames);
    state.counters["device_vs_plain"] = plainMs > 0.0 ? deviceMs / plainMs : 0.0;

    glDeleteTextures(1, &plainTexture);
    glDeleteBuffers(static_cast<GLsizei>(plainBuffers.size()), plainBuffers.data());
    glDeleteRenderbuffers(2, renderbuffers);
    glDeleteFramebuffers(1, &framebuffer);
    buffers.clear();
    indexBuffer.reset();
    texture.reset();
    device.reset();
    d3d.reset();
    d3d9::UseRecordingDevice();
}
BENCHMARK(CubesBench)->Unit(benchmark::kMillisecond)->Iterations(50);
} // namespace

BENCHMARK_MAIN();
