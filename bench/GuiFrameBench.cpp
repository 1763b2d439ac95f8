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
// The sample airplane list (BM_SampleAirplaneList): the list open on 50 of the player's
// airplanes, its rows filled, the information window open on the first, against its device
// calls replayed in the same way. Beside it, BM_AirplaneListUpdateValues: the list's timed
// refresh over 200 airplanes that do not change, its allocations ("allocations_per_update", 0
// wanted) and rows made after the first ("rows_made").
//
// The new game's windows alike (BM_SampleFreeplaySelection, BM_SampleAvatarCreate): the
// free-play selection over 50 airports, scrolled to the middle with the middle one selected,
// and the avatar creation on the first preset, each against its device calls replayed.
//
// On OpenGL, BM_SampleMainMenuOnWindow: the main menu's device calls on the OpenGL device in a
// window (it needs a display, e.g. Xvfb) beside a plain OpenGL drawer of the same quads.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <memory>
#include <vector>

#include <SDL2/SDL.h>

#include "AllocationCount.h"
#include "CapturingRenderer.h"
#include "PlainGl.h"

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
#include "base/utils/ToWString.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/airplanewindows/GuiAirplaneInfo.h"
#include "game/airplanewindows/GuiAirplaneList.h"
#include "game/frontend/GuiAvatarCreate.h"
#include "game/frontend/GuiFreeplaySelection.h"
#include "game/frontend/GuiMainMenu.h"
#include "game/frontend/GuiObjectListEntry.h"
#include "game/frontend/GuiSettings.h"
#include "platform/d3d9/CapabilityProfile.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/DeviceChoice.h"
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

using bench::CapturingRenderer;

// The sample data's main menu as the game shows it: the data folders of the build, the GUI
// renderer on the caller's device, the main menu loaded, opened and settled, "settings"
// under the pointer; with the quit question, the message box opened over it (not modal).
class SampleMenu final : GuiHostDX
{
public:
    static constexpr int32 kWidth = 800, kHeight = 600;

    // The new game's windows a screen may show instead of the menu.
    enum class NewGame
    {
        None,
        Freeplay,
        AvatarCreate,
    };
    SampleMenu(IDirect3DDevice9* device, bool quitQuestion, bool settings = false, bool airplaneList = false,
               NewGame newGame = NewGame::None)
        : m_pDevice(device)
    {
        const WString data = ToWString16(win32::FromFileSystemPath(SKYROUTE_BINARY_DIR "/data"));
        if (!LANGUAGE()->LoadLanguage(u"en", {data + u"\\text"}, false))
            return;
        UtilsHost::Install(DataObjectFillHost());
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
        if (airplaneList)
        {
            m_bReady = OpenAirplaneList(kListedAirplanes);
            return;
        }
        if (newGame == NewGame::Freeplay)
        {
            m_bReady = OpenFreeplay(kListedAirports);
            return;
        }
        if (newGame == NewGame::AvatarCreate)
        {
            m_bReady = OpenAvatarCreate();
            return;
        }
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
    static constexpr uint32 kListedAirplanes = 50;
    static constexpr uint32 kListedAirports = 50;
    // The player's airplanes up to count (ids 1 to count), each with a name, a condition, a
    // worth and its crew, as the airline's airplanes are.
    static void AddAirplanes(uint32 count)
    {
        GameObjectManager* objects = GameObjectManager::GetInstance();
        objects->AddIndexKey(AIRPLANE);
        for (uint32 id = 1; id <= count; ++id)
        {
            if (objects->PeekObject(id))
                continue;
            GameObjectPtr airplane(new GameObject(u"a486dx2", u"airplane", false));
            airplane->SetId(id);
            airplane->AddVariable<bool>("airplane", true);
            airplane->AddVariable<uint32>("userid", 0);
            airplane->AddVariable<int32>("playernumber", 0);
            airplane->AddVariable<WString>("objectname", u"Skylark " + ToWString(id));
            airplane->AddVariable<float>("maintenancecondition", 0.3f + 0.01f * static_cast<float>(id % 70));
            airplane->AddVariable<int32>("worth", 18000000);
            airplane->AddVariable<STDvector<uint32>>("pilotidlist", STDvector<uint32>(2, 0));
            airplane->AddVariable<STDvector<uint32>>("stewardidlist", STDvector<uint32>(4, 0));
            for (const char* crew : {"minnumpilot", "maxnumpilot", "minnumsteward", "maxnumsteward"})
                airplane->AddVariable<uint16>(crew, crew[3] == 'n' ? (crew[6] == 'p' ? 2 : 4) : (crew[6] == 'p' ? 3 : 6));
            objects->AddObject(airplane);
        }
    }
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
    // The free-play selection over count airports of the six continents in turn, scrolled to
    // the middle of its list with the middle airport selected, and settled.
    bool OpenFreeplay(uint32 count)
    {
        static const char* const kContinents[] = {"europe", "asia", "northamerica", "southamerica", "africa",
                                                  "australia"};
        GameObjectManager* objects = GameObjectManager::GetInstance();
        objects->AddIndexKey(PORT);
        for (uint32 id = 1; id <= count; ++id)
        {
            const WString code = u"p" + ToWString(100 + id);
            GameObjectPtr port(GameObject::New(code, u"port", false));
            port->SetId(id);
            port->AddVariable<bool>("port", true);
            port->AddVariable<String>("continentname", kContinents[id % 6]);
            objects->AddObject(port);
        }
        GuiFreeplaySelection* window = GUIFREEPLAYSELECTION();
        if (!window->LoadGuiLayer(false))
            return false;
        window->Open();
        Tick(30);
        window->SelectEntryByIndex(count / 2);
        if (gui::ScrollableContainer* list = window->GetListContainer())
            list->SetScrollPosition(0.5f);
        Tick(30);
        return window->IsOpen() && window->GetEntries().size() >= count;
    }
    // The avatar creation on the sample's first preset, settled.
    bool OpenAvatarCreate()
    {
        GuiAvatarCreate* window = GUIAVATARCREATE();
        if (!window->LoadGuiLayer(false))
            return false;
        window->Open();
        Tick(30);
        return window->IsOpen();
    }
    // The airplane list opened on the player's airplanes, with the information window on its
    // first row, as the list opens it, and settled.
    bool OpenAirplaneList(uint32 count)
    {
        AddAirplanes(count);
        GuiAirplaneList* list = GUIAIRPLANELIST();
        GuiAirplaneInfo* info = GUIAIRPLANEINFO();
        if (!list->LoadGuiLayer(false) || !info->LoadGuiLayer(false))
            return false;
        list->Open();
        info->Open();
        Tick(30);
        return list->IsOpen() && list->GetEntries().size() == count && info->IsOpen();
    }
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
    SampleAirplaneList,
    SampleFreeplay,
    SampleAvatarCreate,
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
            const SampleMenu::NewGame newGame = which == Screen::SampleFreeplay ? SampleMenu::NewGame::Freeplay
                : which == Screen::SampleAvatarCreate                             ? SampleMenu::NewGame::AvatarCreate
                                                                                  : SampleMenu::NewGame::None;
            sample = std::make_unique<SampleMenu>(recordingDevice, which == Screen::SampleQuitQuestion,
                                                  which == Screen::SampleSettings,
                                                  which == Screen::SampleAirplaneList, newGame);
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

void BM_SampleAirplaneList(benchmark::State& state)
{
    RunFrames(state, Screen::SampleAirplaneList);
}
BENCHMARK(BM_SampleAirplaneList)->Unit(benchmark::kMicrosecond);

void BM_SampleFreeplaySelection(benchmark::State& state)
{
    RunFrames(state, Screen::SampleFreeplay);
}
BENCHMARK(BM_SampleFreeplaySelection)->Unit(benchmark::kMicrosecond);

void BM_SampleAvatarCreate(benchmark::State& state)
{
    RunFrames(state, Screen::SampleAvatarCreate);
}
BENCHMARK(BM_SampleAvatarCreate)->Unit(benchmark::kMicrosecond);

// The list's timed refresh over 200 unchanged airplanes, after a first that makes their rows.
void BM_AirplaneListUpdateValues(benchmark::State& state)
{
    Setup& setup = Use(Screen::SampleAirplaneList);
    if (!setup.IsReady())
    {
        state.SkipWithError("no airplane list");
        return;
    }
    GuiAirplaneList* list = GUIAIRPLANELIST();
    SampleMenu::AddAirplanes(200);
    const EventData timer;
    list->UpdateValues(timer);
    const std::vector<GuiObjectListEntry*> rows = list->GetEntries();
    std::uint64_t allocations = 0;
    for (auto _ : state)
    {
        const std::uint64_t before = benchsupport::AllocationCount();
        list->UpdateValues(timer);
        allocations += benchsupport::AllocationCount() - before;
    }
    std::size_t made = 0;
    for (GuiObjectListEntry* row : list->GetEntries())
        made += std::find(rows.begin(), rows.end(), row) == rows.end();
    const double n = static_cast<double>(state.iterations());
    state.counters["allocations_per_update"] = static_cast<double>(allocations) / n;
    state.counters["rows"] = static_cast<double>(list->GetEntries().size());
    state.counters["rows_made"] = static_cast<double>(made);
}
BENCHMARK(BM_AirplaneListUpdateValues)->Unit(benchmark::kMicrosecond);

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
// --- the sample main menu's frame on the OpenGL device in a window --------------------------

// A menu texture's level 0, read from the recording device.
struct Pixels
{
    D3DSURFACE_DESC desc{};
    std::vector<std::uint8_t> bytes; // rows of desc.Width texels, four bytes each
};

bool ReadPixels(IDirect3DBaseTexture9* base, Pixels& out)
{
    auto* texture = dynamic_cast<IDirect3DTexture9*>(base);
    D3DLOCKED_RECT locked;
    if (!texture || texture->GetLevelDesc(0, &out.desc) != D3D_OK ||
        (out.desc.Format != D3DFMT_A8R8G8B8 && out.desc.Format != D3DFMT_X8R8G8B8) ||
        texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY) != D3D_OK)
        return false;
    const std::size_t row = std::size_t{out.desc.Width} * 4;
    out.bytes.resize(row * out.desc.Height);
    for (std::uint32_t y = 0; y < out.desc.Height; ++y)
        std::memcpy(out.bytes.data() + y * row, static_cast<const std::uint8_t*>(locked.pBits) + y * locked.Pitch, row);
    texture->UnlockRect(0);
    return true;
}

// The captured frame drawn by plain OpenGL 2.1 into the window: per draw the texture, the
// blending and alpha test the calls set, modulated vertex colours, the vertices from memory.
class PlainMenu
{
public:
    bool Make(const std::vector<CapturingDevice::Call>& calls, const std::map<void*, Pixels>& pixels)
    {
        for (const auto& [object, texels] : pixels)
        {
            GLuint name = 0;
            glGenTextures(1, &name);
            glBindTexture(GL_TEXTURE_2D, name);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(texels.desc.Width),
                         static_cast<GLsizei>(texels.desc.Height), 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.bytes.data());
            m_textures[object] = name;
        }
        m_calls = &calls;
        return glGetError() == GL_NO_ERROR;
    }
    ~PlainMenu()
    {
        for (const auto& [object, name] : m_textures)
            glDeleteTextures(1, &name);
    }
    void Draw() const
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glUseProgram(0);
        glActiveTexture(GL_TEXTURE0);
        glClientActiveTexture(GL_TEXTURE0);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_LIGHTING);
        glViewport(0, 0, SampleMenu::kWidth, SampleMenu::kHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // Direct3D's pixel centres lie on whole coordinates, OpenGL's half a pixel further.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-0.5, SampleMenu::kWidth - 0.5, SampleMenu::kHeight - 0.5, -0.5, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        for (const CapturingDevice::Call& call : *m_calls)
            Apply(call);
    }

private:
    static GLenum Factor(std::uint32_t blend)
    {
        switch (blend)
        {
        case D3DBLEND_ZERO: return GL_ZERO;
        case D3DBLEND_ONE: return GL_ONE;
        case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
        case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
        default: return GL_ONE;
        }
    }
    void Apply(const CapturingDevice::Call& call) const
    {
        using Kind = CapturingDevice::Kind;
        if (call.kind == Kind::RenderState)
            SetState(call.a, call.b);
        else if (call.kind == Kind::Texture && call.a == 0)
        {
            const auto found = m_textures.find(call.object);
            const bool textured = found != m_textures.end();
            (textured ? glEnable : glDisable)(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, textured ? found->second : 0);
        }
        else if (call.kind == Kind::Viewport)
        {
            // Pretransformed vertices are cut at the viewport: a scissor box, rows from the bottom.
            D3DVIEWPORT9 v;
            std::memcpy(&v, call.vertices.data(), sizeof v);
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(v.X), SampleMenu::kHeight - static_cast<GLint>(v.Y + v.Height),
                      static_cast<GLsizei>(v.Width), static_cast<GLsizei>(v.Height));
        }
        else if (call.kind == Kind::Draw)
        {
            // Position (x, y, z, rhw), colour, one pair of coordinates.
            const std::uint8_t* at = call.vertices.data();
            const auto stride = static_cast<GLsizei>(call.c);
            glVertexPointer(2, GL_FLOAT, stride, at);
            glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, stride, at + 16);
            glTexCoordPointer(2, GL_FLOAT, stride, at + 20);
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(call.b * 3));
        }
    }
    void SetState(std::uint32_t state, std::uint32_t value) const
    {
        switch (state)
        {
        case D3DRS_ALPHABLENDENABLE: (value ? glEnable : glDisable)(GL_BLEND); break;
        case D3DRS_SRCBLEND: m_source = Factor(value); glBlendFunc(m_source, m_destination); break;
        case D3DRS_DESTBLEND: m_destination = Factor(value); glBlendFunc(m_source, m_destination); break;
        case D3DRS_ALPHATESTENABLE: (value ? glEnable : glDisable)(GL_ALPHA_TEST); break;
        case D3DRS_ALPHAREF: glAlphaFunc(GL_GREATER, static_cast<float>(value) / 255.0f); break;
        default: break;
        }
    }

    std::map<void*, GLuint> m_textures;
    const std::vector<CapturingDevice::Call>* m_calls = nullptr;
    mutable GLenum m_source = GL_ONE, m_destination = GL_ZERO;
};

// The window, the OpenGL device on it with the menu's textures, and the captured calls.
struct WindowMenu
{
    SDL_Window* window = nullptr;
    d3d9::UniquePtr<IDirect3D9> adapter;
    d3d9::UniquePtr<IDirect3DDevice9> device;
    std::map<void*, d3d9::UniquePtr<IDirect3DTexture9>> textures;
    std::map<void*, Pixels> pixels;
    const std::vector<CapturingDevice::Call>* calls = nullptr;
    std::string why;

    explicit WindowMenu(const std::vector<CapturingDevice::Call>& captured) : calls(&captured)
    {
        for (const CapturingDevice::Call& call : captured)
            if (call.kind == CapturingDevice::Kind::Texture && call.object && !pixels.count(call.object) &&
                !ReadPixels(static_cast<IDirect3DBaseTexture9*>(call.object), pixels[call.object]))
            {
                why = "a menu texture of another format";
                return;
            }
        if (!std::getenv("DISPLAY") || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        {
            why = "no display";
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        window = SDL_CreateWindow("menu", 0, 0, SampleMenu::kWidth, SampleMenu::kHeight,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
        if (!window || !d3d9::UseOpenGL(window, &why))
            return;
        adapter.reset(d3d9::MakeOpenGLDirect3D9());
        D3DPRESENT_PARAMETERS p{};
        p.BackBufferWidth = SampleMenu::kWidth;
        p.BackBufferHeight = SampleMenu::kHeight;
        p.BackBufferFormat = D3DFMT_X8R8G8B8;
        p.SwapEffect = D3DSWAPEFFECT_DISCARD;
        p.Windowed = true;
        p.EnableAutoDepthStencil = true;
        p.AutoDepthStencilFormat = D3DFMT_D24S8;
        p.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
        IDirect3DDevice9* made = nullptr;
        if (!adapter || adapter->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p,
                                              &made) != D3D_OK)
        {
            why = "no OpenGL device on the window";
            return;
        }
        device.reset(made);
        for (const auto& [object, texels] : pixels)
            if (!Upload(object, texels))
                return;
    }
    ~WindowMenu()
    {
        textures.clear();
        device.reset();
        adapter.reset();
        d3d9::UseRecordingDevice();
        if (window)
            SDL_DestroyWindow(window);
    }
    bool Upload(void* object, const Pixels& texels)
    {
        IDirect3DTexture9* made = nullptr;
        D3DLOCKED_RECT locked;
        if (device->CreateTexture(texels.desc.Width, texels.desc.Height, 1, 0, texels.desc.Format, D3DPOOL_MANAGED,
                                  &made, nullptr) != D3D_OK ||
            made->LockRect(0, &locked, nullptr, 0) != D3D_OK)
        {
            why = "a menu texture not made";
            return false;
        }
        textures[object].reset(made);
        const std::size_t row = std::size_t{texels.desc.Width} * 4;
        for (std::uint32_t y = 0; y < texels.desc.Height; ++y)
            std::memcpy(static_cast<std::uint8_t*>(locked.pBits) + y * locked.Pitch, texels.bytes.data() + y * row, row);
        made->UnlockRect(0);
        return true;
    }
    bool IsReady() const { return device && why.empty(); }

    // The captured calls on the device, in one scene over a black frame; shown when present is set.
    void Frame(bool present)
    {
        IDirect3DDevice9* d = device.get();
        d->BeginScene();
        d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000u, 1.0f, 0);
        for (const CapturingDevice::Call& call : *calls)
            Replay(call);
        d->EndScene();
        if (present)
            d->Present(nullptr, nullptr, nullptr, nullptr);
    }
    void Replay(const CapturingDevice::Call& call)
    {
        IDirect3DDevice9* d = device.get();
        using Kind = CapturingDevice::Kind;
        switch (call.kind)
        {
        case Kind::RenderState: d->SetRenderState(static_cast<D3DRENDERSTATETYPE>(call.a), call.b); break;
        case Kind::Texture:
        {
            const auto found = textures.find(call.object);
            d->SetTexture(call.a, found == textures.end() ? nullptr : found->second.get());
            break;
        }
        case Kind::StageState:
            d->SetTextureStageState(call.a, static_cast<D3DTEXTURESTAGESTATETYPE>(call.b), call.c);
            break;
        case Kind::SamplerState: d->SetSamplerState(call.a, static_cast<D3DSAMPLERSTATETYPE>(call.b), call.c); break;
        case Kind::Fvf: d->SetFVF(call.a); break;
        case Kind::Viewport: d->SetViewport(reinterpret_cast<const D3DVIEWPORT9*>(call.vertices.data())); break;
        case Kind::Draw:
            d->DrawPrimitiveUP(static_cast<D3DPRIMITIVETYPE>(call.a), call.b, call.vertices.data(), call.c);
            break;
        default: break; // the menu draws without shaders
        }
    }
    // The device's picture of one frame, rows top first, four bytes a pixel (BGRA).
    std::vector<std::uint8_t> DevicePicture()
    {
        Frame(false);
        std::vector<std::uint8_t> picture;
        IDirect3DSurface9* back = nullptr;
        D3DLOCKED_RECT locked;
        if (device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back) != D3D_OK)
            return picture;
        if (back->LockRect(&locked, nullptr, D3DLOCK_READONLY) == D3D_OK)
        {
            const std::size_t row = SampleMenu::kWidth * 4;
            picture.resize(row * SampleMenu::kHeight);
            for (int y = 0; y < SampleMenu::kHeight; ++y)
                std::memcpy(picture.data() + y * row, static_cast<const std::uint8_t*>(locked.pBits) + y * locked.Pitch,
                            row);
            back->UnlockRect();
        }
        back->Release();
        device->Present(nullptr, nullptr, nullptr, nullptr);
        return picture;
    }
};

// The plain drawer's picture of one frame, as DevicePicture gives the device's.
std::vector<std::uint8_t> PlainPicture(const PlainMenu& plain)
{
    plain.Draw();
    const std::size_t row = SampleMenu::kWidth * 4;
    std::vector<std::uint8_t> bottomUp(row * SampleMenu::kHeight), picture(bottomUp.size());
    glReadPixels(0, 0, SampleMenu::kWidth, SampleMenu::kHeight, GL_BGRA, GL_UNSIGNED_BYTE, bottomUp.data());
    for (int y = 0; y < SampleMenu::kHeight; ++y)
        std::memcpy(picture.data() + y * row, bottomUp.data() + (SampleMenu::kHeight - 1 - y) * row, row);
    return picture;
}

// Pixels whose colour differs by more than a few levels in a channel.
std::size_t DifferingPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    if (a.size() != b.size() || a.empty())
        return std::max(a.size(), b.size()) / 4 + 1;
    std::size_t count = 0;
    for (std::size_t i = 0; i < a.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(int(a[i + c]) - int(b[i + c])) > 6)
            {
                ++count;
                break;
            }
    return count;
}

double Milliseconds(const std::chrono::steady_clock::time_point& start)
{
    return Seconds(start) * 1e3;
}

// The process's CPU time in milliseconds, every thread's: llvmpipe rasterises on threads of its own.
double ProcessCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// The sample main menu's device calls on the OpenGL device in a window (under Xvfb, llvmpipe),
// each frame shown ("menu_ms"), against a plain OpenGL drawer of the same quads into the same
// window, each frame swapped ("plain_ms"), taking turns; both end with glFinish. Beside the
// wall times, the process's CPU time of each, the rasteriser's threads with it ("menu_cpu_ms",
// "plain_cpu_ms", "menu_vs_plain_cpu"). The two pictures are compared first
// ("differing_pixels"): more than 5% apart fails the run.
void BM_SampleMainMenuOnWindow(benchmark::State& state)
{
    Setup& setup = Use(Screen::SampleMenu);
    if (!setup.IsReady())
    {
        state.SkipWithError("no menu screen");
        return;
    }
    WindowMenu menu(setup.capturingDevice->GetCalls());
    PlainMenu plain;
    bench::ContextAside aside;
    if (!menu.IsReady() || !plain.Make(*menu.calls, menu.pixels))
    {
        state.SkipWithError(menu.why.empty() ? "no plain textures" : menu.why.c_str());
        return;
    }
    const std::vector<std::uint8_t> ours = menu.DevicePicture();
    aside.Save();
    const std::size_t differing = DifferingPixels(ours, PlainPicture(plain));
    SDL_GL_SwapWindow(menu.window);
    aside.Restore();
    if (differing * 20 > std::size_t{SampleMenu::kWidth} * SampleMenu::kHeight)
    {
        static std::string why;
        why = "the plain drawer's picture is not the menu's: " + std::to_string(differing) + " pixels differ";
        state.SkipWithError(why.c_str());
        return;
    }
    // Frames of both before the timing: shader compiles and first uploads.
    for (int i = 0; i < 5; ++i)
        menu.Frame(true);
    double ms = 0.0;
    double plainMs = 0.0;
    double cpuMs = 0.0;
    double plainCpuMs = 0.0;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        double cpu = ProcessCpuMilliseconds();
        menu.Frame(true);
        glFinish();
        ms += Milliseconds(start);
        cpuMs += ProcessCpuMilliseconds() - cpu;
        aside.Save();
        start = std::chrono::steady_clock::now();
        cpu = ProcessCpuMilliseconds();
        plain.Draw();
        SDL_GL_SwapWindow(menu.window);
        glFinish();
        plainMs += Milliseconds(start);
        plainCpuMs += ProcessCpuMilliseconds() - cpu;
        aside.Restore();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["menu_ms"] = ms / n;
    state.counters["plain_ms"] = plainMs / n;
    state.counters["menu_vs_plain"] = plainMs > 0.0 ? ms / plainMs : 0.0;
    state.counters["menu_cpu_ms"] = cpuMs / n;
    state.counters["plain_cpu_ms"] = plainCpuMs / n;
    state.counters["menu_vs_plain_cpu"] = plainCpuMs > 0.0 ? cpuMs / plainCpuMs : 0.0;
    state.counters["differing_pixels"] = static_cast<double>(differing);
    std::size_t draws = 0;
    std::size_t quads = 0;
    std::size_t binds = 0;
    for (const CapturingDevice::Call& call : *menu.calls)
    {
        draws += call.kind == CapturingDevice::Kind::Draw;
        quads += call.kind == CapturingDevice::Kind::Draw ? call.b / 2 : 0;
        binds += call.kind == CapturingDevice::Kind::Texture && call.a == 0;
    }
    state.counters["draws"] = static_cast<double>(draws);
    state.counters["quads"] = static_cast<double>(quads);
    state.counters["binds"] = static_cast<double>(binds);
}
BENCHMARK(BM_SampleMainMenuOnWindow)->Unit(benchmark::kMillisecond)->Iterations(100);
} // namespace

BENCHMARK_MAIN();
