/*
 * Sends the application to a state and location, with an optional quest waiting there.
 * LoadParameters converts the location and quest names to wide text and keeps the state narrow;
 * Execute leaves the quest with TestImpl before it asks the quests' host for the change.
 */
#include "game/quests/SystemSetStateAndLocation.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/devtools/TestImpl.h"
#include "game/quests/QuestCommandTags.h"
#include "game/quests/QuestsHost.h"

SystemSetStateAndLocation::SystemSetStateAndLocation() : Command(kCmdSystemSetStateAndLocation) {}

bool SystemSetStateAndLocation::LoadParameters(XMLFile& reader)
{
    String text;
    if (!reader.Read("location", &text))
        return QuestCommandFailed(u"SystemSetStateAndLocation", __LINE__,
                                  u"SystemSetStateAndLocation: Could not load location.");
    m_sLocation = ToWide(text);
    if (!reader.Read("state", &m_sState))
        return QuestCommandFailed(u"SystemSetStateAndLocation", __LINE__,
                                  u"SystemSetStateAndLocation: Could not load state.");
    // Without the key the quest name stays empty, and Execute then leaves the entry quest alone.
    if (reader.Read("quest", &text, true))
        m_sQuest = ToWide(text);
    return true;
}

bool SystemSetStateAndLocation::Execute()
{
    // Checked before the quest is handed over, so a refused command leaves no entry quest behind.
    if (m_sState.empty() || m_sLocation.empty())
        return false;
    // The location state starts it once entered, split into its folder and name there.
    if (!m_sQuest.empty())
        TestImpl::Instance()->SetEntryQuest(m_sQuest);
    QuestsHost::Get()->SetStateAndLocation(m_sState, m_sLocation);
    return true;
}
