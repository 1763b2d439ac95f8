/*
 * Checks the text of the statistics and memory logs, how maxima rise and reset, and how the video
 * memory query is polled. FixedSources feeds known figures to CPerformanceStatistics; Update()
 * samples them and raises the maxima, and WriteReport() joins them with the performance slots, the
 * event system's callback times and the frame profiler's report. These objects are shared by the
 * process, so the fixture destroys or resets them for each test. Update(), Reset() and
 * WriteReport() do nothing before Initialize(), while WriteMemoryLog() and CreateDeviceQuery()
 * work without it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "base/application/input/EventSystem.h"
#include "base/application/profiling/CPerformanceStatistics.h"
#include "base/application/profiling/FrameProfiler.h"
#include "base/application/profiling/PerformanceSlots.h"
#include "base/graphics/GraphicStatistics.h"
#include "base/utils/StringConversion.h"
#include "support/TestSupport.h"
#include "tests/base/application/TestApplication.h"

using apptest::RecordCapture;

namespace
{
const std::string kDash(70, '-');
const std::string kEquals(70, '=');

// A resource-manager query that answers after `readyAfter` polls, or with `error`.
struct FakeQuery : ResourceQuery
{
    // With 3, the first three polls answer kNotReady and the fourth delivers.
    int32 readyAfter = 0;
    int32 error = 0;
    int32 polls = 0;
    uint32 answer[kTypeCount * kStatFields] = {};

    // The working set is the number of resources and turns up in counts such as numVBuf; the other
    // value is their size in bytes.
    void Set(int32 type, uint32 workingSet, uint32 bytes)
    {
        answer[type * kStatFields + kWorkingSet] = workingSet;
        answer[type * kStatFields + kWorkingSetBytes] = bytes;
    }
    void IssueEnd() override {}
    int32 GetData(void* data, uint32 size, bool) override
    {
        // Counted before the outcome is chosen, so that failed and unready polls count towards the
        // limit the test checks.
        ++polls;
        if (error != 0)
            return error;
        if (polls <= readyAfter)
            return kNotReady;
        // The smaller size bounds the copy, so neither the caller's buffer nor answer is overrun.
        std::memcpy(data, answer, std::min<std::size_t>(size, sizeof(answer)));
        return kOk;
    }
};

// Fixed figures in place of the other systems.
struct FixedSources : StatisticsSources
{
    GraphicStatistics graphics;
    uint32 gameObjects = 12;
    FakeQuery* query = nullptr; // handed out once

    IDirect3DDevice9* GetDevice() override
    {
        return reinterpret_cast<IDirect3DDevice9*>(this); // only tested for null
    }
    std::unique_ptr<ResourceQuery> CreateResourceQuery(IDirect3DDevice9*) override
    {
        // The caller becomes the owner and query turns null, so a later call returns no query and
        // the object is not deleted twice.
        return std::unique_ptr<ResourceQuery>(std::exchange(query, nullptr));
    }
    void FillGraphicStatistics(GraphicStatistics& out) override { out = graphics; }
    uint32 GetGameObjectCount() override { return gameObjects; }
    uint32 GetGraphicObjectCount() override { return 7; }
    uint32 GetCastCount() override { return 30; }
    // The counts differ so that a mixed-up kind shows in the memory log: 5 is printed as NIF, 6 as
    // KFM and 4 as Tex. Together they make the 30 above; 99 marks a kind the log should not ask
    // for.
    uint32 GetCastCount(int32 kind) override { return kind == 5 ? 10 : kind == 6 ? 4 : kind == 4 ? 16 : 99; }
    String GetControllerTimeLog() override { return "objectscan:\t1 / 2 ms\n"; }
    void ResetAIUpdateTimes() override { ++aiResets; }
    void EnsureMemorySystems() override {}
    // One byte short of a kilobyte, which prints as 0 kB. Two such figures show whether the total
    // is summed before it is rounded.
    uint64 GetCollisionSystemMemory() override { return 1023; }
    uint64 GetGameObjectManagerMemory() override { return 1023; }
    uint64 GetGraphicDataTextureBytes() override { return 5000; }
    uint64 GetGraphicSystemMemory() override { return 600; }

    int aiResets = 0;
};

// The callback log of an event without callbacks: the levels run from 3 down to 0, each with its
// underline.
std::string HeadingsOnly()
{
    return "\nLevel 3:\n-------\n\nLevel 2:\n-------\n\nLevel 1:\n-------\n\nLevel 0:\n-------\n";
}

class PerformanceStatistics : public testing::Test
{
protected:
    void SetUp() override
    {
        Fresh();
        PerformanceSlots::Get().Reset();
        FrameProfiler::Reset();
        m_folder = testsupport::MakeTempFolder("statistics");
        // Fresh() has removed the old instance, so this call makes a new one, which needs the
        // fixed sources before a test uses it.
        PERFORMANCESTATISTICS()->SetSources(&m_sources);
    }
    // Runs before the fixture's members are destroyed, so the statistics go while m_sources, which
    // they point to, still exists.
    void TearDown() override { Fresh(); }
    static void Fresh()
    {
        if (CPerformanceStatistics::Exists())
            PERFORMANCESTATISTICS()->Destroy();
        if (EventSystem::Exists())
            EVENTSYSTEM()->Destroy();
    }
    WString Path(const char* name) const { return ToWide(m_folder + "/" + name); }
    std::string Read(const char* name) const { return testsupport::ReadFile(m_folder + "/" + name); }

    FixedSources m_sources;
    std::string m_folder;
};
} // namespace

TEST_F(PerformanceStatistics, StatisticsLogLayout)
{
    CPerformanceStatistics* statistics = PERFORMANCESTATISTICS();
    statistics->WriteReport(Path("statistics.log"));
    EXPECT_FALSE(testsupport::Exists(m_folder + "/statistics.log")); // not initialised: no file

    // g refers to the sources' own figures, so a change through it reaches the statistics with the
    // next Update().
    GraphicStatistics& g = m_sources.graphics;
    g.m_uiNumGraphObjs = 7;
    g.m_uiNumGraphic = 5;
    g.m_uiNumMeshes = 40;
    g.m_uiNumTris = 1234;
    g.m_uiNumVerts = 2345;
    g.m_fLowestFrameRate = 12.5f;
    g.m_fAverageFrameRate = 30.0f;
    g.m_fHighestFrameRate = 60.25f;
    // 1000 + 2000 + 4294967000 is 4294970000; less 4294967296 this leaves the 2704 printed as
    // MaxBytesTexture.
    g.m_uiBytesTextureGraphic = 1000;
    g.m_uiBytesTextureGUI = 2000;
    g.m_uiBytesTextureRT = 4294967000u; // the sum wraps in 32 bits
    // Inserted out of order, as the log sorts by name. The first two fields print swapped, so 3, 2
    // reads 2|3, and 1023 bytes round down to 0kB.
    g.m_kTextureUse[u"b.dds"] = TextureUseRecord{3, 2, 1, 1023};
    g.m_kTextureUse[u"a.dds"] = TextureUseRecord{5, 4, 1, 4096};
    ASSERT_TRUE(statistics->Initialize());
    WString summary;
    statistics->Update(summary);
    EXPECT_EQ(summary, u"\nGameObjs(12) GraphicObjs(7) ");

    PerformanceSlots& slots = PerformanceSlots::Get();
    // Slots take seconds and the log prints milliseconds as maximum / average: 0.004 and 0.002
    // give 4 / 3.
    slots.AddMeasurement(PerformanceSlots::kEventSysUpdate, 0.004f);
    slots.AddMeasurement(PerformanceSlots::kEventSysUpdate, 0.002f);
    // These two stand out from neighbours at 0 / 0: slot 79 is logged as ColSys_SetPositionTime,
    // slot 99 as PlantSystemUpdateTime.
    slots.AddMeasurement(79, 0.005f);
    slots.AddMeasurement(99, 0.001f);
    // The event system is not updated in this test, so the callback does not run and is logged
    // with 0 / 0 ms. The plus sign turns the lambda into a plain function pointer.
    EVENTSYSTEM()->RegisterCallback(
        "Application::DoStateTickWithEventSys",
        NewCallback<FunctionCallback1Param<bool, const EventData&>>(+[](const EventData&) { return false; }),
        evtTimer, 0, 0, 1, 0);
    statistics->WriteReport(Path("statistics.log"));
    const std::string log = Read("statistics.log");

    // The padding is part of the layout: the rows from UpdateDepthMap to SwapDepthMap are filled
    // with spaces where their neighbours use tabs.
    const std::string head = "\n\n" + kEquals + "\n" +
                             "UpdateEventSys (# 0/Frame)\t\t4 / 3 ms\n"
                             "UpdateTimer\t\t0 / 0 ms\n"
                             "\n"
                             "UpdateGraphic\t\t0 / 0 ms\n"
                             "  UpdateGround\t\t0 / 0 ms\n"
                             "  UpdDrawMirrorTex\t0 / 0 ms\n"
                             "    GSysUpdateMirror\t0 / 0 ms\n"
                             "    GSysDrawMirror\t0 / 0 ms\n"
                             "  UpdateShadowMap\t0 / 0 ms\n"
                             "    UpdateLightCamera\t0 / 0 ms\n"
                             "    GSysUpdateShadowMap\t0 / 0 ms\n"
                             "    GSysDrawShadowMap\t0 / 0 ms\n"
                             "  UpdateDepthMap        0 / 0 ms\n"
                             "    PrepareRenderTarget 0 / 0 ms\n"
                             "    ClearDepthMap       0 / 0 ms\n"
                             "    GSysDrawDepthMap    0 / 0 ms\n"
                             "    SwapDepthMap        0 / 0 ms\n"
                             "  GSysUpdateStd\t\t0 / 0 ms\n"
                             "  UpdateShadowTex\t0 / 0 ms\n"
                             "    UpdateSingleShadow\t0 / 0 ms\n"
                             "\n"
                             "UpdateNetwork:\t\t0 / 0 ms\n"
                             "AppSyncTime:\t\t0 / 0 ms\n"
                             "AppDrawTime:\t\t0 / 0 ms\n"
                             "\n"
                             "OnIdleTime (frame time):0 / 0 ms\n" +
                             kEquals + "\n" +
                             "CallbackTime:\t\t0 / 0 ms\n"
                             "MaxTerrainNotifyTime:\t0 / 0 ms\n" +
                             kEquals + "\n" + "TrackApplicationTimeFailedCount:0\n" + kEquals + "\n" + kDash +
                             "\n" + "\nApplication::Draw (Max/Avg):\n" + kDash +
                             "\nGSys_DrawTimeRenderTexture:\n";
    EXPECT_EQ(log.substr(0, head.size()), head);
    EXPECT_NE(log.find("\nCollisionSystem (Max/Avg):\n" + kDash +
                       "\nColSys_SetPositionTime:\n\t\t\t\t5 / 5 ms\nColSys_IsCollidingTime:\n"),
              std::string::npos);

    // The log ends with the profiler's report. It is built here instead of spelled out, because
    // section names outlive Reset(). Nothing may be profiled between WriteReport() and this call,
    // or the two texts differ.
    WString profile;
    FrameProfiler::BuildReport(profile);
    // Runs from the Temp9 slot to the end of the log. The video memory figures are 0 because the
    // sources hold no query; MaxNumLoadedCasts comes from GetCastCount() and is 30 all the same.
    const std::string tail =
        std::string("\nTemp9:\n\t\t\t\t0 / 0 ms\nTemp10:\n\t\t\t\t0 / 0 ms\n") +
        "\n\nAISystem subsystems (Max/Avg): \n" + kDash + "\n" +
        "\nPlantSystemUpdateTime:\n\t\t\t\t1 / 1 ms"
        "\nTerraformSysUpdateIntegrationTime:\n\t\t\t\t0 / 0 ms"
        "\nTerrainUpdateIntegrationTime:\n\t\t\t\t0 / 0 ms"
        "\nStatisticsDayUpdate:\n\t\t\t\t0 / 0 ms"
        "\nEcoSimUpdate:\n\t\t\t\t0 / 0 ms"
        "\nGameObjectivesUpdate:\n\t\t\t\t0 / 0 ms"
        "\nAIControllerBasicUpdateTime:\n\t\t\t\t0 / 0 ms" +
        "\n\nAISystem AIController (OnUpdate) (Max/Avg): \n" + kDash + "\n\nobjectscan:\t1 / 2 ms\n" +
        "\nEventSystem CallbackTimeLog (evtTimer):\n" + kDash + "\n" +
        "\nLevel 3:\n-------\n\nLevel 2:\n-------\n\nLevel 1:\n-------\n\nLevel 0:\n-------\n"
        "Application::DoStateTickWithEventSys:\n\t\t\t\t(interval = 1 ticks)\t\t max/avg 0 / 0 ms\n" +
        "\n\nEventSystem CallbackTimeLog (evtMouseMove):\n" + kDash + "\n" + HeadingsOnly() +
        "\nEventSystem CallbackTimeLog (evtKeyPress):\n" + kDash + "\n" + HeadingsOnly() +
        "\nEventSystem CallbackTimeLog (evtKeyRepeat):\n" + kDash + "\n" + HeadingsOnly() +
        "\nEventSystem CallbackTimeLog (evtKeyRelease):\n" + kDash + "\n" + HeadingsOnly() +
        "\nEventSystem CallbackTimeLog (evtDoubleClick):\n" + kDash + "\n" + HeadingsOnly() +
        "\nEventSystem CallbackTimeLog (evtChar):\n" + kDash + "\n" + HeadingsOnly() +
        "\nEventSystem CallbackTimeLog (evtMouseWheel):\n" + kDash + "\n" + HeadingsOnly() +
        "\n\nStatistics (Max/Avg):\n" + kDash +
        "\nMinFPS:                 12.5"
        "\nFPS:                    60.25 / 30"
        "\nMaxNumGameObjs:         12"
        "\nMaxNumGraphObjs:        7"
        "\nMaxNumGraphic:          5"
        "\nMaxNumMeshes:           40"
        "\nMaxNumTris:             1234"
        "\nMaxNumVerts:            2345"
        "\nMaxBytesTextureGraphic: 1000"
        "\nMaxBytesTextureGUI:     2000"
        "\nMaxBytesTextureRT:      4294967000"
        "\nMaxBytesTexture:        2704"
        "\n" +
        kDash + "\n\nVIDEORAM (only in debug mode):\n" + kDash +
        "\nMaxNumTex:              0"
        "\nMaxNumTexBytes:         0"
        "\nMaxNumVBuf:             0"
        "\nMaxNumVBufBytes:        0"
        "\nMaxNumIBuf:             0"
        "\nMaxNumIBufBytes:        0"
        "\nMaxNumLoadedCasts:      30"
        "\nMaxTotalBytes:          0"
        "\n" +
        kDash + "\nlist of loaded textures (2)\n" + kDash +
        "\na.dds (4|5| loaded: 1| size: 4kB )"
        "\nb.dds (2|3| loaded: 1| size: 0kB )"
        "\n\n\n\nother Profilers:\n" +
        ToNarrow(profile).c_str() + "\n";
    ASSERT_GE(log.size(), tail.size());
    EXPECT_EQ(log.substr(log.size() - tail.size()), tail);

    // A second report replaces the first.
    g.m_kTextureUse.clear();
    // The texture list follows the latest Update() and is not held like the maxima.
    statistics->Update(summary);
    statistics->WriteReport(Path("statistics.log"));
    EXPECT_NE(
        Read("statistics.log").find("list of loaded textures (0)\n" + kDash + "\n\n\n\nother Profilers:"),
        std::string::npos);
    EXPECT_EQ(Read("statistics.log").find("a.dds"), std::string::npos);

    statistics->Shutdown();
    statistics->WriteReport(Path("after.log"));
    EXPECT_FALSE(testsupport::Exists(m_folder + "/after.log"));
}

// The total rounds the sum of bytes, not the rounded entries; systems in name order.
TEST_F(PerformanceStatistics, MemoryLogLayout)
{
    PERFORMANCESTATISTICS()->WriteMemoryLog(Path("memory.log")); // needs no initialisation
    // The byte counts add up to 1023 + 1023 + 5000 + 600 = 7646, which is 7 kB, while the rounded
    // entries would give 4.
    EXPECT_EQ(Read("memory.log"), "\nCurrent memory usage:\n" + kDash +
                                      "\nNum GameObjects   : 12"
                                      "\nNum GraphicObjects: 7"
                                      "\nNum Casts         : 30"
                                      "\n-> Num NIF        : 10"
                                      "\n-> Num KFM        : 4"
                                      "\n-> Num Tex (dds)  : 16"
                                      "\n" +
                                      kDash + "\n\n" +
                                      "AudioSystem:\n\t\t\t0 kB\n"
                                      "CellPartitionSystem:\n\t\t\t0 kB\n"
                                      "CollisionSystem:\n\t\t\t0 kB\n"
                                      "GameObjectManager:\n\t\t\t0 kB\n"
                                      "GraphicData:\n\t\t\t4 kB\n"
                                      "GraphicSystem:\n\t\t\t0 kB\n"
                                      "\n" +
                                      kDash + "\n\nComplete:\t\t7 kB\n");
}

TEST_F(PerformanceStatistics, MaximaHoldUntilReset)
{
    CPerformanceStatistics* statistics = PERFORMANCESTATISTICS();
    WString summary = u"untouched";
    statistics->Update(summary);
    statistics->Reset();
    EXPECT_EQ(summary, u"untouched"); // not initialised: nothing at all

    // Initialize() collects this query from the sources, and the statistics own it from then on.
    auto* query = new FakeQuery;
    query->Set(ResourceQuery::kTexture, 5, 500);
    m_sources.query = query;
    m_sources.graphics.m_uiNumTris = 900;
    m_sources.graphics.m_kTextureUse[u"t"] = TextureUseRecord{};
    ASSERT_TRUE(statistics->Initialize());
    statistics->Update(summary);
    // Both figures fall, so the maxima checked below must come from the first Update().
    m_sources.gameObjects = 3;
    m_sources.graphics.m_uiNumTris = 100;
    statistics->Update(summary);
    EXPECT_EQ(statistics->m_uMaxNumGameObjs, 12u);
    EXPECT_EQ(statistics->m_uMaxNumTris, 900u);
    EXPECT_EQ(statistics->m_videoMemoryMax.numTex, 5u);

    PerformanceSlots::Get().AddMeasurement(3, 0.5f);
    EVENTSYSTEM()->RegisterCallback(
        "T",
        NewCallback<FunctionCallback1Param<bool, const EventData&>>(+[](const EventData&) { return false; }),
        evtTimer, 0, 0, 0, 0);
    EVENTSYSTEM()->Update(0.0f);
    statistics->Reset();
    EXPECT_EQ(statistics->m_uMaxNumGameObjs, 0u);
    EXPECT_EQ(statistics->m_uMaxNumTris, 0u);
    EXPECT_TRUE(statistics->m_pGraphicStatistics->m_kTextureUse.empty());
    EXPECT_EQ(PerformanceSlots::Get().Find(3)->count, 0u);
    EXPECT_EQ(PerformanceSlots::Get().Find(3)->name, "GSys_Draw");
    EXPECT_EQ(statistics->m_videoMemoryMax.numTex, 5u); // kept
    // One call and not two: the Reset() before Initialize() did not reach the sources.
    EXPECT_EQ(m_sources.aiResets, 1);
}

// A query that never gets ready is given up after a bounded number of polls; its answer,
// once ready, fills the sample.
TEST_F(PerformanceStatistics, VideoMemoryQueryIsBounded)
{
    CPerformanceStatistics* statistics = PERFORMANCESTATISTICS();
    auto* stuck = new FakeQuery;
    stuck->readyAfter = 1 << 30;
    m_sources.query = stuck;
    statistics->CreateDeviceQuery(); // works before initialisation too
    ASSERT_EQ(statistics->m_pResourceQuery.get(), stuck);
    // Initialize() asks for a query again, gets none and drops the stuck one, so the pointer must
    // not be used after this.
    ASSERT_TRUE(statistics->Initialize()); // the sources have no second query
    EXPECT_EQ(statistics->m_pResourceQuery, nullptr);

    // The valid case comes last, because the checks after the loop read the sample it leaves
    // behind.
    const struct
    {
        const char* name;
        int32 readyAfter;
        int32 error;
        bool valid;
    } cases[] = {{"never ready", 1 << 30, 0, false}, {"error", 0, -5, false}, {"ready late", 3, 0, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* query = new FakeQuery;
        query->readyAfter = c.readyAfter;
        query->error = c.error;
        query->Set(ResourceQuery::kSurface, 1, 1000);
        query->Set(ResourceQuery::kVolume, 1, 10);
        query->Set(ResourceQuery::kTexture, 2, 100);
        query->Set(ResourceQuery::kVolumeTexture, 1, 50);
        query->Set(ResourceQuery::kCubeTexture, 1, 25);
        query->Set(ResourceQuery::kVertexBuffer, 4, 400);
        query->Set(ResourceQuery::kIndexBuffer, 2, 200);
        m_sources.query = query;
        statistics->ReleaseDeviceQuery();
        statistics->CreateDeviceQuery();
        WString summary;
        statistics->Update(summary);
        EXPECT_EQ(statistics->m_videoMemory.valid, c.valid);
        // The statistics must still own the query here, since polls is read through the raw
        // pointer.
        EXPECT_LE(query->polls, CPerformanceStatistics::kMaxQueryPolls);
    }
    // Plain, volume and cube textures count together: 2 + 1 + 1 = 4 with 100 + 50 + 25 = 175
    // bytes. Surfaces and volumes are left out of that but not out of the total: 1000 + 10 + 175 +
    // 400 + 200 = 1785.
    const VideoMemorySample& sample = statistics->m_videoMemory;
    EXPECT_EQ(sample.numTex, 4u);
    EXPECT_EQ(sample.numTexBytes, 175u);
    EXPECT_EQ(sample.numVBuf, 4u);
    EXPECT_EQ(sample.numIBufBytes, 200u);
    EXPECT_EQ(sample.totalBytes, 1785u);
    EXPECT_EQ(statistics->m_videoMemoryMax.totalBytes, 1785u);
    // The maxima take over the figures but not the flag, so valid stays false even after a good
    // sample.
    EXPECT_FALSE(statistics->m_videoMemoryMax.valid);
}
