/*
 * Lists what can be put on the edited object or the avatar, and attaches or detaches the selected
 * entry. FillGrid collects the entries for the category, gives each a reusable cell, dresses the
 * cells whose look changed and places them in the scrollable grid. An item's component name is its
 * object's id as text, with 0 for an entry that has no object yet; the selection holder remembers
 * that name, so that a selection can be found again after a refill. Derived windows react through
 * OnAttachedItemSelected, OnAttachmentMade and OnAttachmentRemoved. Cells are reused, so item
 * pointers keep their address but change their meaning with every fill.
 */
#include "game/airplanewindows/GuiAttachmentWindow.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gui/Animation.h"
#include "base/gui/Button.h"
#include "base/gui/ControllerWait.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "game/actors/ActorController.h"
#include "game/airline/AirlineObjects.h"
#include "game/airplanewindows/AirplaneWindowsHost.h"
#include "game/airplanewindows/GuiAttachmentItem.h"
#include "game/frontend/GuiColorSetting.h"
#include "game/frontend/GuiControlMatrix.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/GuiBuildoptions.h"
#include "game/hud/GuiFrontMenu.h"
#include "game/hud/GuiFrontMenuInventory.h"
#include "game/objects/Customization.h"
#include "game/objects/Inventory.h"
#include "game/objectwindows/ObjectAction.h"
#include "game/users/UserManager.h"

// The small button on an attached item. It is pooled with its cell and its handler is added once,
// so the click goes to whichever item m_pItem names at that moment.
class GuiCustomizeButton : public gui::Button
{
public:
    GuiCustomizeButton() : gui::Button(nullptr, gui::Button::TYPE) {}
    void OnClicked()
    {
        if (m_pItem)
            m_pItem->OnCustomizeClicked();
    }
    GuiAttachmentItem* m_pItem = nullptr;
    // Set once the highlight and the click handler are in place; adding them again would run the
    // handler twice per click.
    bool m_bWired = false;
};

namespace
{
// Cells made when the window is built, so that a usual fill finds them ready. This is no limit:
// NewItem makes more when a list is longer.
constexpr int32 kPreparedItems = 30;
constexpr int32 kAttachStandState = 2;
// Alpha 0: an item starts invisible and is brought in by its showing effect.
const gui::GuiColor kItemStartColour{0.5f, 0.5f, 0.5f, 0.0f};
// The inventory categories' names, which also name their bool variables; 0 and 7 have none.
const char* const kCategoryNames[] = {"", "cure", "fodder", "tool", "clothes", "treasure", "traintool", ""};
const char16_t* const kFoodFolder = u"item\\food";

uint32 FocusedId()
{
    return CFocusSystemImpl::Exists() ? FOCUSSYSTEM()->m_uiFocusId : 0;
}

GameObjectPtr AvatarObject()
{
    GameObjectPtr avatar;
    if (UserManager::Exists())
        USERMANAGER()->GetCurrentUserAvatar(avatar);
    return avatar;
}

uint32 AvatarId()
{
    return UserManager::Exists() ? USERMANAGER()->GetCurrentUserAvatarId() : 0;
}

// Both ids must be set, so a missing target never equals a missing avatar. A set avatar id also
// means that the user manager exists, which the last call relies on.
bool IsAvatarOrUserActor(uint32 id)
{
    const uint32 avatar = AvatarId();
    return id && avatar && (id == avatar || USERMANAGER()->IsUserActor(avatar, id));
}

std::set<uint32> ChildIds(uint32 id)
{
    std::set<uint32> ids;
    if (id)
        ObjectSubordinator::GetInstance()->GetChildIds(id, ids);
    return ids;
}

// Whether the actor holds the item in its own inventory and has it on: an airplane's parts.
bool HoldsOwnItem(uint32 actorId, uint32 itemId)
{
    const GameObjectPtr actor = AirlineObject(actorId);
    return actor && actor->GetBoolVariable(INVENTORY) && Inventory::IsItemEquipped(actorId, itemId, actorId);
}

// What hangs on the object: the avatar's items worn by a user actor, else its children.
STDvector<uint32> AttachedIds(const GameObjectPtr& object)
{
    STDvector<uint32> ids;
    const uint32 avatar = AvatarId();
    if (avatar && USERMANAGER()->IsUserActor(avatar, object->GetId()))
    {
        Inventory::GetEquippedItems(avatar, ids, object->GetId());
        // An actor with an inventory of its own (an airplane and its parts) holds what hangs
        // on it itself, not in the avatar's inventory.
        STDvector<uint32> own;
        if (object->GetBoolVariable(INVENTORY) &&
            Inventory::GetEquippedItems(object->GetId(), own, object->GetId()))
            ids.insert(ids.end(), own.begin(), own.end());
    }
    else
        for (uint32 id : ChildIds(object->GetId()))
            ids.push_back(id);
    return ids;
}

// Name and folder must both match, as the same name may occur in two folders. With several equal
// attachments the first in the list is taken; 0 means that none hangs there.
uint32 FindAttachedByName(const STDvector<uint32>& ids, const WString& name, const WString& folder)
{
    for (uint32 id : ids)
        if (const GameObjectPtr object = AirlineObject(id))
            if (object->GetName() == name && object->GetFolder() == folder)
                return id;
    return 0;
}

WString ObjectCaption(const GameObjectPtr& object)
{
    return object->HasVariable<WString>(OBJECTNAME) ? object->GetVariable<WString>(OBJECTNAME) : WString();
}

void SetText(gui::Text* text, const WString& value)
{
    if (text)
        text->SetText(value, true);
}

// The edited object's texture (or fur) index; absent when the object has none.
int32* ChoiceIndex(const GameObjectPtr& object, bool fur)
{
    // The pointer leads into the object's own variable: AttachItem and DetachItem write the choice
    // through it, and IsItemAttached reads it.
    const HashKey key = fur ? FURTEXTUREINDEX : TEXTUREINDEX;
    if (!object || !object->HasVariable<int32>(key))
        return nullptr;
    return &object->GetVariable<int32>(key);
}

STDvector<String> StringList(const GameObjectPtr& object, HashKey key)
{
    return object->HasVariable<STDvector<String>>(key) ? object->GetVariable<STDvector<String>>(key)
                                                       : STDvector<String>();
}
} // namespace

GuiAttachmentWindow::GuiAttachmentWindow(const WString& layoutName)
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), layoutName),
      m_style(DefaultItemGridStyle()),
      m_pButtonPool(std::make_unique<ComponentPool<GuiCustomizeButton>>())
{
    // The pool is held by pointer because the button class is defined in this source alone; that
    // is also why the destructor stands here.
    m_afStartPos[0] = 1.5f;
    m_afStartPos[1] = 0.0f;
}

GuiAttachmentWindow::~GuiAttachmentWindow()
{
    // The pooled parts go before the window's own children: every link into them is cut first.
    if (m_pItems)
        m_pItems->DeleteChildren();
    // A button's face comes from the picture pool, so the overlay is taken off before either pool
    // goes. Otherwise the button would keep a link to a picture that is already destroyed.
    m_pButtonPool->ForEach([](GuiCustomizeButton& button) {
        button.SetOverlay(nullptr);
        PreparePooledPart(&button);
    });
    m_animationPool.ForEach([](gui::Animation& animation) { PreparePooledPart(&animation); });
    m_picturePool.ForEach([](gui::Picture& picture) { PreparePooledPart(&picture); });
    // Neither has a parent that would delete it: the holder was created alone, and the template
    // was taken out of the layout in BuildGridControls.
    delete m_pSelectionHolder;
    delete m_pCustomizeTemplate;
}

// The remembered name lives in the holder, not in an item, and so survives a refill of the grid.
// Before the build there is no holder, and the static empty string gives the reference something
// to point to.
const WString& GuiAttachmentWindow::GetRememberedName() const
{
    static const WString kNone;
    return m_pSelectionHolder ? m_pSelectionHolder->gui::Component::GetName() : kNone;
}

// Reads one list of allowed game states per category, such as equippablestates_tool for category
// 3. A category without a list gets no entry in the map, which IsEquippingAllowed takes as allowed
// everywhere.
bool GuiAttachmentWindow::ReadStyle(Config& style)
{
    if (!ReadItemGridStyle(style, m_style))
        return false;
    for (int32 category = 0; category <= kObjectMode; ++category)
    {
        const String key = String("equippablestates_") + kCategoryNames[category];
        if (const auto* states = style.FindValue<STDvector<String>>(key.c_str()))
            m_equippableStates[category] = *states;
    }
    return true;
}

bool GuiAttachmentWindow::BuildControls()
{
    if (m_bInitialised)
        return true;
    if (!GetGuiComponent(u"itemname", this, m_pItemName) || !GetGuiComponent(u"caption", this, m_pCaption))
        return false;
    m_pItemName->SetColor(1.0f, 1.0f, 1.0f, 1.0f, true);
    SetText(m_pItemName, LANGUAGE()->GetEntry(u"noitem").textual);
    // A build that failed further on may run again: one holder for the window's life.
    if (!m_pSelectionHolder)
        m_pSelectionHolder = new gui::Text();
    using Handler = MethodCallback<GuiAttachmentWindow>;
    if (!InitButton(this, u"attach", m_pAttach, NewCallback<Handler>(this, &GuiAttachmentWindow::OnAttach),
                    gui::evtClicked, true) ||
        !InitButton(this, u"dettach", m_pDetach, NewCallback<Handler>(this, &GuiAttachmentWindow::OnDetach),
                    gui::evtClicked, true) ||
        !BuildOwnButtons() || !BuildGridControls())
        return false;
    // Set before the two calls that follow, since ClearSelection returns at once in a window that
    // is not initialised.
    m_bInitialised = true;
    PrefillGrid();
    ClearSelection();
    if (GuiFrontMenu::Exists())
        GUIFRONTMENU()->RegisterExclusiveWindow(this);
    return true;
}

// Takes the layout's first cell as the pattern. Its textures and the places of its markers
// relative to the cell are stored, then the copies in the layout are deleted, because the cells
// bring pooled markers of their own. The customize button is optional; the cell and both markers
// are not.
bool GuiAttachmentWindow::BuildGridControls()
{
    int32 columns = 0;
    int32 rows = 0;
    gui::Picture* cell = FindGridPrototype(u"item_", this, columns, rows);
    auto* selected = dynamic_cast<gui::Picture*>(Find(u"selecteditem_0_0", gui::Picture::TYPE, false, true));
    auto* attached = dynamic_cast<gui::Picture*>(Find(u"attacheditem_0_0", gui::Picture::TYPE, false, true));
    if (!cell || !selected || !attached)
        return false;
    m_cellTexture = TextureOf(cell);
    m_selectedTexture = TextureOf(selected);
    m_attachedTexture = TextureOf(attached);
    m_selectedRect = RectInCell(selected, cell);
    m_attachedRect = RectInCell(attached, cell);
    auto* customize = dynamic_cast<gui::Button*>(Find(u"customize_0_0", gui::Button::TYPE, false, false));
    if (customize)
        m_customizeRect = RectInCell(customize, cell);

    m_pItems = dynamic_cast<gui::ScrollableContainer*>(Find(u"item", gui::ScrollableContainer::TYPE, false, true));
    if (!m_pItems ||
        !InitScrollBar(this, m_pItems, u"scrollitem_top", u"scrollitem_bottom", u"scrollitem_back",
                       u"scrollitem_thumb") ||
        !InitGuiGrid(u"item_", m_pItems, this))
    {
        // Other methods take a set m_pItems as a finished grid, so a half-built one must not stay
        // behind.
        m_pItems = nullptr;
        return false;
    }
    // The first customize button is taken out of the layout and kept as a hidden template. From
    // then on this window owns it and the destructor deletes it. A repeated build keeps the
    // template it already has.
    if (customize && !m_pCustomizeTemplate)
    {
        if (auto* picture = dynamic_cast<gui::Picture*>(customize->GetStatePicture(0)))
            m_customizeTexture = TextureOf(picture);
        customize->SetParent(nullptr, true, false, false, false);
        customize->m_bOwnedByParent = false;
        customize->SetVisible(false);
        m_pCustomizeTemplate = customize;
    }
    // Deleted after the events in progress and not at once, since a component may still be part of
    // the event being handled. The kept template is spared.
    for (int32 x = 0; x < columns; ++x)
        for (int32 y = 0; y < rows; ++y)
        {
            const WString at = ToWString(x) + u"_" + ToWString(y);
            for (const char16_t* prefix : {u"selecteditem_", u"attacheditem_"})
                if (gui::Component* copy = Find(prefix + at, gui::Picture::TYPE, false, false))
                    DeleteAfterEvents(copy);
            if (gui::Component* copy = Find(u"customize_" + at, gui::Button::TYPE, false, false))
                if (copy != m_pCustomizeTemplate)
                    DeleteAfterEvents(copy);
        }
    return true;
}

// Puts the prepared cells into the grid with an empty look. They are not entered in m_gridItems,
// so searches by name cannot return one of them before FillGrid has given it an entry.
void GuiAttachmentWindow::PrefillGrid()
{
    if (!m_pItems)
        return;
    m_pSelected = nullptr;
    m_gridItems.clear();
    m_pItems->DeleteChildren();
    m_pItems->ResetGrid();
    for (std::size_t i = 0; i < static_cast<std::size_t>(kPreparedItems); ++i)
    {
        Cell& cell = i < m_cells.size() ? m_cells[i] : NewCell();
        GuiAttachmentItem* item = cell.item;
        ShowGridTexture(cell.icon, m_cellTexture);
        item->SetOverlay(cell.icon);
        cell.icon->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
        // Forces DressCell at the next fill, as the icon was just replaced by the plain cell
        // texture.
        cell.looked = false;
        m_pItems->AddToGrid(item, false, false);
        // The item belongs to its pool. With the flag left set, DeleteChildren or the container's
        // end would delete it a second time. The flag is cleared after each AddToGrid for that
        // reason.
        item->m_bOwnedByParent = false;
        item->SetName(u"test");
        item->SetColor(kItemStartColour.r, kItemStartColour.g, kItemStartColour.b, kItemStartColour.a, true);
    }
    m_uCellsInList = static_cast<std::size_t>(kPreparedItems);
    m_pItems->OnContentChanged();
}

// Makes an unwired cell with its item, icon and two markers from the pools and appends it.
// Handlers and effects wait for WireCell at the first showing, so prepared cells that are never
// used cost less.
GuiAttachmentWindow::Cell& GuiAttachmentWindow::NewCell()
{
    Cell cell;
    cell.item = TakeItem();
    cell.item->Reset();
    cell.item->m_pWindow = this;
    cell.icon = TakePooledPicture(m_picturePool, GridTexture());
    cell.attached = TakePooledPicture(m_picturePool, m_attachedTexture);
    cell.selection = TakePooledPicture(m_picturePool, m_selectedTexture);
    m_cells.push_back(cell);
    return m_cells.back();
}

// Done once per cell: a second run would add the click handlers again, and each click would then
// be handled twice. The markers stay children of the item, which carries them along through later
// fills.
void GuiAttachmentWindow::WireCell(Cell& cell)
{
    GuiAttachmentItem* item = cell.item;
    for (auto [marker, place, visible] : {std::tuple{cell.attached, &m_attachedRect, true},
                                          std::tuple{cell.selection, &m_selectedRect, false}})
    {
        marker->SetVisible(visible);
        marker->SetParent(item, true, true, false, true);
        marker->SetRelRect(place->rect[0], place->rect[1], place->rect[2], place->rect[3], true);
    }
    item->m_pAttachedMarker = cell.attached;
    item->m_pSelectionFrame = cell.selection;
    item->AddItemControllers(m_pSelectionHolder, 0, m_style.hoverScale, m_style.pressedScale, m_style.resizeTicks,
                             m_style.showingTicks);
    // The wait controller is kept so that RestartCellEffects can start the fade again without a
    // search through the controllers at each fill.
    for (gui::Controller* controller : item->GetControllers())
        if (controller->GetTypeId() == gui::ControllerWait::TYPE)
            cell.fadeWait = static_cast<gui::ControllerWait*>(controller);
    using Handler = MethodCallback1Param<GuiAttachmentWindow, void, gui::Component*>;
    item->AddEventCallback1Param(gui::evtClicked, NewCallback<Handler>(this, &GuiAttachmentWindow::OnItemClicked));
    item->AddEventCallback1Param(gui::evtDoubleClick,
                                 NewCallback<Handler>(this, &GuiAttachmentWindow::OnItemDoubleClicked));
    cell.wired = true;
}

// Switches to object mode, loading a deferred window first. A closed window is opened and fills
// itself in Show. An open one is refilled only when it showed another category; if it was in
// object mode already nothing happens here, and the caller has to use RefreshIfShown.
void GuiAttachmentWindow::OpenObjectMode()
{
    if (!m_bInitialised && IsDeferred() && !EnsureLoaded())
        return;
    if (!m_bInitialised)
        return;
    const int32 before = m_iCategory;
    m_iCategory = kObjectMode;
    if (!IsOpen() && !IsOpening())
        Open();
    else if (before != kObjectMode)
    {
        FillGrid();
        ClearSelection();
    }
}

void GuiAttachmentWindow::Show()
{
    if (!m_bInitialised)
        return;
    if (GuiBuildoptions::Exists() && GUIBUILDOPTIONS()->IsShown())
        GUIBUILDOPTIONS()->Close();
    // Copied before the selection is cleared, because the holder then no longer names the earlier
    // item. After the fill that item is looked up again, and if it is no longer listed the window
    // opens with nothing selected.
    const WString remembered = GetRememberedName();
    m_pSelected = nullptr;
    // Set before the fill, as RefreshIfShown does nothing while it is false.
    m_bShown = true;
    FillGrid();
    ClearSelection();
    GuiAppContainer::Show();
    if (!remembered.empty())
        if (GuiAttachmentItem* item = FindByName(remembered))
            Select(item);
    GuiFrontMenuInventory::BringBarToFront();
}

void GuiAttachmentWindow::Hide()
{
    if (!m_bInitialised)
        return;
    if (GuiColorSetting::Exists())
        GUICOLORSETTING()->Close();
    GuiAppContainer::Hide();
    m_bShown = false;
}

// Refills the grid and tries to keep the selection. In object mode IsRememberedItemListed is
// false, so there the selection is always dropped, and callers that want one must select again, as
// AttachItem does. While m_bBusy is set the call comes from this window's own change of focus and
// is ignored.
void GuiAttachmentWindow::RefreshIfShown()
{
    if (!m_bInitialised || !m_bShown || m_bBusy)
        return;
    FillGrid();
    GuiAttachmentItem* again = IsRememberedItemListed() ? FindByName(GetRememberedName()) : nullptr;
    if (again)
        Select(again);
    else
        ClearSelection();
    UpdateButtons();
}

// Follows a selection made elsewhere. Id 0 clears it, and must be caught here, since entries
// without an object carry the name 0 and the first of them would match. An id that is not in the
// grid leaves the selection as it is.
void GuiAttachmentWindow::SelectByObjectId(uint32 id)
{
    if (m_bBusy || !m_bInitialised)
        return;
    if (!id)
    {
        ClearSelection();
        return;
    }
    if (GuiAttachmentItem* item = FindByName(ToWString(static_cast<unsigned int>(id))))
        Select(item);
}

uint32 GuiAttachmentWindow::GetEditedObjectId()
{
    const uint32 focused = FocusedId();
    // A focus id whose object no longer exists counts as no focus.
    return AirlineObject(focused) ? focused : 0;
}

// Finds who would wear the item. In object mode that is the focused object, whatever the item is.
// Otherwise the avatar is asked first and the user's current actor second, so an item that fits
// both goes to the avatar; 0 means that neither can take it.
uint32 GuiAttachmentWindow::GetTargetObjectId(uint32 itemObjectId)
{
    if (!m_bInitialised)
        return 0;
    if (m_iCategory == kObjectMode)
        return FocusedId();
    const GameObjectPtr avatar = AvatarObject();
    if (!AirlineObject(itemObjectId) || !avatar)
        return 0;
    if (Inventory::CanEquipItem(avatar->GetId(), itemObjectId))
        return avatar->GetId();
    GameObjectPtr actor;
    USERMANAGER()->GetCurrentUserActor(actor, true);
    if (actor && Inventory::CanEquipItem(actor->GetId(), itemObjectId))
        return actor->GetId();
    return 0;
}

void GuiAttachmentWindow::FillGrid()
{
    if (!m_bInitialised || !m_pItems)
        return;
    // The cells are about to receive other entries. An old selection pointer would stay valid as
    // an address but name a different item, so it is dropped before the first cell is taken.
    m_pSelected = nullptr;
    m_gridItems.clear();
    m_uTaken = 0;
    STDvector<GuiAttachmentItem*> list;
    if (m_iCategory == kObjectMode)
    {
        const GameObjectPtr object = AirlineObject(GetEditedObjectId());
        if (!object)
        {
            // With no object to edit, the cells of the last fill are taken out of the grid;
            // otherwise entries that cannot be attached would remain on show.
            PlaceCells(0);
            return;
        }
        SetText(m_pCaption, ObjectCaption(object));
        ListObjectEntries(object, list);
        ListChoices(object, list);
    }
    else
        ListInventory(list);
    ShowItems(list);
    UpdateEquippedMarkers();
}

// Takes the next cell of this fill, reusing before making: with 30 cells and 35 entries, the first
// 30 are reused and 5 are made. ShowItems relies on the list being the cells in the order taken,
// so each item got here must be appended to the list, and entries must be filtered out before this
// call.
GuiAttachmentItem* GuiAttachmentWindow::NewItem(const WString& name, const WString& folder, const WString& key)
{
    Cell& cell = m_uTaken < m_cells.size() ? m_cells[m_uTaken] : NewCell();
    ++m_uTaken;
    // The identity anew; the look, effects and handlers stay with the cell.
    GuiAttachmentItem* item = cell.item;
    item->m_pWindow = this;
    item->m_sName = name;
    item->m_sFolder = folder;
    item->m_sKey = key;
    item->m_sIconName.clear();
    item->m_uObjectId = 0;
    item->m_iFurTextureIndex = -1;
    item->m_iTextureIndex = -1;
    item->m_bDefault = false;
    return item;
}

// Goes through the data entries of the object's additional folders and then of its own folder.
// CheckAttachment decides whether an entry fits and fills the config that the later tests read, so
// it has to run first.
void GuiAttachmentWindow::ListObjectEntries(const GameObjectPtr& object, STDvector<GuiAttachmentItem*>& list)
{
    const STDvector<uint32> attached = AttachedIds(object);
    STDvector<WString> folders;
    for (const String& folder : StringList(object, ADDITIONALATTACHMENTFOLDERLIST))
        folders.push_back(ToWide(folder));
    folders.push_back(object->GetFolder());
    const bool hasData = DataImpl::Exists();
    for (const WString& folder : folders)
    {
        const uint32 count = hasData ? DATA()->GetEntryCount(DataFolderName(folder)) : 0;
        for (uint32 i = 0; i < count; ++i)
        {
            const WString name = DATA()->GetEntryName(DataFolderName(folder), i);
            if (SkipsDataEntry(name))
                continue;
            Config config;
            if (!ObjectSubordinator::GetInstance()->CheckAttachment(folder, object, config, name) ||
                config.HasValue<bool>("notcustomizeable"))
                continue;
            if (!IsEntryUnlocked(config))
                continue;
            if (config.HasValue<bool>("blossom") || config.HasValue<bool>("fruit"))
                continue;
            const WString key = folder + u"\\" + name;
            GuiAttachmentItem* item = NewItem(name, folder, key);
            // A default attachment is listed but marked, which keeps the detach button hidden and
            // disabled for it.
            item->m_bDefault = Inventory::IsDefaultBaseAttachment(key, object->GetId());
            // Links the entry to the object that already hangs there. Without one the id is 0, the
            // name becomes 0, and AttachItem later makes a new object instead of equipping an
            // existing one.
            item->m_uObjectId = FindAttachedByName(attached, name, folder);
            item->SetName(ToWString(static_cast<unsigned int>(item->m_uObjectId)));
            GetConfigIconName(item->m_sIconName, config, folder);
            list.push_back(item);
        }
    }
    // Food is offered when the avatar itself is edited, not for other objects.
    if (object->GetId() == AvatarId())
        ListFood(object, attached, list);
}

// Texture and fur choices are no objects. Each keeps its index in the object's list, and choosing
// it writes that index into the object. All carry the name 0, so they are found again by index and
// not by name.
void GuiAttachmentWindow::ListChoices(const GameObjectPtr& object, STDvector<GuiAttachmentItem*>& list)
{
    const WString& folder = object->GetFolder();
    if (object->HasVariable<STDvector<String>>(TEXTURELIST))
    {
        const STDvector<String> textures = object->GetVariable<STDvector<String>>(TEXTURELIST);
        const STDvector<String> icons = StringList(object, TEXTURELISTICONNAMES);
        const String fallback;
        const String& defaultTexture =
            object->HasVariable<String>(DEFAULTTEXTURE) ? object->GetVariable<String>(DEFAULTTEXTURE) : fallback;
        for (size_t i = 0; i < textures.size(); ++i)
        {
            GuiAttachmentItem* item = NewItem(ToWide(textures[i]), folder, folder + u"\\" + ToWide(textures[i]));
            // An object without a default texture has an empty name here, which must not mark a
            // texture as default.
            item->m_bDefault = !defaultTexture.empty() && textures[i] == defaultTexture;
            item->m_iTextureIndex = static_cast<int32>(i);
            item->SetName(u"0");
            // The icon list may be shorter than the texture list. The textures beyond it keep the
            // empty icon name that NewItem set.
            if (i < icons.size())
                item->m_sIconName = ToWide(icons[i]);
            list.push_back(item);
        }
    }
    const STDvector<String> furs = StringList(object, FURTEXTURELIST);
    for (size_t i = 0; i < furs.size(); ++i)
    {
        GuiAttachmentItem* item = NewItem(ToWide(furs[i]), folder, folder + u"\\" + ToWide(furs[i]));
        item->m_iFurTextureIndex = static_cast<int32>(i);
        item->SetName(u"0");
        list.push_back(item);
    }
}

void GuiAttachmentWindow::ListFood(const GameObjectPtr& avatar, const STDvector<uint32>& attached,
                                   STDvector<GuiAttachmentItem*>& list)
{
    const WString folder = kFoodFolder;
    const uint32 count = DATA()->GetEntryCount(DataFolderName(folder));
    for (uint32 i = 0; i < count; ++i)
    {
        const WString name = DATA()->GetEntryName(DataFolderName(folder), i);
        Config config(name, folder);
        // An entry that sets none of these three keys is not listed. The test comes before the
        // default check and before a cell is taken.
        if (!config.HasValue<String>("sourcenodename") && !config.HasValue<String>("texturelayer") &&
            !config.HasValue<String>("parentnodename"))
            continue;
        const WString key = folder + u"\\" + name;
        if (config.HasValue<bool>("notcustomizeable") || Inventory::IsDefaultBaseAttachment(key, avatar->GetId()))
            continue;
        GuiAttachmentItem* item = NewItem(name, folder, key);
        item->m_uObjectId = FindAttachedByName(attached, name, folder);
        item->SetName(ToWString(static_cast<unsigned int>(item->m_uObjectId)));
        list.push_back(item);
    }
}

void GuiAttachmentWindow::ListInventory(STDvector<GuiAttachmentItem*>& list)
{
    const GameObjectPtr avatar = AvatarObject();
    if (!avatar)
    {
        ErrorAt(GetLogSource(), __LINE__)->Debug(u"Could not get avatar");
        return;
    }
    SetText(m_pCaption, ObjectCaption(avatar));
    // Category 0 has no key and lists everything the avatar can wear; category 4 lists the items
    // whose clothes variable is true.
    const char* categoryKey = m_iCategory > 0 && m_iCategory < kObjectMode ? kCategoryNames[m_iCategory] : nullptr;
    for (uint32 id : Inventory::GetInventoryList(avatar->GetId()))
    {
        const GameObjectPtr object = AirlineObject(id);
        if (!object)
            continue;
        const uint32 target = GetTargetObjectId(id);
        // Items that the avatar cannot equip are left out, including those that would go to the
        // user's actor, and so are the avatar's base attachments, which may not be taken off.
        if (target != avatar->GetId() || Inventory::IsDefaultBaseAttachmentItem(id, target))
            continue;
        if (categoryKey && !(object->HasVariable<bool>(categoryKey) && object->GetVariable<bool>(categoryKey)))
            continue;
        GuiAttachmentItem* item = NewItem(object->GetName(), object->GetFolder(),
                                          object->GetFolder() + u"\\" + object->GetName());
        item->m_uObjectId = id;
        item->SetName(ToWString(static_cast<unsigned int>(id)));
        GetObjectIconName(item->m_sIconName, object.Get(), object->GetFolder());
        list.push_back(item);
    }
}

void GuiAttachmentWindow::ShowItems(const STDvector<GuiAttachmentItem*>& list)
{
    // The list is the cells taken this fill, in order.
    const std::size_t count = std::min(list.size(), m_uTaken);
    for (std::size_t i = 0; i < count; ++i)
    {
        // Cells are dressed before PlaceCells puts new ones into the grid. m_gridItems receives
        // the same items in the same order, and the searches by name and index run over it.
        ShowInCell(m_cells[i]);
        m_gridItems.push_back(m_cells[i].item);
    }
    PlaceCells(count);
}

// Brings a reused cell up to date at little cost. The icon is loaded again only if the icon name,
// folder or name differs from what the cell last showed, so a refresh with an unchanged list loads
// none. The effects restart in either case.
void GuiAttachmentWindow::ShowInCell(Cell& cell)
{
    GuiAttachmentItem* item = cell.item;
    if (!cell.wired)
        WireCell(cell);
    const bool ready = item->ShowAgainInCell(kItemStartColour, cell.selection);
    if (!cell.looked || cell.iconName != item->m_sIconName || cell.folder != item->m_sFolder ||
        cell.name != item->m_sName)
        DressCell(cell);
    item->RestartCellEffects(cell.fadeWait, ready);
    // The customize button appears on attached objects without a texture layer. Choices are
    // excluded, as they have no object to customize.
    ShowCustomizeButton(cell, !item->IsTextureChoice() && IsItemAttached(item) && IsLayerlessAttachment(item));
}

// Gives the cell one of two looks. An entry with an animated icon shows its frames over the plain
// cell texture; the others show their icon picture, or the plain cell if none can be made.
void GuiAttachmentWindow::DressCell(Cell& cell)
{
    GuiAttachmentItem* item = cell.item;
    // The previous entry's icon and animation are unlinked first. Otherwise a cell that changes
    // from an animated entry to a plain one would keep playing the old frames.
    item->SetOverlay(nullptr);
    item->SetStatePictures(nullptr);
    WString framesFolder;
    if (HasAnimatedIcon(item->m_sIconName, item->m_sName, framesFolder))
    {
        ShowGridTexture(cell.icon, m_cellTexture);
        item->SetOverlay(cell.icon);
        // The animation is made on first need and then stays with the cell, ready for later
        // animated entries.
        if (!cell.animation)
        {
            cell.animation = m_animationPool.Allocate();
            PreparePooledPart(cell.animation);
        }
        cell.animation->SetVisible(true);
        cell.animation->LoadFrames(item->m_sName, framesFolder);
        cell.animation->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
        item->SetStatePictures(cell.animation);
    }
    else
    {
        WString folder;
        WString name;
        item->IconPlace(folder, name);
        if (!CreateIconPicture(cell.icon, nullptr, folder, name, nullptr, u"icon"))
            ShowGridTexture(cell.icon, m_cellTexture);
        item->SetOverlay(cell.icon);
    }
    cell.icon->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
    item->SetTooltip(item->GetName());
    // Noted last, as the record of what the cell now shows; ShowInCell compares the next entry
    // with these values.
    cell.looked = true;
    cell.iconName = item->m_sIconName;
    cell.folder = item->m_sFolder;
    cell.name = item->m_sName;
}

// Shows or hides the cell's customize button. The button is made on first need and afterwards just
// moved on and off the item. Without a template from the layout no button is ever made.
void GuiAttachmentWindow::ShowCustomizeButton(Cell& cell, bool shown)
{
    GuiAttachmentItem* item = cell.item;
    if (!shown || !m_pCustomizeTemplate)
    {
        // m_pExtraMarker tells whether the button sits on the item now; if not, there is nothing
        // to take off.
        if (cell.customize && item->m_pExtraMarker == cell.customize)
        {
            cell.customize->SetParent(nullptr, false, false, false, false);
            cell.customize->SetVisible(false);
            item->m_pExtraMarker = nullptr;
        }
        return;
    }
    if (!cell.customize)
    {
        GuiCustomizeButton* button = m_pButtonPool->Allocate();
        button->SetParent(nullptr, false, false, false, false);
        button->m_bOwnedByParent = false;
        gui::Picture* face = TakePooledPicture(m_picturePool, m_customizeTexture);
        face->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
        button->SetOverlay(face);
        // The highlight and the handler, once for the button's life.
        if (!button->m_bWired)
        {
            AddStandardButtonHighlight(button);
            button->AddEventCallback(gui::evtClicked, NewCallback<MethodCallback<GuiCustomizeButton>>(
                                                          button, &GuiCustomizeButton::OnClicked));
            button->m_bWired = true;
        }
        cell.customize = button;
    }
    GuiCustomizeButton* button = cell.customize;
    button->m_pItem = item;
    if (item->m_pExtraMarker != button)
    {
        button->SetVisible(true);
        button->SetParent(item, true, true, false, true);
        const float* r = m_customizeRect.rect;
        button->SetRelRect(r[0], r[1], r[2], r[3], true);
        item->m_pExtraMarker = button;
    }
    // Raised at every showing, since a newly set overlay or marker could otherwise cover the
    // button.
    item->BringToFront(button);
}

// The first m_uCellsInList cells are the ones in the grid, and only the difference is changed.
// From 12 to 8, the cells with index 11 down to 8 are taken out. From 12 to 15, the grid cursor is
// reset, steps over 12 places and receives the cells 12 to 14. With an equal count no cell moves.
void GuiAttachmentWindow::PlaceCells(std::size_t count)
{
    for (std::size_t i = m_uCellsInList; i > count; --i)
        m_cells[i - 1].item->SetParent(nullptr, true, false, false, false);
    if (count > m_uCellsInList)
    {
        // The cells already placed keep their places; the grid cursor steps over them.
        m_pItems->ResetGrid();
        for (std::size_t i = 0; i < m_uCellsInList; ++i)
            m_pItems->SkipGridCell();
        for (std::size_t i = m_uCellsInList; i < count; ++i)
        {
            m_pItems->AddToGrid(m_cells[i].item, false, false);
            m_cells[i].item->m_bOwnedByParent = false;
        }
    }
    m_uCellsInList = count;
    m_pItems->SetTextColors(m_kTextColor, m_kTextShadowColor);
    m_pItems->OnContentChanged();
}

// An item with an object is coloured through that object.
bool GuiAttachmentWindow::ColourSettingApplies(GuiAttachmentItem* item)
{
    if (item->m_uObjectId && HasColourVariable(item->m_uObjectId))
        return true;
    // Choices colour the object they are chosen for.
    return item->IsTextureChoice() && m_iCategory == kObjectMode && HasColourVariable(GetEditedObjectId());
}

// The item is read only when applies is true, so callers may pass null together with false. A
// choice has no object id, and the colour setting then works on the edited object.
void GuiAttachmentWindow::ShowColourSetting(GuiAttachmentItem* item, bool applies)
{
    GuiColorSetting* colour = GUICOLORSETTING();
    if (!applies)
    {
        colour->Close();
        return;
    }
    colour->SetTargetObject(item->m_uObjectId ? item->m_uObjectId : GetEditedObjectId());
    colour->Open();
}

// Moves the frame and the remembered name to the item, then tells the derived window. An item that
// is not attached is reported as null, so that windows about the attached object can close. A null
// item changes nothing; to deselect, use ClearSelection.
void GuiAttachmentWindow::Select(GuiAttachmentItem* item)
{
    if (!m_bInitialised || !item)
        return;
    MoveItemSelection(m_pSelected, item, m_pSelectionHolder);
    // Set before the derived window is told, as its reaction may open other windows or move the
    // focus and should already find the new selection.
    m_pSelected = item;
    if (IsItemAttached(item))
        OnAttachedItemSelected(item, ColourSettingApplies(item));
    else
        OnAttachedItemSelected(nullptr, false);
    SetText(m_pItemName, item->GetName());
    UpdateButtons();
}

// Takes the frame off and empties the selection without calling OnAttachedItemSelected, so the
// customize window and the colour setting stay as they are.
void GuiAttachmentWindow::ClearSelection()
{
    if (!m_bInitialised)
        return;
    MoveItemSelection(m_pSelected, nullptr, m_pSelectionHolder);
    m_pSelected = nullptr;
    // The entry is looked up in the language object's current folder, which another window may
    // have changed since.
    LANGUAGE()->SetFolder(u"inventory");
    SetText(m_pItemName, LANGUAGE()->GetEntry(u"noitem").textual);
    UpdateButtons();
}

// Object mode is always allowed. Another category is allowed if it has no list of states or if its
// list names the current one; an empty list therefore forbids it everywhere.
bool GuiAttachmentWindow::IsEquippingAllowed() const
{
    if (m_iCategory == kObjectMode)
        return true;
    const auto states = m_equippableStates.find(m_iCategory);
    if (states == m_equippableStates.end())
        return true;
    const String current = AirplaneWindowsHost::Get()->GetStateName();
    for (const String& state : states->second)
        if (state == current)
            return true;
    return false;
}

void GuiAttachmentWindow::UpdateButtons()
{
    if (!m_bInitialised)
        return;
    if (!IsEquippingAllowed() || !m_pSelected)
    {
        m_pAttach->SetEnabled(false);
        m_pDetach->SetEnabled(false);
        return;
    }
    // Attach is enabled for any selection while equipping is allowed, and is merely hidden when
    // the item is already attached. OnAttach and OnDetach read this enabled state as the
    // permission to act.
    m_pAttach->SetEnabled(true);
    const bool attached = IsItemAttached(m_pSelected);
    // For an ordinary item exactly one of the two buttons is visible. A default item that is
    // attached shows neither, as it may not be taken off.
    if (!m_pSelected->m_bDefault)
    {
        m_pDetach->SetEnabled(true);
        m_pDetach->SetVisible(attached);
    }
    else
    {
        m_pDetach->SetEnabled(false);
        m_pDetach->SetVisible(false);
    }
    m_pAttach->SetVisible(!attached);
}

// Answers in three ways. A choice is attached when the object's index equals its own, so texture 2
// is on while TEXTUREINDEX is 2. An item aimed at the avatar or a user actor is looked up in the
// inventories. For any other target it is enough that the object has a parent.
bool GuiAttachmentWindow::IsItemAttached(GuiAttachmentItem* item)
{
    if (!m_bInitialised || !item)
        return false;
    if (item->IsTextureChoice() && m_iCategory == kObjectMode)
    {
        // The choice was written to the edited object, so it is read from there too.
        const bool fur = item->m_iFurTextureIndex >= 0;
        const int32* index = ChoiceIndex(AirlineObject(GetEditedObjectId()), fur);
        return index && *index == (fur ? item->m_iFurTextureIndex : item->m_iTextureIndex);
    }
    const uint32 target = GetTargetObjectId(item->m_uObjectId);
    // A base attachment may hang on the target without its entry knowing the object. It is
    // searched among the children by name and folder, and the id found is stored in the item, so
    // this query can change it.
    if (!item->m_uObjectId && item->m_bDefault && target)
    {
        STDvector<uint32> children;
        for (uint32 id : ChildIds(target))
            children.push_back(id);
        item->m_uObjectId = FindAttachedByName(children, item->m_sName, item->m_sFolder);
    }
    if (!AirlineObject(item->m_uObjectId))
        return false;
    if (IsAvatarOrUserActor(target))
        return Inventory::IsItemEquipped(AvatarId(), item->m_uObjectId, target) ||
               HoldsOwnItem(target, item->m_uObjectId);
    return ObjectSubordinator::GetInstance()->GetParentId(item->m_uObjectId) != 0;
}

void GuiAttachmentWindow::UpdateEquippedMarkers()
{
    for (GuiAttachmentItem* item : m_gridItems)
        if (item->m_pAttachedMarker)
            item->m_pAttachedMarker->SetVisible(m_bInitialised && IsItemAttached(item));
}

// Tells whether the remembered object is still in the avatar's inventory and still belongs to the
// shown category. Object mode and category 0 have no category variable to test and always give
// false.
bool GuiAttachmentWindow::IsRememberedItemListed()
{
    if (!m_bInitialised || GetRememberedName().empty() || m_iCategory == kObjectMode || m_iCategory <= 0)
        return false;
    const GameObjectPtr avatar = AvatarObject();
    if (!avatar)
        return false;
    const char* key = kCategoryNames[m_iCategory];
    const uint32 remembered = ItemIdOfName(GetRememberedName());
    for (uint32 id : Inventory::GetInventoryList(avatar->GetId()))
        if (id == remembered)
            if (const GameObjectPtr object = AirlineObject(id))
                if (object->HasVariable<bool>(key) && object->GetVariable<bool>(key))
                    return true;
    return false;
}

GuiAttachmentItem* GuiAttachmentWindow::FindByName(const WString& name) const
{
    // The component's own name is compared, which holds the id. The unqualified GetName is
    // overridden and would return the translated text.
    for (GuiAttachmentItem* item : m_gridItems)
        if (item->gui::Component::GetName() == name)
            return item;
    return nullptr;
}

// The value must not be negative: items that are no choice hold -1 in both indexes, and the first
// of them would match.
GuiAttachmentItem* GuiAttachmentWindow::FindByTextureIndex(int32 value, bool fur) const
{
    for (GuiAttachmentItem* item : m_gridItems)
        if ((fur ? item->m_iFurTextureIndex : item->m_iTextureIndex) == value)
            return item;
    return nullptr;
}

// An id without a living object gives false, so an entry that is not yet attached never gets the
// customize button.
bool GuiAttachmentWindow::IsLayerlessAttachment(const GuiAttachmentItem* item)
{
    if (!item || item->IsTextureChoice())
        return false;
    const GameObjectPtr object = AirlineObject(item->m_uObjectId);
    return object && !object->HasVariable<String>(TEXTURELAYER);
}

void GuiAttachmentWindow::CustomizeSelected()
{
    if (!m_bInitialised)
        return;
    const uint32 id = ItemIdOfName(GetRememberedName());
    if (!id || !AirlineObject(id))
        return;
    // The focus goes to the item's own object before the refill, because an object mode grid is
    // built from the focus. Choices are named 0 and have already returned above.
    ObjectAction::SelectObject(id, false);
    FillGrid();
    ClearSelection();
    UpdateButtons();
}

// Takes one of three ways. An existing object is equipped from the avatar's inventory, a data
// entry is made into a new object on the edited one, and a choice is written as an index. The last
// two need object mode and a selection.
void GuiAttachmentWindow::AttachItem(uint32 objectId)
{
    if (!m_bInitialised)
        return;
    if (AirlineObject(objectId))
    {
        const GameObjectPtr avatar = AvatarObject();
        if (!avatar)
        {
            ErrorAt(GetLogSource(), __LINE__)->Console(u"can't equip item without an active avatar");
            return;
        }
        Inventory::EquipItem(avatar->GetId(), objectId, GetTargetObjectId(objectId), true, false, true);
        // The avatar's current action is stopped before its new state target is set; DetachItem
        // does the same.
        ActorController::Stop(avatar);
        ActorController::SetAIStateTarget(avatar, kAttachStandState);
        return;
    }
    if (m_iCategory != kObjectMode || !m_pSelected)
        return;
    const GameObjectPtr edited = AirlineObject(GetEditedObjectId());
    if (!edited)
        return;
    GuiAttachmentItem* chosen = m_pSelected;
    if (!chosen->IsTextureChoice())
    {
        GameObjectPtr made;
        Customization::AttachItem(&made, edited->GetId(), chosen->m_sName, chosen->m_sFolder, Customization::kReplace);
        if (!made)
            return;
        // Told before the refresh, as the derived window may move the focus to the new object, and
        // the grid has to be filled for the object focused then.
        OnAttachmentMade(edited, made);
        RefreshIfShown();
        // The refresh dropped the selection in object mode, so the new object is looked up by its
        // id. If the grid does not list it, Select receives null and does nothing.
        if (!m_pSelected)
            Select(FindByName(ToWString(static_cast<unsigned int>(made->GetId()))));
        if (m_pSelected)
            m_pSelected->m_uObjectId = made->GetId();
        // Remembered even when no item was selected, so that CustomizeSelected and the next
        // opening of the window refer to the new object.
        m_pSelectionHolder->SetName(ToWString(static_cast<unsigned int>(made->GetId())));
        return;
    }
    // Copied out of the item before the refresh below, which hands the cells to other entries and
    // may give this pointer another meaning.
    const bool fur = chosen->m_iFurTextureIndex >= 0;
    const int32 value = fur ? chosen->m_iFurTextureIndex : chosen->m_iTextureIndex;
    if (int32* index = ChoiceIndex(edited, fur))
        *index = value;
    // The object's tint goes back to white, so that the chosen texture or fur appears in its own
    // colours.
    const HashKey colour = fur ? COLORFUR : COLORFORTEXSET0;
    if (edited->HasVariable<NiColorA>(colour))
        edited->GetVariable<NiColorA>(colour) = NiColorA(1.0f, 1.0f, 1.0f, 1.0f);
    RefreshIfShown();
    if (!m_pSelected)
        if (GuiAttachmentItem* again = FindByTextureIndex(value, fur))
            Select(again);
}

// Undoes each of AttachItem's ways: a choice's index goes back to -1, an inventory item is
// unequipped, and in object mode the object is removed. An item without a living object is
// ignored.
void GuiAttachmentWindow::DetachItem(GuiAttachmentItem* item)
{
    if (!m_bInitialised || !item)
        return;
    if (item->IsTextureChoice())
    {
        // The index cleared is the one the choice was written to.
        if (int32* index = ChoiceIndex(AirlineObject(GetEditedObjectId()), item->m_iFurTextureIndex >= 0))
            *index = -1;
        return;
    }
    if (!AirlineObject(item->m_uObjectId))
        return;
    if (m_iCategory != kObjectMode)
    {
        const GameObjectPtr avatar = AvatarObject();
        if (!avatar)
        {
            ErrorAt(GetLogSource(), __LINE__)->Console(u"can't equip item without an active avatar");
            return;
        }
        Inventory::UnequipItem(avatar->GetId(), item->m_uObjectId, GetTargetObjectId(item->m_uObjectId), true, 0, true);
        ActorController::Stop(avatar);
        ActorController::SetAIStateTarget(avatar, kAttachStandState);
        return;
    }
    // If the removal is refused, the object still hangs there, so the selection is kept and nobody
    // is told.
    if (!Customization::RemoveItem(item->m_uObjectId))
        return;
    OnAttachmentRemoved();
    // The remembered id belonged to the object just removed and must not be used again.
    m_pSelected = nullptr;
    m_pSelectionHolder->SetName(WString());
}

float GuiAttachmentWindow::GetScrollPosition() const
{
    const gui::ScrollBar* bar = m_pItems ? m_pItems->GetVerticalScrollBar() : nullptr;
    return bar ? bar->GetPosition() : 0.0f;
}

void GuiAttachmentWindow::SetScrollPosition(float position)
{
    // The bar's position runs from 0 to 1, so 1.2 becomes 1. Without a bar there is nothing to
    // scroll.
    if (gui::ScrollBar* bar = m_pItems ? m_pItems->GetVerticalScrollBar() : nullptr)
        bar->SetPosition(std::clamp(position, 0.0f, 1.0f));
}

void GuiAttachmentWindow::OnAttach()
{
    if (!m_bInitialised || GetRememberedName().empty() || !m_pAttach->IsEnabled())
        return;
    // Attaching may refill the grid, which can move the list. The position is read before and set
    // again afterwards, so that the item stays under the player's eyes.
    const float kept = GetScrollPosition();
    // A choice or a new data entry is remembered as 0. AttachItem finds no object for that and
    // works on m_pSelected instead.
    AttachItem(ItemIdOfName(GetRememberedName()));
    SetScrollPosition(kept);
    UpdateButtons();
    UpdateEquippedMarkers();
}

void GuiAttachmentWindow::OnDetach()
{
    if (!m_bInitialised || !m_pSelected || !m_pAttach->IsEnabled())
        return;
    const float kept = GetScrollPosition();
    DetachItem(m_pSelected);
    SetScrollPosition(kept);
    UpdateButtons();
    // DetachItem does not touch the markers, so the grid would still show the item as attached
    // without this.
    UpdateEquippedMarkers();
}

void GuiAttachmentWindow::OnItemClicked(gui::Component* sender)
{
    // A sender that is no attachment item becomes null, and Select then keeps the current
    // selection.
    if (m_bInitialised)
        Select(dynamic_cast<GuiAttachmentItem*>(sender));
}

// Toggles the item: an attached one is taken off, another is put on. An attached default item may
// not be taken off, so it is customized instead unless its data forbids that.
void GuiAttachmentWindow::OnItemDoubleClicked(gui::Component* sender)
{
    if (!m_bInitialised)
        return;
    auto* item = dynamic_cast<GuiAttachmentItem*>(sender);
    Select(item);
    // The reactions to Select can change the selection. OnAttach and OnDetach work on the current
    // one, so the double click ends here if it is no longer this item.
    if (!item || m_pSelected != item)
        return;
    if (IsItemAttached(item))
    {
        if (!item->m_bDefault)
            OnDetach();
        else if (!item->GetBoolParameter("notcustomizable"))
            CustomizeSelected();
    }
    else if (m_pAttach->IsEnabled() && m_pAttach->IsVisible())
        OnAttach();
}
