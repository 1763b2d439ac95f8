/*
 * Tests on a timer whether the watched object's link is as asked, and sends the objective's own
 * event while it is. Evaluate finds both objects anew on each call, so no pointer is held between
 * ticks. IsFulfilled either returns the stored flag or, without "once", replaces it with a fresh
 * evaluation.
 */
#include "game/objectives/ObjectLinked.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/utils/XMLFile.h"

namespace
{
// The first object of the folder with the marker, else with the name.
GameObjectPtr FindFirst(const WString& folder, const WString& marker, const WString& name)
{
    // A marker rules out the name: if no object carries it, the name is not tried as a fallback.
    if (!marker.empty())
        return AppObjectObjective::FindFirstMarked(folder, marker);
    GameObjectPtr object;
    GameObjectManager::GetInstance()->FindObject(&object, folder, name);
    return object;
}
} // namespace

ObjectLinked::ObjectLinked() : AppObjectObjective(kObjObjectLinked, true) {}

ObjectLinked::~ObjectLinked() = default;

bool ObjectLinked::IsFulfilled()
{
    // With "once" the stored flag is returned as it stands, so a link broken later does not reset
    // it here.
    if (!m_bOnce)
        m_bFullfilled = Evaluate();
    return m_bFullfilled;
}

bool ObjectLinked::Check(const Objective& event)
{
    return AcceptOwnEvent(*this, event);
}

void ObjectLinked::OnCreated(XMLFile& /*reader*/)
{
    m_Timer.Register(this, "ObjectLinked::Update", m_uNumUpdateTicks);
}

bool ObjectLinked::LoadParameters(XMLFile& reader)
{
    LoadInteractor(reader, m_sInteractorMarker, m_sInteractorName, m_sInteractorFolder);
    reader.Read("once", &m_bOnce, true);
    reader.Read("linkstate", &m_bLinkState, true);
    reader.Read("updateticks", &m_uNumUpdateTicks, true);
    return true;
}

bool ObjectLinked::SaveParameters(XMLFile& writer) const
{
    if (!SaveInteractor(writer, u"ObjectLinked", m_sInteractorMarker, m_sInteractorName, m_sInteractorFolder))
        return false;
    if (!XML::Write<bool>("once", writer, m_bOnce))
        return Fail(u"ObjectLinked", __LINE__, u"Could not save Object m_bOnce");
    if (!XML::Write<uint16>("updateticks", writer, m_uNumUpdateTicks))
        return Fail(u"ObjectLinked", __LINE__, u"Could not save Object m_ulNumUpdateTicks");
    if (!XML::Write<bool>("linkstate", writer, m_bLinkState))
        return Fail(u"ObjectLinked", __LINE__, u"Could not save Object linkstate");
    return true;
}

bool ObjectLinked::OnUpdate(const EventData& /*data*/)
{
    if (Evaluate())
        SendOwnEvent(*this);
    return false;
}

bool ObjectLinked::Evaluate() const
{
    const GameObjectPtr object = FindFirst(m_sObjectFolder, m_sObjectMarker, m_sObjectName);
    ObjectLinkManager* links = ObjectLinkManager::GetInstance();
    if (m_sInteractorName.empty() && m_sInteractorMarker.empty())
    {
        const uint32 count = object ? links->CountLinks(object) : 0;
        // A missing object counts as having no links. With m_bLinkState false, that gives (0 > 0)
        // == false, so the objective holds.
        return (count > 0) == m_bLinkState;
    }
    const GameObjectPtr interactor = FindFirst(m_sInteractorFolder, m_sInteractorMarker, m_sInteractorName);
    // An interactor that cannot be found counts as not linked, which fulfils only an objective
    // asking for no link.
    if (!interactor)
        return !m_bLinkState;
    // Only the first link counts.
    const uint32 first = object ? links->GetLinkedId(object, 0) : 0;
    // With first 7 and interactor id 7 the ids match, so the result is m_bLinkState itself; with
    // first 9 it is the opposite.
    return (first == interactor->GetId()) == m_bLinkState;
}
