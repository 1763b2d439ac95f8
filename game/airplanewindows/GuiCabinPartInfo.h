#pragma once
// The panel beside the cabin part list about the part selected there: its name, its price for
// the whole airplane and its attractiveness, refreshed twice a second while open. It also fits
// the selected part into the edited cabin when a row of the list is pressed (without its layout
// too). Caption and rows are built as the airplane part info panel builds them.
#include "base/utils/Singleton.h"
#include "game/airplanewindows/CabinPartData.h"
#include "game/airplanewindows/PartInfoRow.h"
#include "game/frontend/GuiAppContainer.h"

struct EventData;
namespace gui
{
class Text;
}

class GuiCabinPartInfo : public GuiAppContainer, public Singleton<GuiCabinPartInfo>
{
public:
    GuiCabinPartInfo();
    ~GuiCabinPartInfo() override;

    bool BuildControls() override;
    void Show() override;
    void Hide() override;
    // The timed refresh; false.
    bool OnUpdateEvent(const EventData& event);

    // Takes over the list's selected part; the caption follows while built.
    void UpdateTexts();
    void UpdateValues();
    void SetPriceRow(const WString& label, const WString& value);
    void SetAttractivenessRow(const WString& label, float number);
    // Fits the list's selected part into the edited cabin in place of what fills its slots.
    void AttachSelectedPart();

    bool m_bUpdateRegistered = false;
    STDvector<PartInfoRow> m_Rows;
    CabinPartData m_kPart;
    gui::Text* m_pCaption = nullptr;
};

GuiCabinPartInfo* GUICABINPARTINFO();
