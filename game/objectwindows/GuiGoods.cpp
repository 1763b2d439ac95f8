/*
 * Lets the player set the price of the focused object's items and whether each is on sale. Refresh
 * reads three parallel lists from the object and makes rows by cloning the hidden template
 * controls that BuildControls found. Edits change the rows only: OK writes them to the object and
 * closes, while apply-all writes them to the objects of the same folder and name and stays open.
 * The id noted by Refresh, not the current focus, decides which object is meant. While a price
 * button is held, a timer in its row steps the price.
 */
#include "game/objectwindows/GuiGoods.h"

#include <algorithm>
#include <limits>
#include <string>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/EventData.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AppAI.h"
#include "game/economy/Statistic.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/HudWindows.h"
#include "game/objects/FindVariable.h"

GuiGoods* GUIGOODS()
{
    return GuiGoods::Instance();
}

namespace
{
constexpr float kGoodsThird = 0.33333334f;

// The lists are parallel, position i describing the same item in each, so they are used only when
// all three exist and have the same length. The pointers reach the object's own variables: writing
// through them changes the object.
struct GoodsLists
{
    STDvector<String>* items = nullptr;
    STDvector<bool>* open = nullptr;
    STDvector<int32>* fees = nullptr;
    bool Equal() const { return items && open && fees && items->size() == open->size() && items->size() == fees->size(); }
};

GoodsLists GoodsListsOf(GameObject& object)
{
    return {FindVariable<STDvector<String>>(object, PROVIDEITEMLIST),
            FindVariable<STDvector<bool>>(object, PROVIDEITEMOPENLIST),
            FindVariable<STDvector<int32>>(object, PROVIDEITEMFEELIST)};
}

// Null for id 0, which stands for no object, for a missing manager and for an id it does not know.
GameObjectPtr GoodsObject(uint32 id)
{
    GameObjectPtr object;
    if (id == 0 || !GameObjectManager::Exists() || !GameObjectManager::GetInstance()->GetObject(id, &object))
        return GameObjectPtr();
    return object;
}

uint32 FocusedId()
{
    return CFocusSystemImpl::Exists() ? FOCUSSYSTEM()->m_uiFocusId : 0;
}

uint32 s_uNextHandler = 0;

// The number keeps handler names distinct, since a row unregisters its timer by name; with one
// shared name a dying row could remove the callback of another.
String NextHandlerName()
{
    String name = GuiGoods::kUpdateHandler;
    name += ' ';
    name += std::to_string(++s_uNextHandler).c_str();
    return name;
}
} // namespace

float GuiGoods::ParkLevel()
{
    return Statistic::Exists() ? static_cast<float>(STATISTIC()->m_iParkLevel) : 1.0f;
}

// --- a row -----------------------------------------------------------------------------------

GuiGoods::GuiGoodsEntry::GuiGoodsEntry()
    : gui::Container(nullptr, gui::Container::TYPE), m_sHandler(NextHandlerName())
{
    gui::GuiHost* host = gui::GuiHost::Get();
    if (!host)
        return;
    const float tick = host->GetTickLength();
    // The interval is counted in ticks, so the seconds are divided by the tick length and the
    // fraction is dropped: 0.25 s at 0.0625 s per tick would be 4. A tick length of zero or less
    // gives 0 instead of a division.
    const uint16 interval = tick > 0.0f ? static_cast<uint16>(kStepSeconds / tick) : 0;
    using Handler = MethodCallback1Param<GuiGoodsEntry, bool, const EventData&>;
    m_bHandlerRegistered = host->RegisterCallback(m_sHandler, NewCallback<Handler>(this, &GuiGoodsEntry::OnTimer),
                                                  evtTimer, 0, 0, interval, 0);
}

GuiGoods::GuiGoodsEntry::~GuiGoodsEntry()
{
    // The callback was made on this row's address, so it has to be removed before the row is gone;
    // the host itself may have ended earlier.
    if (m_bHandlerRegistered && gui::GuiHost::Get())
        gui::GuiHost::Get()->UnregisterCallback(evtTimer, m_sHandler);
}

void GuiGoods::GuiGoodsEntry::SetPrice(int32 value)
{
    // A negative maximum means no limit. With a maximum of 30, a value of 35 is stored and shown
    // as 30.
    m_iPrice = m_iMaxFee >= 0 ? std::min(value, m_iMaxFee) : value;
    if (m_pPriceText)
        m_pPriceText->SetText(ToWide(String(std::to_string(m_iPrice).c_str())), true);
}

void GuiGoods::GuiGoodsEntry::SetOnSale(bool on)
{
    m_bEnabled = on;
    if (m_pDisable)
        m_pDisable->SetVisible(!on);
    if (m_pEnable)
        m_pEnable->SetVisible(on);
}

bool GuiGoods::GuiGoodsEntry::OnTimer(const EventData&)
{
    // A release anywhere ends the stepping, also off the button, where no click comes.
    gui::GuiHost* host = gui::GuiHost::Get();
    if (m_uStepFlags != 0 && host && !host->IsKeyHeld(kInputMouseLeft))
    {
        m_uStepFlags = 0;
        m_uStepCount = 0;
        return false;
    }
    UpdatePrice();
    return false;
}

void GuiGoods::GuiGoodsEntry::UpdatePrice()
{
    if (!m_bInitialised || !m_bVisible || !(m_uStepFlags & (kIncreasing | kDecreasing)))
        return;
    // The first ten steps, counts 0 to 9, move by 1 and later ones by 5: holding increase from 20
    // reaches 30 after ten steps, then 35 and 40, until a maximum stops it.
    int32 step = 5;
    if (m_uStepCount <= 9)
    {
        step = 1;
        ++m_uStepCount;
    }
    // Marks the press as served, so that the release does not add another step.
    m_uStepFlags &= ~kPressed;
    // The price stops at 0 below; the upper test compares before adding because the sum could
    // overflow int32.
    if (m_uStepFlags & kDecreasing)
        SetPrice(std::max(m_iPrice - step, 0));
    else
        SetPrice(m_iPrice > std::numeric_limits<int32>::max() - step ? std::numeric_limits<int32>::max() : m_iPrice + step);
}

void GuiGoods::GuiGoodsEntry::OnIncreasePressed()
{
    m_uStepFlags = kIncreasing | kPressed;
    m_uStepCount = 0;
}

void GuiGoods::GuiGoodsEntry::OnDecreasePressed()
{
    m_uStepFlags = kDecreasing | kPressed;
    m_uStepCount = 0;
}

void GuiGoods::GuiGoodsEntry::OnStepReleased()
{
    // kPressed is still set when no timer step has run since the press, so a quick click moves the
    // price by one step of 1; after a longer hold the release adds nothing.
    if (m_uStepFlags & kPressed)
        UpdatePrice();
    m_uStepFlags = 0;
    m_uStepCount = 0;
}

// The visible button shows the present state and a click flips it: this one is seen while the item
// is on sale and takes it off.
void GuiGoods::GuiGoodsEntry::OnEnableClicked()
{
    if (m_bEnabled)
        SetOnSale(false);
}

void GuiGoods::GuiGoodsEntry::OnDisableClicked()
{
    // Both sides carry the same factor, so an item equal to the park level passes: attractiveness
    // 2 is refused at level 1 and accepted at level 2.
    if (!m_bEnabled && !(m_fBarValue > ParkLevel() * kGoodsThird))
        SetOnSale(true);
}

// --- the window ------------------------------------------------------------------------------

GuiGoods::GuiGoods() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"goods") {}

GuiGoods::~GuiGoods()
{
    // The rows are children of the settings area, which the window's teardown deletes.
    m_Rows.clear();
}

bool GuiGoods::BuildControls()
{
    if (m_bInitialised)
        return true;
    using Plain = MethodCallback<GuiGoods>;
    const struct
    {
        const char16_t* name;
        gui::Button** button;
        void (GuiGoods::*handler)();
    } buttons[] = {{u"cancel", &m_pCancelButton, &GuiGoods::OnCancel},
                   {u"applyall", &m_pApplyAllButton, &GuiGoods::OnApplyAll},
                   {u"ok", &m_pOkButton, &GuiGoods::OnOk}};
    for (const auto& button : buttons)
        if (!InitButton(this, button.name, *button.button, NewCallback<Plain>(this, button.handler), gui::evtClicked,
                        true))
            return false;
    if (!(m_pCaption = FindHudControl<gui::Text>(this, u"captiontext")) ||
        !(m_pContainerBack = FindHudControl<gui::Picture>(this, u"containerback")) ||
        !(m_pIncreaseTemplate = FindHudControl<gui::Button>(this, u"increase")) ||
        !(m_pDecreaseTemplate = FindHudControl<gui::Button>(this, u"decrease")) ||
        !(m_pDisableTemplate = FindHudControl<gui::Button>(this, u"disable")) ||
        !(m_pEnableTemplate = FindHudControl<gui::Button>(this, u"enable")) ||
        !(m_pValue2Template = FindHudControl<gui::Text>(this, u"value2")) ||
        !(m_pValue1Template = FindHudControl<gui::Text>(this, u"value1")) ||
        !(m_pText1Template = FindHudControl<gui::Text>(this, u"text1")))
        return false;
    auto* empty = FindHudControl<gui::Picture>(this, u"attractivenessempty");
    if (!empty || !FindHudControl<gui::Picture>(this, u"attractivenessfull") ||
        !(m_pBarTemplate = InitLifeBar(this, u"attractivenessfull", empty, false)))
        return false;
    // The layout's own controls serve only as patterns for size, place and look; CreateEntry
    // copies them and shows the copies, so the originals stay hidden.
    for (gui::Component* part : std::initializer_list<gui::Component*>{
             m_pContainerBack, m_pIncreaseTemplate, m_pDecreaseTemplate, m_pDisableTemplate, m_pEnableTemplate,
             m_pValue2Template, m_pValue1Template, m_pText1Template, m_pBarTemplate})
        part->SetVisible(false);
    if (m_pBarTemplate->GetSecondBar())
        m_pBarTemplate->GetSecondBar()->SetVisible(false);
    // The top part's name has three s, as the layouts have it.
    if (!(m_pSettings = FindHudControl<gui::ScrollableContainer>(this, u"settings")) ||
        !InitScrollBar(this, m_pSettings, u"goodsscroll_bottom", u"goodssscroll_top", u"goodsscroll_back",
                       u"goodsscroll_thumb"))
        return false;
    // One column up to the scroll bar, rows as high as the row picture, from the top.
    const float width = static_cast<float>(std::max(m_pSettings->GetPixelWidth(), 1));
    const float height = static_cast<float>(std::max(m_pSettings->GetPixelHeight(), 1));
    const gui::ScrollBar* bar = m_pSettings->GetVerticalScrollBar();
    // With the area at x 100, 300 pixels wide, and the bar at x 380, the column is 280 pixels, so
    // rows end where the bar begins; without a bar it takes the full width.
    const int32 columnPixels = bar ? bar->GetPixelX() - m_pSettings->GetPixelX() : m_pSettings->GetPixelWidth();
    m_pSettings->m_fGridOriginX = 0.0f;
    m_pSettings->m_fGridOriginY = 0.0f;
    m_pSettings->m_fColumnGap = 0.0f;
    m_pSettings->m_fRowGap = 0.0f;
    // Grid sizes are fractions of the settings area: a 30 pixel picture in a height of 240 gives
    // 0.125. The lower bound of 1 on width and height prevents a division by zero.
    m_pSettings->m_fRowHeight = static_cast<float>(std::max(m_pContainerBack->GetPixelHeight(), 1)) / height;
    m_pSettings->SetColumns(1);
    m_pSettings->SetColumnWidth(0, static_cast<float>(std::max(columnPixels, 1)) / width);
    m_pSettings->ResetGrid();
    CreateMoveControllers();
    return true;
}

void GuiGoods::Show()
{
    if (!m_bInitialised)
        return;
    Refresh();
    GuiAppContainer::Show();
    BringOverlayWindowsToFront();
}

void GuiGoods::Hide()
{
    if (!m_bInitialised)
        return;
    DeleteRows();
    // With no id, OK and apply-all do nothing until the next Refresh finds an object.
    m_uObjectId = 0;
    GuiAppContainer::Hide();
}

void GuiGoods::DeleteRows()
{
    // Rows are handed over for deletion rather than deleted here, and the vector is cleared at
    // once so that no later call reaches them.
    for (GuiGoodsEntry* row : m_Rows)
        DeleteAfterEvents(row);
    m_Rows.clear();
    if (m_pSettings)
        m_pSettings->ResetGrid();
}

void GuiGoods::Refresh()
{
    if (!m_bInitialised)
        return;
    DeleteRows();
    m_uObjectId = FocusedId();
    const GameObjectPtr object = GoodsObject(m_uObjectId);
    // The old rows are already gone, so an object that offers nothing leaves an empty list;
    // Collect then returns false and nothing is written.
    if (!object || !object->HasVariable<STDvector<String>>(PROVIDEITEMLIST))
        return;
    m_pSettings->ResetScroll();
    const GoodsLists lists = GoodsListsOf(*object);
    if (lists.Equal())
    {
        const float parkLevel = ParkLevel();
        LanguageImpl* language = LANGUAGE();
        language->SetFolder(u"item");
        for (size_t i = 0; i < lists.items->size(); ++i)
        {
            const String& key = (*lists.items)[i];
            const AppAI::ItemRecord* item = AppAI::FindItem(key);
            if (!item || item->name.empty() || !item->hasMaintenance || !item->hasAttractiveness)
                continue;
            // An item too attractive for the park is shown as off whatever the object holds, and
            // its two buttons are disabled; confirming stores that off state.
            const bool available = !(item->attractiveness * kGoodsThird > parkLevel * kGoodsThird);
            AddEntry(language->GetEntry(item->name).textual, static_cast<int32>(i), item->attractiveness * kGoodsThird,
                     item->maintenance, (*lists.fees)[i], item->hasMaxFee ? item->maxFee : -1,
                     (*lists.open)[i] && available, i % 2 == 1, available);
        }
    }
    m_pSettings->OnContentChanged();
}

// The copy keeps the template's pixel size and its offset from the row picture's top and the
// settings area's left edge. The offset becomes a fraction of the row: a template 40 pixels in, on
// a row 200 wide, lands at 0.2. The row must have its size by then, which is why CreateEntry puts
// it in the grid before placing parts.
void GuiGoods::PlaceInRow(gui::Component* copy, const gui::Component* source, gui::Container* row) const
{
    row->AddChild(copy, true, true);
    const float rowWidth = static_cast<float>(std::max(row->GetPixelWidth(), 1));
    const float rowHeight = static_cast<float>(std::max(row->GetPixelHeight(), 1));
    copy->SetRelPos(static_cast<float>(source->GetPixelX() - m_pSettings->GetPixelX()) / rowWidth,
                    static_cast<float>(source->GetPixelY() - m_pContainerBack->GetPixelY()) / rowHeight, false);
    copy->SetPixelSize(source->GetPixelWidth(), source->GetPixelHeight(), true);
    copy->SetVisible(true);
}

GuiGoods::GuiGoodsEntry* GuiGoods::CreateEntry(bool odd)
{
    if (!m_bInitialised)
        return nullptr;
    auto* row = new GuiGoodsEntry();
    m_pSettings->AddToGrid(row, false, false);
    if (odd)
    {
        row->m_pBackground = gui::Picture::Clone(m_pContainerBack);
        row->AddChild(row->m_pBackground, true, true);
        row->m_pBackground->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
        row->m_pBackground->SetVisible(true);
    }
    row->m_pLabel = m_pText1Template->Clone();
    PlaceInRow(row->m_pLabel, m_pText1Template, row);
    row->m_pLabel->SetText(u"test", true);
    row->m_pMaintenanceText = m_pValue1Template->Clone();
    PlaceInRow(row->m_pMaintenanceText, m_pValue1Template, row);
    row->m_pMaintenanceText->SetText(WString(), true);
    row->m_pPriceText = m_pValue2Template->Clone();
    PlaceInRow(row->m_pPriceText, m_pValue2Template, row);
    row->m_pPriceText->SetText(WString(), true);
    row->m_pBar = m_pBarTemplate->Clone();
    PlaceInRow(row->m_pBar, m_pBarTemplate, row);
    row->BringToFront(row->m_pBar);
    using Handler = MethodCallback<GuiGoodsEntry>;
    const struct
    {
        gui::Button* source;
        gui::Button** out;
        void (GuiGoodsEntry::*pressed)();
        void (GuiGoodsEntry::*clicked)();
    } buttons[] = {
        {m_pIncreaseTemplate, &row->m_pIncrease, &GuiGoodsEntry::OnIncreasePressed, &GuiGoodsEntry::OnStepReleased},
        {m_pDecreaseTemplate, &row->m_pDecrease, &GuiGoodsEntry::OnDecreasePressed, &GuiGoodsEntry::OnStepReleased},
        {m_pEnableTemplate, &row->m_pEnable, nullptr, &GuiGoodsEntry::OnEnableClicked},
        {m_pDisableTemplate, &row->m_pDisable, nullptr, &GuiGoodsEntry::OnDisableClicked},
    };
    for (const auto& button : buttons)
    {
        gui::Button* copy = button.source->Clone();
        PlaceInRow(copy, button.source, row);
        // Only the price buttons act on the press, which starts the stepping; their click ends it.
        // The two state buttons act on the click alone.
        if (button.pressed)
            copy->AddEventCallback(gui::evtPressed, NewCallback<Handler>(row, button.pressed));
        copy->AddEventCallback(gui::evtClicked, NewCallback<Handler>(row, button.clicked));
        *button.out = copy;
    }
    row->BringToFront(row->m_pEnable);
    row->m_pDisable->SetVisible(false);
    // Set last, because UpdatePrice, run by the timer registered in the constructor, ignores a row
    // until this is true.
    row->m_bInitialised = true;
    return row;
}

void GuiGoods::AddEntry(const WString& label, int32 index, float barValue, int32 maintenance, int32 fee,
                        int32 maxFee, bool enabled, bool odd, bool available)
{
    GuiGoodsEntry* row = CreateEntry(odd);
    if (!row)
        return;
    row->m_iItemIndex = index;
    row->m_pLabel->SetText(label, true);
    row->m_iMaintenance = maintenance;
    row->m_pMaintenanceText->SetText(u"+" + ToWide(String(std::to_string(maintenance).c_str())), true);
    row->SetPrice(fee);
    row->m_fBarValue = barValue;
    // Only the drawn bar is clamped; m_fBarValue keeps the full value, as OnDisableClicked
    // compares it with the park level: attractiveness 4 draws 1.0 but is held as about 1.33.
    row->m_pBar->SetValue(std::clamp(barValue, 0.0f, 1.0f));
    row->m_pBar->UpdateBars();
    row->m_pBar->UpdateTooltip();
    row->SetOnSale(enabled);
    row->m_iMaxFee = maxFee;
    // The maximum is set after the first SetPrice, so a stored fee above it is lowered here: fee
    // 50 with maximum 30 becomes 30.
    if (maxFee >= 0 && maxFee < row->m_iPrice)
        row->SetPrice(maxFee);
    row->m_pEnable->SetEnabled(available);
    row->m_pDisable->SetEnabled(available);
    m_Rows.push_back(row);
}

bool GuiGoods::Collect(STDvector<bool>& enabled, STDvector<int32>& prices) const
{
    CollectSettings(enabled, prices);
    return !m_Rows.empty();
}

// Appends in row order without clearing, so callers pass empty vectors; entry i of both belongs to
// row i.
void GuiGoods::CollectSettings(STDvector<bool>& enabled, STDvector<int32>& prices) const
{
    if (!m_bInitialised || m_Rows.empty())
        return;
    for (const GuiGoodsEntry* row : m_Rows)
    {
        prices.push_back(row->m_iPrice);
        enabled.push_back(row->m_bEnabled);
    }
}

bool GuiGoods::ApplyToObject(GameObject& object, const STDvector<int32>& prices, const STDvector<bool>& enabled)
{
    const GoodsLists lists = GoodsListsOf(object);
    // Values go by position, so nothing is written unless there is exactly one price and one flag
    // per listed item. An object of the same name whose list has another length is left as it was.
    if (!lists.Equal() || lists.items->size() != prices.size() || prices.size() != enabled.size())
        return false;
    for (size_t i = 0; i < prices.size(); ++i)
    {
        (*lists.fees)[i] = prices[i];
        (*lists.open)[i] = enabled[i];
    }
    AppAI::ClearBlog(GameObjectPtr(&object));
    return true;
}

void GuiGoods::OnOk()
{
    if (!m_bInitialised || m_uObjectId == 0)
        return;
    // Looked up again by id, since the object may have vanished while the window was open.
    const GameObjectPtr object = GoodsObject(m_uObjectId);
    if (!object)
        return;
    STDvector<bool> enabled;
    STDvector<int32> prices;
    if (!Collect(enabled, prices))
        return;
    ApplyToObject(*object, prices, enabled);
    Close();
}

void GuiGoods::OnApplyAll()
{
    if (!m_bInitialised || m_uObjectId == 0)
        return;
    const GameObjectPtr shown = GoodsObject(m_uObjectId);
    if (!shown)
        return;
    STDvector<bool> enabled;
    STDvector<int32> prices;
    if (!Collect(enabled, prices))
        return;
    STDvector<uint32> ids;
    GameObjectManager::GetInstance()->FindObjectIds(ids, shown->GetFolder(), shown->GetName());
    for (const uint32 id : ids)
        if (const GameObjectPtr object = GoodsObject(id))
            ApplyToObject(*object, prices, enabled);
}

void GuiGoods::OnCancel()
{
    Close();
}
