/*
 * Shows the avatar's inventory as a scrolling grid of pooled cells and lets the user select, use
 * and delete items. FillGrid copies the avatar's id list, filters it through IsListed, shows each
 * remaining item in the next cell and hands the count to PlaceCells, which updates the list
 * control. Cells are reused by position, and what was looked up for a kind of item stays in
 * m_kinds until the next Show, so a refill redoes only what differs. Clicks set m_pSelected; use
 * and delete act on it and then call Refresh, which drops the selection. Filling and selecting
 * need a finished BuildControls, recorded in m_bBuilt.
 */
#include "game/hud/GuiInventory.h"

#include "base/application/Application.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/gui/Animation.h"
#include "base/gui/Button.h"
#include "base/gui/Controller.h"
#include "base/gui/ControllerWait.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/StdValues.h"
#include "base/gui/Text.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/Callback.h"
#include "base/utils/DataNames.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/ToWString.h"
#include "game/airline/AirlineObjects.h"
#include "game/frontend/ButtonEffects.h"
#include "game/frontend/GuiControlMatrix.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/GuiIngameFrontMenu.h"
#include "game/hud/GuiBuildoptions.h"
#include "game/hud/GuiFrontMenuInventory.h"
#include "game/hud/HudWindows.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/Inventory.h"
#include "game/users/UserManager.h"

namespace
{
// Placeholders made at the build, so that the first fill finds its pools warm.
constexpr int32 kInventoryPreparedItems = 30;
// Alpha 0: a cell starts out fully transparent, both when prefilled and when ShowInCell shows it
// again.
const gui::GuiColor kInventoryItemStartColour{0.5f, 0.5f, 0.5f, 0.0f};
constexpr int32 kBoxYes = 3;
constexpr int32 kBoxNo = 4;
constexpr int32 kBoxNone = 11;

struct ItemCategory
{
    const char16_t* name;
    HashKey key;
};
// The category number is the index: 3 gives "tool" and TOOL. Rows 0 and 7 have no name and no key.
// A new category must keep the order of the others.
const ItemCategory kItemCategories[] = {
    {u"", HashKey()},         {u"cure", CURE},       {u"fodder", FODDER},       {u"tool", TOOL},
    {u"clothes", CLOTHES},    {u"treasure", TREASURE}, {u"traintool", TRAINTOOL}, {u"", HashKey()},
};

uint32 InventoryAvatarId()
{
    return UserManager::Exists() ? USERMANAGER()->GetCurrentUserAvatarId() : 0;
}

// Empty when there is no Application or it has no init folder; LookUp then skips the search for
// animation frames.
WString InventoryIconFolder()
{
    const auto* application = dynamic_cast<const Application*>(GetBaseApplication());
    if (!application || application->m_initFolders.empty())
        return WString();
    return application->m_initFolders.front() + u"\\menu\\icon\\";
}

void SetShownByName(gui::Container* window, const WString& name, bool shown)
{
    if (gui::Component* control = window->Find(name, -1, false, false))
        control->SetVisible(shown);
}
} // namespace

// A number past the table gives an empty name, as 8 does with the eight rows above.
WString GetItemCategoryName(uint32 category)
{
    return category < std::size(kItemCategories) ? WString(kItemCategories[category].name) : WString();
}

HashKey GetItemCategoryKey(uint32 category)
{
    return category < std::size(kItemCategories) ? kItemCategories[category].key : HashKey();
}

GuiInventory* GUIINVENTORY()
{
    return GuiInventory::Instance();
}

GuiInventory::GuiInventory() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"inventory")
{
    if (gui::StdValues::Exists())
    {
        m_style.hoverScale = STDVALUES()->m_fComponentResizeOver;
        m_style.pressedScale = STDVALUES()->m_fComponentResizePressed;
    }
}

GuiInventory::~GuiInventory()
{
    // The pools go before the window's own children: every link into them is cut first.
    if (m_pList)
        m_pList->DeleteChildren();
    // Buttons are unlinked before the animations and pictures they point to are taken out.
    m_itemPool.ForEach([](GuiInventoryItem& item) { UnlinkPooledItem(item); });
    m_animationPool.ForEach([](gui::Animation& animation) { TakePooledPart(&animation); });
    m_picturePool.ForEach([](gui::Picture& picture) { TakePooledPart(&picture); });
    // Made without a parent, so the window has to delete it itself.
    delete m_pSelectionHolder;
}

bool GuiInventory::ReadStyle(Config& style)
{
    return ReadItemGridStyle(style, m_style);
}

bool GuiInventory::BuildControls()
{
    if (m_bBuilt)
        return true;
    // Tested because a failed build can be tried again; the holder of the first try is kept.
    if (!m_pSelectionHolder)
        m_pSelectionHolder = new gui::Text();
    // The order matters: BuildCells measures the marker pictures that BuildList then deletes, and
    // BuildList relies on the cell picture BuildCells has found.
    if (!BuildButtons() || !BuildCells() || !BuildList())
        return false;
    // Set before the two calls below, since ClearSelection does nothing while it is false.
    m_bBuilt = true;
    PrefillGrid();
    ClearSelection();
    return true;
}

bool GuiInventory::BuildButtons()
{
    using Handler = void (GuiInventory::*)();
    const struct
    {
        const char16_t* name;
        gui::Button** button;
        Handler handler;
    } rows[] = {{u"exit", &m_pExit, &GuiInventory::Close},
                {u"delete", &m_pDelete, &GuiInventory::OnDelete},
                {u"use", &m_pUse, &GuiInventory::OnUse}};
    for (const auto& row : rows)
        if (!InitButton(this, row.name, *row.button, NewCallback<MethodCallback<GuiInventory>>(this, row.handler),
                        gui::evtClicked, true))
            return false;
    return true;
}

// Turns a marker's place in the layout into fractions of the first cell, so that it fits a cell of
// another size. With the cell at x 100 and 50 wide, a marker at x 110 and 40 wide gives rect[0] =
// 0.2 and rect[2] = 0.8. A cell without width or height is refused before the division.
bool GuiInventory::ReadMarker(const WString& name, gui::IGuiTexture*& texture, float scale[2], float rect[4])
{
    auto* cell = FindHudControl<gui::Picture>(this, u"item_0_0");
    auto* marker = FindHudControl<gui::Picture>(this, name);
    if (!cell || !marker || cell->GetPixelWidth() <= 0 || cell->GetPixelHeight() <= 0)
        return false;
    texture = marker->GetTexture();
    scale[0] = marker->m_fTextureScaleU;
    scale[1] = marker->m_fTextureScaleV;
    const float cw = static_cast<float>(cell->GetPixelWidth());
    const float ch = static_cast<float>(cell->GetPixelHeight());
    rect[0] = static_cast<float>(marker->GetPixelX() - cell->GetPixelX()) / cw;
    rect[1] = static_cast<float>(marker->GetPixelY() - cell->GetPixelY()) / ch;
    rect[2] = static_cast<float>(marker->GetPixelWidth()) / cw;
    rect[3] = static_cast<float>(marker->GetPixelHeight()) / ch;
    return true;
}

bool GuiInventory::BuildCells()
{
    auto* cell = FindHudControl<gui::Picture>(this, u"item_0_0");
    if (!cell)
        return false;
    int32 columns = 0;
    int32 rows = 0;
    // One direction may be below 1: 0 columns with 4 rows passes, and BuildList counts the 0 as 1.
    // Only both below 1 is an error.
    if (!cell->GetVectorSize(columns, rows) || (columns < 1 && rows < 1))
    {
        ErrorAt(u"GuiInventory", __LINE__)->Console(u"dim in both directions smaller than 1");
        return false;
    }
    m_pCellTexture = cell->GetTexture();
    m_afCellScale[0] = cell->m_fTextureScaleU;
    m_afCellScale[1] = cell->m_fTextureScaleV;
    return ReadMarker(u"selecteditem_0_0", m_pSelectedTexture, m_afSelectedScale, m_afSelectedRect) &&
           ReadMarker(u"attacheditem_0_0", m_pEquippedTexture, m_afEquippedScale, m_afEquippedRect);
}

bool GuiInventory::BuildList()
{
    int32 columns = 0;
    int32 rows = 0;
    FindHudControl<gui::Picture>(this, u"item_0_0")->GetVectorSize(columns, rows);
    m_pList = FindHudControl<gui::ScrollableContainer>(this, u"list");
    if (!m_pList ||
        !InitScrollBar(this, m_pList, u"scrollitem_top", u"scrollitem_bottom", u"scrollitem_back", u"scrollitem_thumb") ||
        !InitGuiGrid(u"item_", m_pList, this))
    {
        // A failed build leaves no list behind; the destructor tests this pointer.
        m_pList = nullptr;
        return false;
    }
    // The markers' copies only measured their places.
    for (const char16_t* prefix : {u"selecteditem_", u"attacheditem_"})
        for (int32 x = 0; x < std::max(columns, 1); ++x)
            for (int32 y = 0; y < std::max(rows, 1); ++y)
                if (gui::Component* copy = Find(prefix + ToWString(x) + u"_" + ToWString(y), gui::Picture::TYPE,
                                                false, false))
                    DeleteAfterEvents(copy);
    return true;
}

gui::Picture* GuiInventory::TakePicture()
{
    gui::Picture* picture = m_picturePool.Allocate();
    TakePooledPart(picture);
    return picture;
}

void GuiInventory::ShowCellTexture(gui::Picture* picture) const
{
    // Also without one: a pooled picture keeps no icon of its last item.
    picture->SetTextureFrom(m_pCellTexture, m_afCellScale[0], m_afCellScale[1]);
}

GuiInventory::Cell& GuiInventory::NewCell()
{
    Cell cell;
    cell.button = m_itemPool.Allocate();
    cell.button->DeleteChildren();
    TakePooledPart(cell.button);
    // The pool owns the button, so a parent that deletes its children must leave it alone.
    cell.button->m_bOwnedByParent = false;
    cell.picture = TakePicture();
    cell.equipped = TakePicture();
    cell.selected = TakePicture();
    m_cells.push_back(cell);
    return m_cells.back();
}

// Puts placeholder cells into the list and records the state PlaceCells later compares with. Cells
// that exist are reused, and new ones are made only for the rest.
void GuiInventory::PrefillGrid()
{
    m_pList->DeleteChildren();
    m_pList->ResetGrid();
    for (std::size_t i = 0; i < static_cast<std::size_t>(kInventoryPreparedItems); ++i)
    {
        Cell& cell = i < m_cells.size() ? m_cells[i] : NewCell();
        GuiInventoryItem* item = cell.button;
        ShowCellTexture(cell.picture);
        item->SetStatePictures(cell.picture);
        m_pList->AddToGrid(item, false, false);
        // Repeated after the button has joined the list, for the same reason as in NewCell.
        item->m_bOwnedByParent = false;
        const gui::GuiColor& c = kInventoryItemStartColour;
        item->SetColor(c.r, c.g, c.b, c.a, true);
        item->SetName(u"test");
    }
    // Must equal the number of cells really in the list: PlaceCells works from the old count to
    // the new one.
    m_uCellsInList = static_cast<std::size_t>(kInventoryPreparedItems);
    m_pList->OnContentChanged();
    m_aiMeasuredList[0] = m_pList->GetPixelWidth();
    m_aiMeasuredList[1] = m_pList->GetPixelHeight();
}

// Finds or makes the shared record for one folder and name; item "hat" in folder "cloth" has the
// key "cloth\hat". Cells keep pointers to these records, so clearing m_kinds also means clearing
// each cell's kind, as Show does.
GuiInventory::ItemKind& GuiInventory::KindOf(const GameObject& item)
{
    m_sKindKey.assign(item.GetFolder());
    m_sKindKey += u'\\';
    m_sKindKey += item.GetName();
    const auto known = m_kinds.find(m_sKindKey);
    if (known != m_kinds.end())
        return known->second;
    ItemKind& kind = m_kinds[m_sKindKey];
    kind.key = m_sKindKey;
    return kind;
}

bool GuiInventory::IsListed(GameObject& item, uint32 id, uint32 avatarId, ItemKind*& kind)
{
    // Only a decay of exactly 0 hides an item; one without the variable passes.
    if (item.HasVariable<float>(DECAY) && item.GetVariable<float>(DECAY) == 0.0f)
        return false;
    // Category 0 and the colour setting list items of every category. Category 2 lets through only
    // items whose FODDER variable exists and is true.
    if (m_uCategory != 0 && m_uCategory != kItemCategoryColourSetting)
    {
        const HashKey key = GetItemCategoryKey(m_uCategory);
        if (!item.HasVariable<bool>(key) || !item.GetVariable<bool>(key))
            return false;
    }
    // Looked up only now, so that an item rejected above costs no search. The caller gets the
    // record back through the reference.
    if (!kind)
        kind = &KindOf(item);
    // Whether the avatar can wear it and it is none of the avatar's own defaults: the same
    // for every item of the kind.
    if (kind->listedFill != m_uFill)
    {
        // The fill number marks the verdict as fresh: ten items of one kind ask once per fill. An
        // item only the actor can equip has the actor's id as target and is not listed.
        kind->listedFill = m_uFill;
        kind->listed = GetTargetObjectId(id) == avatarId && !Inventory::IsDefaultBaseAttachmentItem(id, avatarId);
    }
    return kind->listed;
}

void GuiInventory::FillGrid()
{
    if (!m_bBuilt)
        return;
    // Each cell shown again loses its selection look.
    m_pSelected = nullptr;
    // Emptied before the early return below, so FindByName cannot find an item of the previous
    // fill.
    m_gridItems.clear();
    GameObjectPtr avatar;
    if (UserManager::Exists())
        USERMANAGER()->GetCurrentUserAvatar(avatar);
    // Without an avatar the grid is emptied rather than left with the old items.
    if (!avatar)
    {
        ErrorAt(u"GuiInventory", __LINE__)->Debug(u"Could not get avatar");
        PlaceCells(0);
        return;
    }
    const uint32 avatarId = avatar->GetId();
    // Makes the listed verdicts of earlier fills stale.
    ++m_uFill;
    // A copy: equipping while the grid fills must not move the list under the walk.
    if (avatar->HasVariable<STDvector<uint32>>(INVENTORYLIST))
        m_inventoryIds.assign(avatar->GetVariable<STDvector<uint32>>(INVENTORYLIST).begin(),
                              avatar->GetVariable<STDvector<uint32>>(INVENTORYLIST).end());
    else
        m_inventoryIds.clear();
    // Both the count of shown items and the index of the next cell. With ids 7, 8 and 9 where 8 is
    // not listed, cells 0 and 1 show 7 and 9.
    std::size_t shown = 0;
    for (const uint32 id : m_inventoryIds)
    {
        const GameObjectPtr item = AirlineObject(id);
        if (!item)
            continue;
        // The cell that would show it: its kind is known when it shows this item already.
        Cell* next = shown < m_cells.size() ? &m_cells[shown] : nullptr;
        // Name and folder are compared besides the id because the kind is keyed by them. On a
        // match the search in m_kinds is saved.
        ItemKind* kind = next && next->kind && next->button->m_uObjectId == id &&
                                 next->button->m_sName == item->GetName() &&
                                 next->button->m_sFolder == item->GetFolder()
                             ? next->kind
                             : nullptr;
        if (!IsListed(*item, id, avatarId, kind))
            continue;
        // A new cell is made only when the existing ones run out, for example at the 31st listed
        // item after a prefill of 30.
        Cell& cell = next ? *next : NewCell();
        ShowInCell(cell, id, *item, kind, avatarId);
        ++shown;
    }
    PlaceCells(shown);
}

void GuiInventory::ShowInCell(Cell& cell, uint32 id, const GameObject& item, ItemKind* kind, uint32 avatarId)
{
    GuiInventoryItem* button = cell.button;
    const bool ready = button->ShowAgainInCell(kInventoryItemStartColour, cell.selected);
    // Exactly one path restarts the effects: here for an unchanged cell, otherwise within
    // DressCell, where a rebuild adds new ones instead.
    if (cell.kind != kind || button->m_uObjectId != id)
        DressCell(cell, id, item, kind, ready);
    else
        button->RestartCellEffects(cell.fadeWait, ready);
    RestCellParts(cell);
    // The id came from the avatar's own list this fill, so it holds the item.
    const bool worn = ObjectSubordinator::GetInstance()->IsAttached(avatarId, id);
    // Checked on each fill, even for an unchanged cell, because an item can be put on or taken off
    // without changing its id or kind.
    if (cell.equipped->IsVisible() != worn)
        cell.equipped->SetVisible(worn);
    m_gridItems.push_back(button);
}

void GuiInventory::DressCell(Cell& cell, uint32 id, const GameObject& item, ItemKind* kind, bool ready)
{
    GuiInventoryItem* button = cell.button;
    button->m_sName = item.GetName();
    button->m_sFolder = item.GetFolder();
    button->m_sKey = kind->key;
    button->m_uObjectId = id;
    // The control's name is the item's id as text, not the item's name. FindByName, OnDelete and
    // the selection remembered for Show depend on it.
    button->SetName(ToWString(id));
    // Comes after the fields above are filled: LookUp reads the button's key, folder and name, and
    // asks it for the description.
    if (!kind->looked)
        LookUp(*kind, *button);
    const CellForm form = kind->animated ? CellForm::Animated : CellForm::Icon;
    // Parts are hung up anew only when the cell changes between icon and animation; two icon items
    // in turn just swap the texture.
    if (cell.form != form)
        RebuildCell(cell, form);
    else
        button->RestartCellEffects(cell.fadeWait, ready);
    if (form == CellForm::Animated)
        cell.animation->LoadFrames(button->m_sName, kind->framesFolder);
    else if (kind->icon)
        cell.picture->SetTextureFrom(kind->icon, kind->iconScale[0], kind->iconScale[1]);
    else
        ShowCellTexture(cell.picture);
    button->SetTooltip(kind->tooltip);
    // Lets the next fill recognise the cell as already dressed for this item.
    cell.kind = kind;
}

void GuiInventory::LookUp(ItemKind& kind, GuiInventoryItem& button)
{
    // Set whatever the search finds, so a kind without icon is not searched again before the next
    // Show.
    kind.looked = true;
    kind.tooltip = button.GetDescription();
    const WString iconFolder = InventoryIconFolder();
    if (!iconFolder.empty())
    {
        // The key already holds folder and name: "cloth\hat" leads to "menu\icon\cloth\hat", where
        // frames named after "hat" are looked for.
        kind.framesFolder = iconFolder + button.m_sKey;
        kind.animated = gui::Animation::FramesExist(kind.framesFolder, button.m_sName);
    }
    // Can stay without a texture; DressCell then shows the plain cell.
    if (!kind.animated)
        kind.icon = LoadGuiIcon(u"icon", button.m_sFolder, button.m_sName, kind.iconScale[0], kind.iconScale[1]);
}

void GuiInventory::RebuildCell(Cell& cell, CellForm form)
{
    GuiInventoryItem* button = cell.button;
    // The old effects go first, or the ones added below would run beside them.
    button->DeleteControllers();
    button->DeleteChildren();
    // Both links are cleared so that the button does not go on pointing at parts taken away below.
    button->SetOverlay(nullptr);
    button->SetStatePictures(nullptr);
    gui::Component* const parts[] = {cell.picture, cell.animation, cell.equipped, cell.selected};
    for (gui::Component* part : parts)
        if (part)
            TakePooledPart(part);
    if (form == CellForm::Animated)
    {
        // Made at the first animated item and kept by the cell, so a later change back to this
        // form reuses it.
        if (!cell.animation)
        {
            cell.animation = m_animationPool.Allocate();
            TakePooledPart(cell.animation);
        }
        // In this form the picture shows the plain cell and the animation the item; in the icon
        // form the picture carries the icon itself.
        ShowCellTexture(cell.picture);
        button->SetOverlay(cell.picture);
        button->SetStatePictures(cell.animation);
    }
    else
        button->SetOverlay(cell.picture);
    AttachMarker(cell.equipped, button, m_pEquippedTexture, m_afEquippedScale, m_afEquippedRect);
    AttachMarker(cell.selected, button, m_pSelectedTexture, m_afSelectedScale, m_afSelectedRect);
    // Through these two links OnDelete hides the worn marker and Select and Deselect switch the
    // frame, without knowing the cell.
    button->m_pLinkedComponent = cell.equipped;
    button->m_pSelectionFrame = cell.selected;
    // Set before RestCellParts, which reads it to decide whether the animation counts.
    cell.form = form;
    m_bTextColorsDue = true;
    RestCellParts(cell);
    AddItemHoverEffects(button, m_pSelectionHolder, m_style.hoverScale, m_style.pressedScale, m_style.resizeTicks,
                        m_style.showingTicks, {cell.selected, nullptr});
    // The controller it pointed to was deleted above, so it is looked up again among the new ones;
    // the last match is kept.
    cell.fadeWait = nullptr;
    for (gui::Controller* controller : button->GetControllers())
        if (controller->GetTypeId() == gui::ControllerWait::TYPE)
            cell.fadeWait = static_cast<gui::ControllerWait*>(controller);
    using Handler = MethodCallback1Param<GuiInventory, void, gui::Component*>;
    // The button outlives a rebuild with its callbacks. The three added here lift the count above
    // 1, so a second rebuild does not make one click act twice.
    if (button->GetCallbackCount() <= 1)
    {
        button->AddEventCallback1Param(gui::evtClicked, NewCallback<Handler>(this, &GuiInventory::OnItemClicked));
        button->AddEventCallback1Param(gui::evtDoubleClick,
                                       NewCallback<Handler>(this, &GuiInventory::OnItemDoubleClicked));
        button->AddEventCallback1Param(gui::evtRightReleased,
                                       NewCallback<Handler>(this, &GuiInventory::OnItemRightReleased));
    }
}

void GuiInventory::AttachMarker(gui::Picture* marker, GuiInventoryItem* button, gui::IGuiTexture* texture,
                                const float scale[2], const float rect[4])
{
    if (texture)
        marker->SetTextureFrom(texture, scale[0], scale[1]);
    // Starts hidden: ShowInCell shows the worn marker and Select the frame when they apply.
    marker->SetVisible(false);
    // The parent comes before the rectangle, whose values are fractions of the button.
    marker->SetParent(button, true, true, false, true);
    marker->SetRelRect(rect[0], rect[1], rect[2], rect[3], true);
}

// Puts the parts back to their resting places, writing a rectangle only where a value differs, so
// an untouched cell costs just the comparison.
void GuiInventory::RestCellParts(const Cell& cell) const
{
    const auto rest = [](gui::Component* part, const float rect[4]) {
        if (part && (part->GetRelX() != rect[0] || part->GetRelY() != rect[1] || part->GetRelWidth() != rect[2] ||
                     part->GetRelHeight() != rect[3]))
            part->SetRelRect(rect[0], rect[1], rect[2], rect[3], true);
    };
    static constexpr float kWhole[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    rest(cell.picture, kWhole);
    // In the icon form the animation is not part of the button and is left alone.
    if (cell.form == CellForm::Animated)
        rest(cell.animation, kWhole);
    rest(cell.selected, m_afSelectedRect);
    rest(cell.equipped, m_afEquippedRect);
}

void GuiInventory::PlaceCells(std::size_t count)
{
    // Worked out before the count is overwritten below; the measuring at the end needs it.
    const bool changed = count != m_uCellsInList;
    if (PlaceGridCells(m_pList, m_uCellsInList, count, [this](std::size_t i) { return m_cells[i].button; }))
    {
        // m_uCellsInList still holds the old count here, so the log line below reads the first
        // cell past the former ones: going from 12 to 15, that is m_cells[12].
        m_bTextColorsDue = true;
        // Once per placing, not per fill: a developer record, not the console's.
        const GuiInventoryItem* placed = m_cells[m_uCellsInList].button;
        ErrorAt(u"GuiInventory", __LINE__)
            ->DebugFormat(u"Inventory button: #, #", placed->GetPixelWidth(), placed->GetPixelHeight());
    }
    m_uCellsInList = count;
    // Every fill shows the top; at the top already, the cells stay where they are.
    if (m_pList->GetScrollPosition() != 0.0f)
        m_pList->SetScrollPosition(0.0f);
    // Only children that joined or took new parts since, or new colours, need them.
    const auto same = [](const gui::GuiColor& a, const gui::GuiColor& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    if (m_bTextColorsDue || !same(m_kTextColor, m_akListTextColors[0]) ||
        !same(m_kTextShadowColor, m_akListTextColors[1]))
    {
        m_pList->SetTextColors(m_kTextColor, m_kTextShadowColor);
        // Remembered so that the next fill with the same colours can skip the walk over the
        // children.
        m_akListTextColors[0] = m_kTextColor;
        m_akListTextColors[1] = m_kTextShadowColor;
        m_bTextColorsDue = false;
    }
    // The extent changes with the cells and with the list's size alone.
    const int32 size[2] = {m_pList->GetPixelWidth(), m_pList->GetPixelHeight()};
    // Swapping items at an equal count keeps the extent, so nothing is measured again.
    if (changed || size[0] != m_aiMeasuredList[0] || size[1] != m_aiMeasuredList[1])
    {
        m_pList->OnContentChanged();
        m_aiMeasuredList[0] = size[0];
        m_aiMeasuredList[1] = size[1];
    }
}

// Answers who would wear the item: the avatar first, then the user's current actor, and 0 if
// neither can or something is not there. IsListed, OnUse and OnDelete share this choice.
uint32 GuiInventory::GetTargetObjectId(uint32 itemId)
{
    const GameObjectPtr item = AirlineObject(itemId);
    GameObjectPtr avatar;
    if (UserManager::Exists())
        USERMANAGER()->GetCurrentUserAvatar(avatar);
    if (!m_bBuilt || !item || !avatar)
        return 0;
    if (Inventory::CanEquipItem(avatar->GetId(), itemId))
        return avatar->GetId();
    GameObjectPtr actor;
    // The manager needs no test here: avatar is set only if it exists.
    USERMANAGER()->GetCurrentUserActor(actor, true);
    if (actor && Inventory::CanEquipItem(actor->GetId(), itemId))
        return actor->GetId();
    return 0;
}

void GuiInventory::Deselect()
{
    if (!m_pSelected)
        return;
    m_pSelected->m_abAnimate[0] = 0;
    // Sets the state it already has, after the flag has changed, so that the button takes up the
    // new flag.
    m_pSelected->SetButtonState(m_pSelected->GetState());
    if (m_pSelected->m_pSelectionFrame)
        m_pSelected->m_pSelectionFrame->SetVisible(false);
    m_pSelected = nullptr;
}

void GuiInventory::Select(GuiInventoryItem* item)
{
    if (!m_bBuilt || !item)
        return;
    // Comes first, so that at most one item carries the frame. A null item has returned above and
    // leaves the old selection in place.
    Deselect();
    m_pSelected = item;
    item->m_abAnimate[0] = 1;
    item->SetButtonState(item->GetState());
    if (item->m_pSelectionFrame)
        item->m_pSelectionFrame->SetVisible(true);
    // The name outlasts a refill, which drops the pointer; Show uses it to find the item again.
    m_pSelectionHolder->SetName(item->gui::Component::GetName());
}

// Forgets the remembered name as well as the selected button, so a caller that wants to restore
// the selection must copy the name first.
void GuiInventory::ClearSelection()
{
    if (!m_bBuilt)
        return;
    m_pSelectionHolder->SetName(WString());
    Deselect();
    LANGUAGE()->SetFolder(u"inventory");
}

GuiInventoryItem* GuiInventory::FindByName(const WString& name) const
{
    // Walks only the items of the last fill. The qualified call reads the control's own name, the
    // id written by DressCell.
    for (GuiInventoryItem* item : m_gridItems)
        if (item->gui::Component::GetName() == name)
            return item;
    return nullptr;
}

void GuiInventory::Show()
{
    if (!m_bBuilt)
        return;
    GuiBuildoptions* buildMenu = GUIBUILDOPTIONS();
    if (buildMenu->IsShown())
        buildMenu->Close();
    // A copy, taken before ClearSelection empties the holder. Hide does not clear it, so a
    // selection survives closing and opening the window.
    const WString remembered = m_pSelectionHolder->GetName();
    m_pSelected = nullptr;
    m_bShown = true;
    // Icons, tooltips and frames are looked up afresh at each showing. The cells' pointers into
    // the map have to go with it, or FillGrid would follow dead ones.
    m_kinds.clear();
    for (Cell& cell : m_cells)
        cell.kind = nullptr;
    FillGrid();
    ClearSelection();
    GuiAppContainer::Show();
    BringOverlayWindowsToFront();
    // An item no longer listed is not found, and the window opens without a selection.
    if (!remembered.empty())
        if (GuiInventoryItem* item = FindByName(remembered))
            Select(item);
    RaiseHudWindow("GuiFrontMenuInventory");
}

void GuiInventory::Hide()
{
    if (!m_bBuilt)
        return;
    OpenColourSetting(false);
    GuiAppContainer::Hide();
    m_bShown = false;
    // Gives the front menu its normal inventory button back in place of the selected one, if that
    // menu has been loaded.
    if (GuiIngameFrontMenu::Exists() && GUIINGAMEFRONTMENU()->m_bInitialised)
    {
        SetShownByName(GUIINGAMEFRONTMENU(), u"inventory", true);
        SetShownByName(GUIINGAMEFRONTMENU(), u"inventory_selected", false);
    }
}

void GuiInventory::Refresh()
{
    // A hidden window needs no refill, because Show fills the grid anyway.
    if (!m_bBuilt || !m_bShown)
        return;
    FillGrid();
    ClearSelection();
}

void GuiInventory::OpenColourSetting(bool open)
{
    GuiAppContainer* window = FindHudWindow("GuiColorSetting");
    if (!window)
        return;
    if (open)
        window->Open();
    else if (IsHudWindowUp(window))
        window->Close();
}

void GuiInventory::OpenCategory(uint32 category)
{
    // The layout loads at the first opening, also where no frame deferred it.
    if (!m_bInitialised && !IsDeferred())
        LoadGuiLayer(false);
    if (!EnsureLoaded() || !m_bBuilt)
        return;
    // Compared before the new category is stored, and stored before Open, so that a fill on
    // opening already uses it.
    const bool changed = category != m_uCategory;
    m_uCategory = category;
    if (!IsOpen() && !IsOpening())
        Open();
    else if (changed)
    {
        FillGrid();
        ClearSelection();
    }
    // Any other category closes the colour window if it is up.
    OpenColourSetting(m_uCategory == kItemCategoryColourSetting);
}

void GuiInventory::OnItemClicked(gui::Component* sender)
{
    Select(dynamic_cast<GuiInventoryItem*>(sender));
}

bool GuiInventory::IsSelectedEquipped()
{
    return m_pSelected && Inventory::IsItemEquipped(InventoryAvatarId(), m_pSelected->m_uObjectId, 0);
}

void GuiInventory::OnItemDoubleClicked(gui::Component* sender)
{
    Select(dynamic_cast<GuiInventoryItem*>(sender));
    // OnUse toggles, so this test makes a double click only put on: a worn item is just selected.
    if (m_pSelected && !IsSelectedEquipped())
        OnUse();
}

void GuiInventory::OnItemRightReleased(gui::Component* sender)
{
    Select(dynamic_cast<GuiInventoryItem*>(sender));
    // The reverse of the double click: a right click takes off a worn item and merely selects
    // another.
    if (IsSelectedEquipped())
        OnUse();
}

GameObjectPtr GuiInventory::SelectedItemObject() const
{
    // Looked up by id on each call instead of keeping the object, so the result can be null even
    // with a selection.
    return m_bBuilt && m_pSelected ? AirlineObject(m_pSelected->m_uObjectId) : GameObjectPtr();
}

void GuiInventory::OnUse()
{
    const GameObjectPtr item = SelectedItemObject();
    if (!item)
        return;
    const uint32 itemId = item->GetId();
    const uint32 target = GetTargetObjectId(itemId);
    if (Inventory::IsItemEquipped(target, itemId, 0))
        Inventory::UnequipItem(target, itemId, 0, true, 0, true);
    else
    {
        const GameObjectPtr holder = AirlineObject(target);
        // True unless the holder says otherwise: only an ACTIVE variable that is false turns it
        // off.
        const bool activate = !holder || !holder->HasVariable<bool>(ACTIVE) || holder->GetVariable<bool>(ACTIVE);
        Inventory::EquipItem(target, itemId, target, true, true, activate);
    }
    if (item->HasVariable<bool>(QUESTHOLDER) && item->GetVariable<bool>(QUESTHOLDER) && UserManager::Exists())
        USERMANAGER()->CreateQuestForActiveUser(DataFolderName(item->GetFolder()), DataEntryName(item->GetName()));
    // Shows the changed worn marker and drops the selection.
    Refresh();
}

void GuiInventory::OnDelete()
{
    const GameObjectPtr item = SelectedItemObject();
    if (!item)
        return;
    // Id and owner are noted before the question, to be compared with the item's state after it.
    const uint32 itemId = item->GetId();
    const uint32 owner = item->HasVariable<uint32>(OWNERID) ? item->GetVariable<uint32>(OWNERID) : 0;
    LanguageImpl* language = LANGUAGE();
    // Lookups use the folder set last, so the item's name is fetched before the switch to the
    // box's texts.
    language->SetFolder(u"item");
    const WString name = language->GetEntry(item->GetName()).textual;
    language->SetFolder(u"messagebox");
    const WString caption = language->GetEntry(u"captiondeleteitem").textual;
    WString text = language->GetEntry(u"textdeleteitem").textual;
    // Puts the name in place of the first "#": "Delete #?" with "Hat" becomes "Delete Hat?".
    ReplaceFirst(text, u"#", name);
    // Without a gui manager nobody can be asked, so nothing is deleted; the same holds for an
    // answer other than yes.
    if (!gui::Manager::Exists() ||
        GUIMANAGER()->ShowMessageBox(caption, text, kBoxYes, kBoxNone, kBoxNo, {}, {}, {}, u"notrans") != kBoxYes)
        return;
    // The game ran on while the box asked: the item may be gone or have changed hands since.
    const GameObjectPtr still = AirlineObject(itemId);
    // The pointers are compared too, since the id alone would also match another object that now
    // has it.
    if (!still || still.Get() != item.Get() || !m_bBuilt ||
        (still->HasVariable<uint32>(OWNERID) ? still->GetVariable<uint32>(OWNERID) : 0) != owner)
    {
        ErrorAt(u"GuiInventory", __LINE__)->Console(u"The item to delete is gone or changed hands: nothing deleted");
        return;
    }
    // Worked out only after the question, because the avatar or actor may have changed while it
    // was open.
    const uint32 target = GetTargetObjectId(itemId);
    if (Inventory::IsItemEquipped(target, itemId, 0))
    {
        if (GuiInventoryItem* button = FindByName(ToWString(itemId)); button && button->m_pLinkedComponent)
            button->m_pLinkedComponent->SetVisible(false);
        // Taken off before it is destroyed, so that the wearer is not left with an item that no
        // longer exists.
        Inventory::UnequipItem(target, itemId, 0, true, 0, true);
    }
    AppGameObject::DestroyObject(itemId, false, 0);
    Refresh();
}
