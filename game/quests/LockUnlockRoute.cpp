/*
 * Sets the lock of the whole network and then that of one pair, so a single command can close all
 * routes but one or open all but one.
 */
#include "game/quests/LockUnlockRoute.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/XMLFile.h"
#include "game/airline/RouteManager.h"
#include "game/quests/QuestCommandTags.h"

LockUnlockRoute::LockUnlockRoute() : Command(kCmdLockUnlockRoute) {}

bool LockUnlockRoute::LoadParameters(XMLFile& reader)
{
    // All four keys are required, the two ports even when the quest cares only about the whole
    // network.
    if (!reader.Read("lock", &m_bLock))
        return QuestCommandFailed(u"LockUnlockRoute", __LINE__, u"LockUnlockRoute - Could not load lock parameter");
    if (!reader.Read("lockall", &m_bLockAll))
        return QuestCommandFailed(u"LockUnlockRoute", __LINE__,
                                  u"LockUnlockRoute - Could not load lockall parameter");
    if (!reader.Read("targetport", &m_sTargetPort))
        return QuestCommandFailed(u"LockUnlockRoute", __LINE__,
                                  u"LockUnlockRoute - Could not load targetport parameter");
    if (!reader.Read("startport", &m_sStartPort))
        return QuestCommandFailed(u"LockUnlockRoute", __LINE__,
                                  u"LockUnlockRoute - Could not load startport parameter");
    return true;
}

bool LockUnlockRoute::Execute()
{
    RouteManager* routes = ROUTEMANAGER();
    // The lockall value is the state to set, not a condition for the loop: when false, it unlocks
    // each pair, earlier locks included. The reference is needed, as a copy would leave the
    // network unchanged.
    for (RouteManager::MainRoute_t& pair : routes->GetNetwork())
        pair.locked = m_bLockAll;
    // Has to follow the loop, which would overwrite it.
    routes->SetRouteLocked(m_sStartPort, m_sTargetPort, m_bLock);
    return true;
}
