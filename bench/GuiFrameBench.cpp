// One frame of a full menu screen on the recording device in counting mode: a window with a
// backdrop, six captioned buttons under the windows' standard highlight (one hovered, so its
// controllers run and lay it out again every tick), a twenty-row list with its scroll bar,
// clipped at its edge, and a slider; one GUI update tick plus the draw ("us_per_frame").
// Beside it, in the same run, the same device calls captured from that frame (states,
// viewports, textures and the DrawPrimitiveUP quads) replayed
// straight ("bare_us_per_frame"), the least any GUI must do; "frame_vs_bare" is the ratio.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/d3d9/CapabilityProfile.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/RecordingDevice.h"
#include "platform/d3d9/RecordingDirect3D9.h"
#include "tests/game/frontend/MenuScreen.h"

namespace
{
// A recording device that, while capturing, also keeps the state and draw calls in order.
class CapturingDevice final : public RecordingDevice
{
public:
    enum class Kind
    {
        RenderState,
        Texture,
        StageState,
        SamplerState,
        Fvf,
        VertexShader,
        PixelShader,
        Viewport,
        Draw,
    };
    struct Call
    {
        Kind kind;
        std::uint32_t a, b, c;
        void* object;
        std::vector<std::uint8_t> vertices;
    };

    using RecordingDevice::RecordingDevice;

    HRESULT SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value) override
    {
        Keep({Kind::RenderState, static_cast<std::uint32_t>(state), value, 0, nullptr, {}});
        return RecordingDevice::SetRenderState(state, value);
    }
    HRESULT SetTexture(std::uint32_t sampler, IDirect3DBaseTexture9* texture) override
    {
        Keep({Kind::Texture, sampler, 0, 0, texture, {}});
        return RecordingDevice::SetTexture(sampler, texture);
    }
    HRESULT SetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type, std::uint32_t value) override
    {
        Keep({Kind::StageState, stage, static_cast<std::uint32_t>(type), value, nullptr, {}});
        return RecordingDevice::SetTextureStageState(stage, type, value);
    }
    HRESULT SetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type, std::uint32_t value) override
    {
        Keep({Kind::SamplerState, sampler, static_cast<std::uint32_t>(type), value, nullptr, {}});
        return RecordingDevice::SetSamplerState(sampler, type, value);
    }
    HRESULT SetFVF(std::uint32_t fvf) override
    {
        Keep({Kind::Fvf, fvf, 0, 0, nullptr, {}});
        return RecordingDevice::SetFVF(fvf);
    }
    HRESULT SetVertexShader(IDirect3DVertexShader9* shader) override
    {
        Keep({Kind::VertexShader, 0, 0, 0, shader, {}});
        return RecordingDevice::SetVertexShader(shader);
    }
    HRESULT SetPixelShader(IDirect3DPixelShader9* shader) override
    {
        Keep({Kind::PixelShader, 0, 0, 0, shader, {}});
        return RecordingDevice::SetPixelShader(shader);
    }
    HRESULT SetViewport(const D3DVIEWPORT9* viewport) override
    {
        if (m_bCapturing)
        {
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(viewport);
            Keep({Kind::Viewport, 0, 0, 0, nullptr, std::vector<std::uint8_t>(bytes, bytes + sizeof *viewport)});
        }
        return RecordingDevice::SetViewport(viewport);
    }
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, std::uint32_t primitives, const void* vertices,
                            std::uint32_t stride) override
    {
        if (m_bCapturing)
        {
            // Triangle lists only: three vertices a primitive.
            const auto* bytes = static_cast<const std::uint8_t*>(vertices);
            Keep({Kind::Draw, static_cast<std::uint32_t>(type), primitives, stride, nullptr,
                  std::vector<std::uint8_t>(bytes, bytes + std::size_t{primitives} * 3 * stride)});
        }
        return RecordingDevice::DrawPrimitiveUP(type, primitives, vertices, stride);
    }

    void Capture(bool on) { m_bCapturing = on; }
    const std::vector<Call>& GetCalls() const { return m_calls; }

    // The captured calls straight on this device, in one scene.
    void Replay()
    {
        BeginScene();
        for (const Call& call : m_calls)
            switch (call.kind)
            {
            case Kind::RenderState:
                RecordingDevice::SetRenderState(static_cast<D3DRENDERSTATETYPE>(call.a), call.b);
                break;
            case Kind::Texture:
                RecordingDevice::SetTexture(call.a, static_cast<IDirect3DBaseTexture9*>(call.object));
                break;
            case Kind::StageState:
                RecordingDevice::SetTextureStageState(call.a, static_cast<D3DTEXTURESTAGESTATETYPE>(call.b), call.c);
                break;
            case Kind::SamplerState:
                RecordingDevice::SetSamplerState(call.a, static_cast<D3DSAMPLERSTATETYPE>(call.b), call.c);
                break;
            case Kind::Fvf:
                RecordingDevice::SetFVF(call.a);
                break;
            case Kind::VertexShader:
                RecordingDevice::SetVertexShader(static_cast<IDirect3DVertexShader9*>(call.object));
                break;
            case Kind::PixelShader:
                RecordingDevice::SetPixelShader(static_cast<IDirect3DPixelShader9*>(call.object));
                break;
            case Kind::Viewport:
                RecordingDevice::SetViewport(reinterpret_cast<const D3DVIEWPORT9*>(call.vertices.data()));
                break;
            case Kind::Draw:
                RecordingDevice::DrawPrimitiveUP(static_cast<D3DPRIMITIVETYPE>(call.a), call.b, call.vertices.data(),
                                                 call.c);
                break;
            }
        EndScene();
    }

private:
    void Keep(Call call)
    {
        if (m_bCapturing)
            m_calls.push_back(std::move(call));
    }

    bool m_bCapturing = false;
    std::vector<Call> m_calls;
};

struct Setup
{
    d3d9::UniquePtr<IDirect3D9> adapter;
    d3d9::UniquePtr<IDirect3DDevice9> device;
    CapturingDevice* capturing = nullptr;
    std::unique_ptr<menuscreen::MenuScreen> screen;

    Setup()
    {
        auto* recording = new RecordingDirect3D9(d3d9::ShaderModel3Profile());
        adapter.reset(recording);
        D3DCAPS9 caps{};
        recording->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps);
        D3DPRESENT_PARAMETERS p{};
        p.BackBufferWidth = menuscreen::kSize;
        p.BackBufferHeight = menuscreen::kSize;
        p.BackBufferFormat = D3DFMT_X8R8G8B8;
        p.SwapEffect = D3DSWAPEFFECT_DISCARD;
        p.Windowed = true;
        capturing = new CapturingDevice(recording, 0, D3DDEVTYPE_HAL, caps, p, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                        D3DFaultPlan{});
        device.reset(capturing);
        capturing->Transcript().SetMode(D3DTranscript::Mode::Counting);
        screen = std::make_unique<menuscreen::MenuScreen>(capturing);
        if (!screen->IsReady())
            return;
        screen->Hover(0);
        screen->Tick(8);
        capturing->Capture(true);
        screen->Frame();
        capturing->Capture(false);
    }
    ~Setup()
    {
        screen.reset();
        device.reset();
    }
};

double Seconds(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_MenuFrame(benchmark::State& state)
{
    static Setup setup;
    if (!setup.screen->IsReady() || setup.capturing->GetCalls().empty())
    {
        state.SkipWithError("no menu screen");
        return;
    }
    double frame = 0.0;
    double bare = 0.0;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        setup.screen->Tick(1);
        setup.screen->Frame();
        frame += Seconds(start);
        state.PauseTiming();
        start = std::chrono::steady_clock::now();
        setup.capturing->Replay();
        bare += Seconds(start);
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = frame / n * 1e6;
    state.counters["bare_us_per_frame"] = bare / n * 1e6;
    state.counters["frame_vs_bare"] = bare > 0.0 ? frame / bare : 0.0;
    state.counters["captured_calls"] = static_cast<double>(setup.capturing->GetCalls().size());
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
