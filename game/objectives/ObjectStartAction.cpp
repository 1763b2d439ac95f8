#include "game/objectives/ObjectStartAction.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/ai/AnimCodes.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"

ObjectStartAction::ObjectStartAction() : AppObjectObjective(kObjObjectStartAction, true) {}

ObjectStartAction::ObjectStartAction(AnimCode code, const WString& name, const WString& folder, const WString& marker)
    : ObjectStartAction()
{
    m_AnimCode = code;
    m_sObjectName = name;
    m_sObjectFolder = folder;
    m_sObjectMarker = marker;
}

ObjectStartAction::~ObjectStartAction() = default;

bool ObjectStartAction::Check(const Objective& event)
{
    const auto* started = dynamic_cast<const ObjectStartAction*>(&event);
    if (!started || !IsEventOfWatched(*started))
        return false;
    // Codes past the base table have no base of their own: only the code itself matches.
    const bool variant =
        started->m_AnimCode < AnimCodes::kCount && m_AnimCode == AnimCodes::GetBase(started->m_AnimCode);
    if (started->m_AnimCode != m_AnimCode && !variant)
        return false;
    m_bFullfilled = true;
    return true;
}

bool ObjectStartAction::LoadParameters(XMLFile& reader)
{
    String value;
    if (!reader.Read("objectanim", &value))
        return Fail(u"ObjectStartAction", __LINE__, u"Could not load object anim");
    m_AnimCode = AnimCodes::GetCode(value);
    if (reader.Read("interactormarker", &value, true))
        m_sInteractorMarker = ToWide(value);
    if (reader.Read("interactorname", &value, true))
        m_sInteractorName = ToWide(value);
    if (reader.Read("interactorfolder", &value, true))
        m_sInteractorFolder = ToWide(value);
    return true;
}

bool ObjectStartAction::SaveParameters(XMLFile& writer) const
{
    if (!XML::Write<String>("objectanim", writer, AnimCodes::GetName(m_AnimCode)))
        return Fail(u"ObjectStartAction", __LINE__, u"Could not save Object anim");
    if (!m_sInteractorMarker.empty() && !XML::Write<String>("interactormarker", writer, ToNarrow(m_sInteractorMarker)))
        return Fail(u"ObjectStartAction", __LINE__, u"Could not save interactor marker");
    if (!m_sInteractorName.empty() && !XML::Write<String>("interactorname", writer, ToNarrow(m_sInteractorName)))
        return Fail(u"ObjectStartAction", __LINE__, u"Could not save interactor name");
    if (!m_sInteractorFolder.empty() && !XML::Write<String>("interactorfolder", writer, ToNarrow(m_sInteractorFolder)))
        return Fail(u"ObjectStartAction", __LINE__, u"Could not save interactor folder");
    return true;
}
