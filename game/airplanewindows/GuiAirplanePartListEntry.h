#pragma once
// One row of the airplane part list: the part's icon, its name (in the language folder of its
// airplane type, else of the special components), its price, and the marks for the part
// fitted now and for the list's selection. A press selects the row's part, which the part
// info panel then fits. The row is made, loaded and deleted by its list.
#include "game/airplanewindows/AirplanePartData.h"
#include "game/airplanewindows/GuiPartListEntry.h"

class GuiAirplanePartList;

class GuiAirplanePartListEntry : public GuiPartListEntry
{
public:
    explicit GuiAirplanePartListEntry(GuiAirplanePartList* list = nullptr);
    ~GuiAirplanePartListEntry() override;

    bool BuildControls() override;
    void UpdateValues();
    void UpdateIcon();
    void OnPressed() override;
    // Shows the "attached" mark by the flag, which it stores.
    void SetAttached(bool attached);

    AirplanePartData m_kPart;
    GuiAirplanePartList* m_pList = nullptr;
    gui::Text* m_pPrice = nullptr;
    gui::Text* m_pPriceValue = nullptr;
};
