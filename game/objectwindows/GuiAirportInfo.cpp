/*
 * Shows one airport's record as a page of text rows or as a scrolling description. BuildControls
 * looks up the layout's parts once, and a missing one makes it fail. SetAirport only stores a copy
 * of the record; Refresh draws it, on the page that Show or a tab last put in m_uPage. So a caller
 * gives the airport first and then opens or refreshes the window. Refresh hides the rows before it
 * fills the chosen page, so no line of the information page stays behind on the other.
 */
#include "game/objectwindows/GuiAirportInfo.h"

#include <algorithm>

#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/ToWString.h"
#include "game/economy/Balance.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/HudTextPage.h"

namespace
{
// The search asks for T's own type, which is what makes the static_cast right. Callers test the
// result for null, since a layout may lack the part.
template <class T>
T* FindAirportInfoPart(gui::Container* window, const WString& name)
{
    return static_cast<T*>(window->Find(name, T::TYPE, true, true));
}

// The first text of the label in the folder.
WString AirportInfoText(const WString& folder, const WString& label)
{
    if (!LanguageImpl::Exists())
        return label;
    // The folder is state of the shared language object, so it is set before each lookup and not
    // assumed from the last call.
    LANGUAGE()->SetFolder(folder);
    return LANGUAGE()->GetEntry(label).textual;
}

} // namespace

GuiAirportInfo* GUIAIRPORTINFO()
{
    return GuiAirportInfo::Instance();
}

GuiAirportInfo::GuiAirportInfo()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"airportinfo")
{
}

GuiAirportInfo::~GuiAirportInfo() = default;

bool GuiAirportInfo::BuildControls()
{
    if (!(m_pCaption = FindAirportInfoPart<gui::Text>(this, u"caption")))
        return false;
    using Sender = MethodCallback1Param<GuiAirportInfo, void, gui::Component*>;
    m_pInfoTab = InitToggleButton1Param(this, u"info_off", u"info_on", &m_kTabs,
                                        NewCallback<Sender>(this, &GuiAirportInfo::OnTabChanged));
    m_pDescriptionTab = InitToggleButton1Param(this, u"description_off", u"description_on", &m_kTabs,
                                               NewCallback<Sender>(this, &GuiAirportInfo::OnTabChanged));
    if (!m_pInfoTab || !m_pDescriptionTab)
        return false;

    // The rows are as many as the layout's vector of texts has.
    auto* first = FindAirportInfoPart<gui::Text>(this, u"textentry_0_0");
    if (!first || first->m_iVectorSizeY < 1)
        return false;
    // The rows exist before the first BuildRow, which writes into its row by index; a vector size
    // of 4 gives rows 0 to 3.
    m_kRows.assign(static_cast<size_t>(first->m_iVectorSizeY), AirportInfoRow_t());
    for (uint32 i = 0; i < m_kRows.size(); ++i)
        if (!BuildRow(i))
            return false;

    if (!(m_pInfoBack = FindAirportInfoPart<gui::Picture>(this, u"airportinfoback")))
        return false;
    m_pInfoBack->SetVisible(false);
    if (!(m_pDescriptionBack = FindAirportInfoPart<gui::Picture>(this, u"descriptionback")))
        return false;
    m_pDescriptionBack->SetVisible(false);

    if (!(m_pDescription = FindAirportInfoPart<gui::ScrollableContainer>(this, u"description")))
        return false;
    m_pDescription->SetColumns(1);
    m_pDescription->SetVisible(false);
    return InitScrollBar(this, m_pDescription, u"scrolldescription_top", u"scrolldescription_bottom",
                         u"scrolldescription_back", u"scrolldescription_thumb");
}

bool GuiAirportInfo::BuildRow(uint32 index)
{
    AirportInfoRow_t& row = m_kRows[index];
    const WString n = ToWString(static_cast<int32>(index));
    // The layout holds a text and a picture of the same name; each is found by its kind.
    if (!(row.text = FindAirportInfoPart<gui::Text>(this, u"textentry_0_" + n)) ||
        !(row.valueBack = FindAirportInfoPart<gui::Picture>(this, u"valueback_0_" + n)) ||
        !(row.headerBack = FindAirportInfoPart<gui::Picture>(this, u"headerback_0_" + n)) ||
        !(row.longValueBack = FindAirportInfoPart<gui::Picture>(this, u"longvalueback_0_" + n)) ||
        !(row.fullTextBack = FindAirportInfoPart<gui::Picture>(this, u"textentryfull_0_" + n)))
        return false;
    // The addresses of the row's fields let one loop fill three of them and bring each text in
    // front.
    gui::Text** fronts[] = {&row.fullText, &row.value, &row.longValue};
    const WString names[] = {u"textentryfull_0_" + n, u"valueentry_0_" + n, u"longvalueentry_0_" + n};
    for (int i = 0; i < 3; ++i)
    {
        if (!(*fronts[i] = FindAirportInfoPart<gui::Text>(this, names[i])))
            return false;
        BringToFront(*fronts[i]);
    }
    // Set last, once all eight pointers are filled: HideRow uses them without a null test, so
    // Refresh and SetRow ask for this flag first.
    row.valid = true;
    return true;
}

void GuiAirportInfo::Show()
{
    if (!m_bInitialised)
        return;
    GuiAppContainer::Show();
    // Both tabs are cleared before the information tab is checked, so the window opens on that
    // page whatever tab was in use when it was last open.
    m_pInfoTab->SetChecked(false);
    m_pDescriptionTab->SetChecked(false);
    m_pInfoTab->SetChecked(true);
    m_uPage = kInfoPage;
    Refresh();
}

void GuiAirportInfo::Hide()
{
    if (m_bInitialised)
        GuiAppContainer::Hide();
}

void GuiAirportInfo::SetAirport(const AirportData_t& airport)
{
    m_kAirport = airport;
    m_bHasAirport = true;
}

void GuiAirportInfo::OnTabChanged(gui::Component* sender)
{
    // A tab pressed while the window comes or goes changes nothing.
    if (!sender || !IsOpen())
        return;
    if (sender == m_pInfoTab)
    {
        m_pInfoTab->SetChecked(true);
        m_uPage = kInfoPage;
    }
    else if (sender == m_pDescriptionTab)
    {
        m_pDescriptionTab->SetChecked(true);
        m_uPage = kDescriptionPage;
    }
    Refresh();
}

void GuiAirportInfo::HideRow(const AirportInfoRow_t& row)
{
    gui::Component* parts[] = {row.text,          row.value,      row.longValue,  row.fullText,
                               row.valueBack, row.longValueBack, row.headerBack, row.fullTextBack};
    for (gui::Component* part : parts)
        part->SetVisible(false);
}

void GuiAirportInfo::Refresh()
{
    if (!m_bInitialised || !m_bHasAirport)
        return;
    for (const AirportInfoRow_t& row : m_kRows)
        if (row.valid)
            HideRow(row);
    const bool description = m_uPage == kDescriptionPage;
    m_pInfoBack->SetVisible(true);
    m_pDescriptionBack->SetVisible(description);
    m_pDescription->SetVisible(description);
    if (description)
        FillDescriptionPage();
    else
        FillInfoPage();
}

void GuiAirportInfo::SetRow(uint32 index, const WString& text, bool isHeader)
{
    // Lines beyond the layout's rows are dropped: with 6 rows, calls for 6 and 7 do nothing.
    if (index >= m_kRows.size() || !m_kRows[index].valid)
        return;
    const AirportInfoRow_t& row = m_kRows[index];
    // All eight parts are hidden first, so a row that was a header loses its background when it
    // becomes a plain line.
    HideRow(row);
    row.headerBack->SetVisible(isHeader);
    row.fullText->SetVisible(true);
    row.fullText->SetText(text, true);
}

void GuiAirportInfo::FillInfoPage()
{
    m_pCaption->SetText(AirportInfoText(u"airportinfo", u"caption"), true);
    struct Line
    {
        bool header;
        WString text;
    };
    // Headers and values alternate, so row 0 is the city's header and row 1 the city itself. The
    // city is shown as stored, while country and continent are labels looked up in "global". Each
    // lookup sets its own folder, so the two folders can be mixed here.
    const Line lines[] = {
        {true, AirportInfoText(u"airportinfo", u"cityname")},
        {false, m_kAirport.city},
        {true, AirportInfoText(u"airportinfo", u"countryname")},
        {false, AirportInfoText(u"global", m_kAirport.country)},
        {true, AirportInfoText(u"airportinfo", u"continent")},
        {false, AirportInfoText(u"global", m_kAirport.continent)},
        {true, AirportInfoText(u"airportinfo", u"portageamount")},
        {false, BALANCE()->FormatMoney(m_kAirport.passengerVolume)},
    };
    for (uint32 i = 0; i < std::size(lines); ++i)
        SetRow(i, lines[i].text, lines[i].header);
}

void GuiAirportInfo::FillDescriptionPage()
{
    m_pCaption->SetText(AirportInfoText(u"airportinfo", u"description"), true);
    // The airport's name stands in for the text when there is no language system. Otherwise the
    // name is the label, and the description field of the entry is taken, not the textual one used
    // for captions.
    WString description = m_kAirport.name;
    if (LanguageImpl::Exists())
    {
        LANGUAGE()->SetFolder(u"port");
        const WString context = u"description";
        description = LANGUAGE()->GetEntry(m_kAirport.name, &context).description;
    }
    FillScrollingText(m_pDescription, *this, description);
}
