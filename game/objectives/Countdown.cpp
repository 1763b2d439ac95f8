/*
 * Measures time by polling: each IsFulfilled call subtracts the start tick from the current AI
 * tick and compares the difference with the duration. The elapsed ticks stay in a member for
 * GetProgressText, so the text is as fresh as the last poll.
 */
#include "game/objectives/Countdown.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/ai/AITime.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageText.h"
#include "base/utils/XMLFile.h"
#include "game/objectives/ObjectivesHost.h"

namespace
{
constexpr int64 kTicksPerUnit = 500;

bool CountdownFailed(int32 line, const char16_t* text)
{
    ErrorAt(u"DateObjectives", line)->Console(text);
    return false;
}
} // namespace

Countdown::Countdown() : Objective(kObjCountdown) {}

bool Countdown::IsFulfilled()
{
    m_iCurrentTick = AITIME()->GetCount();
    m_iElapsedTicks = m_iCurrentTick - m_iStartTick;
    // The refresh follows the update of the elapsed ticks, so progress text built from here on
    // uses the new value.
    ObjectivesHost::Get()->RefreshQuestList();
    m_bFullfilled = m_iElapsedTicks >= m_iDuration;
    return m_bFullfilled;
}

WString Countdown::GetProgressText() const
{
    // Both divisions round down: with 750 of 1,500 ticks elapsed the text is "1/3".
    return ToWString(m_iElapsedTicks / kTicksPerUnit) + u"/" + ToWString(m_iDuration / kTicksPerUnit);
}

bool Countdown::Check(const Objective& /*event*/)
{
    return false;
}

WString Countdown::GetText() const
{
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(m_sTextFolder);
    return GetTextWithParameter(language, m_sText, m_iDuration / kTicksPerUnit);
}

bool Countdown::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("value", &m_iDuration, true))
        return CountdownFailed(__LINE__, u"Could not load c_sValue parameter");
    // Loading overwrites the start, so a saved start has to be set through SetStartTick after this
    // call.
    m_iStartTick = AITIME()->GetCount();
    return true;
}

bool Countdown::SaveParameters(XMLFile& writer) const
{
    if (!XML::Write<int64>("creationtime", writer, m_iStartTick))
        return CountdownFailed(__LINE__, u"Could not save c_sValue parameter");
    return true;
}
