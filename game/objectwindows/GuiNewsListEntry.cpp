/*
 * Builds one row from its layout and passes clicks on to the list, which owns the selection. The
 * list creates the row, sets its text and message id, adds it to the grid and then calls
 * SetRowSize.
 */
#include "game/objectwindows/GuiNewsListEntry.h"

#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "game/objectwindows/GuiNewsList.h"

GuiNewsListEntry::GuiNewsListEntry() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"newslistentry") {}

// Missing controls are not an error: their pointers stay null and the row still counts as built,
// so users of these pointers must check them.
bool GuiNewsListEntry::BuildControls()
{
    m_pNews = dynamic_cast<gui::Text*>(Find(u"news", gui::Text::TYPE, false, true));
    m_pBackground = dynamic_cast<gui::Picture*>(Find(u"newslistentry", gui::Picture::TYPE, false, true));
    m_pSelected = dynamic_cast<gui::Picture*>(Find(u"selectedentry", gui::Picture::TYPE, false, true));
    if (m_pNews)
    {
        BringToFront(m_pNews);
        m_pNews->m_bRelativeSizeRules = false;
    }
    if (m_pBackground)
        m_pBackground->m_bRelativeSizeRules = false;
    if (!m_pSelected)
        return true;
    m_pSelected->SetVisible(false);
    m_pSelected->m_bRelativeSizeRules = false;
    // A row without its background takes clicks nowhere.
    if (!m_pBackground)
        return true;
    using Handler = MethodCallback<GuiNewsListEntry, void>;
    // Made in code with the row as parent. It covers the background and is brought to the front,
    // above the text.
    m_pClickButton = new gui::Button(this, gui::Button::TYPE);
    m_pClickButton->CopyRect(m_pBackground, true);
    BringToFront(m_pClickButton);
    m_pClickButton->AddEventCallback(gui::evtPressed, NewCallback<Handler>(this, &GuiNewsListEntry::OnClicked));
    m_pClickButton->AddEventCallback(gui::evtDoubleClick, NewCallback<Handler>(this, &GuiNewsListEntry::OnClicked));
    m_pClickButton->m_bRelativeSizeRules = false;
    return true;
}

void GuiNewsListEntry::OnClicked()
{
    // SelectEntry must come first, because it hides the previous row's picture, which may be this
    // very one.
    GUINEWSLIST()->SelectEntry(this);
    if (m_pSelected)
        m_pSelected->SetVisible(true);
}

void GuiNewsListEntry::SetRowSize(int32 width, int32 height)
{
    // Relative positions are off only during the resize, then on again for every child, whatever
    // its setting was before.
    for (gui::Component* child : GetChildren())
        child->m_bRelativePosRules = false;
    SetPixelSize(width, height, true);
    for (gui::Component* child : GetChildren())
        child->m_bRelativePosRules = true;
}
