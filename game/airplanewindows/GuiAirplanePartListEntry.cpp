/*
 * Shows one part as a row with icon, price, name and attached mark, and turns a press into fitting
 * that part. The list creates the row, loads its layout and fills m_kPart, and only then does
 * UpdateValues have real data to write. A press runs through the list, which records the
 * selection, to the info panel, which reads it back and attaches the part. The attached flag is
 * kept apart from its picture, so it can be set before the controls exist.
 */
#include "game/airplanewindows/GuiAirplanePartListEntry.h"

#include "base/gui/Button.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "game/airplanewindows/GuiAirplaneConfigurator.h"
#include "game/airplanewindows/GuiAirplanePartInfo.h"
#include "game/airplanewindows/GuiAirplanePartList.h"
#include "game/airplanewindows/PartEntryIcon.h"
#include "game/economy/Balance.h"

namespace
{
WString AirplaneEntryText(const WString& folder, const WString& label)
{
    if (!LanguageImpl::Exists())
        return label;
    LANGUAGE()->SetFolder(folder);
    return LANGUAGE()->GetEntry(label).textual;
}
} // namespace

GuiAirplanePartListEntry::GuiAirplanePartListEntry(GuiAirplanePartList* list)
    : GuiPartListEntry(u"airplanepartlistentry"), m_pList(list)
{
}

GuiAirplanePartListEntry::~GuiAirplanePartListEntry() = default;

bool GuiAirplanePartListEntry::BuildControls()
{
    if (m_bInitialised)
        return true;
    if (!BuildPressButton())
        return false;
    if (!(m_pPrice = FindEntryPart<gui::Text>(u"price")) ||
        !(m_pPriceValue = FindEntryPart<gui::Text>(u"pricevalue")) ||
        !(m_pName = FindEntryPart<gui::Text>(u"name")))
        return false;
    // Placeholder texts, replaced when UpdateValues runs.
    m_pPrice->SetText(u"Test: PriceText", true);
    m_pPriceValue->SetText(u"Test: PricevalueText", true);
    m_pName->SetText(u"Test: NameText", true);
    m_pName->SetVisible(false);
    if (!BuildMarks())
        return false;
    // Comes last so that the button lies above the texts and marks built before it.
    BringToFront(m_pButton);
    return true;
}

void GuiAirplanePartListEntry::UpdateValues()
{
    if (!m_bInitialised)
        return;
    for (gui::Component* shown : {static_cast<gui::Component*>(m_pInfoBack), static_cast<gui::Component*>(m_pIcon),
                                  static_cast<gui::Component*>(m_pPrice), static_cast<gui::Component*>(m_pPriceValue),
                                  static_cast<gui::Component*>(m_pName)})
        shown->SetVisible(true);
    m_pPrice->SetText(AirplaneEntryText(u"global", u"price"), true);
    m_pPriceValue->SetText(Balance::Exists() ? BALANCE()->FormatMoney(m_kPart.price)
                                             : ToWString(static_cast<long long>(m_kPart.price)),
                           true);
    WString name = AirplaneEntryText(u"airplane\\" + ToWide(m_kPart.kind), m_kPart.name);
    // Only an entry of empty text sends the name to the special components.
    if (name.empty())
        name = AirplaneEntryText(u"airplane\\specialcomponent", m_kPart.name);
    m_pName->SetText(name, true);
    m_pAttached->SetVisible(m_bAttached);
    if (m_pIcon->IsVisible())
        UpdateIcon();
}

void GuiAirplanePartListEntry::UpdateIcon()
{
    UpdatePartEntryIcon(m_pIcon, m_pLayoutIcon, m_kPart.name, m_kPart.folder, u"GuiAirplanePartListEntry");
}

void GuiAirplanePartListEntry::OnPressed()
{
    if (!m_pList || !m_pList->m_bInitialised)
        return;
    // The selection must precede AttachPart, which takes its part from the list's selected entry.
    m_pList->SelectEntryByName(this);
    if (GuiAirplanePartInfo::Exists())
        GUIAIRPLANEPARTINFO()->AttachPart();
    // From here on no member of this row is used, so this step does not depend on the row
    // surviving a change of the list.
    if (GuiAirplaneConfigurator::Exists())
        GUIAIRPLANECONFIGURATOR()->m_bPending = true;
}

void GuiAirplanePartListEntry::SetAttached(bool attached)
{
    // Before the controls are built only the flag is stored, and UpdateValues applies it later.
    // Afterwards the mark is raised too, since BuildControls put the button in front.
    m_bAttached = attached;
    if (m_bInitialised)
    {
        m_pAttached->SetVisible(attached);
        BringToFront(m_pAttached);
    }
}
