/*
 * Shows a shop's stock as a grid of items, lets the player select one with a count, and buys it
 * for the current user's avatar through the kontor. OpenShop stores the shop and customer ids,
 * then FillItems points the kontor at that shop and either keeps the shown grid or builds it anew.
 * Items, pictures and animations come from pools that ClearItems rewinds, so item pointers must
 * not be kept across a fill. Selection, count buttons and purchase share m_pSelectedItem and
 * m_iCount. CloseShop either minimises into GuiShopOpen with the ids kept, or leaves and sets them
 * to 0.
 */
#include "game/hud/GuiShop.h"

#include <algorithm>

#include "base/application/Application.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gui/Animation.h"
#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/IGuiRenderer.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/StdValues.h"
#include "base/gui/Text.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/Callback.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "game/airline/AirlineObjects.h"
#include "game/economy/Kontor.h"
#include "game/frontend/GuiControlMatrix.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/GuiNotice.h"
#include "game/hud/GuiShopOpen.h"
#include "game/objects/Inventory.h"
#include "game/users/UserManager.h"

namespace
{
constexpr int32 kShopCursorBusy = 5;
constexpr int32 kShopCursorNormal = 2;
// Placeholders made at the build, so that the first fill finds its pools warm.
constexpr int32 kShopPreparedItems = 30;
// Both a new fill and a kept offer put items back to this colour, whose alpha is 0, so the two
// begin their showing alike.
const gui::GuiColor kShopItemStartColour{0.5f, 0.5f, 0.5f, 0.0f};

void SetShopCursor(int32 cursor)
{
    gui::GuiHost::Get()->SetCursor(cursor);
}

// The folder the stock's animated icons lie in: the first data folder's icon folder.
WString ShopIconFolder()
{
    const auto* application = dynamic_cast<const Application*>(GetBaseApplication());
    // An empty folder makes DressItem skip the search for animation frames and use the still icon.
    if (!application || application->m_initFolders.empty())
        return WString();
    return application->m_initFolders.front() + u"\\menu\\icon\\";
}

// The result is 0 without a user manager; FillItems then stops before it touches the grid.
uint32 ShopAvatarId()
{
    return UserManager::Exists() ? USERMANAGER()->GetCurrentUserAvatarId() : 0;
}

// Unchanged, a text keeps its layout: a refill clears the selection, and the wrap of the same
// text again would cost the refill its allocations.
void SetShopText(gui::Text* text, const WString& value)
{
    if (text && text->GetText() != value)
        text->SetText(value, true);
}
} // namespace

GuiShop* GUISHOP()
{
    return GuiShop::Instance();
}

GuiShop::GuiShop() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"shopping")
{
    m_afStartPos[0] = -0.5f;
    m_afStartPos[1] = 0.0f;
    if (gui::StdValues::Exists())
    {
        m_fHoverScale = STDVALUES()->m_fComponentResizeOver;
        m_fPressedScale = STDVALUES()->m_fComponentResizePressed;
    }
}

GuiShop::~GuiShop()
{
    // Items and pictures live in the pools, which go before the window's own children: every
    // link into them is cut first.
    if (m_pItems)
        m_pItems->DeleteChildren();
    m_itemPool.ForEach([](GuiShopItem& item) { UnlinkPooledItem(item); });
    m_animationPool.ForEach([](gui::Animation& animation) { TakePooledPart(&animation); });
    m_picturePool.ForEach([](gui::Picture& picture) { TakePooledPart(&picture); });
    // The marker is made without a parent, so no container deletes it. It is still null if
    // BuildTexts never got that far, which delete accepts.
    delete m_pSelectionMarker;
}

// All four values are written back whatever ReadItemGridStyle returns; its result is only passed
// on to the caller.
bool GuiShop::ReadStyle(Config& style)
{
    ItemGridStyle values{m_fHoverScale, m_fPressedScale, m_iResizeTicks, m_iFadeInTicks};
    const bool complete = ReadItemGridStyle(style, values);
    m_fHoverScale = values.hoverScale;
    m_fPressedScale = values.pressedScale;
    m_iResizeTicks = values.resizeTicks;
    m_iFadeInTicks = values.showingTicks;
    return complete;
}

// The steps run in this order and the first failure ends the build. PreallocateItems comes last
// because it needs the item list and the cell texture that BuildGrid finds.
bool GuiShop::BuildControls()
{
    if (IsBuilt())
        return true;
    if (!BuildTexts() || !BuildButtons() || !BuildGrid())
        return false;
    PreallocateItems();
    return true;
}

bool GuiShop::BuildTexts()
{
    const struct
    {
        const char16_t* name;
        gui::Text** text;
    } rows[] = {{u"captionname", &m_pCaptionText},
                {u"count", &m_pCountText},
                {u"amount", &m_pAmountText},
                {u"price", &m_pPriceText},
                {u"itemname", &m_pItemNameText}};
    for (const auto& row : rows)
    {
        if (!GetGuiComponent(row.name, this, *row.text))
            return false;
        (*row.text)->SetColor(1.0f, 1.0f, 1.0f, 1.0f, true);
    }
    // The layout's own caption is kept, because OpenShop overwrites the text and falls back to
    // this one for a shop without a name entry.
    m_sDefaultCaption = m_pCaptionText->GetText();
    SetShopText(m_pCountText, u"1");
    SetShopText(m_pAmountText, WString());
    SetShopText(m_pPriceText, WString());
    SetShopText(m_pItemNameText, LANGUAGE()->GetEntry(u"noitem").textual);
    // A build that failed further on may run again: one marker for the window's life.
    if (!m_pSelectionMarker)
        m_pSelectionMarker = new gui::Text();
    return true;
}

// Looks up each button by its layout name and ties it to a method. "exitshopping" and "exit" both
// leave the shop, while "closeshopping" only minimises it.
bool GuiShop::BuildButtons()
{
    using Handler = void (GuiShop::*)();
    struct Row
    {
        const char16_t* name;
        gui::Button** button;
        Handler handler;
    };
    const Row rows[] = {{u"buy", &m_pBuy, &GuiShop::Buy},
                        {u"closeshopping", &m_pMinimise, &GuiShop::Minimise},
                        {u"exitshopping", &m_pLeave, &GuiShop::Leave},
                        {u"exit", &m_pExit, &GuiShop::Leave},
                        {u"increase", &m_pIncrease, &GuiShop::Increase},
                        {u"decrease", &m_pDecrease, &GuiShop::Decrease},
                        {u"openshopping", &m_pOpenShopping, &GuiShop::Reopen}};
    for (const Row& row : rows)
        if (!InitButton(this, row.name, *row.button, NewCallback<MethodCallback<GuiShop>>(this, row.handler),
                        gui::evtClicked, true))
            return false;
    // The reopen button is initialised as part of this window and then handed to the minimised
    // window, so that it can show while the shop itself is hidden.
    GuiShopOpen* minimised = GUISHOPOPEN();
    minimised->AddChild(m_pOpenShopping, true, true);
    minimised->AddSlideControllers();
    return true;
}

// Sets up the description and the item list, and takes from the layout's first cell and first
// selection frame the textures and proportions that later items are dressed with.
bool GuiShop::BuildGrid()
{
    m_pDescription = dynamic_cast<gui::ScrollableContainer*>(Find(u"description", gui::ScrollableContainer::TYPE, false, true));
    if (!m_pDescription || !InitScrollBar(this, m_pDescription, u"scrolldescription_top", u"scrolldescription_bottom",
                                          u"scrolldescription_back", u"scrolldescription_thumb"))
        return false;
    m_pDescriptionText = new gui::Text(m_pDescription);
    // A new text does not hold the placeholder yet, so the next ClearSelection has to write it.
    m_bNoDescriptionShown = false;
    m_pDescriptionText->SetRelRect(0.0f, 0.0f, 0.99f, 0.99f, true);
    m_pDescriptionText->SetAlignment(gui::alignLeft | gui::alignTop | gui::alignFit);

    auto* cell = dynamic_cast<gui::Picture*>(Find(u"inventoryitem_0_0", gui::Picture::TYPE, false, true));
    auto* frame = dynamic_cast<gui::Picture*>(Find(u"selecteditem_0_0", gui::Picture::TYPE, false, true));
    int32 columns = 0;
    int32 rows = 0;
    // The cell's vector size gives the columns and rows for the clean-up loop below. Its pixel
    // size must be above 0, because the frame's rectangle is divided by it.
    if (!cell || !frame || !cell->GetVectorSize(columns, rows) || cell->GetPixelWidth() <= 0 ||
        cell->GetPixelHeight() <= 0)
        return false;
    m_pCellTexture = cell->GetTexture();
    m_afCellScale[0] = cell->m_fTextureScaleU;
    m_afCellScale[1] = cell->m_fTextureScaleV;
    m_pFrameTexture = frame->GetTexture();
    m_afFrameScale[0] = frame->m_fTextureScaleU;
    m_afFrameScale[1] = frame->m_fTextureScaleV;
    const float cw = static_cast<float>(cell->GetPixelWidth());
    const float ch = static_cast<float>(cell->GetPixelHeight());
    // The frame's place and size are stored as fractions of the cell, so they hold for an item of
    // any size. Example: a cell at x 10 with width 50 and a frame at x 5 with width 60 give a left
    // edge of -0.1 and a width of 1.2, so the frame overhangs its item on both sides.
    m_afFrameRect[0] = static_cast<float>(frame->GetPixelX() - cell->GetPixelX()) / cw;
    m_afFrameRect[1] = static_cast<float>(frame->GetPixelY() - cell->GetPixelY()) / ch;
    m_afFrameRect[2] = static_cast<float>(frame->GetPixelWidth()) / cw;
    m_afFrameRect[3] = static_cast<float>(frame->GetPixelHeight()) / ch;

    m_pItems = dynamic_cast<gui::ScrollableContainer*>(Find(u"item", gui::ScrollableContainer::TYPE, false, true));
    if (!m_pItems || !InitScrollBar(this, m_pItems, u"scrollitem_top", u"scrollitem_bottom", u"scrollitem_back",
                                    u"scrollitem_thumb") ||
        !InitGuiGrid(u"inventoryitem_", m_pItems, this))
    {
        // A list whose scroll bar or grid could not be set up is not kept, so that no later step
        // works on it.
        m_pItems = nullptr;
        return false;
    }
    // The place stored here is what OnOpened restores each time the window has opened.
    KeepScrollBarPlace(m_pItems, m_afScrollPlace);
    // FillItems gives each item a frame of its own, so the layout's frames go, the one measured
    // above included. A cell without a frame is skipped.
    for (int32 x = 0; x < columns; ++x)
        for (int32 y = 0; y < rows; ++y)
        {
            const WString name = u"selecteditem_" + ToWString(x) + u"_" + ToWString(y);
            if (gui::Component* copy = Find(name, gui::Picture::TYPE, false, false))
                DeleteAfterEvents(copy);
        }
    return true;
}

// Without a cell texture the picture is left as it is.
void GuiShop::ShowCellTexture(gui::Picture* picture) const
{
    if (m_pCellTexture)
        picture->SetTextureFrom(m_pCellTexture, m_afCellScale[0], m_afCellScale[1]);
}

// A picture from the pool may still hang on the item that used it before a rewind, so it is
// detached before it is handed out.
gui::Picture* GuiShop::TakePicture()
{
    gui::Picture* picture = m_picturePool.Allocate();
    TakePooledPart(picture);
    return picture;
}

void GuiShop::PreallocateItems()
{
    // The list lets go of its children before the pools rewind; otherwise an item could be handed
    // out again while it still sits in the grid.
    m_pItems->DeleteChildren();
    m_itemPool.Rewind();
    m_picturePool.Rewind();
    m_pItems->ResetGrid();
    for (int32 i = 0; i < kShopPreparedItems; ++i)
    {
        GuiShopItem* item = m_itemPool.Allocate();
        item->DeleteChildren();
        TakePooledPart(item);
        gui::Picture* picture = TakePicture();
        ShowCellTexture(picture);
        item->SetStatePictures(picture);
        m_pItems->AddToGrid(item, false, false);
        // The pool owns the item, so the list must not delete it along with its other children.
        // The flag is set after AddToGrid here and in FillItems.
        item->m_bOwnedByParent = false;
        item->SetName(u"test");
        item->SetColor(kShopItemStartColour.r, kShopItemStartColour.g, kShopItemStartColour.b,
                       kShopItemStartColour.a, true);
        picture->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
        item->SetReady(false);
    }
    // The placeholders are not entered in m_shownItems, so KeepShownOffer cannot mistake them for
    // a real offer and the first fill replaces them.
    m_pItems->OnContentChanged();
}

void GuiShop::Open()
{
    Reopen();
}

// A plain close counts as leaving: the ids are dropped and no minimised button stays behind.
void GuiShop::Close()
{
    CloseShop(true);
}

void GuiShop::OnOpened()
{
    RestoreScrollBarPlace(m_pItems, m_afScrollPlace);
    gui::Container::OnOpened();
}

// Opens the window for a shop, or switches an open window to another one. The ids are stored
// before the fill because FillItems passes the shop id on to the kontor.
void GuiShop::OpenShop(uint32 shopObjectId, uint32 customerId)
{
    // The layout loads at the first opening, also where no frame deferred it.
    if (!m_bInitialised && !IsDeferred())
        LoadGuiLayer(false);
    if (!EnsureLoaded() || !IsBuilt())
        return;
    const bool wasOpen = IsOpen() || IsOpening();
    // The same shop for the same customer is already showing, so the player's selection and count
    // are left alone.
    if (wasOpen && shopObjectId == m_uShopObjectId && customerId == m_uCustomerId)
        return;
    if (wasOpen)
        SetShopCursor(kShopCursorBusy);
    // The selected item belongs to the old fill and may be reused for another article, so the
    // pointer is dropped first. ClearSelection then resets the texts and the buy button.
    m_pSelectedItem = nullptr;
    m_uShopObjectId = shopObjectId;
    m_uCustomerId = customerId;
    FillItems();
    ClearSelection();

    WString caption = m_sDefaultCaption;
    if (const GameObjectPtr shop = AirlineObject(m_uShopObjectId))
    {
        // The name is looked up in the language folder that is currently set, so the shop's own
        // folder has to be chosen first. A missing shop or an empty entry leaves the default
        // caption.
        LANGUAGE()->SetFolder(shop->GetFolder());
        const WString& named = LANGUAGE()->FindEntry(shop->GetName()).textual;
        if (!named.empty())
            caption = named;
    }
    SetShopText(m_pCaptionText, caption);
    if (wasOpen)
        SetShopCursor(kShopCursorNormal);
    Show();
    GuiShopOpen* minimised = GUISHOPOPEN();
    if (minimised->IsOpen() || minimised->IsOpening())
        minimised->Close();
}

// With leave false the window is only minimised: the items go, but the shop and customer ids stay.
// With leave true the minimised window closes as well and the ids become 0.
void GuiShop::CloseShop(bool leave)
{
    if (!IsBuilt())
        return;
    if (!IsClosed() && !IsClosing())
        Hide();
    ClearItems();
    if (!leave)
    {
        GUISHOPOPEN()->Open();
        return;
    }
    // Leaving takes the minimised button away too, as a location change does.
    GuiShopOpen* minimised = GUISHOPOPEN();
    if (minimised->IsOpen() || minimised->IsOpening())
        minimised->Close();
    // If the notice on display is the one named after this shop, the next one takes its place.
    // This needs the shop id, so the ids are cleared only afterwards.
    if (const GameObjectPtr shop = AirlineObject(m_uShopObjectId))
        if (GuiNotice::Exists() && GUINOTICE()->IsShowing(ToNarrow(shop->GetName())))
            GUINOTICE()->ShowNext();
    m_uShopObjectId = 0;
    m_uCustomerId = 0;
}

// Does nothing while the window is closed or closing: CloseShop has emptied the list, and OpenShop
// fills it again.
void GuiShop::RefillItems()
{
    if (IsBuilt() && !IsClosing() && !IsClosed())
    {
        FillItems();
        ClearSelection();
    }
}

// Gives an item one of two looks. With animation frames, the cell texture becomes the overlay and
// the animation the state picture. Without them, the still icon is the overlay and there is no
// state picture; if no icon can be made either, the overlay shows the bare cell texture.
void GuiShop::DressItem(GuiShopItem* item, const WString& folder, const WString& name)
{
    // A pooled item may still carry the parts of its previous article, so both slots are emptied
    // first.
    item->SetOverlay(nullptr);
    item->SetStatePictures(nullptr);
    const WString iconFolder = ShopIconFolder();
    if (!iconFolder.empty() && gui::Animation::FramesExist(iconFolder, name))
    {
        gui::Picture* background = TakePicture();
        ShowCellTexture(background);
        item->SetOverlay(background);
        gui::Animation* animation = m_animationPool.Allocate();
        TakePooledPart(animation);
        animation->LoadFrames(name, iconFolder);
        item->SetStatePictures(animation);
        return;
    }
    gui::Picture* icon = TakePicture();
    if (!CreateIconPicture(icon, nullptr, folder, name, nullptr, u"icon"))
        ShowCellTexture(icon);
    item->SetOverlay(icon);
}

// Rebuilds the grid from the kontor's stock, category by category. Without an avatar nothing
// changes, and an offer equal to the shown one is kept with its items merely restarted.
void GuiShop::FillItems()
{
    ++m_uFillCount;
    if (!IsBuilt())
        return;
    Kontor* kontor = KONTOR();
    if (!kontor->IsInitialized())
        kontor->InitializeDefault();
    // The kontor has one current shop at a time, so it is switched only when it stands on a
    // different one.
    if (kontor->GetShopObject() != m_uShopObjectId)
        kontor->SetShopObject(m_uShopObjectId);
    const uint32 avatarId = ShopAvatarId();
    if (!avatarId)
        return;
    if (KeepShownOffer(*kontor, avatarId))
        return;
    ClearItems();
    STDvector<WString> folders;
    if (!kontor->ListFolders(folders, WString(), false))
        return;
    STDvector<WString> names;
    for (const WString& folder : folders)
    {
        names.clear();
        // A category that cannot be listed ends the fill, but the items added so far stay and are
        // laid out below.
        if (!kontor->ListItems(names, folder, false))
            break;
        for (const WString& name : names)
        {
            // KeepShownOffer applies this same test. The two must stay alike, or an unchanged
            // offer would no longer be recognised.
            if (!Inventory::CanAddItemToInventory(avatarId, name, folder, true))
                continue;
            GuiShopItem* item = m_itemPool.Allocate();
            item->Reset();
            item->m_sKey = folder + u"\\" + name;
            item->m_sName = name;
            item->m_sFolder = folder;
            DressItem(item, folder, name);
            m_pItems->AddToGrid(item, false, false);
            item->m_bOwnedByParent = false;
            item->SetColor(kShopItemStartColour.r, kShopItemStartColour.g, kShopItemStartColour.b,
                           kShopItemStartColour.a, true);
            // The hint is looked up in the current language folder, so the folder is set anew for
            // each item.
            LANGUAGE()->SetFolder(folder);
            item->SetName(name);
            if (gui::Component* overlay = item->GetOverlay())
                overlay->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
            if (gui::Component* animation = item->GetStatePicture(0))
                animation->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
            item->SetTooltip(LANGUAGE()->FindEntry(name).hint);
            item->SetReady(false);

            // Each item carries its own selection frame, hidden until SelectItem shows it. It
            // comes from the same pool as the icons and goes back with them.
            gui::Picture* frame = TakePicture();
            if (m_pFrameTexture)
                frame->SetTextureFrom(m_pFrameTexture, m_afFrameScale[0], m_afFrameScale[1]);
            frame->SetVisible(false);
            frame->SetParent(item, true, true, false, true);
            frame->SetRelRect(m_afFrameRect[0], m_afFrameRect[1], m_afFrameRect[2], m_afFrameRect[3], true);
            item->m_pSelectionFrame = frame;

            // An item taken from the pool again may still have its controllers, so they are added
            // only when there are none. They receive the shared marker, whose name SelectItem and
            // ClearSelection change.
            if (item->GetControllers().empty())
                item->AddItemControllers(m_pSelectionMarker, 0, m_fHoverScale, m_fPressedScale, m_iResizeTicks,
                                         m_iFadeInTicks);
            // The two click callbacks are added together, so afterwards the count is at least 2
            // and a reused item skips this. Adding them again would run the handlers twice for one
            // click.
            if (item->GetCallbackCount() <= 1)
            {
                using Handler = MethodCallback1Param<GuiShop, void, gui::Component*>;
                item->AddEventCallback1Param(gui::evtClicked, NewCallback<Handler>(this, &GuiShop::OnItemClicked));
                item->AddEventCallback1Param(gui::evtDoubleClick,
                                             NewCallback<Handler>(this, &GuiShop::OnItemDoubleClicked));
            }
            // The order of this list matters: KeepShownOffer compares it with the stock position
            // by position.
            m_shownItems.push_back(item);
        }
    }
    m_pItems->SetTextColors(m_kTextColor, m_kTextShadowColor);
    m_pItems->OnContentChanged();
}

// Tells whether the stock still matches the grid and, if so, resets the shown items instead of
// building them anew. Example: with A, B, C shown, a stock of A, C fails at the second position,
// where B was expected, and a stock of A, B passes both but fails on the final count of 2 against
// 3.
bool GuiShop::KeepShownOffer(const Kontor& kontor, uint32 avatarId)
{
    // The stock's two levels, as the fill lists them: its categories, then each one's items.
    std::size_t shown = 0;
    for (const KontorEntry& category : kontor.GetStock())
        for (const KontorEntry& entry : category.children)
        {
            if (!Inventory::CanAddItemToInventory(avatarId, entry.name, category.name, true))
                continue;
            if (shown >= m_shownItems.size() || m_shownItems[shown]->m_sName != entry.name ||
                m_shownItems[shown]->m_sFolder != category.name)
                return false;
            ++shown;
        }
    // An empty offer is never kept, so FillItems goes on to clear the list.
    if (shown == 0 || shown != m_shownItems.size())
        return false;
    m_pSelectedItem = nullptr;
    const gui::GuiColor& c = kShopItemStartColour;
    for (GuiShopItem* item : m_shownItems)
    {
        item->SetColor(c.r, c.g, c.b, c.a, true);
        item->SetReady(false);
        if (item->m_pSelectionFrame)
            item->m_pSelectionFrame->SetVisible(false);
        for (gui::Controller* controller : item->GetControllers())
            RestartController(controller);
        // Overlay, animation and frame can have controllers of their own, which restart with the
        // item's. Parts an item lacks are null and skipped; the cast gives the list a single
        // element type.
        for (gui::Component* part : {item->GetOverlay(), item->GetStateCount() > 0 ? item->GetStatePicture(0) : nullptr,
                                     static_cast<gui::Component*>(item->m_pSelectionFrame)})
            if (part)
                for (gui::Controller* controller : part->GetControllers())
                    RestartController(controller);
    }
    return true;
}

// Empties the grid and makes the pooled objects available again. The selection pointer goes first,
// as it leads into those items. Marker and texts stay as they are; ClearSelection resets them.
void GuiShop::ClearItems()
{
    if (!IsBuilt())
        return;
    m_pSelectedItem = nullptr;
    m_pItems->DeleteChildren();
    m_itemPool.Rewind();
    m_picturePool.Rewind();
    m_animationPool.Rewind();
    m_itemPool.ForEach([](GuiShopItem& item) { item.DeleteChildren(); });
    m_pItems->ResetGrid();
    m_shownItems.clear();
}

// Makes the item the selected one and brings name, description, count, owned amount, total and
// buttons in line with it. Null is ignored.
void GuiShop::SelectItem(GuiShopItem* item)
{
    if (!IsBuilt() || !item)
        return;
    // The marker takes the component's name, asked for explicitly through the base class, while
    // the text shown to the player below comes from the item's own GetName.
    m_pSelectionMarker->SetName(item->gui::Component::GetName());
    std::fill(std::begin(item->m_abAnimate), std::end(item->m_abAnimate), 1);
    item->SetButtonState(item->GetState());
    // Only a different item is reset. For a second click on the same one this block would clear
    // the flag that was set just above.
    if (m_pSelectedItem && m_pSelectedItem != item)
    {
        m_pSelectedItem->m_abAnimate[0] = 0;
        m_pSelectedItem->m_abAnimate[1] = 1;
        m_pSelectedItem->m_abAnimate[2] = 1;
        m_pSelectedItem->SetButtonState(m_pSelectedItem->GetState());
        if (m_pSelectedItem->m_pSelectionFrame)
            m_pSelectedItem->m_pSelectionFrame->SetVisible(false);
    }
    m_pSelectedItem = item;
    if (item->m_pSelectionFrame)
        item->m_pSelectionFrame->SetVisible(true);
    if (m_pDescription->GetVerticalScrollBar())
        m_pDescription->GetVerticalScrollBar()->SetPosition(0.0f);
    SetShopText(m_pItemNameText, item->GetName());
    m_pDescriptionText->SetRelRect(0.0f, 0.0f, 0.99f, 0.99f, true);
    SetShopText(m_pDescriptionText, item->GetDescription());
    // The placeholder has been overwritten, so the next ClearSelection must write it again.
    m_bNoDescriptionShown = false;
    m_pDescription->OnContentChanged();
    m_pDescription->SetScrollPosition(0.0f);
    // Each selection starts again at one piece. The count is set before the total and the buy
    // button, which both depend on it.
    m_iCount = 1;
    SetCountText();
    // A unique item is sold singly, so both count buttons are disabled and the count stays at 1.
    const bool unique = item->IsUnique();
    m_pIncrease->SetEnabled(!unique);
    m_pDecrease->SetEnabled(!unique);
    SetAmountText();
    ShowTotal();
    UpdateBuyButton();
}

// Returns the window to its state without a selection. It also works when m_pSelectedItem is
// already null, as after a fill; then only the marker, texts and buy button are reset.
void GuiShop::ClearSelection()
{
    if (!m_pSelectionMarker)
        return;
    m_pSelectionMarker->SetName(WString());
    if (m_pSelectedItem)
    {
        if (m_pSelectedItem->m_pSelectionFrame)
            m_pSelectedItem->m_pSelectionFrame->SetVisible(false);
        m_pSelectedItem->m_abAnimate[0] = 0;
        m_pSelectedItem->SetButtonState(m_pSelectedItem->GetState());
        m_pSelectedItem = nullptr;
    }
    m_pBuy->SetEnabled(false);
    m_pDescription->SetScrollPosition(0.0f);
    // Filling and captions leave other language folders set, so the folder of this entry is chosen
    // again.
    LANGUAGE()->SetFolder(u"inventory");
    SetShopText(m_pItemNameText, LANGUAGE()->GetEntry(u"noitem").textual);
    // Shown already (a refill clears the selection), the text keeps its place and layout and the
    // list its content: the text kept is the wrapped one, so a flag tells.
    if (!m_bNoDescriptionShown)
    {
        m_pDescriptionText->SetRelRect(0.0f, 0.0f, 0.99f, 0.99f, true);
        SetShopText(m_pDescriptionText, u"No item selected therefore no description");
        m_pDescription->OnContentChanged();
        m_bNoDescriptionShown = true;
    }
    m_pDescription->SetScrollPosition(0.0f);
    SetShopText(m_pAmountText, WString());
    SetShopText(m_pPriceText, WString());
}

void GuiShop::SetCountText()
{
    SetShopText(m_pCountText, ToWString(m_iCount));
}

// Shows how many of the selected item the avatar already owns, not how many are about to be
// bought.
void GuiShop::SetAmountText()
{
    if (!m_pSelectedItem)
        return;
    SetShopText(m_pAmountText, ToWString(Inventory::CountInventoryItems(ShopAvatarId(), m_pSelectedItem->m_sName,
                                                                       m_pSelectedItem->m_sFolder)));
}

// The total in 64 bits: a large count must not wrap into a small price.
void GuiShop::ShowTotal()
{
    if (!m_pSelectedItem)
        return;
    // Example: a unit price of 50000 and a count of 100000 make 5000000000, more than the
    // 2147483647 that 32 signed bits can hold.
    const int64 unit = Kontor::GetItemPrice(m_pSelectedItem->m_sName, m_pSelectedItem->m_sFolder);
    SetShopText(m_pPriceText, ToWString(static_cast<long long>(unit * static_cast<int64>(m_iCount))));
}

void GuiShop::Increase()
{
    if (!IsBuilt())
        return;
    // Stops at the largest value, as a further step would overflow the signed count.
    if (m_iCount < INT32_MAX)
        ++m_iCount;
    SetCountText();
    ShowTotal();
    UpdateBuyButton();
}

void GuiShop::Decrease()
{
    if (!IsBuilt())
        return;
    // The count never falls below 1: from 1 the step gives 0, which is raised to 1 again.
    m_iCount = std::max(1, m_iCount - 1);
    SetCountText();
    ShowTotal();
    UpdateBuyButton();
}

void GuiShop::ResetCount()
{
    if (!IsBuilt())
        return;
    m_iCount = 1;
    SetCountText();
    ShowTotal();
    UpdateBuyButton();
}

// Enables the buy button if the current count can be afforded and returns the button's state.
// Without a selection it returns false and leaves the button untouched.
bool GuiShop::UpdateBuyButton()
{
    if (!m_pSelectedItem || !m_pBuy)
        return false;
    m_pBuy->SetEnabled(m_pSelectedItem->CanAfford(m_iCount));
    return m_pBuy->IsEnabled();
}

void GuiShop::Buy()
{
    // Whether the item can be afforded is checked again at the click, since the button's state
    // dates from the last change of selection or count.
    if (!m_pSelectedItem || !UpdateBuyButton())
        return;
    SetShopCursor(kShopCursorBusy);
    GuiShopItem* item = m_pSelectedItem;
    const uint32 avatarId = ShopAvatarId();
    KONTOR()->BuyItem(item->m_sFolder, avatarId, item->m_sName, static_cast<uint32>(m_iCount));
    // The owned amount is read after the purchase so that it includes the new pieces. The item
    // stays selected unless it is unique, and the count returns to 1.
    SetAmountText();
    ResetCount();
    gui::ScrollBar* bar = m_pItems->GetVerticalScrollBar();
    // The scroll position is taken before the refill, which may rebuild the list; without a bar it
    // counts as 0.
    const float place = bar ? bar->GetPosition() : 0.0f;
    // A unique item may no longer be on offer once it is owned, so the grid is filled again. The
    // selection is cleared first, because the fill can reuse the selected item.
    if (item->IsUnique())
    {
        ClearSelection();
        FillItems();
        if (gui::ScrollBar* refilled = m_pItems->GetVerticalScrollBar())
            refilled->SetPosition(std::clamp(place, 0.0f, 1.0f));
    }
    SetShopCursor(kShopCursorNormal);
}

void GuiShop::OnItemClicked(gui::Component* sender)
{
    SelectItem(dynamic_cast<GuiShopItem*>(sender));
}

// Selecting sets the count to 1, so a double click buys a single piece whatever count was chosen
// before.
void GuiShop::OnItemDoubleClicked(gui::Component* sender)
{
    SelectItem(dynamic_cast<GuiShopItem*>(sender));
    Buy();
}
