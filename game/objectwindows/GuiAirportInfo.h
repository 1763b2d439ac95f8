#pragma once
// The world map's window about one airport: an information page (city, country, continent,
// passenger volume, one full-width line each under its header) and a description page with
// the airport's text, switched by two tabs. It keeps its own copy of the record the airport
// list's selected row hands it, so a row that goes while the window is open leaves nothing
// dangling.
#include "base/utils/Singleton.h"
#include "base/gui/RadiobuttonGroup.h"
#include "game/frontend/GuiAppContainer.h"
#include "game/objectwindows/AirportData.h"

namespace gui
{
class Component;
class Picture;
class Radiobutton;
class ScrollableContainer;
class Text;
} // namespace gui

// One line of the information page, from the layout cells of its row.
struct AirportInfoRow_t
{
    gui::Text* text = nullptr;
    gui::Text* value = nullptr;
    gui::Text* longValue = nullptr;
    gui::Text* fullText = nullptr;
    gui::Picture* valueBack = nullptr;
    gui::Picture* longValueBack = nullptr;
    gui::Picture* headerBack = nullptr;
    gui::Picture* fullTextBack = nullptr;
    // All eight were found.
    bool valid = false;
};

class GuiAirportInfo : public GuiAppContainer, public Singleton<GuiAirportInfo>
{
public:
    enum Page : uint32
    {
        kInfoPage = 0,
        kDescriptionPage = 1,
    };

    GuiAirportInfo();
    ~GuiAirportInfo() override;

    bool BuildControls() override;
    // Opens on the information page.
    void Show() override;
    void Hide() override;
    // The current page for the airport shown; nothing before an airport is given.
    void Refresh() override;
    void OnTabChanged(gui::Component* sender);

    // The airport to show from now on (copied).
    void SetAirport(const AirportData_t& airport);
    const AirportData_t* GetAirport() const { return m_bHasAirport ? &m_kAirport : nullptr; }
    uint32 GetPage() const { return m_uPage; }

    // One line of the page: a full-width text, on the header background for a header.
    void SetRow(uint32 index, const WString& text, bool isHeader);

    STDvector<AirportInfoRow_t> m_kRows;
    gui::Text* m_pCaption = nullptr;
    gui::RadiobuttonGroup m_kTabs;
    gui::Radiobutton* m_pDescriptionTab = nullptr;
    gui::Radiobutton* m_pInfoTab = nullptr;
    gui::Picture* m_pInfoBack = nullptr;
    gui::Picture* m_pDescriptionBack = nullptr;
    gui::ScrollableContainer* m_pDescription = nullptr;

private:
    bool BuildRow(uint32 index);
    void HideRow(const AirportInfoRow_t& row);
    void FillInfoPage();
    void FillDescriptionPage();

    AirportData_t m_kAirport;
    bool m_bHasAirport = false;
    uint32 m_uPage = kInfoPage;
};

GuiAirportInfo* GUIAIRPORTINFO();
