#include "game/hud/GuiInventory.h"

#include "base/application/Application.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Animation.h"
#include "base/gui/Button.h"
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
const gui::GuiColor kInventoryItemStartColour{0.5f, 0.5f, 0.5f, 0.0f};
constexpr int32 kBoxYes = 3;
constexpr int32 kBoxNo = 4;
constexpr int32 kBoxNone = 11;

struct ItemCategory
{
    const char16_t* name;
    HashKey key;
};
const ItemCategory kItemCategories[] = {
    {u"", HashKey()},         {u"cure", CURE},       {u"fodder", FODDER},       {u"tool", TOOL},
    {u"clothes", CLOTHES},    {u"treasure", TREASURE}, {u"traintool", TRAINTOOL}, {u"", HashKey()},
};

uint32 InventoryAvatarId()
{
    return UserManager::Exists() ? USERMANAGER()->GetCurrentUserAvatarId() : 0;
}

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
    m_itemPool.ForEach([](GuiInventoryItem& item) { UnlinkPooledItem(item); });
    m_animationPool.ForEach([](gui::Animation& animation) { TakePooledPart(&animation); });
    m_picturePool.ForEach([](gui::Picture& picture) { TakePooledPart(&picture); });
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
    if (!m_pSelectionHolder)
        m_pSelectionHolder = new gui::Text();
    if (!BuildButtons() || !BuildCells() || !BuildList())
        return false;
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
    if (m_pCellTexture)
        picture->SetTextureFrom(m_pCellTexture, m_afCellScale[0], m_afCellScale[1]);
}

void GuiInventory::PrefillGrid()
{
    m_pList->DeleteChildren();
    m_itemPool.Rewind();
    m_picturePool.Rewind();
    m_pList->ResetGrid();
    for (int32 i = 0; i < kInventoryPreparedItems; ++i)
    {
        GuiInventoryItem* item = m_itemPool.Allocate();
        item->DeleteChildren();
        TakePooledPart(item);
        gui::Picture* picture = TakePicture();
        ShowCellTexture(picture);
        item->SetStatePictures(picture);
        m_pList->AddToGrid(item, false, false);
        item->m_bOwnedByParent = false;
        const gui::GuiColor& c = kInventoryItemStartColour;
        item->SetColor(c.r, c.g, c.b, c.a, true);
        item->SetName(u"test");
    }
    m_pList->OnContentChanged();
}

void GuiInventory::ClearGrid()
{
    m_pSelected = nullptr;
    m_gridItems.clear();
    if (!m_pList)
        return;
    m_pList->DeleteChildren();
    m_itemPool.Rewind();
    m_picturePool.Rewind();
    m_animationPool.Rewind();
    m_itemPool.ForEach([](GuiInventoryItem& item) { item.DeleteChildren(); });
    m_pList->ResetGrid();
}

bool GuiInventory::IsListed(const GameObjectPtr& item, uint32 avatarId)
{
    if (!item || GetTargetObjectId(item->GetId()) != avatarId ||
        Inventory::IsDefaultBaseAttachmentItem(item->GetId(), avatarId))
        return false;
    if (item->HasVariable<float>(DECAY) && item->GetVariable<float>(DECAY) == 0.0f)
        return false;
    const HashKey key = GetItemCategoryKey(m_uCategory);
    if (m_uCategory == 0 || m_uCategory == kItemCategoryColourSetting)
        return true;
    return item->HasVariable<bool>(key) && item->GetVariable<bool>(key);
}

void GuiInventory::FillGrid()
{
    if (!m_bBuilt)
        return;
    ClearGrid();
    GameObjectPtr avatar;
    if (UserManager::Exists())
        USERMANAGER()->GetCurrentUserAvatar(avatar);
    if (!avatar)
    {
        ErrorAt(u"GuiInventory", __LINE__)->Debug(u"Could not get avatar");
        return;
    }
    m_collected.clear();
    for (const uint32 id : Inventory::GetInventoryList(avatar->GetId()))
    {
        const GameObjectPtr item = AirlineObject(id);
        if (!IsListed(item, avatar->GetId()))
            continue;
        GuiInventoryItem* button = m_itemPool.Allocate();
        button->Reset();
        button->m_sName = item->GetName();
        button->m_sFolder = item->GetFolder();
        button->m_sKey = button->m_sFolder + u"\\" + button->m_sName;
        button->m_uObjectId = id;
        button->SetName(ToWString(id));
        button->SetTooltip(button->m_sKey);
        m_collected.push_back(button);
    }
    ShowItems(m_collected);
    UpdateEquippedMarkers();
}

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
    USERMANAGER()->GetCurrentUserActor(actor, true);
    if (actor && Inventory::CanEquipItem(actor->GetId(), itemId))
        return actor->GetId();
    return 0;
}

void GuiInventory::DressItem(GuiInventoryItem* item)
{
    item->SetOverlay(nullptr);
    item->SetStatePictures(nullptr);
    const WString folder = InventoryIconFolder() + item->m_sKey;
    bool animated = false;
    if (!InventoryIconFolder().empty())
    {
        const auto known = m_framesByKey.find(item->m_sKey);
        animated = known != m_framesByKey.end()
            ? known->second
            : m_framesByKey.emplace(item->m_sKey, gui::Animation::FramesExist(folder, item->m_sName)).first->second;
    }
    if (animated)
    {
        gui::Picture* frame = TakePicture();
        ShowCellTexture(frame);
        item->SetOverlay(frame);
        gui::Animation* animation = m_animationPool.Allocate();
        TakePooledPart(animation);
        animation->LoadFrames(item->m_sName, folder);
        item->SetStatePictures(animation);
        return;
    }
    gui::Picture* icon = TakePicture();
    if (!CreateIconPicture(icon, nullptr, item->m_sFolder, item->m_sName, nullptr, u"icon"))
        ShowCellTexture(icon);
    item->SetOverlay(icon);
}

gui::Picture* GuiInventory::TakeMarker(GuiInventoryItem* item, gui::IGuiTexture* texture, const float scale[2],
                                       const float rect[4])
{
    gui::Picture* marker = TakePicture();
    if (texture)
        marker->SetTextureFrom(texture, scale[0], scale[1]);
    marker->SetVisible(false);
    marker->SetParent(item, true, true, false, true);
    marker->SetRelRect(rect[0], rect[1], rect[2], rect[3], true);
    return marker;
}

void GuiInventory::ShowItems(const STDvector<GuiInventoryItem*>& items)
{
    m_gridItems.clear();
    m_pList->SetScrollPosition(0.0f);
    using Handler = MethodCallback1Param<GuiInventory, void, gui::Component*>;
    for (GuiInventoryItem* item : items)
    {
        DressItem(item);
        m_pList->AddToGrid(item, false, false);
        item->m_bOwnedByParent = false;
        // Every fill writes it: a developer record, not the console's.
        ErrorAt(u"GuiInventory", __LINE__)
            ->DebugFormat(u"Inventory button: #, #", item->GetPixelWidth(), item->GetPixelHeight());
        const gui::GuiColor& c = kInventoryItemStartColour;
        item->SetColor(c.r, c.g, c.b, c.a, true);
        item->m_pLinkedComponent = TakeMarker(item, m_pEquippedTexture, m_afEquippedScale, m_afEquippedRect);
        item->m_pSelectionFrame = TakeMarker(item, m_pSelectedTexture, m_afSelectedScale, m_afSelectedRect);
        if (gui::Component* overlay = item->GetOverlay())
            overlay->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
        if (gui::Component* animation = item->GetStatePicture(0))
            animation->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
        item->SetTooltip(item->GetDescription());
        item->SetReady(false);
        m_gridItems.push_back(item);
        if (item->GetControllers().empty())
            AddItemHoverEffects(item, m_pSelectionHolder, m_style.hoverScale, m_style.pressedScale,
                                m_style.resizeTicks, m_style.showingTicks, {item->m_pSelectionFrame, nullptr});
        if (item->GetCallbackCount() <= 1)
        {
            item->AddEventCallback1Param(gui::evtClicked, NewCallback<Handler>(this, &GuiInventory::OnItemClicked));
            item->AddEventCallback1Param(gui::evtDoubleClick,
                                         NewCallback<Handler>(this, &GuiInventory::OnItemDoubleClicked));
            item->AddEventCallback1Param(gui::evtRightReleased,
                                         NewCallback<Handler>(this, &GuiInventory::OnItemRightReleased));
        }
    }
    m_pList->SetTextColors(m_kTextColor, m_kTextShadowColor);
    m_pList->OnContentChanged();
}

void GuiInventory::UpdateEquippedMarkers()
{
    if (!m_bBuilt)
        return;
    const uint32 avatarId = InventoryAvatarId();
    for (GuiInventoryItem* item : m_gridItems)
        if (item->m_pLinkedComponent)
            item->m_pLinkedComponent->SetVisible(Inventory::IsItemEquipped(avatarId, item->m_uObjectId, 0));
}

void GuiInventory::Deselect()
{
    if (!m_pSelected)
        return;
    m_pSelected->m_abAnimate[0] = 0;
    m_pSelected->SetButtonState(m_pSelected->GetState());
    if (m_pSelected->m_pSelectionFrame)
        m_pSelected->m_pSelectionFrame->SetVisible(false);
    m_pSelected = nullptr;
}

void GuiInventory::Select(GuiInventoryItem* item)
{
    if (!m_bBuilt || !item)
        return;
    Deselect();
    m_pSelected = item;
    item->m_abAnimate[0] = 1;
    item->SetButtonState(item->GetState());
    if (item->m_pSelectionFrame)
        item->m_pSelectionFrame->SetVisible(true);
    m_pSelectionHolder->SetName(item->gui::Component::GetName());
}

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
    const WString remembered = m_pSelectionHolder->GetName();
    m_pSelected = nullptr;
    m_bShown = true;
    m_framesByKey.clear();
    FillGrid();
    ClearSelection();
    GuiAppContainer::Show();
    BringOverlayWindowsToFront();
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
    if (GuiIngameFrontMenu::Exists() && GUIINGAMEFRONTMENU()->m_bInitialised)
    {
        SetShownByName(GUIINGAMEFRONTMENU(), u"inventory", true);
        SetShownByName(GUIINGAMEFRONTMENU(), u"inventory_selected", false);
    }
}

void GuiInventory::Refresh()
{
    if (!m_bBuilt || !m_bShown)
        return;
    FillGrid();
    ClearSelection();
    UpdateEquippedMarkers();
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
    const bool changed = category != m_uCategory;
    m_uCategory = category;
    if (!IsOpen() && !IsOpening())
        Open();
    else if (changed)
    {
        FillGrid();
        ClearSelection();
    }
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
    if (m_pSelected && !IsSelectedEquipped())
        OnUse();
}

void GuiInventory::OnItemRightReleased(gui::Component* sender)
{
    Select(dynamic_cast<GuiInventoryItem*>(sender));
    if (IsSelectedEquipped())
        OnUse();
}

GameObjectPtr GuiInventory::SelectedItemObject() const
{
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
        const bool activate = !holder || !holder->HasVariable<bool>(ACTIVE) || holder->GetVariable<bool>(ACTIVE);
        Inventory::EquipItem(target, itemId, target, true, true, activate);
    }
    if (item->HasVariable<bool>(QUESTHOLDER) && item->GetVariable<bool>(QUESTHOLDER) && UserManager::Exists())
        USERMANAGER()->CreateQuestForActiveUser(DataFolderName(item->GetFolder()), DataEntryName(item->GetName()));
    Refresh();
}

void GuiInventory::OnDelete()
{
    const GameObjectPtr item = SelectedItemObject();
    if (!item)
        return;
    const uint32 itemId = item->GetId();
    const uint32 owner = item->HasVariable<uint32>(OWNERID) ? item->GetVariable<uint32>(OWNERID) : 0;
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"item");
    const WString name = language->GetEntry(item->GetName()).textual;
    language->SetFolder(u"messagebox");
    const WString caption = language->GetEntry(u"captiondeleteitem").textual;
    WString text = language->GetEntry(u"textdeleteitem").textual;
    ReplaceFirst(text, u"#", name);
    if (!gui::Manager::Exists() ||
        GUIMANAGER()->ShowMessageBox(caption, text, kBoxYes, kBoxNone, kBoxNo, {}, {}, {}, u"notrans") != kBoxYes)
        return;
    // The game ran on while the box asked: the item may be gone or have changed hands since.
    const GameObjectPtr still = AirlineObject(itemId);
    if (!still || still.Get() != item.Get() || !m_bBuilt ||
        (still->HasVariable<uint32>(OWNERID) ? still->GetVariable<uint32>(OWNERID) : 0) != owner)
    {
        ErrorAt(u"GuiInventory", __LINE__)->Console(u"The item to delete is gone or changed hands: nothing deleted");
        return;
    }
    const uint32 target = GetTargetObjectId(itemId);
    if (Inventory::IsItemEquipped(target, itemId, 0))
    {
        if (GuiInventoryItem* button = FindByName(ToWString(itemId)); button && button->m_pLinkedComponent)
            button->m_pLinkedComponent->SetVisible(false);
        Inventory::UnequipItem(target, itemId, 0, true, 0, true);
    }
    AppGameObject::DestroyObject(itemId, false, 0);
    Refresh();
}
