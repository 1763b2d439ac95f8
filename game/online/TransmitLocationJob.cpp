/*
 * Sends a location's ground cells and objects slice by slice, taking from the front of both lists
 * at each run. With 70 cells and 45 objects, three runs send 32, 32 and 6 cells with 20, 20 and 5
 * objects, and the third also sends the finished message and returns true. The lists start empty
 * and must be filled before the first run.
 */
#include "game/online/TransmitLocationJob.h"

#include <algorithm>

#include "base/Network/NetMessages/ClientCreateLocation.h"
#include "base/Network/NetMessages/UpdateLocationGround.h"
#include "base/application/input/EventSystem.h"
#include "base/utils/ErrorLog.h"
#include "game/online/LocationServiceLocationManager.h"

namespace
{
uint32 CurrentTick()
{
    return EventSystem::Exists() ? EVENTSYSTEM()->GetTicks() : 0;
}

// The first count entries of list, taken off it.
STDvector<uint32> TakeFront(STDvector<uint32>& list, std::size_t count)
{
    // Clamped, so a last portion shorter than count takes what is left and never runs past the
    // end.
    const auto end = list.begin() + static_cast<std::ptrdiff_t>(std::min(count, list.size()));
    STDvector<uint32> taken(list.begin(), end);
    list.erase(list.begin(), end);
    return taken;
}
} // namespace

TransmitLocationJob::TransmitLocationJob(uint32 clientId, uint32 locationId)
    : m_uClientId(clientId), m_uLocationId(locationId)
{
    m_uInterval = 3;
    ErrorAt(u"TransmitLocationJob", __LINE__)->ConsoleFormat(u"[#] TransmitLocationJob() for client #", CurrentTick(),
                                                             clientId);
}

TransmitLocationJob::~TransmitLocationJob()
{
    ErrorAt(u"TransmitLocationJob", __LINE__)->ConsoleFormat(u"[#] ~TransmitLocationJob()", CurrentTick());
}

bool TransmitLocationJob::Execute()
{
    LocationServiceLocationManager* manager = LOCATIONSERVICELOCATIONMANAGER();
    const bool broadcast = m_uClientId == 0;
    if (!m_CellIndexes.empty())
    {
        ClientUpdateLocationGround ground;
        ground.m_kGround.locationId = m_uLocationId;
        // The indexes leave the list here, so nothing is sent a second time.
        ground.m_kGround.cells = TakeFront(m_CellIndexes, kCellsPerRun);
        manager->SendToClients(ground, broadcast, m_uClientId);
    }
    if (!m_ObjectIds.empty())
        for (const uint32 id : TakeFront(m_ObjectIds, kObjectsPerRun))
            manager->ReplicateObjectCreation(id, m_uClientId);
    // Tested after sending, so the last portion and the finished message share a run; with both
    // lists empty from the start, the first run finishes.
    if (!m_CellIndexes.empty() || !m_ObjectIds.empty())
        return false;
    ClientCreateLocationFinished finished;
    manager->SendToClients(finished, broadcast, m_uClientId);
    return true;
}
