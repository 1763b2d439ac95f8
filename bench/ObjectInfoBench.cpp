// The object information window's fill on the recording device in counting mode, with the
// sample layout "objectinfo", its textures, style record and texts from the build's data (800 x
// 600): GuiBaseObjectInfo::FillPage on an airplane that has every variable of its page
// ("fillpage_us": the header, the bars, the tabs and the airplane's text page). Its floor, in
// the same run: the same lines formatted into one wide text and set on one text of the text
// area's size, laid out once ("plaintext_us"), the least any text page does; "fill_vs_plain"
// is the ratio, the two taking turns at going first. "fonts_made" counts the renderer's fonts
// made after the first fill (0 wanted: the renderer keeps the window's font).
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <chrono>

#include "base/GuiDX/GuiDevice.h"
#include "base/GuiDX/GuiHostDX.h"
#include "base/GuiDX/GuiRendererDX.h"
#include "base/GuiDX/GuiTextureManager.h"
#include "base/GuiDX/GuiTransformPool.h"
#include "base/gameobject/DataObjectFill.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gui/Manager.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/StdValues.h"
#include "base/gui/Text.h"
#include "base/utils/DataImpl.h"
#include "base/utils/FileIndex.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/SingletonRegistry.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "game/hud/GuiObjectInfo.h"
#include "game/hud/HudHost.h"
#include "platform/d3d9/D3DFaultPlan.h"
#include "platform/d3d9/RecordingDevice.h"
#include "platform/d3d9/RecordingDirect3D9.h"
#include "platform/d3d9/CapabilityProfile.h"
#include "platform/win32/Win32.h"

namespace
{
// The airplane of id 1 is itself an airplane of a location that is no configurator.
class BenchHudHost final : public HudHost
{
public:
    // Hands back the object it was given, so the one airplane in the scene answers for itself and
    // no lookup is needed.
    bool GetAirplaneOfObject(const GameObjectPtr& object, GameObjectPtr& out) override
    {
        out = object;
        return true;
    }
    String GetLocationName() override { return "airport"; }
};

// Brings up the whole GUI on a recording device and takes it down again. It works through
// process-wide singletons and installed hosts, so only one may exist at a time. The host base is
// private: outside code sees just IsReady.
class ObjectInfoScreen final : GuiHostDX
{
public:
    static constexpr int32 kWidth = 800, kHeight = 600;

    // Any step that fails returns early and leaves m_bReady false. The object still counts as
    // constructed, so the destructor runs and cleans up in that case too.
    ObjectInfoScreen()
    {
        auto* adapter = new RecordingDirect3D9(d3d9::ShaderModel3Profile());
        m_pAdapter = adapter;
        D3DCAPS9 caps{};
        // The device is created with the adapter's own capabilities, so the two agree.
        adapter->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps);
        D3DPRESENT_PARAMETERS p{};
        p.BackBufferWidth = kWidth;
        p.BackBufferHeight = kHeight;
        p.BackBufferFormat = D3DFMT_X8R8G8B8;
        p.SwapEffect = D3DSWAPEFFECT_DISCARD;
        p.Windowed = true;
        m_pDevice = new RecordingDevice(adapter, 0, D3DDEVTYPE_HAL, caps, p, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                        D3DFaultPlan{});
        m_pDevice->Transcript().SetMode(D3DTranscript::Mode::Counting);
        const WString data = ToWString16(win32::FromFileSystemPath(SKYROUTE_BINARY_DIR "/data"));
        if (!LANGUAGE()->LoadLanguage(u"en", {data + u"\\text"}, false))
            return;
        UtilsHost::Install(DataObjectFillHost());
        // The root folder and the search paths are set before Init, which is passed none of them.
        DATA()->SetRootFolder(data);
        DATA()->m_scanPaths.push_back(u"init");
        DATA()->m_typePaths.push_back(u"init");
        if (!DATA()->Init())
            return;
        // The menu and cast folders are filled in before this object is installed as host, because
        // the GUI gets them through the host's getters.
        m_menu.SetFolders({data + u"\\init\\menu"});
        m_menu.Build();
        m_cast = {data + u"\\cast"};
        Install(this);
        HudHost::Install(&m_hud);
        // The standard values come before the renderer and the manager, which are both initialized
        // with the font read from them.
        STDVALUES()->Load();
        GUIDEVICE()->SetDevice(m_pDevice);
        GUITRANSFORMPOOL();
        GUITEXTUREMANAGER();
        // The manager is initialized only if the renderer was, as || stops at the first failure.
        if (!GUIRENDERERDX()->Initialize(m_pDevice, STDVALUES()->GetFont(), STDVALUES()->m_uFontSize) ||
            !GUIMANAGER()->Initialize(STDVALUES()->GetFont(), kWidth, kHeight))
            return;
        AddAirplane();
        // Must match the id set in AddAirplane. The airplane is added and focused before the
        // window opens, so there is an object to show.
        FOCUSSYSTEM()->m_uiFocusId = 1;
        GuiObjectInfo* window = GUIOBJECTINFO();
        window->LoadGuiLayer(false);
        window->Open();
        m_bReady = window->IsOpen();
    }
    ~ObjectInfoScreen() override
    {
        // The order matters: the singletons go while the hosts and the device they were set up
        // with still exist, then the hosts are taken out, then the device is released, and last
        // the adapter it was created from.
        SingletonRegistry::DestroyAll();
        // The benchmark library may call the function several times in one process, and each call
        // builds a new screen on the same registry.
        SingletonRegistry::ForgetEmptyEntries();
        HudHost::Remove(&m_hud);
        Install(nullptr);
        m_pDevice->Release();
        m_pAdapter->Release();
    }
    // A copy would release the device and the adapter a second time.
    ObjectInfoScreen(const ObjectInfoScreen&) = delete;
    ObjectInfoScreen& operator=(const ObjectInfoScreen&) = delete;

    bool IsReady() const { return m_bReady; }

private:
    static void AddAirplane()
    {
        GameObjectPtr airplane(new GameObject(u"a486dx2", u"airplane", false));
        airplane->SetId(1);
        airplane->AddVariable<bool>("airplane", true);
        airplane->AddVariable<WString>("objectname", u"Skylark 1");
        airplane->AddVariable<int32>("schedulestate", 4);
        airplane->AddVariable<int32>("schedulestatecountdown", 120);
        airplane->AddVariable<String>("lastportname", String("bkk"));
        airplane->AddVariable<String>("targetportname", String("sin"));
        airplane->AddVariable<uint32>("interactorid", 7u);
        airplane->AddVariable<WString>("carrier", u"Skyroute");
        airplane->AddVariable<int32>("carriernumber", 286);
        // These six share the value 18000, the same number PlainLines writes on its lines, so both
        // sides format figures of like length.
        for (const char* key : {"worth", "weight", "thrust", "airdrag", "maxfuel", "consumption"})
            airplane->AddVariable<int32>(key, 18000);
        airplane->AddVariable<float>("travelspeed", 850.5f);
        airplane->AddVariable<float>("range", 6400.0f);
        GameObjectManager::GetInstance()->AddObject(airplane);
    }
    int32 GetScreenWidth() const override { return kWidth; }
    int32 GetScreenHeight() const override { return kHeight; }
    const FileIndex& GetMenuFolders() const override { return m_menu; }
    const WStringList& GetCastFolders() const override { return m_cast; }
    bool RegisterCallback(const String&, EventCallback* callback, int32, int32, int32, uint16, uint16) override
    {
        // The callback is handed over with the call. No events are ever sent here, so it is freed
        // at once, and true tells the caller that the registration worked.
        FreeCallback(callback);
        return true;
    }
    bool UnregisterCallback(int32, const String&) override { return true; }
    float GetTickLength() const override { return 0.02f; }
    // A fixed mouse position and no held keys keep input from changing the work between fills.
    void GetMousePosition(int32& x, int32& y) const override
    {
        x = 0;
        y = 0;
    }
    bool IsKeyHeld(int32) const override { return false; }

    // Raw references, given up by hand in the destructor.
    RecordingDirect3D9* m_pAdapter = nullptr;
    RecordingDevice* m_pDevice = nullptr;
    FileIndex m_menu{u""};
    WStringList m_cast;
    BenchHudHost m_hud;
    // Becomes true only when the constructor reaches its end and the window reports itself open.
    bool m_bReady = false;
};

// The page's lines as the page writes them, formatted into one text.
WString PlainLines()
{
    // Set on every call, since the language object is shared with the window and may have been
    // left on another folder.
    LANGUAGE()->SetFolder(u"global");
    WStringStream stream;
    // Sixteen labels give sixteen lines of the form "label: 18000". Keep them in step with the
    // airplane page, or the floor no longer stands for the same text.
    const char16_t* labels[] = {u"airplanestate", u"schedulestatecountdown", u"lastairport", u"targetairport",
                                u"interactor",    u"carrier",                u"carriernumber", u"price",
                                u"weight",        u"thrust",                 u"airdrag",       u"maxfuel",
                                u"consumption",   u"speed",                  u"range",         u"airport"};
    for (const char16_t* label : labels)
        stream << LANGUAGE()->GetEntry(label).textual << u": " << ToWString(18000) << u"\n";
    return stream.str();
}

void BM_ObjectInfoFillPage(benchmark::State& state)
{
    // Everything below uses singletons that this object's destructor destroys, so it has to live
    // until the end of the function.
    ObjectInfoScreen screen;
    if (!screen.IsReady())
    {
        state.SkipWithError("the object information window did not open");
        return;
    }
    GuiObjectInfo* window = GUIOBJECTINFO();
    // An untimed first fill makes the fonts the window needs. The count taken after it is the
    // baseline for "fonts_made".
    window->FillPage(false);
    const int32 fonts = GUIRENDERERDX()->GetFontCount();
    auto* plain = new gui::Text(GUIMANAGER());
    // The rectangle, font and alignment are taken from the window, so the plain text is laid out
    // under the same conditions as the page's.
    plain->CopyRect(window->m_pText, true);
    plain->SetFont(window->m_sFontName, window->m_uFontSize);
    plain->SetAlignment(window->GetTextAlignment());
    using Clock = std::chrono::steady_clock;
    double fill = 0.0, floor = 0.0;
    int64_t rounds = 0;
    for (auto _ : state)
    {
        // Taking turns evens out what the first part leaves behind for the second, such as warm
        // caches.
        const bool fillFirst = rounds % 2 == 0;
        for (int pass = 0; pass < 2; ++pass)
        {
            const auto begin = Clock::now();
            // In round 0 fillFirst is true, so pass 0 fills and pass 1 sets the plain text. In
            // round 1 it is false and the order is reversed. Each round times both parts once.
            if ((pass == 0) == fillFirst)
            {
                window->FillPage(false);
                fill += std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
            }
            else
            {
                // The lines are formatted inside the timed part, because FillPage has to produce
                // its text as well.
                plain->SetText(PlainLines(), true);
                floor += std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
            }
        }
        ++rounds;
    }
    state.counters["fillpage_us"] = fill / static_cast<double>(rounds);
    state.counters["plaintext_us"] = floor / static_cast<double>(rounds);
    // Both sums cover the same rounds, so this is also the ratio of the means: 300 us over 200 us
    // gives 1.5.
    state.counters["fill_vs_plain"] = floor > 0.0 ? fill / floor : 0.0;
    state.counters["fonts_made"] = GUIRENDERERDX()->GetFontCount() - fonts;
}
// The unit applies to the row's own time, which covers one fill and one plain text together. The
// counters are already in microseconds.
BENCHMARK(BM_ObjectInfoFillPage)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
