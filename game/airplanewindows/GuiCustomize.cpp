/*
 * Adds to the attachment window a way down into an attached item and a way back up. Both work by
 * moving the focus, and the list and the buttons follow from it. UpdateButtons reads the focus and
 * the selection afresh, so it has to run after either has changed.
 */
#include "game/airplanewindows/GuiCustomize.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/utils/Callback.h"
#include "game/airline/AirlineObjects.h"
#include "game/frontend/GuiGlobals.h"
#include "game/objectwindows/ObjectAction.h"

namespace
{
GameObjectPtr CustomizeFocused()
{
    return AirlineObject(CFocusSystemImpl::Exists() ? FOCUSSYSTEM()->m_uiFocusId : 0);
}
} // namespace

GuiCustomize* GUICUSTOMIZE()
{
    return GuiCustomize::Instance();
}

GuiCustomize::GuiCustomize() : GuiAttachmentWindow(u"customize") {}

bool GuiCustomize::BuildOwnButtons()
{
    using Handler = MethodCallback<GuiCustomize>;
    using Base = MethodCallback<GuiAttachmentWindow>;
    return InitButton(this, u"back", m_pBack, NewCallback<Handler>(this, &GuiCustomize::OnBack), gui::evtClicked,
                      true) &&
           InitButton(this, u"customize_big", m_pCustomizeBig,
                      NewCallback<Base>(this, &GuiAttachmentWindow::CustomizeSelected), gui::evtClicked, true);
}

bool GuiCustomize::SkipsDataEntry(const WString& name) const
{
    // Tests the start of the name only: "dirt_wing" is skipped, "old_dirt_wing" is not.
    return name.rfind(u"dirt_", 0) == 0;
}

void GuiCustomize::OnAttachedItemSelected(GuiAttachmentItem* item, bool colourApplies)
{
    ShowColourSetting(item, item && colourApplies);
}

void GuiCustomize::UpdateButtons()
{
    if (!IsBuilt())
        return;
    if (!IsEquippingAllowed())
    {
        m_pAttach->SetEnabled(false);
        m_pDetach->SetEnabled(false);
        m_pCustomizeBig->SetEnabled(false);
        return;
    }
    const GameObjectPtr focused = CustomizeFocused();
    // A focused object without a parent variable leaves the buttons as they were. With no focus at
    // all the method goes on and hides "back".
    if (focused && !focused->HasVariable<uint32>(PARENTID))
        return;
    m_pBack->SetVisible(focused && focused->GetVariable<uint32>(PARENTID) != 0);
    if (!m_pSelected)
    {
        m_pAttach->SetEnabled(false);
        m_pDetach->SetEnabled(false);
        m_pCustomizeBig->SetEnabled(false);
        return;
    }
    m_pCustomizeBig->SetEnabled(true);
    GuiAttachmentWindow::UpdateButtons();
    // Set after the base has updated its own buttons. Descending makes sense only into an item
    // that hangs on the object and is no mere texture layer.
    m_pCustomizeBig->SetVisible(IsItemAttached(m_pSelected) && IsLayerlessAttachment(m_pSelected));
}

void GuiCustomize::OnBack()
{
    if (!IsBuilt())
        return;
    const GameObjectPtr focused = CustomizeFocused();
    if (!focused || !focused->HasVariable<uint32>(PARENTID) || focused->GetVariable<uint32>(PARENTID) == 0)
        return;
    // The focus moves to the parent before the grid is filled, because the grid lists what fits
    // the focused object.
    ObjectAction::SelectObject(focused->GetVariable<uint32>(PARENTID), false);
    FillGrid();
    ClearSelection();
    UpdateButtons();
}
