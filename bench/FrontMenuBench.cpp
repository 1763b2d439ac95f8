// The in-game menu bar on the sample data at 800 x 600 on the recording device, its player's
// portrait shown: one timer tick
// of the bar (its update handler with the calendar's minute unchanged) plus one frame of the
// GUI ("us_per_tick_frame"). Its floor, same run: that frame's GUI renderer calls captured once
// and replayed into the same renderer, plus the bar's five calendar texts set directly with
// what they show ("floor_us"); "tick_frame_vs_floor" is the ratio, the two taking turns at
// going first. "allocations_per_tick" counts the heap allocations of a tick and its frame
// once the bar is shown (0 wanted).
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "AllocationCount.h"
#include "BenchClock.h"
#include "CapturingRenderer.h"

#include "base/GuiDX/GuiDevice.h"
#include "base/GuiDX/GuiHostDX.h"
#include "base/GuiDX/GuiRendererDX.h"
#include "base/GuiDX/GuiTextureManager.h"
#include "base/GuiDX/GuiTransformPool.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/DataObjectFill.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Picture.h"
#include "base/gui/GuiHost.h"
#include "base/gui/Manager.h"
#include "base/gui/StdValues.h"
#include "base/gui/Text.h"
#include "base/utils/DataImpl.h"
#include "base/utils/EventData.h"
#include "base/utils/FileIndex.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "game/frontend/GuiIngameFrontMenu.h"
#include "platform/d3d9/CapabilityProfile.h"
#include "platform/d3d9/RecordingDevice.h"
#include "platform/d3d9/RecordingDirect3D9.h"
#include "platform/win32/Win32.h"

namespace
{
using bench::CapturingRenderer;

// The build's data behind the GUI on a recording device, the player's avatar (morostin), the
// bar loaded, opened and settled.
class BarScreen final : GuiHostDX
{
public:
    static constexpr int32 kWidth = 800, kHeight = 600;

    // Every step that fails returns early and leaves m_bReady false, so the caller must ask
    // IsReady before it uses the bar. The order matters: data and folders come first, then the
    // host, the GUI device, the renderer and manager, the avatar, and the bar last.
    BarScreen()
    {
        auto* recording = new RecordingDirect3D9(d3d9::ShaderModel3Profile());
        // The adapter is owned from here on; the raw pointer stays only to make the device.
        m_adapter.reset(recording);
        D3DPRESENT_PARAMETERS p{};
        p.BackBufferWidth = kWidth;
        p.BackBufferHeight = kHeight;
        p.BackBufferFormat = D3DFMT_X8R8G8B8;
        p.SwapEffect = D3DSWAPEFFECT_DISCARD;
        p.Windowed = true;
        IDirect3DDevice9* made = nullptr;
        if (recording->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &made) !=
            D3D_OK)
            return;
        m_device.reset(made);
        static_cast<RecordingDevice*>(made)->Transcript().SetMode(D3DTranscript::Mode::Counting);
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
        // Done after the menu and cast folders are filled, because the host hands out references
        // to those members and the GUI may ask for them from now on.
        Install(this);
        STDVALUES()->Load();
        GUIDEVICE()->SetDevice(made);
        GUITRANSFORMPOOL();
        GUITEXTUREMANAGER();
        if (!GUIRENDERERDX()->Initialize(made, STDVALUES()->GetFont(), STDVALUES()->m_uFontSize) ||
            !GUIMANAGER()->Initialize(STDVALUES()->GetFont(), kWidth, kHeight))
            return;
        // A fixed date gives the calendar texts the same content in every run.
        CALENDARLOGIC()->SetDate(2010, 9, 3);
        // The player's avatar, whose boss's portrait the bar shows.
        GameObjectPtr avatar(new GameObject(u"morostin", u"user", false));
        avatar->SetId(1);
        avatar->AddVariable<bool>("avatar", true);
        avatar->AddVariable<int32>("playernumber", 0);
        GameObjectManager::GetInstance()->AddIndexKey(AVATAR);
        GameObjectManager::GetInstance()->AddObject(avatar);
        bar = GUIINGAMEFRONTMENU();
        if (!bar->LoadGuiLayer(false))
            return;
        bar->Open();
        // Thirty GUI updates at the host's tick length of 0.02 come to 0.6, time for the opened
        // bar to settle before it is checked.
        Tick(30);
        bar->OnUpdateEvent(m_tick);
        // Guards against timing a bar that is only partly there: it must be open, have its time
        // text and show the portrait. The pointers are tested before they are used.
        m_bReady = bar->IsOpen() && bar->m_pTimeText && bar->m_apPortraits[2] && bar->m_apPortraits[2]->IsVisible();
    }
    // The constructor may have returned before the bar was made, so its existence is tested before
    // it is fetched. The bar goes before the game objects it shows.
    ~BarScreen()
    {
        if (GuiIngameFrontMenu::Exists())
            GUIINGAMEFRONTMENU()->Destroy();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
    bool IsReady() const { return m_bReady; }
    // Advances the GUI manager only. The bar's own handler is not reached this way and is called
    // separately.
    void Tick(int32 count)
    {
        for (int32 i = 0; i < count; ++i)
            GUIMANAGER()->UpdateGui(m_tick);
    }
    // Direct3D 9 expects drawing between BeginScene and EndScene, hence the pair around the
    // manager's Draw.
    void Frame()
    {
        m_device->BeginScene();
        GUIMANAGER()->Draw();
        m_device->EndScene();
    }
    // The renderer is borrowed, not owned; null brings the regular one back. It must be taken out
    // before the object passed in is destroyed.
    void PutRendererInFront(gui::IGuiRenderer* renderer) { m_pInFront = renderer; }
    IDirect3DDevice9* GetDevice() const { return m_device.get(); }

    GuiIngameFrontMenu* bar = nullptr;
    EventData m_tick{};

private:
    int32 GetScreenWidth() const override { return kWidth; }
    int32 GetScreenHeight() const override { return kHeight; }
    const FileIndex& GetMenuFolders() const override { return m_menu; }
    const WStringList& GetCastFolders() const override { return m_cast; }
    // Frees the callback and reports success, so the bar loads normally but no event reaches it
    // through this host. Its handler runs just when the bench calls OnUpdateEvent, which keeps the
    // number of ticks exact.
    bool RegisterCallback(const String&, EventCallback* callback, int32, int32, int32, uint16, uint16) override
    {
        FreeCallback(callback);
        return true;
    }
    bool UnregisterCallback(int32, const String&) override { return true; }
    float GetTickLength() const override { return 0.02f; }
    void GetMousePosition(int32& x, int32& y) const override
    {
        // Outside the 800 x 600 screen, so the pointer rests on no part of the bar.
        x = -1;
        y = -1;
    }
    bool IsKeyHeld(int32) const override { return false; }
    uint16 GetDispatchLevel() const override { return 0; }
    void SetDispatchLevel(uint16) override {}
    bool IsReplaying() const override { return false; }
    void SetCursor(int32) override {}
    // The qualified call reaches the base class's renderer; without the qualifier the function
    // would call itself.
    gui::IGuiRenderer* GetRenderer() const override { return m_pInFront ? m_pInFront : GuiHostDX::GetRenderer(); }

    d3d9::UniquePtr<IDirect3D9> m_adapter;
    // Declared after the adapter and therefore released before it, as members are destroyed in
    // reverse order.
    d3d9::UniquePtr<IDirect3DDevice9> m_device;
    gui::IGuiRenderer* m_pInFront = nullptr;
    FileIndex m_menu{u""};
    WStringList m_cast;
    bool m_bReady = false;
};

// Prepares the floor first, from one captured frame and the five texts, then times both sides in
// each iteration. The library's own time for the row covers both together, so the separate results
// are in the counters.
void BM_IngameBarTick(benchmark::State& state)
{
    BarScreen screen;
    if (!screen.IsReady())
    {
        state.SkipWithError("the in-game menu bar was not built on the build's data");
        return;
    }
    screen.m_tick.type = evtTimer;
    GuiIngameFrontMenu* bar = screen.bar;
    // One frame's renderer calls, captured in front of the renderer.
    gui::IGuiRenderer* renderer = gui::GuiHost::Get()->GetRenderer();
    // Wraps the regular renderer, which has to be fetched while nothing stands in front of it.
    // After one frame it is taken out again, so the timed frames do not pass through the capture.
    CapturingRenderer capturing(renderer);
    screen.PutRendererInFront(&capturing);
    screen.Frame();
    screen.PutRendererInFront(nullptr);
    gui::Text* const texts[] = {bar->m_pDayText, bar->m_pDateText, bar->m_pMonthText, bar->m_pTimeText,
                                bar->m_pYearText};
    // Copies of what the bar shows, so the floor sets the same content each time, whatever happens
    // to the text objects.
    WString shown[5];
    for (int i = 0; i < 5; ++i)
        shown[i] = texts[i]->GetText();

    double tickFrame = 0.0;
    double floor = 0.0;
    std::uint64_t allocations = 0;
    std::uint64_t tickAllocations = 0;
    bool tickFirst = true;
    for (auto _ : state)
    {
        bench::TimeRound(tickFirst, tickFrame, floor,
            [&] {
                // Both totals count from this one reading. If the handler allocated 3 times and
                // the frame 5 times, tickAllocations would grow by 3 and allocations by 8; their
                // difference is the frame's share.
                const std::uint64_t before = benchsupport::AllocationCount();
                bar->OnUpdateEvent(screen.m_tick);
                tickAllocations += benchsupport::AllocationCount() - before;
                screen.Frame();
                allocations += benchsupport::AllocationCount() - before;
            },
            [&] {
                // Runs the frame's drawing without the GUI's own work of deciding what to draw.
                // The texts follow because the bar's handler is part of the other side.
                capturing.Replay(screen.GetDevice());
                for (int i = 0; i < 5; ++i)
                    texts[i]->SetText(shown[i], true);
            });
    }
    const double runs = static_cast<double>(state.iterations());
    // The totals are seconds over all iterations: 0.05 s in 1,000 iterations gives 50 microseconds
    // each.
    state.counters["us_per_tick_frame"] = tickFrame / runs * 1e6;
    state.counters["floor_us"] = floor / runs * 1e6;
    state.counters["tick_frame_vs_floor"] = floor > 0.0 ? tickFrame / floor : 0.0;
    state.counters["allocations_per_tick"] = static_cast<double>(allocations) / runs;
    state.counters["allocations_per_update"] = static_cast<double>(tickAllocations) / runs;
    // The number of captured calls shows how much drawing the floor stands for; zeros would mean
    // the frame drew nothing.
    state.counters["captured_quads"] = static_cast<double>(capturing.Count(CapturingRenderer::Kind::Quad));
    state.counters["captured_texts"] = static_cast<double>(capturing.Count(CapturingRenderer::Kind::Text));
}
// Without a fixed iteration count the library may call the function repeatedly, each time building
// and tearing down a whole BarScreen. Whatever its destructor leaves behind meets the next
// constructor.
BENCHMARK(BM_IngameBarTick)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
