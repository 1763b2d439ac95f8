#pragma once
// The peak figures of a run (game objects, graphic objects, meshes, triangles, texture bytes,
// loaded casts and, where the device reports it, video memory), the reset of every timing
// statistic, and the two developer reports written at the end: the statistics log and the
// memory log.
#include <map>
#include <memory>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class IDirect3DDevice9;
struct GraphicStatistics;
class PerformanceSlots;

// One answer of the device's resource-manager query (fieldwise maxima in videoMemoryMax).
struct VideoMemorySample
{
    uint32 numTex = 0;
    uint32 numTexBytes = 0;
    uint32 numVBuf = 0;
    uint32 numVBufBytes = 0;
    uint32 numIBuf = 0;
    uint32 numIBufBytes = 0;
    uint32 totalBytes = 0;
    bool valid = false;
};

// The device's resource-manager query.
class ResourceQuery
{
public:
    // Result codes of GetData.
    static constexpr int32 kOk = 0;
    static constexpr int32 kNotReady = 1;
    // Resource types of the answer: one record of kStatFields 32-bit figures per type.
    enum ResourceType : int32
    {
        kSurface = 1,
        kVolume = 2,
        kTexture = 3,
        kVolumeTexture = 4,
        kCubeTexture = 5,
        kVertexBuffer = 6,
        kIndexBuffer = 7,
    };
    static constexpr int32 kTypeCount = 8;
    static constexpr int32 kStatFields = 11;
    static constexpr int32 kWorkingSet = 7;      // field: resources in the working set
    static constexpr int32 kWorkingSetBytes = 8; // field: their bytes
    static constexpr uint32 kAnswerBytes = kTypeCount * kStatFields * 4;

    virtual ~ResourceQuery() = default;
    // Marks the end of the measured span.
    virtual void IssueEnd() = 0;
    // kOk with the answer in data, kNotReady, or an error code.
    virtual int32 GetData(void* data, uint32 size, bool flush) = 0;
};

// What the statistics read of the other systems: what those systems report now, and 0 for
// figures they do not keep yet. Tests put their own figures in.
class StatisticsSources
{
public:
    virtual ~StatisticsSources() = default;

    // The device the query is made on; null without a renderer or device.
    virtual IDirect3DDevice9* GetDevice();
    // A new resource-manager query on device; null when the device has none.
    virtual std::unique_ptr<ResourceQuery> CreateResourceQuery(IDirect3DDevice9* device);
    virtual void FillGraphicStatistics(GraphicStatistics& statistics);
    virtual uint32 GetGameObjectCount();
    virtual uint32 GetGraphicObjectCount();
    // Casts (loaded graphic resources) of the graphic data: all, or those of one kind
    // (4 textures, 5 models, 6 animations).
    virtual uint32 GetCastCount();
    virtual uint32 GetCastCount(int32 kind);
    virtual String GetControllerTimeLog();
    virtual void ResetAIUpdateTimes();
    // Estimated memory in bytes, for the memory log; the audio and cell-partition systems
    // are made to exist first.
    virtual void EnsureMemorySystems();
    virtual uint64 GetCollisionSystemMemory();
    virtual uint64 GetGameObjectManagerMemory();
    virtual uint64 GetGraphicDataTextureBytes();
    virtual uint64 GetGraphicSystemMemory();
};

class CPerformanceStatistics : public Singleton<CPerformanceStatistics>
{
public:
    // Polls of a query answer before the sample is given up.
    static constexpr int32 kMaxQueryPolls = 10000;

    CPerformanceStatistics();
    ~CPerformanceStatistics() override;

    // False without a renderer device. Makes the video-memory query (when the device has one)
    // and the graphic statistics record.
    bool Initialize();
    // Takes the current figures into the maxima; text receives a one-line summary.
    void Update(WString& text);
    // The maxima, the graphic statistics, the timing slots, the AI and event callback times
    // and the frame profiler back to 0. The video-memory figures stay.
    void Reset();
    // The statistics log; nothing (no file either) unless initialised.
    void WriteReport(const WString& path);
    // The memory log; needs no initialisation.
    void WriteMemoryLog(const WString& path);
    // Around device resets; both work initialised or not.
    void ReleaseDeviceQuery();
    void CreateDeviceQuery();
    void Shutdown();

    // The statistics log and the memory log as text.
    String BuildReport() const;
    String BuildMemoryLog();

    // Null restores the systems' own answers. Not owned.
    void SetSources(StatisticsSources* sources);
    StatisticsSources& GetSources();

    uint32 m_uMaxNumGameObjs = 0;
    uint32 m_uMaxNumGraphObjs = 0;
    uint32 m_uMaxNumGraphic = 0;
    uint32 m_uMaxNumMeshes = 0;
    uint32 m_uMaxNumTris = 0;
    uint32 m_uMaxNumVerts = 0;
    uint32 m_uMaxBytesTextureGraphic = 0;
    uint32 m_uMaxBytesTextureGUI = 0;
    uint32 m_uMaxBytesTextureRT = 0;
    uint32 m_uMaxNumLoadedCasts = 0;
    std::unique_ptr<ResourceQuery> m_pResourceQuery;
    VideoMemorySample m_videoMemory;
    VideoMemorySample m_videoMemoryMax;
    std::unique_ptr<GraphicStatistics> m_pGraphicStatistics;
    PerformanceSlots* m_pSlots = nullptr;
    bool m_bEnabled = false;
    uint32 m_uTrackApplicationTimeFailedCount = 0;

private:
    void SampleVideoMemory();

    StatisticsSources* m_pSources = nullptr;
};

CPerformanceStatistics* PERFORMANCESTATISTICS();
