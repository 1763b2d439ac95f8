#pragma once
// One icon on the radar map: a picture in the map's icon layer, sized like the layout's
// "icon" prototype, showing the radar icon of its kind ("animal", "shop", "gate", ...; the
// icon table's "icon_radarmap" row) at the place of its object. A click on it is a click on
// the map there.
#include "base/gui/Picture.h"

class GuiRadarMap;

class GuiRadarMapIcon : public gui::Picture
{
public:
    // Joins the map's icon layer; without the map's prototype the icon has no picture.
    GuiRadarMapIcon(GuiRadarMap& map, const WString& name, uint32 objectId, const WString& tooltip);
    // Leaves the icon layer before the picture goes.
    ~GuiRadarMapIcon() override;

    // At its object's TRANSLATION on a terrain of world size S (the map's y axis points up
    // while the world's y grows). Hidden for a size that is not above 0, an object that is
    // gone or a place that is no number; unchanged places are not laid out again.
    void UpdatePosition(float worldSize);

    uint32 GetObjectId() const { return m_uObjectId; }
    // The update that last collected the icon's object (the map's own count).
    uint32 m_uCollected = 0;

private:
    uint32 m_uObjectId;
    float m_afPlaced[3] = {0.0f, 0.0f, 0.0f};
    bool m_bPlaced = false;
};
