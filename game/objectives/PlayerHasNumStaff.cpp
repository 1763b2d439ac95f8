/*
 * Counts an airline's pilots and stewards separately and fulfils the objective when both loaded
 * targets are met in the same pass. Update recounts, rebuilds the progress text and then judges;
 * Check refuses every event.
 */
#include "game/objectives/PlayerHasNumStaff.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/LanguageText.h"
#include "base/utils/XMLFile.h"
#include "game/objectives/ObjectivesHost.h"

PlayerHasNumStaff::PlayerHasNumStaff() : VelmoraObjective(kObjPlayerHasNumStaff, "PlayerHasNumStaff::OnUpdateEvent") {}

bool PlayerHasNumStaff::Check(const Objective& /*event*/)
{
    return false;
}

WString PlayerHasNumStaff::GetText() const
{
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"quest");
    return GetTextWithParameter(language, m_sText, m_uTargetPilots, m_uTargetStewards);
}

bool PlayerHasNumStaff::LoadParameters(XMLFile& reader)
{
    if (!VelmoraObjective::LoadParameters(reader))
        return false;
    // Both numbers have to be readable or loading fails, so an objective for pilots alone still
    // gives 0 for the stewards.
    if (!reader.Read("numpilot", &m_uTargetPilots))
        return ParameterMissing(u"PlayerHasNumStaff", __LINE__, u"Could not load parameter numpilot");
    if (!reader.Read("numsteward", &m_uTargetStewards))
        return ParameterMissing(u"PlayerHasNumStaff", __LINE__, u"Could not load parameter numsteward");
    m_bMeetingRoom = false;
    return true;
}

void PlayerHasNumStaff::Update()
{
    // The counts are members and the loop only adds, so they start again from 0; without an avatar
    // they stay there.
    m_uPilots = m_uStewards = 0;
    if (ObjectivesHost::Get()->GetAvatarByPlayerNumber(GetPlayerNumber()))
    {
        for (const GameObjectPtr& member : GetOwnObjects(STAFF))
        {
            const String& kind = member->GetVariable<String>(KIND);
            m_uPilots += kind == "pilot";
            m_uStewards += kind == "steward";
        }
    }
    // With 2 of 3 pilots and 1 of 2 stewards the text is "2 / 3 & 1 / 2". A target of 0 leaves its
    // part out, and two of them leave the text empty.
    m_sProgressText.clear();
    // The separator stays at the end when no stewards are asked for.
    if (m_uTargetPilots != 0)
        m_sProgressText += ToWString(m_uPilots) + u" / " + ToWString(m_uTargetPilots) + u" & ";
    if (m_uTargetStewards != 0)
        m_sProgressText += ToWString(m_uStewards) + u" / " + ToWString(m_uTargetStewards);
    // A target of 0 is met by any count, so it drops out of the test. The flag is not cleared when
    // staff leave later.
    if (m_uPilots >= m_uTargetPilots && m_uStewards >= m_uTargetStewards)
        m_bFullfilled = true;
}
