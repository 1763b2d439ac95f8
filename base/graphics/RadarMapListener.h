#pragma once
// What the radar window hears of the radar map: the textures when they are made, the map
// after each full pass and the overlay after each update. The window adds itself to the
// map's lists of the notices it wants.
class NiTexture;

class RadarMapListener
{
public:
    virtual ~RadarMapListener() = default;

    // coverage: the part of the map texture, from its origin, that holds the terrain.
    virtual void OnRadarTexturesCreated(NiTexture* /*map*/, NiTexture* /*overlay*/, float /*coverage*/) {}
    virtual void OnRadarMapPainted(NiTexture* /*map*/) {}
    virtual void OnRadarOverlayPainted(NiTexture* /*overlay*/) {}
};
