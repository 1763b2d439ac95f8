#pragma once
// A fixed-step clock: its caller advances it to a target time, and it counts the whole
// steps reached and the part of the next one already elapsed. Systems that run on fixed
// steps derive from it.
#include <cmath>

template <class T> class Integrator
{
public:
    explicit Integrator(float step = 0.02f, float rate = 50.0f) : m_fStep(step), m_fRate(rate) {}
    virtual ~Integrator() = default;

    void SetTime(float time) { m_fTime = time; }
    float GetTime() const { return m_fTime; }
    float GetStep() const { return m_fStep; }
    float GetFraction() const { return m_fFraction; }
    float GetTarget() const { return m_fTarget; }

    // Whole steps up to target, then the fraction of the next one.
    void AdvanceTo(float target)
    {
        // A target that is not a number would step forever.
        if (!std::isfinite(target))
            return;
        m_fTarget = target;
        while (target > m_fTime + m_fStep)
        {
            m_fFraction = 0.0f;
            const float next = m_fTime + m_fStep;
            // Far out the step falls below the float spacing; catch up at once
            // rather than loop without moving.
            if (next == m_fTime)
            {
                m_fTime = target;
                break;
            }
            m_fTime = next;
        }
        m_fFraction = (target - m_fTime) * m_fRate;
    }

protected:
    float m_fTime = 0.0f;
    float m_fStep;
    float m_fRate;
    float m_fFraction = 0.0f;
    float m_fTarget = 0.0f;
};
