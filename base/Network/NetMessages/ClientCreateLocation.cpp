/*
 * Moves a location's scene settings over the stream as one fixed sequence of untagged fields, so
 * WriteData and ReadData must keep the same order and the same field forms. The constructor takes
 * both folders from the folder registry, so a sender that sets only the names still sends folders
 * with them. A read stops at the first field that fails, and the fields before it then already
 * hold new values.
 */
#include "base/Network/NetMessages/ClientCreateLocation.h"

#include "base/Network/NetMessageStream.h"
#include "base/utils/FolderRegistry.h"

ClientCreateLocation::ClientCreateLocation()
    : ClientNetMessage(kMessageId), m_sGroundFolder(FolderRegistry::GetFolder(u"ground")),
      m_sPanoramaFolder(FolderRegistry::GetFolder(u"environment"))
{
}

void ClientCreateLocation::WriteData(NetMessageStream& stream) const
{
    stream.WriteU32(m_uLocationId);
    stream.WriteU32(m_uTileCount);
    stream.WriteU32(m_uCellsPerTile);
    stream.WriteFloat(m_fCellSize);
    stream.WriteString(m_sLocationName);
    stream.WriteU64(m_uGameTime);
    stream.WriteU32(m_uGameDate);
    // WriteUInt32 rather than WriteU32 keeps these values uncompressed in every stream, so the
    // reader has to use ReadUInt32.
    for (const uint32 value : m_aWeather)
        stream.WriteUInt32(value);
    stream.WriteWString(m_sGroundName);
    stream.WriteWString(m_sGroundFolder);
    stream.WriteWString(m_sPanoramaName);
    stream.WriteWString(m_sPanoramaFolder);
    stream.WriteFloatBlock(m_afWaterColour);
    stream.WriteFloatVector(m_WaterParameters);
    stream.WriteBool(m_bWaterCull);
    stream.WriteBool(m_bWaterFill);
    stream.WriteU64(m_uWaterMove0);
    stream.WriteU64(m_uWaterMove1);
}

bool ClientCreateLocation::ReadData(NetMessageStream& stream)
{
    // A cell size that is NaN or infinite fails the message here, before the name is read.
    if (!stream.ReadU32(&m_uLocationId) || !stream.ReadU32(&m_uTileCount) || !stream.ReadU32(&m_uCellsPerTile) ||
        !stream.ReadFiniteFloat(&m_fCellSize) || !stream.ReadString(&m_sLocationName) ||
        !stream.ReadU64(&m_uGameTime) || !stream.ReadU32(&m_uGameDate))
        return false;
    for (uint32& value : m_aWeather)
        if (!stream.ReadUInt32(&value))
            return false;
    return stream.ReadWString(&m_sGroundName) && stream.ReadWString(&m_sGroundFolder) &&
           stream.ReadWString(&m_sPanoramaName) && stream.ReadWString(&m_sPanoramaFolder) &&
           stream.ReadFloatBlock(m_afWaterColour) && stream.ReadFloatVector(&m_WaterParameters) &&
           stream.ReadBool(&m_bWaterCull) && stream.ReadBool(&m_bWaterFill) && stream.ReadU64(&m_uWaterMove0) &&
           stream.ReadU64(&m_uWaterMove1);
}
