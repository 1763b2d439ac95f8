/*
 * Turns two readings of the frame profiler's counter into seconds for one named section.
 */
#include "base/application/profiling/ProfileSection.h"

#include "base/application/profiling/FrameProfiler.h"

ProfileSection::ProfileSection(const char16_t* name) : m_pName(name), m_iStart(FrameProfiler::ReadCounter())
{
}

ProfileSection::~ProfileSection() noexcept(false)
{
    // Read first, so that the work below stays out of the span.
    m_iStop = FrameProfiler::ReadCounter();
    const int64 frequency = FrameProfiler::ReadFrequency();
    const double elapsed = double(m_iStop - m_iStart) / double(frequency);
    FrameProfiler::AddSample(WString(m_pName), elapsed);
}
