#include "base/QuestSystem/Quest.h"

#include <string>

#include "base/utils/ErrorLog.h"
#include "base/utils/XMLFile.h"

namespace
{
// The event system's fixed timer tick in seconds, which time to live counts in.
constexpr float kTimerTickSeconds = 0.02f;

bool Failed(const char16_t* text)
{
    ErrorAt(u"Quest", __LINE__)->Console(text);
    return false;
}
} // namespace

Quest::~Quest()
{
    for (Objective* objective : m_Objectives)
        delete objective;
}

int32 Quest::GetTimeToLiveSeconds() const
{
    if (m_iTimeToLive < 0)
        return -1;
    // Float arithmetic, as the tick is a float: 500 ticks give 10 seconds and back.
    return static_cast<int32>(static_cast<float>(m_iTimeToLive) * kTimerTickSeconds);
}

void Quest::SetTimeToLiveSeconds(int32 seconds)
{
    if (seconds < 0)
    {
        m_iTimeToLive = -1;
        return;
    }
    const int64 ticks = static_cast<int64>(static_cast<float>(seconds) / kTimerTickSeconds);
    m_iTimeToLive = static_cast<uint16>(ticks);
}

bool Quest::Save(XMLFile& file) const
{
    if (!XML::Write<bool>("objectiveconjuction", file, m_bObjectiveConjunction))
        return Failed(u"Could not save conjuction");
    if (!XML::Write<WString>("name", file, m_sName))
        return Failed(u"Could not save name");
    if (!XML::Write<WString>("folder", file, m_sFolder))
        return Failed(u"Could not save folder");
    if (!XML::Write<int64>("creationtime", file, m_iGivenTime))
        return Failed(u"Could not save creation time");
    if (!m_sLocation.empty())
        XML::Write<String>("assignedlocation", file, m_sLocation);
    if (m_iTimeToLive >= 0)
        XML::Write<int32>("timetolive", file, GetTimeToLiveSeconds());
    if (!file.EnterTag("objectivelist"))
        return false;
    if (!XML::Write<uint32>("count", file, static_cast<uint32>(m_Objectives.size())))
    {
        file.LeaveTag();
        return Failed(u"Could not save objective count");
    }
    for (size_t i = 0; i < m_Objectives.size(); ++i)
    {
        const std::string tag = "obj" + std::to_string(i);
        const bool saved = file.EnterTag(tag.c_str()) && m_Objectives[i]->Save(&file);
        file.LeaveTag();
        if (!saved)
            ErrorAt(u"Quest", __LINE__)->ConsoleFormat(u"Could not save objective #", static_cast<uint32>(i));
    }
    return file.LeaveTag();
}
