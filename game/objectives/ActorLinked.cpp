/*
 * Checks whether watched objects are linked to the current user's avatar. The timer calls
 * OnUpdate, which sends the objective's own event while AreLinked is true, and Check hands events
 * to AcceptOwnEvent. With "once" set, IsFulfilled returns the stored result; without it, each call
 * tests the links again and overwrites that result.
 */
#include "game/objectives/ActorLinked.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/utils/XMLFile.h"
#include "game/objectives/ObjectivesHost.h"

ActorLinked::ActorLinked() : AppObjectObjective(kObjActorLinked, true) {}

ActorLinked::~ActorLinked() = default;

bool ActorLinked::IsFulfilled()
{
    if (!m_bOnce)
        m_bFullfilled = AreLinked();
    return m_bFullfilled;
}

bool ActorLinked::Check(const Objective& event)
{
    return AcceptOwnEvent(*this, event);
}

void ActorLinked::OnCreated(XMLFile& /*reader*/)
{
    m_Timer.Register(this, "ActorLinked::Update", m_uNumUpdateTicks);
}

bool ActorLinked::LoadParameters(XMLFile& reader)
{
    // All four parameters are optional, and a missing one keeps the value the member already has.
    reader.Read("objectnumber", &m_ulNumObjects, true);
    reader.Read("once", &m_bOnce, true);
    reader.Read("linkstate", &m_bLinkState, true);
    reader.Read("updateticks", &m_uNumUpdateTicks, true);
    return true;
}

bool ActorLinked::SaveParameters(XMLFile& writer) const
{
    if (!XML::Write<uint32>("objectnumber", writer, m_ulNumObjects))
        return Fail(u"ActorLinked", __LINE__, u"Could not save Object m_ulNumObjects");
    if (!m_bOnce && !XML::Write<bool>("once", writer, m_bOnce))
        return Fail(u"ActorLinked", __LINE__, u"Could not save Object m_bOnce");
    // Counts of 0 and 1 are not written, so neither leaves an entry in the file.
    if (m_uNumUpdateTicks > 1 && !XML::Write<uint16>("updateticks", writer, m_uNumUpdateTicks))
        return Fail(u"ActorLinked", __LINE__, u"Could not save Object m_ulNumUpdateTicks");
    if (!XML::Write<bool>("linkstate", writer, m_bLinkState))
        return Fail(u"ActorLinked", __LINE__, u"Could not save Object linkstate");
    return true;
}

bool ActorLinked::OnUpdate(const EventData& /*data*/)
{
    if (AreLinked())
        SendOwnEvent(*this);
    return false;
}

bool ActorLinked::AreLinked() const
{
    const STDvector<uint32> watched = GetWatchedObjects();
    // A number of 0 asks for all watched objects. With five watched and a number of 2, the first
    // two in the list must be linked, not just some two of them; a number of 6 can never be met by
    // five.
    const std::size_t required = m_ulNumObjects != 0 ? m_ulNumObjects : watched.size();
    if (required > watched.size())
        return false;
    const uint32 avatar = ObjectivesHost::Get()->GetCurrentUserAvatarId();
    // Without a user avatar there is nothing to compare the links with, so the condition fails
    // even if no object is watched.
    if (avatar == 0)
        return false;
    ObjectLinkManager* links = ObjectLinkManager::GetInstance();
    // The first object linked elsewhere ends the search. With an avatar but nothing watched and a
    // number of 0, the loop does not run and the result is true.
    for (std::size_t i = 0; i < required; ++i)
        if (links->GetLinkedId(watched[i], 0) != avatar)
            return false;
    return true;
}
