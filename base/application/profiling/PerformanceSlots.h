#pragma once
// The process-wide table of named timing slots that the statistics log prints, by number.
#include "base/utils/Types.h"

// The rule under each heading of the statistics log.
inline constexpr char kDashRule[] = "----------------------------------------------------------------------";

struct PerformanceSlot
{
    String name;        // empty for the slots the log prints under labels of its own
    float max = 0.0f;   // longest single measurement, seconds
    double total = 0.0; // sum of the measurements, seconds
    uint32 count = 0;
};

class PerformanceSlots
{
public:
    static constexpr int32 kSlotCount = 193;
    // Slots the statistics log reads by number, and those the frame's steps are timed in.
    enum Slot : int32
    {
        kGraphicsUpdateStd = 0,
        kGraphicsDraw = 3,
        kGraphicsPostProcess = 5,
        kGraphicsSwap = 9,
        kGraphicsClearBuffer = 12,
        kGraphicsDrawGui = 34,
        kUpdateGround = 41,
        kGuiDraw = 77,
        kEventSysUpdate = 105,
        kEventSysCallback = 106,
        kAppDraw = 107,
        kUpdateGraphic = 109,
        kUpdateMirrorTexture = 112,
        kUpdateShadowMap = 115,
        kOnIdle = 126,
    };

    // The table, named and zeroed on first use; it lives until process exit.
    static PerformanceSlots& Get();

    // Null for a number outside the table.
    PerformanceSlot* Find(int32 slot);
    const PerformanceSlot* Find(int32 slot) const;
    // total / count, 0 without a measurement or for a number outside the table.
    float Average(int32 slot) const;
    // Counts one measurement of seconds; a number outside the table is ignored.
    void AddMeasurement(int32 slot, float seconds);
    // Every max, total and count back to 0; the names stay.
    void Reset();

    // The slot groups of the statistics log: heading, rule, one line per slot.
    void BuildGroupReport(String& result) const;
    // name ":\n\t\t\t\t" max " / " average " ms\n", times in milliseconds.
    void AppendLine(int32 slot, StringStream& out) const;

private:
    PerformanceSlots();

    PerformanceSlot m_slots[kSlotCount];
};
