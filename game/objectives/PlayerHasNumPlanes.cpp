/*
 * Counts the airplanes an airline owns and fulfils the objective once the loaded number is
 * reached. Update recounts from zero, writes the progress text and sets the flag; Check refuses
 * every event.
 */
#include "game/objectives/PlayerHasNumPlanes.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/LanguageText.h"
#include "base/utils/XMLFile.h"
#include "game/objectives/ObjectivesHost.h"

PlayerHasNumPlanes::PlayerHasNumPlanes()
    : VelmoraObjective(kObjPlayerHasNumPlanes, "PlayerHasNumPlanes::OnUpdateEvent")
{
}

bool PlayerHasNumPlanes::Check(const Objective& /*event*/)
{
    return false;
}

WString PlayerHasNumPlanes::GetText() const
{
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"quest");
    return GetTextWithParameter(language, m_sText, m_uTarget);
}

bool PlayerHasNumPlanes::LoadParameters(XMLFile& reader)
{
    if (!VelmoraObjective::LoadParameters(reader))
        return false;
    if (!reader.Read("value", &m_uTarget))
        return ParameterMissing(u"PlayerHasNumPlanes", __LINE__, u"Could not load parameter value");
    m_bMeetingRoom = false;
    return true;
}

void PlayerHasNumPlanes::Update()
{
    m_uCurrent = 0;
    // Without an avatar the count stays 0, which only a target of 0 accepts.
    if (ObjectivesHost::Get()->GetAvatarByPlayerNumber(GetPlayerNumber()))
        m_uCurrent = uint32(GetOwnObjects(AIRPLANE).size());
    WriteProgressText(int64(m_uCurrent), int64(m_uTarget));
    // The flag is only raised: with a target of 5, falling from 5 airplanes to 4 does not clear it
    // here.
    if (m_uCurrent >= m_uTarget)
        m_bFullfilled = true;
}
