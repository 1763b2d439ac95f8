#pragma once
// The sorter the game installs: it takes only alpha-blended geometry (and, while it
// observes the hint, not geometry whose alpha property asks for no sorting), so opaque
// geometry is drawn at once and blended geometry farthest first at the end.
#include "engine/main/NiBackToFrontAccumulator.h"

class NiAlphaAccumulator : public NiBackToFrontAccumulator
{
    NI_DECLARE_CLASS_INFO

public:
    NiAlphaAccumulator() = default;
    ~NiAlphaAccumulator() override;

    bool GetObserveNoSortHint() const { return m_bObserveNoSortHint; }
    void SetObserveNoSortHint(bool observe) { m_bObserveNoSortHint = observe; }
    // Sort by the nearest point of each bound rather than its centre.
    bool GetSortByClosestPoint() const { return m_bSortByClosestPoint; }
    void SetSortByClosestPoint(bool closest) { m_bSortByClosestPoint = closest; }

    // Off while the water is drawn: nothing is gathered, so every geometry draws at once.
    bool GetRegistering() const { return m_bRegistering; }
    void SetRegistering(bool on) { m_bRegistering = on; }
    bool RegisterObject(NiGeometry* geometry) override;
    // Forgets what was gathered without drawing it (shadow-map and depth-map passes).
    void DropObjects() { ForgetItems(); }
    void Sort() override;
    NiObject* MakeClone(NiCloneContext& context) override;

private:
    bool m_bObserveNoSortHint = true;
    bool m_bSortByClosestPoint = false;
    bool m_bRegistering = true;
};
