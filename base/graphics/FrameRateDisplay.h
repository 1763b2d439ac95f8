#pragma once
// The frame-rate element of the screen: frame times measured once per drawn frame for the
// performance report, and the screen element that shows the rate. Until its digits come the
// element is not built, so attaching it shows nothing.
#include "base/utils/Types.h"
#include "engine/main/NiRefPtr.h"

class NiAVObject;
class NiNode;

class FrameRateDisplay
{
public:
    FrameRateDisplay();
    ~FrameRateDisplay();

    // Detaches the element and starts the measurement again; the longest frame is kept.
    void Reset();
    void Start() {}
    // One frame measured at the engine's current time.
    void Tick();
    void TickAt(float seconds);
    // Average frames per second since the reset and the spread of the frame times; lowest and
    // highest rate from the longest and the shortest frame. Without a counted frame average
    // and spread are 0 and the others are left as they are.
    void GetStatistics(float& average, float& spread, float& lowest, float& highest) const;
    // -1 while no rate is shown.
    int32 GetShownRate() const { return m_iShownRate; }

    // Hangs the built element under node, away from any node it hung under before.
    void AttachTo(NiNode* node);
    void Detach();
    NiNode* GetAttachedNode() const { return m_pAttachedNode; }

    NiRefPtr<NiAVObject> m_spElement;

private:
    int32 m_iShownRate = -1;
    uint32 m_uFrameCount = 0;
    float m_fTimeSum = 0.0f;
    float m_fSquareSum = 0.0f;
    bool m_bFirstFrame = true;
    float m_fStartTime = 0.0f;
    float m_fLastTime = 0.0f;
    float m_fShortest = 100000.0f;
    float m_fLongest = -100000.0f;
    NiNode* m_pAttachedNode = nullptr;
};
