#pragma once
// The terrain's integration clock: the time up to which its steps have been taken. Callers
// own the time (the AI sets it from its tick count); the terrain only keeps it.
template <class T>
class Integrator
{
public:
    void SetTime(float t) { m_fTime = t; }
    float GetTime() const { return m_fTime; }

    float m_fTime = 0.0f;
};
