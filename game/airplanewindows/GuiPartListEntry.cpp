/*
 * Builds the parts that list rows have in common, in two steps which a derived row calls while
 * building itself. BuildPressButton has to come first, because it finds the background that
 * BuildMarks hides. A missing layout part makes either step fail.
 */
#include "game/airplanewindows/GuiPartListEntry.h"

#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"

GuiPartListEntry::GuiPartListEntry(const WString& layoutName)
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), layoutName)
{
}

GuiPartListEntry::~GuiPartListEntry() = default;

void GuiPartListEntry::ShowSelected(bool shown)
{
    if (m_bInitialised)
        m_pSelected->SetVisible(shown);
}

bool GuiPartListEntry::BuildPressButton()
{
    if (!(m_pInfoBack = FindEntryPart<gui::Picture>(u"infoback")))
        return false;
    BringToFront(m_pInfoBack);
    SendToBack(m_pInfoBack);
    // The whole row answers a press, over its background.
    m_pButton = new gui::Button(this, gui::Button::TYPE);
    m_pButton->CopyRect(m_pInfoBack, true);
    // OnPressed is virtual, so the callback bound here to the base method reaches the derived
    // row's override.
    m_pButton->AddEventCallback(gui::evtPressed,
                                NewCallback<MethodCallback<GuiPartListEntry>>(this, &GuiPartListEntry::OnPressed));
    return true;
}

bool GuiPartListEntry::BuildMarks()
{
    if (!(m_pAttached = FindEntryPart<gui::Picture>(u"attached")) ||
        !(m_pSelected = FindEntryPart<gui::Picture>(u"selected")) || !(m_pIcon = FindEntryPart<gui::Picture>(u"icon")))
        return false;
    m_pAttached->SetVisible(false);
    m_pSelected->SetVisible(false);
    m_pIcon->SetVisible(false);
    // The layout's own texture is kept before a part's icon takes its place; the cabin row hands
    // it to UpdatePartEntryIcon.
    m_pLayoutIcon = m_pIcon->GetTexture();
    m_pInfoBack->SetVisible(false);
    return true;
}
