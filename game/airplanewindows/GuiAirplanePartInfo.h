#pragma once
// The panel beside the airplane part list about the part selected there: its name, the
// airplane type it belongs to, its price, weight and decay, and the values only some kinds
// of part have (air drag, thrust and consumption of an engine, a wing's fuel, a fuselage's
// seats). It also fits the selected part to the airplane being assembled. Refreshed twice a
// second while open.
#include "base/utils/Singleton.h"
#include "game/airplanewindows/AirplanePartData.h"
#include "game/airplanewindows/PartInfoRow.h"
#include "game/frontend/GuiAppContainer.h"

struct EventData;
class GuiAirplanePartListEntry;
namespace gui
{
class Text;
}

class GuiAirplanePartInfo : public GuiAppContainer, public Singleton<GuiAirplanePartInfo>
{
public:
    enum PartType : int32
    {
        kEngine = 0,
        kFuselage = 1,
        kNose = 2,
        kTailpiece = 3,
        kUndercarriage = 4,
        kWing = 5,
    };

    GuiAirplanePartInfo();
    ~GuiAirplanePartInfo() override;

    bool BuildControls() override;
    // Showing fills no rows: the first timed refresh does.
    void Show() override;
    void Hide() override;
    // The timed refresh; false.
    bool OnUpdateEvent(const EventData& event);

    // Takes over the part list's selected part; nothing without one.
    void UpdatePart();
    void ShowValues();
    // Nothing for a row past the layout's.
    void SetRow(uint32 row, const WString& label, const WString& value);
    // Fits the selected part to the part list's airplane, with the airplane advisor's word.
    void AttachPart();

    bool m_bUpdateRegistered = false;
    STDvector<PartInfoRow> m_Rows;
    // Keeps its value for a part of another slot.
    int32 m_iPartType = kEngine;
    AirplanePartData m_kPart;
    gui::Text* m_pCaption = nullptr;
};

GuiAirplanePartInfo* GUIAIRPLANEPARTINFO();

// The part list's order: rows without a part first, then by ascending price.
bool ComparePartPrice(const GuiAirplanePartListEntry* a, const GuiAirplanePartListEntry* b);
