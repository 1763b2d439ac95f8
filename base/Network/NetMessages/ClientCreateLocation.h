#pragma once
// Message 10. What a client needs to set a location's scene up before its ground and objects
// arrive: the terrain's size, the game's clock and weather, the ground, panorama and water.
#include "base/Network/NetMessage.h"

class ClientCreateLocation : public ClientNetMessage
{
public:
    static constexpr uint8 kMessageId = 10;
    // The water parameters a receiver has slots for; more are read and left.
    static constexpr std::size_t kWaterParameters = 17;

    ClientCreateLocation();

protected:
    void WriteData(NetMessageStream& stream) const override;
    bool ReadData(NetMessageStream& stream) override;

public:
    uint32 m_uLocationId = 0;
    uint32 m_uTileCount = 0;
    uint32 m_uCellsPerTile = 0;
    float m_fCellSize = 0.0f;
    String m_sLocationName = "notInitialized";
    uint64 m_uGameTime = 0;
    // Day in byte 0, month in byte 1, year in bytes 2 and 3.
    uint32 m_uGameDate = 0;
    // The simulated weather's eight values as they travel: 32 plain bits each.
    uint32 m_aWeather[8] = {};
    WString m_sGroundName = u"gras";
    WString m_sGroundFolder;
    WString m_sPanoramaName = u"panorama0";
    WString m_sPanoramaFolder;
    float m_afWaterColour[4] = {};
    STDvector<float> m_WaterParameters;
    bool m_bWaterCull = false;
    bool m_bWaterFill = false;
    // x in the low 32 bits, y in the high ones.
    uint64 m_uWaterMove0 = 0;
    uint64 m_uWaterMove1 = 0;
};

// Message 11. The transfer of a location is complete; no payload.
class ClientCreateLocationFinished : public ClientNetMessage
{
public:
    static constexpr uint8 kMessageId = 11;
    ClientCreateLocationFinished() : ClientNetMessage(kMessageId) {}
};
