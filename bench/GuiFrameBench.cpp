// One frame of a full menu screen on the recording device in counting mode: a window with a
// backdrop, six captioned buttons under the windows' standard highlight (one hovered, so its
// controllers run and lay it out again every tick), a twenty-row list with its scroll bar,
// clipped at its edge, and a slider; one GUI update tick plus the draw ("us_per_frame").
// Its floor, in the same run: the device calls of that frame (states, viewports, textures and
// the DrawPrimitiveUP quads) captured once and replayed straight on the same device
// ("device_us_per_frame"), the least any drawing of that picture must do; "frame_vs_device"
// is the ratio, frame and floor taking turns at going first. Apart from the ratio, the GUI
// renderer's calls of that frame (passes, clip viewports, fonts, texts and textured quads)
// replayed into the same renderer ("renderer_replay_us_per_frame") show the renderer's
// share. "allocations_per_frame" counts the GUI side's allocations, "tick_us_per_frame" the
// update tick's share of the frame. The same ways for the sample data's main menu at 800 x 600 (its layout, textures, style
// record and texts from the build's data, "settings" hovered), alone and with the quit
// question open over it, and with the settings window open over it on its graphics tab
// (quality "Custom": every graphics row, the list clipped at its edge). Beside that, the
// settings page's BuildPage ("buildpage_us") against loading a layout table of as many rows
// as the page makes ("layout_us"), same run: the page reads no file.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <memory>
#include <vector>

#include "AllocationCount.h"

#include "base/GuiDX/GuiDevice.h"
#include "base/GuiDX/GuiHostDX.h"
#include "base/GuiDX/GuiRendererDX.h"
#include "base/GuiDX/GuiTextureManager.h"
#include "base/GuiDX/GuiTransformPool.h"
#include "base/application/Options.h"
#include "base/gameobject/DataObjectFill.h"
#include "base/gui/Button.h"
#include "base/gui/ContainerLoad.h"
#include "base/gui/GuiHost.h"
#include "base/gui/IGuiRenderer.h"
#include "base/gui/Manager.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/StdValues.h"
#include "base/gui/Text.h"
#include "base/utils/DataImpl.h"
#include "base/utils/EventData.h"
#include "base/utils/FileIndex.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/SingletonRegistry.h"
#include "base/utils/StringConversion.h"
#include "game/frontend/GuiMainMenu.h"
#include "game/frontend/GuiSettings.h"
#include "platform/d3d9/CapabilityProfile.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/RecordingDevice.h"
#include "platform/d3d9/RecordingDirect3D9.h"
#include "platform/win32/Win32.h"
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

// The GUI renderer's calls of one frame, kept in order and passed on to the renderer it
// stands in front of. Fonts made and texts measured are the GUI's own layout work and are
// not kept; everything a frame must submit is.
class CapturingRenderer final : public gui::IGuiRenderer
{
public:
    enum class Kind
    {
        BeginPass,
        EndPass,
        ClipViewport,
        RestoreViewport,
        SelectFont,
        Text,
        Quad,
        LineStrip,
        Rectangle,
    };
    struct Call
    {
        Kind kind;
        std::array<int32, 4> value;
        std::array<float, 5> edges;
        uint32 alignment;
        gui::GuiRect rect;
        bool hasRect;
        gui::GuiColor colour;
        gui::GuiColor added;
        gui::GuiTransform transform;
        gui::IGuiTexture* texture;
        WString text;
        std::vector<gui::GuiPoint> points;
    };

    explicit CapturingRenderer(gui::IGuiRenderer* renderer) : m_pRenderer(renderer) {}

    void BeginPass() override
    {
        Keep(Kind::BeginPass);
        m_pRenderer->BeginPass();
    }
    void EndPass() override
    {
        Keep(Kind::EndPass);
        m_pRenderer->EndPass();
    }
    void SetClipViewport(int32 x, int32 y, int32 width, int32 height) override
    {
        Keep(Kind::ClipViewport).value = {x, y, width, height};
        m_pRenderer->SetClipViewport(x, y, width, height);
    }
    void RestoreViewport() override
    {
        Keep(Kind::RestoreViewport);
        m_pRenderer->RestoreViewport();
    }
    int32 CreateFont(const WString& faceName, uint32 size, bool italic) override
    {
        return m_pRenderer->CreateFont(faceName, size, italic);
    }
    bool SelectFont(int32 index) override
    {
        Keep(Kind::SelectFont).value[0] = index;
        return m_pRenderer->SelectFont(index);
    }
    int32 GetCurrentFont() const override { return m_pRenderer->GetCurrentFont(); }
    void DrawText(const gui::GuiRect& rect, const gui::GuiColor& colour, uint32 alignment, const char16_t* text,
                  int32 length) override
    {
        Call& call = Keep(Kind::Text);
        call.rect = rect;
        call.colour = colour;
        call.alignment = alignment;
        call.value[0] = length;
        if (text && length > 0)
            call.text.assign(text, static_cast<std::size_t>(length));
        m_pRenderer->DrawText(rect, colour, alignment, text, length);
    }
    void MeasureText(gui::GuiRect& rect, const char16_t* text, int32 length, uint32 alignment) override
    {
        m_pRenderer->MeasureText(rect, text, length, alignment);
    }
    bool DrawTexturedQuad(const gui::GuiTransform& record, gui::IGuiTexture* texture, const gui::GuiColor& colour,
                          const gui::GuiColor& added, const gui::GuiRect* source) override
    {
        Call& call = Keep(Kind::Quad);
        call.transform = record;
        call.texture = texture;
        call.colour = colour;
        call.added = added;
        call.hasRect = source != nullptr;
        if (source)
            call.rect = *source;
        return m_pRenderer->DrawTexturedQuad(record, texture, colour, added, source);
    }
    void DrawLineStrip(const gui::GuiPoint* points, int32 count, const gui::GuiColor& colour, float width) override
    {
        Call& call = Keep(Kind::LineStrip);
        if (points && count > 0)
            call.points.assign(points, points + count);
        call.value[0] = count;
        call.colour = colour;
        call.edges[4] = width;
        m_pRenderer->DrawLineStrip(points, count, colour, width);
    }
    void DrawRectangle(float x0, float y0, float x1, float y1, const gui::GuiColor& colour, float width) override
    {
        Call& call = Keep(Kind::Rectangle);
        call.edges = {x0, y0, x1, y1, width};
        call.colour = colour;
        m_pRenderer->DrawRectangle(x0, y0, x1, y1, colour, width);
    }

    const std::vector<Call>& GetCalls() const { return m_calls; }
    std::size_t Count(Kind kind) const
    {
        std::size_t count = 0;
        for (const Call& call : m_calls)
            count += call.kind == kind;
        return count;
    }

    // The kept calls straight into the renderer, in one scene on the device.
    void Replay(IDirect3DDevice9* device) const
    {
        device->BeginScene();
        for (const Call& call : m_calls)
            switch (call.kind)
            {
            case Kind::BeginPass:
                m_pRenderer->BeginPass();
                break;
            case Kind::EndPass:
                m_pRenderer->EndPass();
                break;
            case Kind::ClipViewport:
                m_pRenderer->SetClipViewport(call.value[0], call.value[1], call.value[2], call.value[3]);
                break;
            case Kind::RestoreViewport:
                m_pRenderer->RestoreViewport();
                break;
            case Kind::SelectFont:
                m_pRenderer->SelectFont(call.value[0]);
                break;
            case Kind::Text:
                m_pRenderer->DrawText(call.rect, call.colour, call.alignment, call.text.c_str(), call.value[0]);
                break;
            case Kind::Quad:
                m_pRenderer->DrawTexturedQuad(call.transform, call.texture, call.colour, call.added,
                                              call.hasRect ? &call.rect : nullptr);
                break;
            case Kind::LineStrip:
                m_pRenderer->DrawLineStrip(call.points.data(), call.value[0], call.colour, call.edges[4]);
                break;
            case Kind::Rectangle:
                m_pRenderer->DrawRectangle(call.edges[0], call.edges[1], call.edges[2], call.edges[3], call.colour,
                                           call.edges[4]);
                break;
            }
        device->EndScene();
    }

private:
    Call& Keep(Kind kind)
    {
        m_calls.push_back(Call{});
        m_calls.back().kind = kind;
        return m_calls.back();
    }

    gui::IGuiRenderer* m_pRenderer;
    std::vector<Call> m_calls;
};

// The sample data's main menu as the game shows it: the data folders of the build, the GUI
// renderer on the caller's device, the main menu loaded, opened and settled, "settings"
// under the pointer; with the quit question, the message box opened over it (not modal).
class SampleMenu final : GuiHostDX
{
public:
    static constexpr int32 kWidth = 800, kHeight = 600;

    SampleMenu(IDirect3DDevice9* device, bool quitQuestion, bool settings = false) : m_pDevice(device)
    {
        const WString data = ToWString16(win32::FromFileSystemPath(SKYROUTE_BINARY_DIR "/data"));
        if (!LANGUAGE()->LoadLanguage(u"en", {data + u"\\text"}, false))
            return;
        InstallDataObjectFill();
        DATA()->SetRootFolder(data);
        DATA()->m_scanPaths.push_back(u"init");
        DATA()->m_typePaths.push_back(u"init");
        if (!DATA()->Init())
            return;
        m_menu.SetFolders({data + u"\\init\\menu"});
        m_menu.Build();
        m_cast = {data + u"\\cast"};
        Install(this);
        STDVALUES()->Load();
        GUIDEVICE()->SetDevice(device);
        GUITRANSFORMPOOL();
        // As at the game's start: without the texture manager no picture finds its texture.
        GUITEXTUREMANAGER();
        if (!GUIRENDERERDX()->Initialize(device, STDVALUES()->GetFont(), STDVALUES()->m_uFontSize) ||
            !GUIMANAGER()->Initialize(STDVALUES()->GetFont(), kWidth, kHeight))
            return;
        GuiMainMenu* menu = GUIMAINMENU();
        menu->SetBackscreenVisible(true);
        menu->LoadGuiLayer(false);
        menu->Open();
        // As the main-menu state does: the first opening loads the controls with the backdrop hidden.
        menu->SetBackscreenVisible(true);
        Tick(30);
        if (quitQuestion)
        {
            auto* box = new gui::MessageBoxW(GUIMANAGER());
            if (!box->Init())
                return;
            box->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
            box->SetLabels(u"save & exit", u"exit", u"cancel");
            box->Show(u"captionexitgame", u"textquit", 8, 9, 10, false, u"global");
            Tick(30);
        }
        if (settings && !OpenSettings(data))
            return;
        m_mouseX = kWidth / 2;
        m_mouseY = 414;
        EventData move;
        move.type = evtMouseMove;
        GUIMANAGER()->MouseMove(move);
        Tick(8);
        m_bReady = menu->IsOpen() && (!settings || GUISETTINGS()->IsOpen());
    }
    ~SampleMenu() override
    {
        SingletonRegistry::DestroyAll();
        SingletonRegistry::ForgetEmptyEntries();
        Install(nullptr);
    }
    SampleMenu(const SampleMenu&) = delete;
    SampleMenu& operator=(const SampleMenu&) = delete;

    bool IsReady() const { return m_bReady; }
    // The layout table of as many rows as the settings page has, of the same kinds.
    static constexpr const char16_t* kRowsLayout = u"settingsrows";
    void Tick(int32 count)
    {
        EventData event;
        event.type = evtTimer;
        for (int32 i = 0; i < count; ++i)
            GUIMANAGER()->UpdateGui(event);
    }
    void Frame()
    {
        m_pDevice->BeginScene();
        GUIMANAGER()->Draw();
        m_pDevice->EndScene();
    }

private:
    // The sample's option schema with the quality "Custom", the settings window opened over
    // the menu and settled, and the rows table written beside the sample's layouts.
    bool OpenSettings(const WString& data)
    {
        Options* options = OPTIONS();
        if (!options->LoadSchema(data + u"\\init\\options.ini"))
            return false;
        if (OptionEntry* quality = options->FindOption("GraphicQuality"))
            quality->value = quality->committedValue = "Custom";
        GuiSettings* window = GUISETTINGS();
        if (!window->LoadGuiLayer(false))
            return false;
        window->Open();
        Tick(30);
        std::string table = "Type|Parent|Name|Texture|UVPosX|UVPosY|UVSizeX|UVSizeY\n";
        std::size_t row = 0;
        for (gui::Component* child : window->m_pList->GetChildren())
        {
            if (child == window->m_pList->GetVerticalScrollBar() || child == window->m_pPresetPopup.get())
                continue;
            // Names the language has, so that no row logs a missing text.
            const OptionEntry& option = options->m_entries[row++ % options->m_entries.size()];
            const char* kind = child->GetTypeId() == gui::Text::TYPE     ? "Text|settingsrows|"
                : child->GetTypeId() == gui::Button::TYPE ? "Button|settingsrows|"
                                                          : "Picture|settingsrows|";
            const char* texture = child->GetTypeId() == gui::Text::TYPE     ? "||"
                : child->GetTypeId() == gui::Button::TYPE ? "|increase|"
                                                          : "|separator|";
            table += std::string(kind) + option.name.c_str() + texture + "0.1|0.1|0.3|0.05\n";
        }
        m_iPageRows = static_cast<int32>(row);
        const std::string folder = (std::filesystem::temp_directory_path() / "skyroute-guiframebench").string();
        std::filesystem::create_directories(folder);
        std::string bytes{'\xFF', '\xFE'};
        for (char c : table)
            bytes += {c, '\0'};
        std::FILE* file = std::fopen((folder + "/settingsrows.txt").c_str(), "wb");
        if (!file)
            return false;
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        m_menu.SetFolders({data + u"\\init\\menu", ToWString16(win32::FromFileSystemPath(folder))});
        m_menu.Build();
        return true;
    }

public:
    int32 GetPageRows() const { return m_iPageRows; }
    // Draws through renderer in place of the GUI renderer until given null.
    void PutRendererInFront(gui::IGuiRenderer* renderer) { m_pInFront = renderer; }

private:
    int32 GetScreenWidth() const override { return kWidth; }
    int32 GetScreenHeight() const override { return kHeight; }
    const FileIndex& GetMenuFolders() const override { return m_menu; }
    const WStringList& GetCastFolders() const override { return m_cast; }
    bool RegisterCallback(const String&, EventCallback* callback, int32, int32, int32, uint16, uint16) override
    {
        FreeCallback(callback);
        return true;
    }
    bool UnregisterCallback(int32, const String&) override { return true; }
    float GetTickLength() const override { return 0.02f; }
    void GetMousePosition(int32& x, int32& y) const override
    {
        x = m_mouseX;
        y = m_mouseY;
    }
    bool IsKeyHeld(int32) const override { return false; }
    uint16 GetDispatchLevel() const override { return 0; }
    void SetDispatchLevel(uint16) override {}
    bool IsReplaying() const override { return false; }
    void SetCursor(int32) override {}
    gui::IGuiRenderer* GetRenderer() const override
    {
        return m_pInFront ? m_pInFront : GuiHostDX::GetRenderer();
    }

    IDirect3DDevice9* m_pDevice;
    gui::IGuiRenderer* m_pInFront = nullptr;
    FileIndex m_menu{u""};
    WStringList m_cast;
    int32 m_mouseX = -1;
    int32 m_mouseY = -1;
    int32 m_iPageRows = 0;
    bool m_bReady = false;
};

// Which screen a benchmark draws; the GUI's singletons allow one at a time.
enum class Screen
{
    Fixture,
    SampleMenu,
    SampleQuitQuestion,
    SampleSettings,
};

// The recording device and one screen on it, with the renderer calls of one captured frame.
struct Setup
{
    d3d9::UniquePtr<IDirect3D9> adapter;
    d3d9::UniquePtr<IDirect3DDevice9> device;
    std::unique_ptr<menuscreen::MenuScreen> screen;
    std::unique_ptr<SampleMenu> sample;
    CapturingDevice* capturingDevice = nullptr;
    std::unique_ptr<CapturingRenderer> capturing;

    explicit Setup(Screen which)
    {
        const bool fixture = which == Screen::Fixture;
        auto* recording = new RecordingDirect3D9(d3d9::ShaderModel3Profile());
        adapter.reset(recording);
        D3DCAPS9 caps{};
        recording->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps);
        D3DPRESENT_PARAMETERS p{};
        p.BackBufferWidth = fixture ? menuscreen::kSize : SampleMenu::kWidth;
        p.BackBufferHeight = fixture ? menuscreen::kSize : SampleMenu::kHeight;
        p.BackBufferFormat = D3DFMT_X8R8G8B8;
        p.SwapEffect = D3DSWAPEFFECT_DISCARD;
        p.Windowed = true;
        auto* recordingDevice =
            new CapturingDevice(recording, 0, D3DDEVTYPE_HAL, caps, p, D3DCREATE_HARDWARE_VERTEXPROCESSING, D3DFaultPlan{});
        device.reset(recordingDevice);
        capturingDevice = recordingDevice;
        recordingDevice->Transcript().SetMode(D3DTranscript::Mode::Counting);
        if (fixture)
        {
            screen = std::make_unique<menuscreen::MenuScreen>(recordingDevice);
            if (!screen->IsReady())
                return;
            screen->Hover(0);
            screen->Tick(8);
        }
        else
        {
            sample = std::make_unique<SampleMenu>(recordingDevice, which == Screen::SampleQuitQuestion,
                                                  which == Screen::SampleSettings);
            if (!sample->IsReady())
                return;
        }
        // In front of the renderer for one frame only, so that the timed frames call it straight.
        gui::IGuiRenderer* renderer = gui::GuiHost::Get()->GetRenderer();
        if (!renderer)
            return;
        capturing = std::make_unique<CapturingRenderer>(renderer);
        PutRendererInFront(capturing.get());
        capturingDevice->Capture(true);
        Frame();
        capturingDevice->Capture(false);
        PutRendererInFront(nullptr);
    }
    ~Setup()
    {
        screen.reset();
        sample.reset();
        device.reset();
    }
    bool IsReady() const
    {
        return (screen ? screen->IsReady() : sample && sample->IsReady()) && capturing &&
            !capturing->GetCalls().empty() && !capturingDevice->GetCalls().empty();
    }
    void Tick()
    {
        if (screen)
            screen->Tick(1);
        else
            sample->Tick(1);
    }
    void Frame()
    {
        if (screen)
            screen->Frame();
        else
            sample->Frame();
    }
    void PutRendererInFront(gui::IGuiRenderer* renderer)
    {
        if (screen)
            screen->PutRendererInFront(renderer);
        else
            sample->PutRendererInFront(renderer);
    }
};

// The screen of the running benchmark; another benchmark's screen goes first.
Setup& Use(Screen which)
{
    static std::unique_ptr<Setup> current;
    static Screen currentScreen = Screen::Fixture;
    if (!current || currentScreen != which)
    {
        current.reset();
        current = std::make_unique<Setup>(which);
        currentScreen = which;
    }
    return *current;
}

double Seconds(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One GUI tick and one frame of the screen against the captured device calls replayed, same
// run; the renderer calls replayed apart.
void RunFrames(benchmark::State& state, Screen which)
{
    Setup& setup = Use(which);
    if (!setup.IsReady())
    {
        state.SkipWithError("no menu screen");
        return;
    }
    double frame = 0.0;
    double deviceOnly = 0.0;
    double rendererReplay = 0.0;
    double tickOnly = 0.0;
    std::uint64_t allocations = 0;
    auto replay = [&] {
        const auto start = std::chrono::steady_clock::now();
        setup.capturingDevice->Replay();
        deviceOnly += Seconds(start);
    };
    // The floor goes first every other time, so that neither side always finds the device's
    // data warm from the other.
    bool floorFirst = false;
    for (auto _ : state)
    {
        state.PauseTiming();
        if (floorFirst)
            replay();
        state.ResumeTiming();
        const std::uint64_t before = benchsupport::AllocationCount();
        auto start = std::chrono::steady_clock::now();
        setup.Tick();
        tickOnly += Seconds(start);
        setup.Frame();
        frame += Seconds(start);
        allocations += benchsupport::AllocationCount() - before;
        state.PauseTiming();
        if (!floorFirst)
            replay();
        start = std::chrono::steady_clock::now();
        setup.capturing->Replay(setup.device.get());
        rendererReplay += Seconds(start);
        state.ResumeTiming();
        floorFirst = !floorFirst;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = frame / n * 1e6;
    state.counters["device_us_per_frame"] = deviceOnly / n * 1e6;
    state.counters["frame_vs_device"] = deviceOnly > 0.0 ? frame / deviceOnly : 0.0;
    state.counters["renderer_replay_us_per_frame"] = rendererReplay / n * 1e6;
    state.counters["tick_us_per_frame"] = tickOnly / n * 1e6;
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["captured_device_calls"] = static_cast<double>(setup.capturingDevice->GetCalls().size());
    state.counters["captured_quads"] = static_cast<double>(setup.capturing->Count(CapturingRenderer::Kind::Quad));
    state.counters["captured_texts"] = static_cast<double>(setup.capturing->Count(CapturingRenderer::Kind::Text));
}

void BM_MenuFrame(benchmark::State& state)
{
    RunFrames(state, Screen::Fixture);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

void BM_SampleMainMenu(benchmark::State& state)
{
    RunFrames(state, Screen::SampleMenu);
}
BENCHMARK(BM_SampleMainMenu)->Unit(benchmark::kMicrosecond);

void BM_SampleMainMenuQuitQuestion(benchmark::State& state)
{
    RunFrames(state, Screen::SampleQuitQuestion);
}
BENCHMARK(BM_SampleMainMenuQuitQuestion)->Unit(benchmark::kMicrosecond);

void BM_SampleSettingsGraphics(benchmark::State& state)
{
    RunFrames(state, Screen::SampleSettings);
}
BENCHMARK(BM_SampleSettingsGraphics)->Unit(benchmark::kMicrosecond);

// The graphics page built again against the same number of layout rows loaded into a fresh
// window, alternating which goes first.
void BM_SettingsBuildPage(benchmark::State& state)
{
    Setup& setup = Use(Screen::SampleSettings);
    if (!setup.IsReady())
    {
        state.SkipWithError("no settings window");
        return;
    }
    GuiSettings* window = GUISETTINGS();
    double page = 0.0;
    double layout = 0.0;
    bool layoutFirst = false;
    auto load = [&] {
        const auto start = std::chrono::steady_clock::now();
        auto* container = new gui::Container(nullptr, gui::Container::TYPE);
        gui::LoadContainer(container, SampleMenu::kRowsLayout, false);
        delete container;
        layout += Seconds(start);
    };
    for (auto _ : state)
    {
        if (layoutFirst)
            load();
        const auto start = std::chrono::steady_clock::now();
        window->BuildPage();
        page += Seconds(start);
        if (!layoutFirst)
            load();
        layoutFirst = !layoutFirst;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["buildpage_us"] = page / n * 1e6;
    state.counters["layout_us"] = layout / n * 1e6;
    state.counters["buildpage_vs_layout"] = layout > 0.0 ? page / layout : 0.0;
    state.counters["rows"] = static_cast<double>(setup.sample->GetPageRows());
}
BENCHMARK(BM_SettingsBuildPage)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
