/*
 * Connects the general attachment window to the world's focus, the airplane editors and the
 * customize window. Selecting an attached item focuses its object, then opens or refreshes the
 * customize window and the colour setting; selecting an item that is not attached closes both.
 * When an airplane gains or loses an attachment, its values are computed again.
 */
#include "game/airplanewindows/GuiAttachment.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "game/airline/AirlineObjects.h"
#include "game/airline/AirplaneController.h"
#include "game/airplanewindows/AirplaneWindowsHost.h"
#include "game/airplanewindows/GuiCustomize.h"
#include "game/objectwindows/ObjectAction.h"

GuiAttachment* GUIATTACHMENT()
{
    return GuiAttachment::Instance();
}

GuiAttachment::GuiAttachment() : GuiAttachmentWindow(u"attachment") {}

void GuiAttachment::Hide()
{
    if (!IsBuilt())
        return;
    if (GuiCustomize::Exists())
        GUICUSTOMIZE()->Close();
    GuiAttachmentWindow::Hide();
}

// The editors focus a part, so the host is asked for the airplane it belongs to. If there is none
// the result is 0, not the part, and FillGrid shows an empty grid.
uint32 GuiAttachment::GetEditedObjectId()
{
    const GameObjectPtr focused = AirlineObject(CFocusSystemImpl::Exists() ? FOCUSSYSTEM()->m_uiFocusId : 0);
    if (!focused)
        return 0;
    AirplaneWindowsHost* host = AirplaneWindowsHost::Get();
    const String state = host->GetStateName();
    GameObjectPtr airplane;
    if (state == "airplaneeditor")
        return host->GetAirplaneOfObject(focused, airplane) && airplane ? airplane->GetId() : 0;
    if (state == "cabineditor")
        return host->GetAirplaneOfCabinObject(focused, airplane) && airplane ? airplane->GetId() : 0;
    return focused->GetId();
}

void GuiAttachment::SelectInWorld(uint32 id)
{
    // RefreshIfShown and SelectByObjectId return while this is set. Otherwise the focus change
    // could refill the grid in the middle of Select, while the item is still in use.
    m_bBusy = true;
    ObjectAction::SelectObject(id, false);
    m_bBusy = false;
}

void GuiAttachment::OnAttachedItemSelected(GuiAttachmentItem* item, bool colourApplies)
{
    if (!item)
    {
        if (GuiCustomize::Exists())
            GUICUSTOMIZE()->Close();
        ShowColourSetting(nullptr, false);
        return;
    }
    // The focus moves first, because the customize window shows the attachments of the focused
    // object. Texture choices have no object and leave the focus alone.
    if (item->m_uObjectId)
        SelectInWorld(item->m_uObjectId);
    GuiCustomize* customize = GUICUSTOMIZE();
    if (customize->IsOpen())
        customize->RefreshIfShown();
    else
        customize->OpenObjectMode();
    ShowColourSetting(item, colourApplies);
}

void GuiAttachment::OnAttachmentMade(const GameObjectPtr& edited, const GameObjectPtr& made)
{
    if (edited->GetBoolVariable(AIRPLANE))
        AirplaneController::UpdateAirplaneValues(edited);
    SelectInWorld(made->GetId());
}

void GuiAttachment::OnAttachmentRemoved()
{
    const GameObjectPtr focused = AirlineObject(CFocusSystemImpl::Exists() ? FOCUSSYSTEM()->m_uiFocusId : 0);
    if (focused && focused->GetBoolVariable(AIRPLANE))
        AirplaneController::UpdateAirplaneValues(focused);
}
