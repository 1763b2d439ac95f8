/*
 * Uses the same wire helpers as ClientDestroyLocationObject, but with the client id in the place
 * of the location id, and reads straight into its fields.
 */
#include "base/Network/NetMessages/LocationServiceDestroyObject.h"

#include "base/Network/NetMessageStream.h"
#include "base/Network/NetMessages/SharedMessageCode.h"

void LocationServiceDestroyObject::WriteData(NetMessageStream& stream) const
{
    sharedmessage::WriteDestroyedObject(stream, m_uClientId, m_uObjectId);
}

bool LocationServiceDestroyObject::ReadData(NetMessageStream& stream)
{
    return sharedmessage::ReadDestroyedObject(stream, &m_uClientId, &m_uObjectId);
}
