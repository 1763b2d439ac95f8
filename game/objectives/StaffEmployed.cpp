/*
 * Counts active staff objects with the wanted name at each call and compares the number with the
 * target. Nothing is kept between calls but the verdict, and Check turns every event down because
 * the count alone decides.
 */
#include "game/objectives/StaffEmployed.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/LanguageText.h"
#include "base/utils/XMLFile.h"

StaffEmployed::StaffEmployed() : AppObjectObjective(kObjStaffEmployed, true) {}

StaffEmployed::~StaffEmployed() = default;

bool StaffEmployed::IsFulfilled()
{
    uint32 count = 0;
    GameObjectManager::GetInstance()->VisitFlaggedObjects(STAFF, [this, &count](GameObject& member) {
        // The condition adds 1 or 0, so a member of another name or an inactive one does not
        // count.
        count += member.GetName() == m_sObjectName && member.GetBoolVariable(ACTIVE);
    });
    // Assigned both ways, so the verdict falls back when staff leave; a target of 0 is met without
    // any.
    m_bFullfilled = count >= m_usNumStaff;
    return m_bFullfilled;
}

bool StaffEmployed::Check(const Objective& /*event*/)
{
    return false;
}

WString StaffEmployed::GetText() const
{
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"staff");
    const LanguageEntry& entry = language->GetEntry(m_sObjectName);
    // Copied out before the folder changes below. Zero takes the plural as well.
    const WString staff = m_usNumStaff == 1 ? entry.textual : entry.textualplural;
    language->SetFolder(m_sTextFolder);
    return GetTextWithParameter(language, m_sText, staff, m_usNumStaff);
}

bool StaffEmployed::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("value", &m_usNumStaff))
        return Fail(u"StaffEmployed", __LINE__, u"Could not load number parameter");
    return true;
}
