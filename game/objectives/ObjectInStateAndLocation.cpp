/*
 * Polls the game's state on a timer and sends the objective's own event whenever all conditions
 * hold. OnUpdate only sends; incoming events go through Check, where AcceptOwnEvent judges them.
 * Evaluate reads the state afresh each time and changes nothing in the objective.
 */
#include "game/objectives/ObjectInStateAndLocation.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/objectives/ObjectivesHost.h"

ObjectInStateAndLocation::ObjectInStateAndLocation() : AppObjectObjective(kObjObjectInStateAndLocation, true) {}

ObjectInStateAndLocation::~ObjectInStateAndLocation() = default;

bool ObjectInStateAndLocation::Check(const Objective& event)
{
    return AcceptOwnEvent(*this, event);
}

void ObjectInStateAndLocation::OnCreated(XMLFile& /*reader*/)
{
    // The tick count is handed over here, so LoadParameters has to run first for a loaded value to
    // count.
    m_Timer.Register(this, "ObjectInStateAndLocation::Update", m_uNumUpdateTicks);
}

bool ObjectInStateAndLocation::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("state", &m_sState))
        return Fail(u"ObjectInStateAndLocation", __LINE__, u"Could not load state");
    String location;
    if (reader.Read("location", &location, true))
        m_sLocation = ToWide(location);
    reader.Read("updateticks", &m_uNumUpdateTicks, true);
    return true;
}

bool ObjectInStateAndLocation::SaveParameters(XMLFile& writer) const
{
    if (!XML::Write<String>("state", writer, m_sState))
        return Fail(u"ObjectInStateAndLocation", __LINE__, u"Could not save m_sState");
    if (!m_sLocation.empty() && !XML::Write<String>("location", writer, ToNarrow(m_sLocation)))
        return Fail(u"ObjectInStateAndLocation", __LINE__, u"Could not save m_sLocation");
    // The default of 1 is left out, since loading without the entry keeps it; a count of 5 is
    // written.
    if (m_uNumUpdateTicks != 1 && !XML::Write<uint16>("updateticks", writer, m_uNumUpdateTicks))
        return Fail(u"ObjectInStateAndLocation", __LINE__, u"Could not save m_ulNumUpdateTicks");
    return true;
}

bool ObjectInStateAndLocation::OnUpdate(const EventData& /*data*/)
{
    if (Evaluate())
        SendOwnEvent(*this);
    return false;
}

bool ObjectInStateAndLocation::Evaluate() const
{
    ObjectivesHost* host = ObjectivesHost::Get();
    if (host->GetStateName() != m_sState)
        return false;
    const STDvector<uint32> watched = GetWatchedObjects();
    GameObjectPtr object;
    // Only the first watched object is tested. An empty list, or an id whose object is gone, means
    // not fulfilled.
    if (watched.empty() || !GameObjectManager::GetInstance()->GetObject(watched.front(), &object))
        return false;
    if (!object->GetBoolVariable(ACTIVE))
        return false;
    if (m_sLocation.empty())
        return true;
    WString location;
    // The location is compared only if the host reports one for this state; otherwise the
    // objective does not hold.
    return host->GetStateLocation(m_sState, location) && location == m_sLocation;
}
