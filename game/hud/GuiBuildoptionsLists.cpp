// The build menu's two grids: filled from the provider, filtered, sorted, dressed from pools,
// and their selection and activation.
#include <algorithm>
#include <optional>

#include "base/application/Application.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Animation.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/StdControllers.h"
#include "base/gui/StdValues.h"
#include "base/gui/Text.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/Callback.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirlineObjects.h"
#include "game/airline/AppAI.h"
#include "game/build/BuildSystemImpl.h"
#include "game/economy/EcoSimImpl.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/GuiBuildoptions.h"
#include "game/users/LevelSettings.h"

namespace
{
// Size of the placeholder fill in Prefill, not a limit on entries: ShowButtons asks the pool for
// further parts when a list is longer.
constexpr int32 kPreparedBuildButtons = 100;
// Stored as int32 this becomes -1, and SortButtons casts it back to uint32, so a category without
// an order of its own lands behind the numbered ones.
constexpr uint32 kNoSortIndex = 0xFFFFFFFFu;
const gui::GuiColor kBuildItemStartColour{0.5f, 0.5f, 0.5f, 0.0f};

// Returns an empty string when the running application is not an Application or has no init
// folder. DressButton takes that as "no animations" and goes straight to the still icon.
WString BuildIconRoot()
{
    const auto* application = dynamic_cast<const Application*>(GetBaseApplication());
    if (!application || application->m_initFolders.empty())
        return WString();
    return application->m_initFolders.front() + u"\\menu\\icon\\";
}

// A comparator's key of one button: absent when the button lacks what the order needs.
struct SortKey
{
    // Borrowed from the list being sorted; the key owns nothing.
    GuiItem* item;
    std::optional<WString> text;
    // A double holds any 32-bit integer exactly, so build indices up to 4294967295 compare without
    // rounding.
    std::optional<double> number;
};

// The numeric key for one button under the given order. An empty result is a valid answer: it
// tells SortButtons to put the button behind those that have a value.
std::optional<double> ObjectValue(const GuiItem* item, GuiBuildoptions::SortKind kind)
{
    // Handled before the object lookup, because a catalogue entry has object id 0 and no object to
    // ask. Its attractiveness was copied onto the button in FillLists.
    if (kind == GuiBuildoptions::SortKind::BuildItemAttractiveness)
    {
        const auto* build = dynamic_cast<const GuiBuildItem*>(item);
        return build ? std::optional<double>(build->m_fAttractiveness) : std::nullopt;
    }
    // The button stores only an id, so the object is looked up at sorting time; one that no longer
    // exists simply yields no key.
    const GameObjectPtr object = AirlineObject(item->m_uObjectId);
    if (!object)
        return std::nullopt;
    switch (kind)
    {
    case GuiBuildoptions::SortKind::Value:
        // An animal is ranked by its own sale price. Without that variable it gets no key and goes
        // to the end, and does not fall back to the economy's sale value used for other objects.
        if (object->HasVariable<bool>(ANIMAL) && object->GetVariable<bool>(ANIMAL))
            return object->HasVariable<int32>(SALEPRICE) ? std::optional<double>(object->GetVariable<int32>(SALEPRICE))
                                                         : std::nullopt;
        return EcoSimImpl::GetSaleValue(object);
    // For example, satisfactions 0.8 and 0.3 become -0.8 and -0.3, so the ascending comparison
    // puts 0.8 first.
    case GuiBuildoptions::SortKind::Satisfaction:
        // Higher first: the key is negated.
        return object->HasVariable<float>(SATISFACTION) ? std::optional<double>(-object->GetVariable<float>(SATISFACTION))
                                                        : std::nullopt;
    case GuiBuildoptions::SortKind::Attractiveness: return AppAI::GetObjectAttractiveness(object);
    default: return std::nullopt;
    }
}
} // namespace

// Fills the grid with blank buttons taken from the pools, before there are entries to show. They
// get no handlers, names or icons of real entries; ShowButtons adds those when FillLists deals the
// pooled buttons out again.
template <class Item>
void GuiBuildoptions::Prefill(GridParts& parts, ComponentPool<Item>& items, ComponentPool<gui::Picture>& pictures,
                              ComponentPool<gui::Text>& texts)
{
    // The grid lets go of its children before the pools are rewound; otherwise a part could be
    // dealt out again while it still hangs in its old cell.
    parts.grid->DeleteChildren();
    items.Rewind();
    pictures.Rewind();
    texts.Rewind();
    parts.grid->ResetGrid();
    for (int32 i = 0; i < kPreparedBuildButtons; ++i)
    {
        Item* button = items.Allocate();
        button->DeleteChildren();
        TakePooledPart(button);
        gui::Picture* picture = pictures.Allocate();
        TakePooledPart(picture);
        // The text is prepared in its pool but not attached to the button; ShowButtons attaches a
        // label later.
        TakePooledPart(texts.Allocate());
        if (parts.cellTexture)
            picture->SetTextureFrom(parts.cellTexture, parts.cellScale[0], parts.cellScale[1]);
        button->SetStatePictures(picture);
        parts.grid->AddToGrid(button, false, false);
        // The pool owns the button, not the grid, so the flag must be cleared once the button is
        // in the grid. The same step follows AddToGrid in ShowButtons.
        button->m_bOwnedByParent = false;
        const gui::GuiColor& c = kBuildItemStartColour;
        button->SetColor(c.r, c.g, c.b, c.a, true);
        button->SetName(u"test");
        picture->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
        button->SetDone(false);
    }
    parts.grid->OnContentChanged();
}

// Empties one grid and makes its pooled parts available again. Pointers to the old buttons, such
// as the shown lists and the selection, must be dropped by the caller, since the same buttons will
// soon stand for other entries.
template <class Item>
void GuiBuildoptions::ClearGrid(GridParts& parts, ComponentPool<Item>& items, ComponentPool<gui::Picture>& pictures,
                                ComponentPool<gui::Animation>& animations, ComponentPool<gui::Text>& texts)
{
    parts.grid->DeleteChildren();
    items.Rewind();
    pictures.Rewind();
    animations.Rewind();
    texts.Rewind();
    items.ForEach([](Item& item) { UnlinkPooledItem(item); });
    parts.grid->ResetGrid();
}

// Takes the pointer by reference and nulls it, so a second call does nothing. Serves items and
// categories alike, and leaves the remembered kind and the selection records as they are.
void GuiBuildoptions::Deselect(GuiItem*& item)
{
    if (!item)
        return;
    item->m_abAnimate[0] = 0;
    // Setting the current state again looks redundant, but it follows the change of the animate
    // flag so that the button is shown anew with it.
    item->SetButtonState(item->GetState());
    if (item->m_pSelectionFrame)
        item->m_pSelectionFrame->SetVisible(false);
    item = nullptr;
}

// With false only the item grid is emptied, and the category, its caption and its buttons stay.
// With true the chosen category is forgotten as well, so the next fill runs without one.
void GuiBuildoptions::ClearLists(bool categoriesToo)
{
    // The pointer is just dropped, without Deselect: the button returns to its pool here, and
    // FillLists resets it before reuse.
    m_pSelectedItem = nullptr;
    HideToolButtons();
    m_shownItems.clear();
    ClearGrid(m_items, m_itemPool, m_itemPicturePool, m_itemAnimationPool, m_itemTextPool);
    // Customize buttons are rewound with the others; each reused one loses its old handler.
    m_customizePool.Rewind();
    if (!categoriesToo)
        return;
    m_pSelectedCategory = nullptr;
    m_sCategoryName.clear();
    // GetEntry reads from the folder set last on the shared language object, so the folder has to
    // be set right before the lookup.
    LANGUAGE()->SetFolder(u"buildoptions");
    m_pCategoryCaption->SetText(LANGUAGE()->GetEntry(u"category").textual, true);
    m_shownCategoryButtons.clear();
    ClearGrid(m_categories, m_categoryPool, m_categoryPicturePool, m_categoryAnimationPool, m_categoryTextPool);
}

// True means the entry is left out. Filters apply only to the shop's purchase list; the other
// modes show everything their provider returns.
bool GuiBuildoptions::IsFiltered(const BuildoptionsEntry_t& entry, const WString& rememberedKind) const
{
    if (m_uMode != kShopBuy)
        return false;
    switch (m_iFilterKind)
    {
    // Sex 1 passes the male filter and 0 the female one. An entry with sex 2, the value for none,
    // is hidden by both.
    case kFilterMale: return entry.m_iSex != 1;
    case kFilterFemale: return entry.m_iSex != 0;
    // The missing "copulate" need is what marks a baby here, so entries that have the need are
    // dropped.
    case kFilterBaby: return !entry.m_bNoCopulateNeed;
    // The kind compares exactly: a folder and its sub-folder are different kinds.
    case kFilterSelectedKind: return !rememberedKind.empty() && rememberedKind != entry.m_sFolder;
    default: return false;
    }
}

// Rebuilds the visible names from the full offered list, which still contains the hidden ones. A
// change in the level's hidden list can therefore be applied without asking the provider again.
void GuiBuildoptions::UpdateShownCategories()
{
    const STDvector<String>& hidden = LevelSettings::s_BuildCategoriesHidden;
    m_shownCategories.clear();
    for (const String& category : m_offeredCategories)
        if (std::find(hidden.begin(), hidden.end(), category) == hidden.end())
            m_shownCategories.push_back(category);
}

// Reorders the pointers in place by the current sort kind. Keys are worked out once per button
// before sorting, which spares the comparator repeated object lookups and keeps each key fixed
// while the sort runs.
void GuiBuildoptions::SortButtons(STDvector<GuiItem*>& buttons) const
{
    // Stable on total keys: buttons without the key after those with it, equal keys in the
    // provider's order.
    STDvector<SortKey> keys;
    keys.reserve(buttons.size());
    for (GuiItem* button : buttons)
    {
        SortKey key{button, std::nullopt, std::nullopt};
        switch (m_eSort)
        {
        // The cast turns the -1 of an entry without an index into 4294967295, so it follows
        // indices such as 0 or 250 instead of leading them.
        case SortKind::BuildIndex: key.number = static_cast<double>(static_cast<uint32>(button->m_iBuildIndex)); break;
        case SortKind::Name:
            // An empty description leaves the key absent, which sends the button to the end; an
            // empty string as key would sort first.
            if (WString text = button->GetDescription(); !text.empty())
                key.text = std::move(text);
            break;
        default: key.number = ObjectValue(button, m_eSort); break;
        }
        keys.push_back(std::move(key));
    }
    std::stable_sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
        const bool aHas = a.text || a.number;
        const bool bHas = b.text || b.number;
        // Decided before any value is read, so the comparisons below never mix a present key with
        // an absent one.
        if (aHas != bHas)
            return aHas;
        if (a.text && b.text)
            return *a.text < *b.text;
        // Two buttons without keys give false in both directions and so count as equal, which the
        // stable sort needs to keep their order.
        return a.number && b.number && *a.number < *b.number;
    });
    for (std::size_t i = 0; i < keys.size(); ++i)
        buttons[i] = keys[i].item;
}

// Rebuilds the item grid, and the category grid too when asked: clear, fetch entries, filter,
// dress pooled buttons with the entry data, sort, show. It does not restore a selection; Refresh
// does that around it.
void GuiBuildoptions::FillLists(bool refillCategories)
{
    if (!m_bBuilt || !m_pProvider)
        return;
    ++m_uFillCount;
    // Taken as a copy before the lists are cleared, so the "same kind" filter works with the kind
    // selected before this fill.
    const WString rememberedKind = m_sSelectedKind;
    ClearLists(refillCategories);
    BuildoptionsEntries entries;
    BuildoptionsCategories categories;
    // After a clear that included the categories the name is empty here, so such a fill asks for
    // no particular category. Otherwise the chosen category still limits the list.
    m_pProvider->FillList(entries, categories, ToNarrow(m_sCategoryName), LevelSettings::s_BuildCategoriesHidden);

    STDvector<GuiItem*> items;
    for (const BuildoptionsEntry_t& entry : entries)
    {
        // Tested before allocating, so a filtered entry uses up no pooled button.
        if (IsFiltered(entry, rememberedKind))
            continue;
        GuiBuildItem* item = m_itemPool.Allocate();
        // The button may have stood for another entry before; the reset has to come before the
        // fields are set, or it would wipe them.
        item->Reset();
        item->m_sName = entry.m_sName;
        item->m_sFolder = entry.m_sFolder;
        item->m_sKey = entry.m_sKey;
        item->m_uObjectId = entry.m_uObjectId;
        item->m_iBuildIndex = entry.m_iBuildIndex;
        item->m_fAttractiveness = entry.m_fAttractiveness;
        item->m_bAvailable = !entry.m_bUnavailable;
        item->m_bCustomizable = entry.m_bHasSection;
        if (!entry.m_sIconName.empty())
            item->m_sIconName = entry.m_sIconName;
        // The component name is what the selection record keeps and FindItemByName compares, so it
        // is needed beside m_sName.
        item->SetName(entry.m_sName);
        items.push_back(item);
    }
    SortButtons(items);
    ShowButtons(m_items, items, true);
    if (refillCategories)
        FillCategories(categories);

    // A fresh build object belongs to the list it was chosen from; a moved one stays in hand.
    if (BuildSystemImpl::Exists() && BUILDSYSTEM()->m_uiBuildObjectId != 0 && !BUILDSYSTEM()->m_bMovingExisting)
        BUILDSYSTEM()->SetBuildFolder(WString());
}

// Makes a button for each category that is not hidden. Expects an already cleared category grid,
// which FillLists provides by calling it only after ClearLists(true).
void GuiBuildoptions::FillCategories(const BuildoptionsCategories& categories)
{
    m_offeredCategories.clear();
    STDvector<GuiItem*> shown;
    for (const WString& name : categories)
    {
        // Recorded before the hidden test, so the offered list stays complete and
        // UpdateShownCategories can filter it again later.
        m_offeredCategories.push_back(ToNarrow(name));
        const STDvector<String>& hidden = LevelSettings::s_BuildCategoriesHidden;
        if (std::find(hidden.begin(), hidden.end(), ToNarrow(name)) != hidden.end())
            continue;
        GuiItem* category = m_categoryPool.Allocate();
        category->Reset();
        category->m_sName = name;
        category->m_sFolder = m_sFolderPath;
        // Same shape as a catalogue key: folder "a" and category "b" give "a\b", which DressButton
        // then uses to look for icon frames.
        category->m_sKey = m_sFolderPath + u"\\" + name;
        category->SetName(name);
        const auto order = m_categoryOrder.find(name);
        category->m_iBuildIndex = static_cast<int32>(order != m_categoryOrder.end() ? order->second : kNoSortIndex);
        shown.push_back(category);
    }
    UpdateShownCategories();
    // Categories follow the same sort kind as the items. Those with equal or absent keys keep the
    // name order of the set they came from.
    SortButtons(shown);
    if (!shown.empty())
        ShowButtons(m_categories, shown, false);
}

// Gives a button its picture: an animation if frames exist for it, otherwise a still icon, and
// failing that the grid's cell texture. If there is no cell texture either, the picture stays
// without one.
void GuiBuildoptions::DressButton(GridParts& parts, GuiItem* button, bool items)
{
    ComponentPool<gui::Picture>& pictures = items ? m_itemPicturePool : m_categoryPicturePool;
    ComponentPool<gui::Animation>& animations = items ? m_itemAnimationPool : m_categoryAnimationPool;
    const WString source = button->m_sIconName.empty() ? button->m_sKey : button->m_sIconName;
    const WString root = BuildIconRoot();
    // A reused button may still carry the overlay and pictures of its last entry, so both are
    // removed before new ones are chosen.
    button->SetOverlay(nullptr);
    button->SetStatePictures(nullptr);
    if (!root.empty() && gui::Animation::FramesExist(root + source, button->m_sName))
    {
        gui::Animation* animation = animations.Allocate();
        TakePooledPart(animation);
        animation->LoadFrames(button->m_sName, root + source);
        button->SetStatePictures(animation);
        animation->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
        return;
    }
    WString name = button->m_sName;
    WString folder = button->m_sFolder;
    // An explicit icon name replaces both the name and the folder; without one the icon is looked
    // up under the entry's own.
    if (!button->m_sIconName.empty())
        SplitPath(button->m_sIconName, name, folder);
    gui::Picture* icon = pictures.Allocate();
    TakePooledPart(icon);
    if (!CreateIconPicture(icon, nullptr, folder, name, nullptr, u"icon") && parts.cellTexture)
        icon->SetTextureFrom(parts.cellTexture, parts.cellScale[0], parts.cellScale[1]);
    button->SetStatePictures(icon);
    icon->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
}

// Puts a small customize button over an item. It must run after DressButton, which clears the
// overlay; items that cannot be customized are left without one.
void GuiBuildoptions::AddCustomizeButton(GuiBuildItem* item)
{
    if (!m_pCustomizeTemplate || !item->IsCustomizable())
        return;
    gui::Button* button = m_customizePool.Allocate();
    button->DeleteChildren();
    TakePooledPart(button);
    // A reused button keeps no handler of its earlier item.
    button->RemoveEventCallbacks(gui::evtClicked);
    // The template's picture is cloned, so the template keeps its own and each overlay has a
    // separate copy.
    if (auto* picture = dynamic_cast<gui::Picture*>(m_pCustomizeTemplate->GetStatePicture(0)))
        button->SetStatePictures(gui::Picture::Clone(picture));
    button->SetColor(1.0f, 1.0f, 1.0f, 1.0f, true);
    item->SetOverlay(button);
    button->SetRelRect(m_afCustomizeRect[0], m_afCustomizeRect[1], m_afCustomizeRect[2], m_afCustomizeRect[3], true);
    const gui::StdValues& style = *STDVALUES();
    gui::AddButtonHighlightControllers(button, style.m_fComponentResizeOver, style.m_fComponentResizePressed,
                                       style.m_uComponentResizeTime, 0.05f);
    // The handler is bound to this item's address, which is why handlers from an earlier use are
    // removed above: an old one would open customizing for a different item.
    button->AddEventCallback(gui::evtClicked, NewCallback<MethodCallback<GuiBuildItem>>(item, &GuiBuildItem::OnCustomize));
}

// Places the buttons in the given order and gives each its icon, selection frame, tooltip, label
// and handlers. It appends to the shown lists without emptying them, so ClearLists has to come
// first.
void GuiBuildoptions::ShowButtons(GridParts& parts, const STDvector<GuiItem*>& buttons, bool items)
{
    ComponentPool<gui::Picture>& pictures = items ? m_itemPicturePool : m_categoryPicturePool;
    ComponentPool<gui::Text>& texts = items ? m_itemTextPool : m_categoryTextPool;
    gui::Text* record = items ? m_pSelectedItemRecord : m_pSelectedCategoryRecord;
    auto* application = dynamic_cast<Application*>(GetBaseApplication());
    const bool developer = application && application->IsDeveloperMode();
    using Click = MethodCallback1Param<GuiBuildoptions, void, gui::Component*>;
    parts.grid->ResetGrid();
    for (GuiItem* button : buttons)
    {
        // Placed first: a picture without a texture keeps its rectangle when its button moves,
        // and would hit-test at the cell the pooled button held before.
        parts.grid->AddToGrid(button, false, false);
        DressButton(parts, button, items);
        button->m_bOwnedByParent = false;
        const gui::GuiColor& c = kBuildItemStartColour;
        button->SetColor(c.r, c.g, c.b, c.a, true);
        if (auto* build = dynamic_cast<GuiBuildItem*>(button); build && items)
            AddCustomizeButton(build);
        // The selection frame comes from the same pool as the icons, so a button with a still icon
        // uses two pictures.
        gui::Picture* marker = pictures.Allocate();
        TakePooledPart(marker);
        if (parts.selectedTexture)
            marker->SetTextureFrom(parts.selectedTexture, parts.selectedScale[0], parts.selectedScale[1]);
        // Hidden until SelectItem or SelectCategory shows it through m_pSelectionFrame.
        marker->SetVisible(false);
        marker->SetParent(button, true, true, false, true);
        marker->SetRelRect(parts.markerRect[0], parts.markerRect[1], parts.markerRect[2], parts.markerRect[3], true);
        button->m_pSelectionFrame = marker;
        if (items)
            button->SetTooltip(button->GetDescription());
        else
            button->SetTooltip(button->GetNameInFolder(u"category"));
        gui::Text* label = texts.Allocate();
        TakePooledPart(label);
        label->SetColor(0.0f, 0.0f, 0.0f, 1.0f, true);
        // Only developer mode prints the entry name on the button; players get an empty label and
        // the tooltip.
        label->SetText(developer ? button->m_sName : WString(), true);
        button->SetTextComponent(label);
        // The button hit-tests its text: a pooled label keeps no rectangle of its own, so
        // without this it would cover the screen and catch every click for the first cell.
        label->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
        label->SetVisible(!dynamic_cast<gui::Animation*>(button->GetStatePicture(0)));
        // The frame and label were added after the customize button, so it is raised again to stay
        // on top of them.
        if (gui::Component* overlay = button->GetOverlay())
            button->BringToFront(overlay);
        if (items)
            m_shownItems.push_back(button);
        else
            m_shownCategoryButtons.push_back(button);
        // Pooled buttons keep their controllers between fills. Without this test every refill
        // would add another set.
        if (button->GetControllers().empty())
            button->AddItemControllers(record, 0, m_style.hoverScale, m_style.pressedScale, m_style.resizeTicks,
                                       m_style.showingTicks);
        // Two handlers are added at once, so a reused button already counts at least two and is
        // skipped; otherwise one click would run its handler several times. Both events of a
        // category button lead to SelectCategory.
        if (button->GetCallbackCount() <= 1)
        {
            button->AddEventCallback1Param(gui::evtClicked,
                                           NewCallback<Click>(this, items ? &GuiBuildoptions::OnItemClicked
                                                                          : &GuiBuildoptions::SelectCategory));
            button->AddEventCallback1Param(gui::evtDoubleClick,
                                           NewCallback<Click>(this, items ? &GuiBuildoptions::OnItemDoubleClicked
                                                                          : &GuiBuildoptions::SelectCategory));
        }
        button->SetDone(false);
    }
    parts.grid->SetTextColors(m_kTextColor, m_kTextShadowColor);
    parts.grid->OnContentChanged();
}

// Rebuilds a provider entry from a button. Only key, name, folder and object id are real; the
// remaining values are fixed defaults, such as index -1 and sex 2, so a provider must not draw
// conclusions from them.
BuildoptionsEntry_t GuiBuildoptions::EntryOf(const GuiItem* item) const
{
    return BuildoptionsEntry_t(item->m_sKey, WString(), item->m_sName, item->m_sFolder, item->m_uObjectId, false,
                               false, 2, false, -1, 1.0f);
}

// Makes one item the selection: frame, name record, remembered kind and action buttons, then the
// provider's info. A null item leaves the present selection alone.
void GuiBuildoptions::SelectItem(GuiItem* item)
{
    if (!m_bBuilt || !item)
        return;
    Deselect(m_pSelectedItem);
    m_pSelectedItem = item;
    item->m_abAnimate[0] = 1;
    item->SetButtonState(item->GetState());
    if (item->m_pSelectionFrame)
        item->m_pSelectionFrame->SetVisible(true);
    // The name is recorded because buttons are dealt out anew on each fill; Refresh finds the
    // entry again by it. The qualified call reads the name given with SetName.
    m_pSelectedItemRecord->SetName(item->gui::Component::GetName());
    m_sSelectedKind = item->m_sFolder;
    if (item->IsAvailable())
    {
        // Staff are hired, not bought: in the shop's purchase mode a "staff" item enables the hire
        // button and disables the buy button, and other folders do the reverse.
        const bool staff = item->m_sFolder == u"staff";
        m_pBuy->SetEnabled(m_uMode != kShopSell && m_uMode != kInventory && !staff);
        m_pHire->SetEnabled(m_uMode == kShopBuy && staff);
        m_pUse->SetEnabled(m_uMode == kInventory);
        const auto* build = dynamic_cast<const GuiBuildItem*>(item);
        if (m_pCustomize->IsVisible())
            m_pCustomize->SetEnabled(build && build->IsCustomizable());
    }
    if (m_pProvider)
        m_pProvider->ShowEntryInfo(EntryOf(item));
    UpdateToolButtons();
}

// Besides dropping the item it empties the name record, which stops Refresh from restoring the
// selection and ActivateSelected from acting. The remembered kind is kept for the kind filter.
void GuiBuildoptions::ClearSelection()
{
    if (!m_bBuilt)
        return;
    m_fBuildInfoValue = 0.0f;
    m_pSelectedItemRecord->SetName(WString());
    Deselect(m_pSelectedItem);
    for (gui::Button* button : {m_pBuy, m_pHire, m_pUse})
        button->SetEnabled(false);
    LANGUAGE()->SetFolder(u"buildoptions");
    ShowTool(4, false);
    ShowTool(5, false);
}

void GuiBuildoptions::ActivateSelected()
{
    if (!m_bBuilt || m_pSelectedItemRecord->GetName().empty() || !m_pSelectedItem ||
        !m_pSelectedItem->IsAvailable() || !m_pProvider)
        return;
    bool refresh = false;
    // The provider works on a temporary copy of the entry, which stays valid through the call even
    // if the button is given other data meanwhile. It sets the flag when the list has to be filled
    // again.
    m_pProvider->ActivateEntry(EntryOf(m_pSelectedItem), refresh);
    if (refresh)
        Refresh(false);
}

void GuiBuildoptions::OnItemClicked(gui::Component* sender)
{
    SelectItem(dynamic_cast<GuiItem*>(sender));
}

void GuiBuildoptions::OnItemDoubleClicked(gui::Component* sender)
{
    // Selecting first makes the activation apply to the button that was double-clicked.
    SelectItem(dynamic_cast<GuiItem*>(sender));
    if (m_pSelectedItem)
        ActivateSelected();
}

// Returns the first match in grid order, so among entries of the same name the one sorted first
// wins. Null when nothing matches.
GuiItem* GuiBuildoptions::FindItemByName(const WString& name) const
{
    if (!m_bBuilt)
        return nullptr;
    for (GuiItem* item : m_shownItems)
        if (item->gui::Component::GetName() == name)
            return item;
    return nullptr;
}

// Refills the lists and selects the same entry again by name. Before the grids are built it can
// only bring the visible category names up to date, and while the menu is not shown it does
// nothing.
void GuiBuildoptions::Refresh(bool refillCategories)
{
    if (!m_bBuilt)
    {
        if (m_bShown && refillCategories)
            UpdateShownCategories();
        return;
    }
    if (!m_bShown)
        return;
    // A remembered button pointer would be useless: after the refill the same pooled button may
    // stand for another entry. The name must be read before FillLists.
    const WString remembered = m_pSelectedItemRecord->GetName();
    FillLists(refillCategories);
    if (GuiItem* item = remembered.empty() ? nullptr : FindItemByName(remembered))
        SelectItem(item);
    else
        ClearSelection();
}

// Chooses a category and fills the item grid for it, leaving the category buttons in place.
void GuiBuildoptions::SelectCategory(gui::Component* sender)
{
    auto* button = dynamic_cast<GuiItem*>(sender);
    if (!m_bBuilt || !button)
        return;
    Deselect(m_pSelectedCategory);
    LANGUAGE()->SetFolder(u"category");
    m_sCategoryName = button->gui::Component::GetName();
    m_pSelectedCategory = button;
    button->m_abAnimate[0] = 1;
    button->SetButtonState(button->GetState());
    if (button->m_pSelectionFrame)
        button->m_pSelectionFrame->SetVisible(true);
    m_pCategoryCaption->SetText(LANGUAGE()->GetEntry(m_sCategoryName).textual, true);
    m_pSelectedCategoryRecord->SetName(m_sCategoryName);
    // Choosing a category ends customizing: the folder it was entered from is put back and the
    // earlier mode resumed, before the fill below uses the provider.
    if (m_uMode == kCustomize)
    {
        m_customizeData.m_sCategory = m_customizeData.m_sPreviousCategory;
        SetMode(m_uPreviousMode, true);
    }
    // False matters here: true would clear the category name just chosen and rebuild the grid that
    // holds the clicked button.
    FillLists(false);
}

void GuiBuildoptions::OnSortToggle(gui::Component* sender)
{
    const struct
    {
        int toggle;
        SortKind kind;
    } rows[] = {{1, SortKind::Name}, {2, SortKind::Value}, {3, SortKind::Satisfaction}};
    // Starting from the default means that unchecking a toggle returns to the build index order.
    m_eSort = SortKind::BuildIndex;
    auto* toggle = dynamic_cast<gui::Radiobutton*>(sender);
    if (toggle && toggle->IsChecked())
    {
        // The first toggle stands apart from the table because its kind depends on the mode:
        // catalogue entries have no object, so there the value copied from the entry is used.
        if (toggle == m_apSortToggles[0])
            m_eSort = m_uMode == kBuild || m_uMode == kCustomize ? SortKind::BuildItemAttractiveness
                                                                  : SortKind::Attractiveness;
        for (const auto& row : rows)
            if (toggle == m_apSortToggles[row.toggle])
                m_eSort = row.kind;
    }
    Refresh(false);
}

// Turns the filter toggles into one filter kind. The rows are tried in order and the first checked
// one wins; toggles that do not exist are skipped.
void GuiBuildoptions::OnFilterToggle()
{
    // female, male, baby, selected as the toggles stand; male is asked first.
    const std::pair<int, int32> rows[] = {
        {1, kFilterMale}, {0, kFilterFemale}, {2, kFilterBaby}, {3, kFilterSelectedKind}};
    int32 kind = kFilterNone;
    for (const auto& [toggle, filter] : rows)
        if (m_apFilterToggles[toggle] && m_apFilterToggles[toggle]->IsChecked())
        {
            kind = filter;
            break;
        }
    if (kind == kFilterNone)
        m_filterGroup.UncheckAll();
    // An unchanged filter causes no refill. A changed one refills the categories as well, which
    // also clears the chosen category.
    const bool changed = kind != m_iFilterKind;
    m_iFilterKind = kind;
    if (m_bBuilt && changed)
        FillLists(true);
}

// Returns to the unfiltered build index order and hides the toggles. Both settings are reset
// before Refresh, so the refill already uses them.
void GuiBuildoptions::ResetSortAndFilter()
{
    m_iFilterKind = kFilterNone;
    m_filterGroup.UncheckAll();
    for (gui::Radiobutton* toggle : m_apFilterToggles)
        if (toggle)
            toggle->SetVisible(false);
    m_eSort = SortKind::BuildIndex;
    Refresh(false);
    m_sortGroup.UncheckAll();
    for (gui::Radiobutton* toggle : m_apSortToggles)
        if (toggle)
            toggle->SetVisible(false);
}
