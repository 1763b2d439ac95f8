/*
 * Builds one row of the location list and works out whether its place is open to the current
 * user's avatar. BuildControls finds the layout's parts, lays a click button over the backdrop and
 * ends with Refresh, which fills the texts and the lock mark from the row's name and hot key.
 * Clicks go back to the list by name: a press selects, a double click selects and then jumps.
 */
#include "game/frontend/GuiLocationListEntry.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "game/airline/AppAI.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/GuiLocationList.h"
#include "game/frontend/LocationHotkeys.h"
#include "game/users/UserManager.h"

namespace
{
// No avatar counts as free to jump, so without one Refresh shows the place unlocked.
bool AvatarMayNotJump(const GameObjectPtr& avatar)
{
    return avatar && avatar->GetBoolVariable(NOLOCATIONJUMP);
}
} // namespace

GuiLocationListEntry::GuiLocationListEntry(GuiLocationList* list)
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"locationlistentry"), m_pList(list)
{
    // The list owns its entries: its container's clearing detaches them only.
    m_bOwnedByParent = false;
}

bool GuiLocationListEntry::BuildControls()
{
    if (m_bInitialised)
        return true;
    m_pInfoBack = static_cast<gui::Picture*>(Find(u"infoback", gui::Picture::TYPE, true, true));
    if (!m_pInfoBack)
        return false;
    BringToFront(m_pInfoBack);
    m_pInfoBack->m_bRelativeSizeRules = false;
    if (!GetGuiComponent(u"selected", this, m_pSelected) ||
        !GetGuiComponent(u"locationname", this, m_pName) || !GetGuiComponent(u"hotkey", this, m_pHotkey) ||
        !GetGuiComponent(u"unlocked", this, m_pUnlocked) || !GetGuiComponent(u"locked", this, m_pLocked))
        return false;
    m_pUnlocked->SetVisible(false);
    m_pLocked->SetVisible(false);
    m_pClickArea = new gui::Button(this, gui::Button::TYPE);
    m_pClickArea->CopyRect(m_pInfoBack, true);
    using Handler = MethodCallback<GuiLocationListEntry>;
    m_pClickArea->AddEventCallback(gui::evtPressed,
                                   NewCallback<Handler>(this, &GuiLocationListEntry::OnPressed));
    m_pClickArea->AddEventCallback(gui::evtDoubleClick,
                                   NewCallback<Handler>(this, &GuiLocationListEntry::OnDoubleClick));
    m_pClickArea->m_bRelativeSizeRules = false;
    SendToBack(m_pInfoBack);
    m_pSelected->SetVisible(false);
    // Set before Refresh, which returns at once while the flag is false.
    m_bInitialised = true;
    Refresh();
    return true;
}

void GuiLocationListEntry::Refresh()
{
    // A row that has no name yet keeps both marks hidden, as BuildControls left them.
    if (!m_bInitialised || m_sName.empty())
        return;
    m_pHotkey->SetText(WString(1, m_cHotkey), true);
    m_pName->SetText(m_sName, true);
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    m_bLocked = AvatarMayNotJump(avatar);
    int32 row = 0;
    uint32 minimum = 0;
    // The level test needs an avatar with a quest level, a table row for the hot key and a minimum
    // for that row's location; lacking one of them, the place stays unlocked. With a minimum of 5,
    // quest level 4 locks it and 5 opens it.
    if (!m_bLocked && avatar && FindLocationHotkey(m_cHotkey, &row) &&
        AppAI::GetLocationMinLevel(kLocationHotkeys[row].location, minimum) &&
        avatar->HasVariable<uint32>(QUESTLEVEL))
        m_bLocked = avatar->GetVariable<uint32>(QUESTLEVEL) < minimum;
    m_pUnlocked->SetVisible(!m_bLocked);
    m_pLocked->SetVisible(m_bLocked);
}

void GuiLocationListEntry::OnPressed()
{
    if (m_pList && m_pList->m_bInitialised)
        m_pList->Select(m_sName, true);
}

void GuiLocationListEntry::OnDoubleClick()
{
    if (!m_pList || !m_pList->m_bInitialised)
        return;
    m_pList->Select(m_sName, true);
    // Asked again because Select has run the list's own code since the first test.
    if (m_pList->m_bInitialised)
        m_pList->OnGoto();
}
