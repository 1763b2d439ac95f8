/*
 * Builds and drives the profit and loss chart. BuildControls finds the layout's controls once and
 * most other entry points do nothing until then. The state the handlers share is the selected
 * player, the end day, the daily or weekly flag and the line masks; a handler changes one of these
 * and calls RefreshChart, which redoes markers, series, deposit and drawing from them. SetMode
 * rebuilds the legend rows from hidden prototype controls, and each row's buttons flip one mask
 * bit. Show and SetMode change state without calling RefreshChart themselves.
 */
#include "game/management/GuiBalanceGraph.h"

#include <algorithm>

#include "base/ai/CalendarLogic.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/IGuiRenderer.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "game/economy/Balance.h"
#include "game/frontend/GuiControlMatrix.h"
#include "game/frontend/GuiGlobals.h"
#include "game/users/UserManager.h"

namespace
{
// The bosses in the order of the marker vectors, and so of GuiBalance_Graph::m_Markers.
const char16_t* const kChartBosses[GuiBalance::GuiBalance_Graph::kBossCount] = {u"brenwick", u"valdane", u"tarrabo",
                                                                               u"morostin"};
// Each name is both the control's name and the key of its tooltip text. The order must match the
// handlers array in BuildButtons, which pairs them by index.
const char16_t* const kChartDayButtons[4] = {u"start", u"back", u"next", u"end"};

// A control the chart cannot do without: null, with a debug record naming it, when missing.
template <class T>
T* FindChartControl(gui::Container* window, const WString& name)
{
    // The cast has no check of its own: it relies on the type passed to Find.
    auto* control = static_cast<T*>(window->Find(name, T::TYPE, false, false));
    if (!control)
        ErrorAt(u"GuiBalanceGraph", __LINE__)
            ->DebugFormat(u"Gui problem in Container [#]. Could not get [#]", window->GetName(), name);
    return control;
}

// Accepts null, so callers can pass controls that the layout or a row may lack.
void SetChartShown(gui::Component* control, bool shown)
{
    if (control)
        control->SetVisible(shown);
}

// Signed, because the result is stored in and compared with m_iEndDay.
int32 ElapsedDays()
{
    return static_cast<int32>(CALENDARLOGIC()->m_uElapsedDays);
}
} // namespace

// --- the legend's rows ---------------------------------------------------------------------

GuiBalance::GuiBalance_Graph::ListEntry_t::ListEntry_t(GuiBalance_Graph* graph, int32 index)
    : gui::Container(nullptr, gui::Container::TYPE), m_pGraph(graph), m_iIndex(index)
{
}

GuiBalance::GuiBalance_Graph::ListEntry_t::~ListEntry_t() = default;

// Does nothing when the line is already off, which saves a redraw. That also covers a type past
// the mask, since IsLineShown is false for it.
void GuiBalance::GuiBalance_Graph::ListEntry_t::HideSeries()
{
    if (!m_pGraph->IsLineShown(m_iIndex))
        return;
    m_pGraph->SetLineShown(m_iIndex, false);
    SetChartShown(m_pLineOn, false);
    SetChartShown(m_pLineOff, true);
    m_pGraph->RefreshChart();
}

void GuiBalance::GuiBalance_Graph::ListEntry_t::ShowSeries()
{
    // A type past the mask has no bit to set: its buttons stay disabled.
    if (m_iIndex >= kMaskBits || m_pGraph->IsLineShown(m_iIndex))
        return;
    // The mask is changed before the redraw, and the two buttons swap so that exactly one of them
    // is visible: the one that undoes this click.
    m_pGraph->SetLineShown(m_iIndex, true);
    SetChartShown(m_pLineOn, true);
    SetChartShown(m_pLineOff, false);
    m_pGraph->RefreshChart();
}

// --- the window ----------------------------------------------------------------------------

GuiBalance::GuiBalance_Graph::GuiBalance_Graph()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"statistic_profitloss_chartmode")
{
    // The balance window deletes it, not the container it opens in.
    m_bOwnedByParent = false;
}

GuiBalance::GuiBalance_Graph::~GuiBalance_Graph()
{
    // The window itself holds the canvas and the texture made from it, so both are given back
    // here.
    m_Canvas.Release();
    ReleaseChartTexture();
}

// The range check also keeps the shift defined, as a 32-bit value may only be shifted by 0 to 31.
// With a mask of 5 (binary 101), index 2 gives 5 >> 2 = 1, so shown; index 1 gives 2, whose lowest
// bit is 0, so not shown.
bool GuiBalance::GuiBalance_Graph::IsLineShown(int32 index) const
{
    if (index < 0 || index >= kMaskBits)
        return false;
    return (m_auLineMasks[static_cast<size_t>(m_iLineMaskIndex)] >> index) & 1u;
}

// Changes only the mask in use and leaves the other masks alone. An index outside the mask is
// ignored. Switching index 2 off in a mask of 5 clears bit 4 and leaves 1. No control is touched
// and nothing is redrawn; that is up to the caller.
void GuiBalance::GuiBalance_Graph::SetLineShown(int32 index, bool shown)
{
    if (index < 0 || index >= kMaskBits)
        return;
    uint32& mask = m_auLineMasks[static_cast<size_t>(m_iLineMaskIndex)];
    const uint32 bit = uint32{1} << index;
    mask = shown ? (mask | bit) : (mask & ~bit);
}

// A style without "graphcolors" counts as success and keeps the colours already loaded. Otherwise
// the list is replaced as a whole, and its order matters: colour i is used for account type i.
bool GuiBalance::GuiBalance_Graph::ReadStyle(Config& style)
{
    const STDvector<String>* colours = style.FindValue<STDvector<String>>("graphcolors");
    if (!colours)
        return true;
    m_LineColours.clear();
    for (const String& text : *colours)
    {
        RadarColor colour;
        // "ff8000", for example, gives red 255, green 128 and blue 0.
        ParseHexColor(text, colour.r, colour.g, colour.b);
        m_LineColours.push_back(colour);
    }
    return true;
}

// The texts and the legend are required and end the build when incomplete; buttons and markers may
// be missing. CreateCanvas comes after BuildTexts because the canvas is shown by the "chart"
// picture found there.
bool GuiBalance::GuiBalance_Graph::BuildControls()
{
    if (m_bInitialised)
        return true;
    if (!BuildTexts() || !BuildLegend())
        return false;
    BuildButtons();
    BuildMarkers();
    if (!CreateCanvas())
        return false;
    m_iEndDay = ElapsedDays();
    return true;
}

bool GuiBalance::GuiBalance_Graph::BuildTexts()
{
    // All lookups run before the test, so one attempt records every missing control of this group
    // and not just the first.
    m_pChart = FindChartControl<gui::Picture>(this, u"chart");
    m_pMinValue = FindChartControl<gui::Text>(this, u"minvalue");
    m_pMaxValue = FindChartControl<gui::Text>(this, u"maxvalue");
    m_pDeposit = FindChartControl<gui::Text>(this, u"deposit");
    m_pDepositLabel = FindChartControl<gui::Text>(this, u"deposittext");
    m_pFirstColumnLabel = FindChartControl<gui::Text>(this, u"tablabelcol1");
    if (!m_pChart || !m_pMinValue || !m_pMaxValue || !m_pDeposit || !m_pDepositLabel || !m_pFirstColumnLabel)
        return false;
    for (gui::Component* raised : {static_cast<gui::Component*>(m_pChart), static_cast<gui::Component*>(m_pMinValue),
                                   static_cast<gui::Component*>(m_pMaxValue)})
        BringToFront(raised);
    // The caption is optional: it is looked up without a debug record, and null does not fail the
    // build.
    m_pCaption = static_cast<gui::Text*>(Find(u"captiontext", gui::Text::TYPE, false, false));

    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"global");
    m_pDepositLabel->SetText(language->GetEntry(u"deposit").textual, true);

    // An incomplete set of labels is dropped, so later loops run over an empty vector and need no
    // null checks.
    if (!InitGuiVector<gui::Text>(u"tablabelcol", m_ColumnLabels, this, true, false))
        m_ColumnLabels.clear();
    for (gui::Text* label : m_ColumnLabels)
        label->SetAlignment(gui::alignTop | gui::alignCenterHor);
    if (!InitGuiVector<gui::Picture>(u"tabback", m_TabBackgrounds, this, false, false))
        m_TabBackgrounds.clear();

    // The folder set here applies to the GetEntry calls that follow, so it has to change from
    // "global" before the period label's text is read.
    language->SetFolder(u"statistic_profitloss");
    m_pPeriodLabel = FindChartControl<gui::Text>(this, u"periodlabel");
    if (!m_pPeriodLabel)
        return false;
    m_pPeriodLabel->SetText(language->GetEntry(u"periodlabel").hint, true);
    return true;
}

bool GuiBalance::GuiBalance_Graph::BuildLegend()
{
    m_pRawLabel = FindChartControl<gui::Text>(this, u"rawlabel");
    m_pEnable = FindChartControl<gui::Button>(this, u"enable");
    m_pDisable = FindChartControl<gui::Button>(this, u"disable");
    m_pLabelBackColour = FindChartControl<gui::Picture>(this, u"rawlabelbackcolor");
    m_pLegend = FindChartControl<gui::ScrollableContainer>(this, u"tab");
    if (!m_pRawLabel || !m_pEnable || !m_pDisable || !m_pLabelBackColour || !m_pLegend)
        return false;
    // AddLegendRow copies the label and the two buttons for each row and reads their positions and
    // sizes, so the originals stay in place but hidden.
    for (gui::Component* prototype :
         {static_cast<gui::Component*>(m_pRawLabel), static_cast<gui::Component*>(m_pEnable),
          static_cast<gui::Component*>(m_pDisable), static_cast<gui::Component*>(m_pLabelBackColour)})
        prototype->SetVisible(false);
    if (!InitGuiVector<gui::Picture>(u"containerback", m_RowBackgrounds, this, false, false))
        m_RowBackgrounds.clear();
    for (gui::Picture* background : m_RowBackgrounds)
        background->SetVisible(false);

    // The scroll bar is set up before the grid, because the column's width is measured up to it.
    if (!InitScrollBar(this, m_pLegend, u"charttabscroll_bottom", u"charttabscroll_top", u"charttabscroll_back",
                       u"charttabscroll_thumb"))
        return false;
    // One column from the legend's left edge to its scroll bar, rows as high as a row's
    // background.
    const float width = static_cast<float>(m_pLegend->GetPixelWidth());
    const float height = static_cast<float>(m_pLegend->GetPixelHeight());
    // Both sizes are divisors below, so a legend without area fails the build.
    if (width <= 0.0f || height <= 0.0f)
        return false;
    const gui::ScrollBar* bar = m_pLegend->GetVerticalScrollBar();
    // The width is a fraction of the legend. With the legend at x 100, 200 pixels wide, and the
    // bar at x 284, it is (284 - 100) / 200 = 0.92. The clamp further down covers a bar placed
    // outside the legend.
    const float columnWidth =
        bar ? static_cast<float>(bar->GetPixelX() - m_pLegend->GetPixelX()) / width : 1.0f;
    m_pLegend->m_fGridOriginX = 0.0f;
    m_pLegend->m_fGridOriginY = 0.0f;
    m_pLegend->SetColumns(1);
    m_pLegend->SetColumnWidth(0, std::clamp(columnWidth, 0.0f, 1.0f));
    // Also a fraction: a background 20 pixels high in a legend of 200 gives rows of 0.1. Without
    // backgrounds the row height stays as it was.
    if (!m_RowBackgrounds.empty())
        m_pLegend->m_fRowHeight = static_cast<float>(m_RowBackgrounds[0]->GetPixelHeight()) / height;
    m_pLegend->m_fColumnGap = 0.0f;
    m_pLegend->m_fRowGap = 0.0f;
    m_pLegend->ResetGrid();
    BringToFront(m_pLegend);
    return true;
}

void GuiBalance::GuiBalance_Graph::BuildButtons()
{
    using Click = MethodCallback<GuiBalance_Graph>;
    // Same order as kChartDayButtons: start, back, next, end.
    void (GuiBalance_Graph::*const handlers[4])() = {&GuiBalance_Graph::ToFirstDays, &GuiBalance_Graph::PreviousDay,
                                                      &GuiBalance_Graph::NextDay, &GuiBalance_Graph::ToLastDay};
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"statistic_profitloss");
    for (int32 i = 0; i < 4; ++i)
        if (InitButton(this, kChartDayButtons[i], m_apDayButtons[i], NewCallback<Click>(this, handlers[i]),
                       gui::evtClicked, true))
            m_apDayButtons[i]->SetTooltip(language->GetEntry(kChartDayButtons[i]).hint);
    using Sender = MethodCallback1Param<GuiBalance_Graph, void, gui::Component*>;
    // Both zoom buttons share one handler, which tells them apart by the sender; swapping
    // m_pZoomIn and m_pZoomOut would reverse the zoom.
    InitButton1Param(this, u"zoomout", m_pZoomOut, NewCallback<Sender>(this, &GuiBalance_Graph::OnZoom));
    InitButton1Param(this, u"zoomin", m_pZoomIn, NewCallback<Sender>(this, &GuiBalance_Graph::OnZoom));
}

void GuiBalance::GuiBalance_Graph::BuildMarkers()
{
    using Sender = MethodCallback1Param<GuiBalance_Graph, void, gui::Component*>;
    for (int32 boss = 0; boss < kBossCount; ++boss)
    {
        const WString name = kChartBosses[boss];
        STDvector<gui::Picture*>& selected = m_SelectedMarkers[static_cast<size_t>(boss)];
        // The controls are named per boss, such as "selectedgraph_valdane". A set that fails to
        // load is emptied, and PlaceMarkers then shows no marker from it.
        if (!InitGuiVector<gui::Picture>(u"selectedgraph_" + name, selected, this, true, false))
            selected.clear();
        STDvector<gui::Button*>& markers = m_Markers[static_cast<size_t>(boss)];
        if (!InitGuiVector(u"graph_" + name, markers, this))
            markers.clear();
        // Only the unselected markers get a handler; the selected airline's marker is a picture
        // and has nothing left to choose.
        for (gui::Button* marker : markers)
            marker->AddEventCallback1Param(gui::evtPressed,
                                           NewCallback<Sender>(this, &GuiBalance_Graph::OnMarkerPressed));
    }
}

void GuiBalance::GuiBalance_Graph::Show()
{
    if (!m_bInitialised)
        return;
    GuiAppContainer::Show();
    // Every opening starts with no line drawn, each switched off as its own button would.
    for (ListEntry_t* row : m_LegendRows)
        if (IsLineShown(row->m_iIndex))
        {
            // The bit and the buttons are set directly, because HideSeries would redraw the chart
            // once per row.
            SetLineShown(row->m_iIndex, false);
            SetChartShown(row->m_pLineOn, false);
            SetChartShown(row->m_pLineOff, true);
        }
    m_iEndDay = ElapsedDays();
}

// --- the legend ----------------------------------------------------------------------------

void GuiBalance::GuiBalance_Graph::SetMode(bool accountMode)
{
    if (!m_bInitialised)
        return;
    // The rows are rebuilt from the mask, so lines that are on stay on. Outside account mode the
    // legend ends up empty.
    m_bAccountMode = accountMode;
    // Read before the rows go, so that the player keeps the place in the list across a rebuild.
    const float scroll = m_pLegend->GetScrollPosition();
    ClearLegend();
    if (accountMode)
    {
        LanguageImpl* language = LANGUAGE();
        language->SetFolder(u"global");
        const STDvector<String>& types = BALANCE()->GetAccountTypes();
        for (size_t i = 0; i < types.size(); ++i)
        {
            // The type's place in the balance's list is its mask bit, its colour index and its row
            // number at once. The test on i & 1 gives the second, fourth and every further
            // even-numbered row a background.
            const int32 index = static_cast<int32>(i);
            AddLegendRow(language->GetEntry(ToWide(types[i])).textual, index, IsLineShown(index), (i & 1) != 0);
        }
    }
    // The legend takes in its new rows first, then the old scroll position is applied to them.
    m_pLegend->OnContentChanged();
    m_pLegend->SetScrollPosition(std::clamp(scroll, 0.0f, 1.0f));
}

void GuiBalance::GuiBalance_Graph::ClearLegend()
{
    // The legend's own children are its rows; its scroll bar stays.
    m_pLegend->DeleteChildren();
    // The vector holds plain pointers to the rows just deleted, so it must be emptied along with
    // them.
    m_LegendRows.clear();
    m_pLegend->ResetGrid();
}

void GuiBalance::GuiBalance_Graph::AddLegendRow(const WString& label, int32 index, bool shown, bool withBackground)
{
    // The legend takes the row over: ClearLegend deletes it as the legend's child, so nothing else
    // may.
    auto* row = new ListEntry_t(this, index);
    m_pLegend->AddToGrid(row, false, false);

    if (withBackground && !m_RowBackgrounds.empty())
    {
        gui::Picture* background = gui::Picture::Clone(m_RowBackgrounds[0]);
        row->AddChild(background, true, false);
        background->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
        background->SetVisible(true);
    }

    // The prototypes stand where they would in the legend's first row.
    const float legendX = static_cast<float>(m_pLegend->GetPixelX());
    const float legendY = static_cast<float>(m_pLegend->GetPixelY());
    // At least 1, as both sizes are divisors.
    const float legendW = static_cast<float>(std::max(m_pLegend->GetPixelWidth(), 1));
    const float legendH = static_cast<float>(std::max(m_pLegend->GetPixelHeight(), 1));
    gui::Text* text = m_pRawLabel->Clone();
    row->AddChild(text, true, true);
    text->SetRelPos((static_cast<float>(m_pRawLabel->GetPixelX()) - legendX) / legendW,
                    (static_cast<float>(m_pRawLabel->GetPixelY()) - legendY) / legendH, false);
    text->SetPixelSize(m_pRawLabel->GetPixelWidth(), m_pRawLabel->GetPixelHeight(), true);
    text->SetText(label, true);
    // The prototype was hidden in BuildLegend, so its copy is shown explicitly.
    text->SetVisible(true);
    // A type without a colour in the style keeps the prototype's text colour.
    if (index >= 0 && static_cast<size_t>(index) < m_LineColours.size())
    {
        const RadarColor& colour = m_LineColours[static_cast<size_t>(index)];
        gui::GuiColor tint = m_pRawLabel->GetColor();
        // Bytes become fractions, so 51 gives 0.2. Only red, green and blue are replaced in the
        // copied prototype colour.
        tint.r = static_cast<float>(colour.r) / 255.0f;
        tint.g = static_cast<float>(colour.g) / 255.0f;
        tint.b = static_cast<float>(colour.b) / 255.0f;
        text->SetTextColors(tint, m_pRawLabel->GetShadowColor());
    }
    row->m_pLabel = text;

    // Both buttons take their height from the "enable" prototype, so they sit on the same line as
    // they swap.
    const float buttonY = (static_cast<float>(m_pEnable->GetPixelY()) - legendY) / legendH;
    // The "enable" copy stands for a drawn line, so clicking it hides the line; the "disable" copy
    // does the reverse.
    row->m_pLineOn = CloneRowButton(m_pEnable, row, &ListEntry_t::HideSeries);
    row->m_pLineOff = CloneRowButton(m_pDisable, row, &ListEntry_t::ShowSeries);
    for (gui::Button* button : {row->m_pLineOn, row->m_pLineOff})
        button->SetRelY(buttonY, true);
    row->m_pLineOn->SetVisible(shown);
    row->m_pLineOff->SetVisible(!shown);
    // The masks have no bit for this type: the row names it, its buttons cannot switch it.
    if (index >= kMaskBits)
        for (gui::Button* button : {row->m_pLineOn, row->m_pLineOff})
            button->SetEnabled(false);
    m_LegendRows.push_back(row);
}

// Sets the horizontal place, the size and the click handler; the caller still has to set the
// vertical place and the visibility. The handler is bound to the row, which is also the button's
// parent.
gui::Button* GuiBalance::GuiBalance_Graph::CloneRowButton(gui::Button* source, ListEntry_t* row,
                                                         void (ListEntry_t::*handler)())
{
    gui::Button* button = source->Clone();
    row->AddChild(button, true, true);
    const float legendX = static_cast<float>(m_pLegend->GetPixelX());
    const float legendW = static_cast<float>(std::max(m_pLegend->GetPixelWidth(), 1));
    button->SetRelX((static_cast<float>(source->GetPixelX()) - legendX) / legendW, false);
    button->SetPixelSize(source->GetPixelWidth(), source->GetPixelHeight(), true);
    button->AddEventCallback(gui::evtClicked, NewCallback<MethodCallback<ListEntry_t>>(row, handler));
    return button;
}

// --- refreshing ----------------------------------------------------------------------------

void GuiBalance::GuiBalance_Graph::RefreshChart()
{
    if (!m_bInitialised)
        return;
    // PlaceMarkers only shows markers, so those of the previous selection must be hidden first.
    HideMarkers();
    PlaceMarkers();
    // Runs before the deposit is written, because its result decides between the amount and the
    // "bankrupt" text.
    const bool bankrupt = CollectSeries();
    if (bankrupt)
    {
        LanguageImpl* language = LANGUAGE();
        language->SetFolder(u"global");
        m_pDeposit->SetText(language->GetEntry(u"bankrupt").textual, true);
    }
    else
    {
        Balance* balance = BALANCE();
        m_pDeposit->SetText(balance->FormatMoney(balance->GetDeposit(m_iSelectedPlayer)), true);
    }
    DrawChart(bankrupt);
}

void GuiBalance::GuiBalance_Graph::HideMarkers()
{
    // One index serves both arrays, which have kBossCount elements each.
    for (size_t boss = 0; boss < m_Markers.size(); ++boss)
    {
        for (gui::Button* marker : m_Markers[boss])
            marker->SetVisible(false);
        for (gui::Picture* marker : m_SelectedMarkers[boss])
            marker->SetVisible(false);
    }
    SetChartShown(m_pFirstColumnLabel, false);
    for (gui::Text* label : m_ColumnLabels)
        label->SetVisible(false);
}

// The avatar's name is lowered before comparing, as the table is in lower case. A player without
// an avatar, or with a name not in the table, gives -1 and so no marker.
int32 GuiBalance::GuiBalance_Graph::FindBoss(int32 playerNumber) const
{
    GameObjectPtr avatar;
    USERMANAGER()->GetAvatarByPlayernumber(avatar, playerNumber);
    if (!avatar)
        return -1;
    const WString name = ToLowerAZ(avatar->GetName());
    for (int32 boss = 0; boss < kBossCount; ++boss)
        if (name == kChartBosses[boss])
            return boss;
    return -1;
}

// The boss picks the vector and the player number the element: player 2 with valdane uses
// m_Markers[1][2], or m_SelectedMarkers[1][2] when selected.
void GuiBalance::GuiBalance_Graph::PlaceMarkers()
{
    const int32 players = USERMANAGER()->m_iPlayerCount;
    for (int32 player = 0; player < players; ++player)
    {
        const int32 boss = FindBoss(player);
        if (boss < 0)
            continue;
        const auto slot = static_cast<size_t>(player);
        gui::Component* marker = nullptr;
        // A layout whose vectors are shorter than the airlines shows no marker for the rest.
        if (player == m_iSelectedPlayer)
        {
            const STDvector<gui::Picture*>& selected = m_SelectedMarkers[static_cast<size_t>(boss)];
            marker = slot < selected.size() ? selected[slot] : nullptr;
        }
        else
        {
            const STDvector<gui::Button*>& markers = m_Markers[static_cast<size_t>(boss)];
            marker = slot < markers.size() ? markers[slot] : nullptr;
        }
        if (!marker)
            continue;
        marker->SetVisible(true);
        BringToFront(marker);
    }
}

// Reverses PlaceMarkers: the button's place in its vector is the player number, so the third
// button of a boss selects player 2. A sender found in no vector leaves the selection as it is,
// but the chart is still redrawn.
void GuiBalance::GuiBalance_Graph::OnMarkerPressed(gui::Component* sender)
{
    if (!m_bInitialised || !sender)
        return;
    for (const STDvector<gui::Button*>& markers : m_Markers)
    {
        const auto found = std::find(markers.begin(), markers.end(), sender);
        if (found != markers.end())
            m_iSelectedPlayer = static_cast<int32>(found - markers.begin());
    }
    RefreshChart();
}

// --- the time window -----------------------------------------------------------------------

void GuiBalance::GuiBalance_Graph::ToLastDay()
{
    m_iEndDay = ElapsedDays();
    RefreshChart();
}

void GuiBalance::GuiBalance_Graph::ToFirstDays()
{
    // With a point per day the chart shows 6 x 1 + 1 = 7 points, so a window that starts on day 0
    // ends on day 6.
    m_iEndDay = kPointsPerStep;
    RefreshChart();
}

void GuiBalance::GuiBalance_Graph::NextDay()
{
    // The window never moves past today. It moves by one day in the weekly view too.
    if (m_iEndDay < ElapsedDays())
        ++m_iEndDay;
    RefreshChart();
}

void GuiBalance::GuiBalance_Graph::PreviousDay()
{
    // Stops at the end day that ToFirstDays sets. An end day already at or below 6 stays
    // unchanged.
    if (m_iEndDay > kPointsPerStep)
        --m_iEndDay;
    RefreshChart();
}

void GuiBalance::GuiBalance_Graph::OnZoom(gui::Component* sender)
{
    if (!m_bInitialised || !sender)
        return;
    // Any zoom click brings the window back to today, even when the view is already at that zoom
    // step.
    m_iEndDay = ElapsedDays();
    // Zooming in goes from weeks to days, zooming out from days to weeks; there are no further
    // steps.
    if (sender == m_pZoomIn && m_iWeekly == 1)
        m_iWeekly = 0;
    else if (sender == m_pZoomOut && m_iWeekly == 0)
        m_iWeekly = 1;
    RefreshChart();
}
