/*
 * Compares the animation an object has started with the one asked for, either directly or through
 * the started animation's base code. A loaded objective and the event share this class; the event
 * comes from the four-argument constructor. XML holds the animation by name, followed by the
 * interactor's tags.
 */
#include "game/objectives/ObjectStartAction.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/ai/AnimCodes.h"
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
    // The relation runs one way. If 7 is a variant with base 5, an objective for 5 accepts a
    // started 7, but an objective for 7 refuses a started 5 whose base is 5.
    if (started->m_AnimCode != m_AnimCode && !variant)
        return false;
    m_bFullfilled = true;
    return true;
}

bool ObjectStartAction::LoadParameters(XMLFile& reader)
{
    String name;
    if (!reader.Read("objectanim", &name))
        return Fail(u"ObjectStartAction", __LINE__, u"Could not load object anim");
    m_AnimCode = AnimCodes::GetCode(name);
    // The interactor cannot make loading fail, whereas SaveParameters passes on the result of
    // SaveInteractor.
    LoadInteractor(reader, m_sInteractorMarker, m_sInteractorName, m_sInteractorFolder);
    return true;
}

bool ObjectStartAction::SaveParameters(XMLFile& writer) const
{
    if (!XML::Write<String>("objectanim", writer, AnimCodes::GetName(m_AnimCode)))
        return Fail(u"ObjectStartAction", __LINE__, u"Could not save Object anim");
    return SaveInteractor(writer, u"ObjectStartAction", m_sInteractorMarker, m_sInteractorName, m_sInteractorFolder);
}
