/*
 * Supplies the steps two part lists share. BuildPartListGrid binds the window and hands back the
 * list, bar place and cell size, which RestorePartListScrollBar and PlacePartListRow take again
 * later. For the content, PartListFolders tells where to look, PartListFits tests a candidate and
 * PartListHolds compares it with ids such as those from PartListAttachedIds. Nothing is stored
 * here between calls.
 */
#include "game/airplanewindows/PartListRows.h"

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "base/utils/StringConversion.h"
#include "game/frontend/GuiControlMatrix.h"
#include "game/frontend/GuiGlobals.h"
#include "game/objects/FindVariable.h"
#include "game/objects/Inventory.h"
#include "game/users/UserManager.h"

GameObjectPtr PartListObject(uint32 id)
{
    GameObjectPtr object;
    if (id != 0 && GameObjectManager::Exists())
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

String PartListFirstSlot(const GameObject& part)
{
    const STDvector<String>* slots = FindVariable<STDvector<String>>(part, PARENTSLOTLIST);
    return slots && !slots->empty() ? slots->front() : String();
}

bool BuildPartListGrid(gui::Container* window, gui::ScrollableContainer*& list, float scrollBarPos[2],
                       int32 cellSize[2])
{
    list = dynamic_cast<gui::ScrollableContainer*>(window->Find(u"list", gui::ScrollableContainer::TYPE, true, true));
    if (!list || !InitScrollBar(window, list, u"scrollitem_bottom", u"scrollitem_top", u"scrollitem_back",
                                u"scrollitem_thumb"))
        return false;
    // The bar's relative place is noted while the layout's value still stands, for
    // RestorePartListScrollBar to use later. Without a vertical bar scrollBarPos keeps the
    // caller's values.
    if (const gui::ScrollBar* bar = list->GetVerticalScrollBar())
    {
        scrollBarPos[0] = bar->GetRelX();
        scrollBarPos[1] = bar->GetRelY();
    }
    auto* cell = static_cast<gui::Picture*>(window->Find(u"listentry_0_0", gui::Picture::TYPE, true, true));
    if (!cell)
        return false;
    // The size is taken from the layout's cell before InitGuiGrid works on the cells; rows are
    // later fitted to it.
    cellSize[0] = cell->GetPixelWidth();
    cellSize[1] = cell->GetPixelHeight();
    return InitGuiGrid(u"listentry_", list, window);
}

void RestorePartListScrollBar(gui::ScrollableContainer* list, const float scrollBarPos[2])
{
    if (list)
        if (gui::ScrollBar* bar = list->GetVerticalScrollBar())
            bar->SetRelPos(scrollBarPos[0], scrollBarPos[1], true);
}

STDvector<WString> PartListFolders(const GameObject& holder)
{
    STDvector<WString> folders;
    if (const STDvector<String>* more = FindVariable<STDvector<String>>(holder, ADDITIONALATTACHMENTFOLDERLIST))
        for (const String& folder : *more)
            folders.push_back(ToWide(folder));
    folders.push_back(holder.GetFolder());
    return folders;
}

STDvector<uint32> PartListAttachedIds(uint32 actorId, GameObject& holder)
{
    STDvector<uint32> attached;
    const uint32 avatarId = UserManager::Exists() ? USERMANAGER()->GetCurrentUserAvatarId() : 0;
    // The test for 0 comes first because it also covers a missing user manager, so USERMANAGER()
    // is not used then.
    if (avatarId != 0 && USERMANAGER()->IsUserActor(avatarId, actorId))
        Inventory::GetEquippedItems(avatarId, attached, actorId);
    else
        ObjectSubordinator::GetInstance()->GetChildIds(holder, attached);
    return attached;
}

bool PartListHolds(const STDvector<uint32>& ids, const WString& name, const WString& folder)
{
    // Ids that do not resolve to an object are passed over, and both name and folder must match,
    // since a name alone does not identify a part.
    for (uint32 id : ids)
        if (const GameObjectPtr child = PartListObject(id);
            child && child->GetName() == name && child->GetFolder() == folder)
            return true;
    return false;
}

bool PartListFits(const WString& folder, const GameObjectPtr& holder, const WString& name)
{
    Config config;
    // CheckAttachment must run first: config is empty until then, and the "notcustomizeable" test
    // reads it. The mere presence of that key rules the part out, whatever its value.
    return ObjectSubordinator::GetInstance()->CheckAttachment(folder, holder, config, name) &&
           !config.HasValue<bool>("notcustomizeable") && Config::Exists(name, folder);
}

void PlacePartListRow(gui::ScrollableContainer* list, gui::Container* row, const int32 cellSize[2])
{
    list->AddChild(row, true, false);
    // The order counts: the row takes the cursor's place as it stands after SkipGridCell.
    list->SkipGridCell();
    row->SetRelPos(list->GetGridCursorX(), list->GetGridCursorY(), true);
    if (cellSize[0] <= 0 || cellSize[1] <= 0)
        return;
    // The row's parts keep their pixel places while the row takes the cell's size.
    for (gui::Component* child : row->GetChildren())
        child->m_bRelativePosRules = child->m_bRelativeSizeRules = false;
    row->SetPixelSize(cellSize[0], cellSize[1], true);
    // The rules come back on only after the resize; on during it, they would let the parts scale
    // with the row.
    for (gui::Component* child : row->GetChildren())
        child->m_bRelativePosRules = child->m_bRelativeSizeRules = true;
}

// The row is deleted or due for deletion after this call, so the caller must drop its pointer in
// both cases.
void DropPartListRow(gui::Container* row, bool now)
{
    if (row->GetParent())
        row->SetParent(nullptr, true, false, false, false);
    // A pressed row's own handler may be what rebuilds the list: it goes once the GUI has
    // delivered the current events, unless the list itself goes.
    if (!now && gui::Manager::Exists())
        GUIMANAGER()->DeleteAfterDispatch(row);
    else
        delete row;
}
