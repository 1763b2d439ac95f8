/*
 * Loads one row of the cabin part list from its record and passes a press on to the list.
 * BuildControls finds the layout's parts and stacks them, then UpdateValues turns m_kPart into
 * texts and an icon. The record has to be filled before UpdateValues, which does nothing on a row
 * that is not built.
 */
#include "game/airplanewindows/GuiCabinPartListEntry.h"

#include "base/gui/Button.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "game/airplanewindows/GuiCabinPartList.h"
#include "game/airplanewindows/PartEntryIcon.h"
#include "game/economy/Balance.h"
#include "game/frontend/GuiGlobals.h"

GuiCabinPartListEntry::GuiCabinPartListEntry(GuiCabinPartList* list)
    : GuiPartListEntry(u"cabinepartlistentry"), m_pList(list)
{
}

GuiCabinPartListEntry::~GuiCabinPartListEntry() = default;

bool GuiCabinPartListEntry::BuildControls()
{
    if (m_bInitialised)
        return true;
    if (!BuildPressButton())
        return false;
    if (!(m_pName = FindEntryPart<gui::Text>(u"name")) ||
        !(m_pDeposit = FindEntryPart<gui::Text>(u"deposit")) ||
        !(m_pAttractiveness = FindEntryPart<gui::Text>(u"attractiveness")))
        return false;
    if (!BuildMarks())
        return false;
    // The button comes last so that it lies over both marks and the whole row can be pressed.
    BringToFront(m_pSelected);
    BringToFront(m_pAttached);
    BringToFront(m_pButton);
    return true;
}

void GuiCabinPartListEntry::UpdateValues()
{
    if (!m_bInitialised)
        return;
    // BuildMarks left the background and the icon hidden, so they appear only once there is a
    // record to show.
    m_pInfoBack->SetVisible(true);
    m_pIcon->SetVisible(true);
    m_pName->SetVisible(true);
    if (LanguageImpl::Exists())
    {
        LANGUAGE()->SetFolder(u"cabinpart");
        m_pName->SetText(LANGUAGE()->GetEntry(m_kPart.name).textual, true);
    }
    else
        m_pName->SetText(m_kPart.name, true);
    // The price of the whole airplane in 64 bits: a dear part on many seats passes 2^31.
    if (m_pList)
    {
        // A part price of 20000000 with a multiplier of 180 gives 3600000000, which 32 bits cannot
        // hold.
        const int64 price = int64(m_kPart.price) * int64(m_pList->m_iPriceMultiplier);
        m_pDeposit->SetText(Balance::Exists() ? BALANCE()->FormatMoney(price) : ToWString(static_cast<long long>(price)),
                            true);
    }
    m_pAttractiveness->SetText(ToWString(m_kPart.attractiveness), true);
    if (m_pIcon->IsVisible())
        UpdateIcon();
}

void GuiCabinPartListEntry::UpdateIcon()
{
    UpdatePartEntryIcon(m_pIcon, m_pLayoutIcon, m_kPart.name, m_kPart.folder, u"GuiCabinPartListEntry");
}

void GuiCabinPartListEntry::OnPressed()
{
    if (m_pList)
        m_pList->OnEntryPressed(this);
}

// The state is kept in m_bAttached even when the mark does not exist yet.
void GuiCabinPartListEntry::SetAttached(bool attached)
{
    if (m_pAttached)
    {
        m_pAttached->SetVisible(attached);
        BringToFront(m_pAttached);
    }
    m_bAttached = attached;
}

void GuiCabinPartListEntry::HideSelected()
{
    if (m_bInitialised)
        m_pSelected->SetVisible(false);
}
