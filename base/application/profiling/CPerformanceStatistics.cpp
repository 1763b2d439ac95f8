/*
 * Gathers the peak figures of a run and turns them, together with the timing slots, event callback
 * times and frame profiler, into two text reports. Initialize needs a renderer device and sets
 * m_bEnabled, without which Update, Reset and WriteReport do nothing. Update pulls the current
 * figures through StatisticsSources and raises the maxima, which BuildReport later prints without
 * sampling again. The memory log stands apart: it asks the sources at the moment it is built and
 * needs no earlier call.
 */
#include "base/application/profiling/CPerformanceStatistics.h"

#include <cstdio>
#include <cstring>
#include <sstream>

#include "base/ai/AISystemImpl.h"
#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/application/audio/AudioSystem.h"
#include "base/application/input/EventSystem.h"
#include "base/application/profiling/FrameProfiler.h"
#include "base/application/profiling/PerformanceSlots.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/graphics/GraphicStatistics.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "platform/win32/Win32.h"

CPerformanceStatistics* PERFORMANCESTATISTICS()
{
    return CPerformanceStatistics::Instance();
}

namespace
{
const char kEqualsRule[] = "======================================================================";

// A slot's longest and average time in milliseconds: "max / avg ms".
void PutTimes(StringStream& out, const PerformanceSlots& slots, int32 slot)
{
    const PerformanceSlot* entry = slots.Find(slot);
    // Slots hold seconds, hence the factor: a max of 0.0025 prints as 2.5.
    out << entry->max * 1000.0f << " / " << slots.Average(slot) * 1000.0f << " ms";
}

void Raise(uint32& maximum, uint32 value)
{
    if (value > maximum)
        maximum = value;
}

// Logs a file that cannot be opened and returns false. The result of fclose counts too, because
// buffered text may be written out only then and fail there.
bool WriteText(const WString& path, const String& text)
{
    std::FILE* file = win32::OpenFile(path, "w");
    if (!file)
    {
        ErrorAt(u"PerformanceStatistics", __LINE__)->DebugFormat(u"Cannot write #", path);
        return false;
    }
    std::fwrite(text.data(), 1, text.size(), file);
    return std::fclose(file) == 0;
}

StatisticsSources& DefaultSources()
{
    static StatisticsSources sources;
    return sources;
}
} // namespace

// --- what the other systems report ---------------------------------------------------------------

IDirect3DDevice9* StatisticsSources::GetDevice()
{
    // The cast gives null for a missing renderer as well as for one of another class, so both
    // cases end as no device.
    auto* renderer = dynamic_cast<NiDX9Renderer*>(NiRenderer::GetRenderer());
    return renderer ? renderer->GetD3DDevice() : nullptr;
}

std::unique_ptr<ResourceQuery> StatisticsSources::CreateResourceQuery(IDirect3DDevice9*)
{
    // Our device layer answers no resource-manager query: the video-memory figures stay 0.
    return nullptr;
}

// Without a graphic system the record is left as it was passed in, so it must already hold usable
// values.
void StatisticsSources::FillGraphicStatistics(GraphicStatistics& statistics)
{
    if (GraphicSystemImpl::Exists())
        GRAPHICSYSTEM()->GetStatistics(statistics);
}

uint32 StatisticsSources::GetGameObjectCount()
{
    return GameObjectManager::Exists() ? uint32(GameObjectManager::GetInstance()->m_Objects.size()) : 0;
}

uint32 StatisticsSources::GetGraphicObjectCount()
{
    return 0;
}

uint32 StatisticsSources::GetCastCount()
{
    return 0;
}

uint32 StatisticsSources::GetCastCount(int32)
{
    return 0;
}

String StatisticsSources::GetControllerTimeLog()
{
    return AISystemImpl::Exists() ? AISYSTEM()->GetStatisticsReport() : String();
}

void StatisticsSources::ResetAIUpdateTimes()
{
    if (AISystemImpl::Exists())
        AISYSTEM()->ResetStatistics();
}

void StatisticsSources::EnsureMemorySystems()
{
    AUDIOSYSTEM();
    CELLPARTITIONSYSTEM();
}

uint64 StatisticsSources::GetCollisionSystemMemory()
{
    return CollisionSystemImpl::Exists() ? static_cast<uint64>(COLLISIONSYSTEM()->GetMemoryUsage()) : 0;
}

uint64 StatisticsSources::GetGameObjectManagerMemory()
{
    return GameObjectManager::Exists() ? GameObjectManager::GetInstance()->GetMemoryUsage() : 0;
}

uint64 StatisticsSources::GetGraphicDataTextureBytes()
{
    return 0;
}

uint64 StatisticsSources::GetGraphicSystemMemory()
{
    return 0;
}

// --- the statistics --------------------------------------------------------------------------------

CPerformanceStatistics::CPerformanceStatistics() = default;

// Defined here because destroying m_pGraphicStatistics needs the full GraphicStatistics type,
// which the header only declares.
CPerformanceStatistics::~CPerformanceStatistics()
{
    Shutdown();
}

// The object is borrowed and must outlive its use here, as even Shutdown leaves the pointer set.
// Set it before Initialize if the device and the query are to come from it too.
void CPerformanceStatistics::SetSources(StatisticsSources* sources)
{
    m_pSources = sources;
}

StatisticsSources& CPerformanceStatistics::GetSources()
{
    return m_pSources ? *m_pSources : DefaultSources();
}

// The device test comes first, so a failed call changes no member. A null query is no failure: the
// run goes on without video-memory samples. A repeated call starts a fresh graphics record but
// keeps the maxima.
bool CPerformanceStatistics::Initialize()
{
    IDirect3DDevice9* device = GetSources().GetDevice();
    if (!device)
        return false;
    m_pResourceQuery = GetSources().CreateResourceQuery(device);
    m_pGraphicStatistics = std::make_unique<GraphicStatistics>();
    m_pSlots = &PerformanceSlots::Get();
    m_bEnabled = true;
    return true;
}

// Leaves m_bEnabled alone, so until CreateDeviceQuery brings a query back, Update still runs and
// merely skips the video-memory sample.
void CPerformanceStatistics::ReleaseDeviceQuery()
{
    m_pResourceQuery.reset();
}

// Without a device the present query, if there is one, stays in place.
void CPerformanceStatistics::CreateDeviceQuery()
{
    if (IDirect3DDevice9* device = GetSources().GetDevice())
        m_pResourceQuery = GetSources().CreateResourceQuery(device);
}

// A second call returns at once, so an explicit shutdown followed by the destructor does the work
// once. The maxima and m_pSlots stay, but WriteReport writes nothing from here on, so the
// statistics log has to be written earlier.
void CPerformanceStatistics::Shutdown()
{
    if (!m_bEnabled)
        return;
    m_pResourceQuery.reset();
    m_pGraphicStatistics.reset();
    m_bEnabled = false;
}

// Needs m_pResourceQuery to be set, which Update checks. It ends the measured span, polls for the
// answer, sums it into m_videoMemory and then raises m_videoMemoryMax.
void CPerformanceStatistics::SampleVideoMemory()
{
    m_pResourceQuery->IssueEnd();
    uint32 answer[ResourceQuery::kTypeCount * ResourceQuery::kStatFields] = {};
    int32 result = ResourceQuery::kNotReady;
    // A device that never gets the answer ready must not hold the program here.
    for (int32 poll = 0; poll < kMaxQueryPolls && result == ResourceQuery::kNotReady; ++poll)
        result = m_pResourceQuery->GetData(answer, ResourceQuery::kAnswerBytes, true);
    // An error code and a kNotReady left after the last poll both end here, before the sample is
    // touched, so the previous sample and the maxima stay whole.
    if (result != ResourceQuery::kOk)
    {
        ErrorAt(u"PerformanceStatistics", __LINE__)
            ->DebugFormat(u"Video memory query gave no answer (#); no sample taken", result);
        return;
    }

    // The answer is a flat array with one record of kStatFields figures per type. The bytes of
    // plain textures are at 3 * 11 + 8 = 41, and the last index is 7 * 11 + 10 = 87, within the 88
    // elements.
    auto figure = [&answer](int32 type, int32 field)
    { return answer[type * ResourceQuery::kStatFields + field]; };
    auto set = [&figure](int32 type) { return figure(type, ResourceQuery::kWorkingSet); };
    auto bytes = [&figure](int32 type) { return figure(type, ResourceQuery::kWorkingSetBytes); };
    VideoMemorySample& sample = m_videoMemory;
    sample.numTex =
        set(ResourceQuery::kTexture) + set(ResourceQuery::kVolumeTexture) + set(ResourceQuery::kCubeTexture);
    sample.numTexBytes = bytes(ResourceQuery::kTexture) + bytes(ResourceQuery::kVolumeTexture) +
                         bytes(ResourceQuery::kCubeTexture);
    sample.numVBuf = set(ResourceQuery::kVertexBuffer);
    sample.numVBufBytes = bytes(ResourceQuery::kVertexBuffer);
    sample.numIBuf = set(ResourceQuery::kIndexBuffer);
    sample.numIBufBytes = bytes(ResourceQuery::kIndexBuffer);
    // Surfaces and volumes have no field of their own in the sample, so their bytes show up only
    // in this total. It reads the sums set above and has to follow them.
    sample.totalBytes = bytes(ResourceQuery::kSurface) + bytes(ResourceQuery::kVolume) + sample.numTexBytes +
                        sample.numVBufBytes + sample.numIBufBytes;
    sample.valid = true;

    VideoMemorySample& maximum = m_videoMemoryMax;
    // Each field peaks by itself, so the maxima may combine different samples: totals of 50 and
    // then 40 bytes with 2 and then 6 textures leave 50 and 6.
    Raise(maximum.numTex, sample.numTex);
    Raise(maximum.numTexBytes, sample.numTexBytes);
    Raise(maximum.numVBuf, sample.numVBuf);
    Raise(maximum.numVBufBytes, sample.numVBufBytes);
    Raise(maximum.numIBuf, sample.numIBuf);
    Raise(maximum.numIBufBytes, sample.numIBufBytes);
    Raise(maximum.totalBytes, sample.totalBytes);
}

// When not enabled, the call returns with text untouched, so the caller's old contents remain.
void CPerformanceStatistics::Update(WString& text)
{
    if (!m_bEnabled)
        return;
    if (m_pResourceQuery)
        SampleVideoMemory();

    StatisticsSources& sources = GetSources();
    GraphicStatistics& graphics = *m_pGraphicStatistics;
    sources.FillGraphicStatistics(graphics);
    const uint32 gameObjects = sources.GetGameObjectCount();
    const uint32 casts = sources.GetCastCount();

    Raise(m_uMaxNumGameObjs, gameObjects);
    Raise(m_uMaxNumLoadedCasts, casts);
    Raise(m_uMaxNumGraphObjs, graphics.m_uiNumGraphObjs);
    Raise(m_uMaxNumGraphic, graphics.m_uiNumGraphic);
    Raise(m_uMaxNumMeshes, graphics.m_uiNumMeshes);
    Raise(m_uMaxNumTris, graphics.m_uiNumTris);
    Raise(m_uMaxNumVerts, graphics.m_uiNumVerts);
    Raise(m_uMaxBytesTextureGraphic, graphics.m_uiBytesTextureGraphic);
    Raise(m_uMaxBytesTextureGUI, graphics.m_uiBytesTextureGUI);
    Raise(m_uMaxBytesTextureRT, graphics.m_uiBytesTextureRT);

    // This graphic object count is asked of the sources, whose default answer is 0, while
    // m_uMaxNumGraphObjs is fed from the graphics record; the two need not agree.
    text = u"\nGameObjs(" + ToWString(gameObjects) + u") GraphicObjs(" +
           ToWString(sources.GetGraphicObjectCount()) + u") ";
}

// Clears this object's own peaks and then the statistics kept elsewhere, so that the peaks and
// timings in a later report cover the same span.
void CPerformanceStatistics::Reset()
{
    if (!m_bEnabled)
        return;
    m_uMaxNumGameObjs = m_uMaxNumGraphObjs = m_uMaxNumGraphic = m_uMaxNumMeshes = m_uMaxNumTris = 0;
    m_uMaxNumVerts = m_uMaxBytesTextureGraphic = m_uMaxBytesTextureGUI = m_uMaxBytesTextureRT = 0;
    m_uMaxNumLoadedCasts = 0;
    m_uTrackApplicationTimeFailedCount = 0;
    if (m_pGraphicStatistics)
        *m_pGraphicStatistics = GraphicStatistics();
    if (m_pSlots)
        m_pSlots->Reset();
    GetSources().ResetAIUpdateTimes();
    if (EventSystem::Exists())
        EVENTSYSTEM()->ResetCallbackStatistics();
    FrameProfiler::Reset();
}

// --- the reports -------------------------------------------------------------------------------------

void CPerformanceStatistics::WriteReport(const WString& path)
{
    // BuildReport copes without these, so this test is what keeps an uninitialised or shut-down
    // run from producing a file.
    if (!m_bEnabled || !m_pGraphicStatistics || !m_pSlots)
        return;
    WriteText(path, BuildReport());
}

void CPerformanceStatistics::WriteMemoryLog(const WString& path)
{
    WriteText(path, BuildMemoryLog());
}

// Puts the report together in a fixed order: event updates, timing slots, slot groups, AI times,
// callback times, peaks, video memory, loaded textures and the frame profiler. The peaks are as
// fresh as the last Update.
String CPerformanceStatistics::BuildReport() const
{
    // Takes the place of the record before Initialize or after Shutdown; static, so it is built
    // once and the reference below stays valid.
    static const GraphicStatistics kNoGraphics;
    const GraphicStatistics& graphics = m_pGraphicStatistics ? *m_pGraphicStatistics : kNoGraphics;
    const PerformanceSlots& slots = m_pSlots ? *m_pSlots : PerformanceSlots::Get();
    // GetSources is not const, though it only picks a reference, hence the cast.
    StatisticsSources& sources = const_cast<CPerformanceStatistics*>(this)->GetSources();
    StringStream out;

    // No frame is counted until the second FrameTick, so the division needs its own case for 0.
    const uint32 frames = FrameProfiler::GetFrameCount();
    const float eventsPerFrame =
        frames != 0 ? float(FrameProfiler::GetEventUpdateCount()) / float(frames) : 0.0f;
    out << "\n\n" << kEqualsRule << "\n";
    out << "UpdateEventSys (# " << eventsPerFrame << "/Frame)\t\t";
    PutTimes(out, slots, PerformanceSlots::kEventSysUpdate);
    out << "\n";

    // Timing lines; an empty label is a line end of its own, and -1 a rule.
    constexpr int32 kBlank = -2;
    // Both marks are negative because 0 is a real slot, that of GSysUpdateStd below.
    constexpr int32 kRule = -1;
    const struct
    {
        const char* label;
        int32 slot;
    } lines[] = {
        {"UpdateTimer\t\t", 125},
        {"", kBlank},
        {"UpdateGraphic\t\t", 109},
        {"  UpdateGround\t\t", 41},
        {"  UpdDrawMirrorTex\t", 112},
        {"    GSysUpdateMirror\t", 1},
        {"    GSysDrawMirror\t", 2},
        {"  UpdateShadowMap\t", 115},
        {"    UpdateLightCamera\t", 116},
        {"    GSysUpdateShadowMap\t", 117},
        {"    GSysDrawShadowMap\t", 118},
        {"  UpdateDepthMap        ", 119},
        {"    PrepareRenderTarget ", 120},
        {"    ClearDepthMap       ", 121},
        {"    GSysDrawDepthMap    ", 122},
        {"    SwapDepthMap        ", 123},
        {"  GSysUpdateStd\t\t", 0},
        {"  UpdateShadowTex\t", 11},
        {"    UpdateSingleShadow\t", 20},
        {"", kBlank},
        {"UpdateNetwork:\t\t", 110},
        {"AppSyncTime:\t\t", 111},
        {"AppDrawTime:\t\t", 107},
        {"", kBlank},
        {"OnIdleTime (frame time):", 126},
        {"", kRule},
        {"CallbackTime:\t\t", PerformanceSlots::kEventSysCallback},
        {"MaxTerrainNotifyTime:\t", 124},
        {"", kRule},
    };
    for (const auto& line : lines)
    {
        if (line.slot == kBlank)
            out << "\n";
        else if (line.slot == kRule)
            out << kEqualsRule << "\n";
        else
        {
            out << line.label;
            PutTimes(out, slots, line.slot);
            out << "\n";
        }
    }

    out << "TrackApplicationTimeFailedCount:" << m_uTrackApplicationTimeFailedCount << "\n"
        << kEqualsRule << "\n"
        << kDashRule << "\n";

    String groups;
    slots.BuildGroupReport(groups);
    out << groups;

    out << "\n\nAISystem subsystems (Max/Avg): \n" << kDashRule << "\n";
    const struct
    {
        const char* label;
        int32 slot;
    } aiLines[] = {
        {"PlantSystemUpdateTime", 99},
        {"TerraformSysUpdateIntegrationTime", 97},
        {"TerrainUpdateIntegrationTime", 98},
        {"StatisticsDayUpdate", 102},
        {"EcoSimUpdate", 103},
        {"GameObjectivesUpdate", 104},
        {"AIControllerBasicUpdateTime", 100},
    };
    for (const auto& line : aiLines)
    {
        out << "\n" << line.label << ":\n\t\t\t\t";
        PutTimes(out, slots, line.slot);
    }
    out << "\n\nAISystem AIController (OnUpdate) (Max/Avg): \n"
        << kDashRule << "\n"
        << "\n"
        << sources.GetControllerTimeLog();

    const struct
    {
        const char* before;
        const char* name;
        int32 type;
    } callbackLogs[] = {
        {"\n", "evtTimer", evtTimer},
        {"\n\n", "evtMouseMove", evtMouseMove},
        {"\n", "evtKeyPress", evtKeyPress},
        {"\n", "evtKeyRepeat", evtKeyRepeat},
        {"\n", "evtKeyRelease", evtKeyRelease},
        {"\n", "evtDoubleClick", evtDoubleClick},
        {"\n", "evtChar", evtChar},
        {"\n", "evtMouseWheel", evtMouseWheel},
    };
    // The heading is printed even without an event system, so the report keeps its layout and the
    // section is just empty.
    for (const auto& log : callbackLogs)
    {
        out << log.before << "EventSystem CallbackTimeLog (" << log.name << "):\n" << kDashRule << "\n";
        if (EventSystem::Exists())
            out << EVENTSYSTEM()->GetCallbackTimeLog(log.type);
    }

    out << "\n\nStatistics (Max/Avg):\n" << kDashRule;
    out << "\nMinFPS:                 " << graphics.m_fLowestFrameRate;
    out << "\nFPS:                    " << graphics.m_fHighestFrameRate << " / " << graphics.m_fAverageFrameRate;
    out << "\nMaxNumGameObjs:         " << m_uMaxNumGameObjs;
    out << "\nMaxNumGraphObjs:        " << m_uMaxNumGraphObjs;
    out << "\nMaxNumGraphic:          " << m_uMaxNumGraphic;
    out << "\nMaxNumMeshes:           " << m_uMaxNumMeshes;
    out << "\nMaxNumTris:             " << m_uMaxNumTris;
    out << "\nMaxNumVerts:            " << m_uMaxNumVerts;
    out << "\nMaxBytesTextureGraphic: " << m_uMaxBytesTextureGraphic;
    out << "\nMaxBytesTextureGUI:     " << m_uMaxBytesTextureGUI;
    out << "\nMaxBytesTextureRT:      " << m_uMaxBytesTextureRT;
    // The sum of three separate peaks, which may fall at different times: 100 graphic bytes early
    // and 50 GUI bytes later give 150, even if the two were not held together.
    out << "\nMaxBytesTexture:        "
        << uint32(m_uMaxBytesTextureGraphic + m_uMaxBytesTextureGUI + m_uMaxBytesTextureRT);
    out << "\n" << kDashRule << "\n\nVIDEORAM (only in debug mode):\n" << kDashRule;
    // Reset leaves these peaks alone, so they can reach further back than the figures above.
    out << "\nMaxNumTex:              " << m_videoMemoryMax.numTex;
    out << "\nMaxNumTexBytes:         " << m_videoMemoryMax.numTexBytes;
    out << "\nMaxNumVBuf:             " << m_videoMemoryMax.numVBuf;
    out << "\nMaxNumVBufBytes:        " << m_videoMemoryMax.numVBufBytes;
    out << "\nMaxNumIBuf:             " << m_videoMemoryMax.numIBuf;
    out << "\nMaxNumIBufBytes:        " << m_videoMemoryMax.numIBufBytes;
    out << "\nMaxNumLoadedCasts:      " << m_uMaxNumLoadedCasts;
    out << "\nMaxTotalBytes:          " << m_videoMemoryMax.totalBytes;

    out << "\n"
        << kDashRule << "\nlist of loaded textures (" << graphics.m_kTextureUse.size() << ")\n"
        << kDashRule;
    for (const auto& [name, texture] : graphics.m_kTextureUse)
        out << "\n"
            << ToNarrow(ToWString16(win32::DisplayPath(name))) << " (" << texture.m_UseCount << "|" << texture.m_MaxRefCount
            << "| loaded: " << texture.m_LoadedCount << "| size: " << texture.m_Bytes / 1024 << "kB )";

    WString profile;
    FrameProfiler::BuildReport(profile);
    out << "\n\n\n\nother Profilers:\n" << ToNarrow(profile) << "\n";
    return out.str();
}

String CPerformanceStatistics::BuildMemoryLog()
{
    StatisticsSources& sources = GetSources();
    sources.EnsureMemorySystems();
    // By name; the audio system's share is a fixed estimate.
    const std::map<String, uint64> systems = {
        {"AudioSystem", 456},
        {"CellPartitionSystem", 0},
        {"CollisionSystem", sources.GetCollisionSystemMemory()},
        {"GameObjectManager", sources.GetGameObjectManagerMemory()},
        {"GraphicData", sources.GetGraphicDataTextureBytes()},
        {"GraphicSystem", sources.GetGraphicSystemMemory()},
    };

    StringStream out;
    out << "\nCurrent memory usage:\n" << kDashRule;
    out << "\nNum GameObjects   : " << sources.GetGameObjectCount();
    out << "\nNum GraphicObjects: " << sources.GetGraphicObjectCount();
    out << "\nNum Casts         : " << sources.GetCastCount();
    // The argument is the cast kind described in the header: 5 models, 6 animations, 4 textures.
    // The default sources answer 0 for each.
    out << "\n-> Num NIF        : " << sources.GetCastCount(5);
    out << "\n-> Num KFM        : " << sources.GetCastCount(6);
    out << "\n-> Num Tex (dds)  : " << sources.GetCastCount(4);
    out << "\n" << kDashRule << "\n\n";
    uint64 total = 0;
    // std::map walks its keys in order, so the systems print alphabetically. Lines round down but
    // the total adds bytes: the audio share of 456 prints as 0 kB, and so would another of 600,
    // while their total of 1056 prints as 1 kB.
    for (const auto& [name, bytes] : systems)
    {
        out << name << ":\n\t\t\t" << bytes / 1024 << " kB\n";
        total += bytes;
    }
    out << "\n" << kDashRule << "\n\nComplete:\t\t" << total / 1024 << " kB\n";
    return out.str();
}
