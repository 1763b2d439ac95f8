/*
 * Loads the five order values in a fixed order and copies them into the order manager's type. A
 * failed load keeps the values read before the missing key, so the result must be checked before
 * ToOrderType is used.
 */
#include "game/quests/QuestOrderValues.h"

#include "base/utils/XMLFile.h"
#include "game/airline/OrderManager.h"
#include "game/quests/QuestCommandTags.h"

bool QuestOrderValues::Load(XMLFile& reader, const WString& command)
{
    // The record carries the line of this lambda for each key, so only the text tells which one
    // was missing.
    const auto missing = [&](const char16_t* text) {
        return QuestCommandFailed(command.c_str(), __LINE__, (command + u" - Could not load " + text).c_str());
    };
    if (!reader.Read("prizefactor", &m_fPrizeFactor))
        return missing(u"prizefactor parameter");
    if (!reader.Read("penaltyfactor", &m_fPenaltyFactor))
        return missing(u"penaltyfactor parameter.");
    if (!reader.Read("mintimeframe", &m_uMinTimeframe))
        return missing(u"mintimeframe parameter.");
    if (!reader.Read("maxtimeframe", &m_uMaxTimeframe))
        return missing(u"maxtimeframe parameter.");
    if (!reader.Read("maxdelaytime", &m_uMaxDelayTime))
        return missing(u"maxdelaytime parameter.");
    return true;
}

OrderType QuestOrderValues::ToOrderType() const
{
    OrderType type;
    type.prizefactor = m_fPrizeFactor;
    type.penaltyfactor = m_fPenaltyFactor;
    type.mintimeframe = m_uMinTimeframe;
    type.maxtimeframe = m_uMaxTimeframe;
    type.maxdelay = m_uMaxDelayTime;
    return type;
}
