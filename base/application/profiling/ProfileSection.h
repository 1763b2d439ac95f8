#pragma once
// Scoped timing record: measures from construction to destruction (also when an exception
// leaves the block) and adds the span to the frame profiler under the section's name.
#include "base/utils/Types.h"

class ProfileSection
{
public:
    // name must outlive the section (callers pass literals).
    explicit ProfileSection(const char16_t* name);
    // May raise bad allocation when a new name enters the table.
    ~ProfileSection() noexcept(false);
    ProfileSection(const ProfileSection&) = delete;
    ProfileSection& operator=(const ProfileSection&) = delete;

private:
    const char16_t* m_pName;
    int64 m_iStart;
    int64 m_iStop = 0;
};
