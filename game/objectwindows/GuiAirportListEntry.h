#pragma once
// One row of the world map's airport list: the airport's name, its code in capitals, the
// picture of its continent and the home marker, and the record the airport information
// window shows. A row refills only when it is given an airport of another name, so what
// it shows stays as it was filled. Selecting the row shows its record in the information
// window and, from a click, moves the camera over the airport.
#include "game/frontend/GuiObjectListEntry.h"
#include "game/objectwindows/AirportData.h"

class GuiAirportList;

class GuiAirportListEntry : public GuiObjectListEntry
{
public:
    static constexpr int kContinents = 6;

    explicit GuiAirportListEntry(GuiAirportList* list);

    bool BuildEntryControls() override;
    void FillValues(const GameObjectPtr& object) override;
    void Select(bool fromClick) override;
    void Deselect() override;
    void PrepareUpdate() override;

    const AirportData_t& GetAirportData() const { return m_kData; }

    AirportData_t m_kData;
    gui::Picture* m_pSelected = nullptr;
    gui::Picture* m_pHome = nullptr;
    gui::Picture* m_apContinents[kContinents] = {};
    gui::Text* m_pCode = nullptr;
};

// What stands for an airport on the map: an airport without a graphic of its own is shown
// by its first linked object (its marker), which the camera and the selection take.
uint32 AirportMapObject(uint32 portId);
