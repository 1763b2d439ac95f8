/*
 * Draws one of three pages into a shared set of numbered rows, by hiding the layout's parts and
 * then showing those the page needs. BuildControls finds the controls and sizes the row vectors;
 * Show picks the first page and registers a timer callback, which Hide or the destructor takes
 * back. Tab clicks pass through SetTab to Refresh, which reads the list's mode and selection into
 * m_iListMode and m_pAirplane and calls OnUpdateEvent, the same drawing the timer runs. Within a
 * page, a row setter shows the label and reads the variable, SetValue writes the text and SetBar
 * adds a bar.
 */
#include "game/airplanewindows/GuiAirplaneInfo.h"

#include <cmath>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/RadiobuttonGroup.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/EventData.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "game/airline/AirplaneController.h"
#include "game/airplanewindows/AirplaneWindowsHost.h"
#include "game/airplanewindows/GuiAirplaneList.h"
#include "game/economy/Balance.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/GuiObjectListEntry.h"
#include "game/hud/HudWindows.h"
#include "game/objects/FindVariable.h"

namespace
{
// Registering and unregistering both go by this name; with two different names the timer would
// keep calling into a hidden window.
const char* const kInfoUpdateHandler = "GuiAirplaneInfo::OnUpdateEvent";
const char* const kScheduleWindow = "GuiAirplaneinfoSchedule";
// Bars are addressed by row number. The highest row with a bar is 9, the food quality of an
// airplane that has a kind (k + 8 with k = 1), so ten entries cover the pages.
constexpr uint32 kBarRows = 10;

// The cast is unchecked and relies on Find having been asked for T::TYPE, so T must be the class
// which that constant stands for.
template <class T>
T* FindAirplaneInfoPart(gui::Container* window, const WString& name)
{
    return static_cast<T*>(window->Find(name, T::TYPE, true, true));
}

// Row 3 of "textentry" gives "textentry_0_3". The first number is the column, which is 0 for the
// controls this window looks up.
WString RowName(const char16_t* base, uint32 row)
{
    return WString(base) + u"_0_" + ToWString(static_cast<int32>(row));
}

// The folder is state of the shared language object, so it is set right before each lookup.
// Without a language object the untranslated label is shown.
WString AirplaneInfoText(const WString& folder, const WString& label)
{
    if (!LanguageImpl::Exists())
        return label;
    LANGUAGE()->SetFolder(folder);
    return LANGUAGE()->GetEntry(label).textual;
}

// Takes a fraction, where 1.0 is 100 %, and rounds halves up: 0.756 becomes 76.1 before the floor
// and reads "76 %".
WString Percent(float value)
{
    return ToWString(static_cast<long long>(std::floor(value * 100.0f + 0.5f))) + u" %";
}

// Formats through the Balance, also for figures that are not money, such as thrust or range;
// without one the plain digits are shown.
WString Amount(int64 value)
{
    return Balance::Exists() ? BALANCE()->FormatMoney(value) : ToWString(static_cast<long long>(value));
}

// The schedule window, when this build has one.
GuiAppContainer* ScheduleWindow()
{
    // Null can come from a missing accessor or from the accessor itself, so callers test the
    // result before use.
    GameWindowAccessor accessor = FindWindowAccessor(kScheduleWindow);
    return accessor ? accessor() : nullptr;
}

// What the airplane list shows: its mode and the object of its selected row (0 for none).
int32 AirplaneListMode()
{
    return GUIAIRPLANELIST()->GetMode();
}

uint32 AirplaneListSelection()
{
    const GuiObjectListEntry* entry = GUIAIRPLANELIST()->GetSelectedEntry();
    return entry ? entry->GetObjectId() : 0;
}

// The variable of that type under the key into out; out keeps its value without one.
template <class T>
void ReadAirplaneValue(const GameObject& airplane, HashKey key, T& out)
{
    if (const T* value = FindVariable<T>(airplane, key))
        out = *value;
}

// The null test must stay first: the host is asked only about an object that is there.
bool IsOfAirplane(const GameObjectPtr& object)
{
    return object && AirplaneWindowsHost::Get()->IsAirplaneObject(object);
}
} // namespace

GuiAirplaneInfo* GUIAIRPLANEINFO()
{
    return GuiAirplaneInfo::Instance();
}

GuiAirplaneInfo::GuiAirplaneInfo()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"airplaneinfo")
{
}

GuiAirplaneInfo::~GuiAirplaneInfo()
{
    // The callback is bound to this object, so a window destroyed while still registered has to
    // withdraw it first. The host is tested because the removal goes through it.
    if (m_bUpdateRegistered && gui::GuiHost::Get())
        gui::GuiHost::Get()->UnregisterCallback(evtTimer, kInfoUpdateHandler);
    delete m_pTabGroup;
}

// Stops with false at the first required control the layout lacks: the markers, the caption, the
// rename button, the four toggles and the five texts of each row. Missing backgrounds and bars do
// not fail the build.
bool GuiAirplaneInfo::BuildControls()
{
    if (m_bInitialised)
        return true;
    // 1. and 2. The markers only say where the window goes; the caption keeps its pixel size.
    if (!(m_pAnchorMarker = FindAirplaneInfoPart<gui::Picture>(this, u"anchor_airplaneinfo")) ||
        !(m_pSetPositionMarker = FindAirplaneInfoPart<gui::Picture>(this, u"setposition_airplaneinfo")))
        return false;
    m_pAnchorMarker->SetVisible(false);
    m_pSetPositionMarker->SetVisible(false);
    if (!(m_pCaption = FindAirplaneInfoPart<gui::Text>(this, u"caption")))
        return false;
    m_pCaption->SetText(WString(), true);
    BringToFront(m_pCaption);
    m_pCaption->m_bRelativeSizeRules = false;

    // 3. and 4. The rename button and the toggles.
    using Plain = MethodCallback<GuiAirplaneInfo, void>;
    if (!InitButton(this, u"rename", m_pRenameButton, NewCallback<Plain>(this, &GuiAirplaneInfo::OnRenameClicked),
                    gui::evtClicked, true))
        return false;
    // Disabled until Show, which enables it once the window is up.
    m_pRenameButton->SetEnabled(false);
    // An earlier call may have created the group and then failed further down; the test keeps that
    // group instead of allocating a second one over it.
    if (!m_pTabGroup)
        m_pTabGroup = new gui::RadiobuttonGroup();
    m_pInfoToggle = InitToggleButton(this, u"info_off", u"info_on", m_pTabGroup,
                                     NewCallback<Plain>(this, &GuiAirplaneInfo::OnInfoClicked));
    m_pPerformanceToggle = InitToggleButton(this, u"performance_off", u"performance_on", m_pTabGroup,
                                            NewCallback<Plain>(this, &GuiAirplaneInfo::OnPerformanceClicked));
    m_pStaffToggle = InitToggleButton(this, u"staff_off", u"staff_on", m_pTabGroup,
                                      NewCallback<Plain>(this, &GuiAirplaneInfo::OnStaffClicked));
    // No group here: the schedule toggle follows another window's state and must be able to stay
    // checked beside whichever page toggle is checked.
    m_pScheduleToggle = InitToggleButton(this, u"schedule_off", u"schedule_on", nullptr,
                                         NewCallback<Plain>(this, &GuiAirplaneInfo::OnScheduleClicked));
    if (!m_pInfoToggle || !m_pPerformanceToggle || !m_pStaffToggle || !m_pScheduleToggle)
        return false;

    // 5. and 6. Backgrounds and bars: a layout with fewer of them leaves the rest empty.
    CollectBackgrounds(u"valueback", m_ValueBacks);
    CollectBackgrounds(u"longvalueback", m_LongValueBacks);
    CollectBackgrounds(u"headerback", m_HeaderBacks);
    InitBars(kBarRows);

    // 7. and 8. As many rows as the layout's vector of labels has.
    auto* first = FindAirplaneInfoPart<gui::Text>(this, u"textentry_0_0");
    // The sizes are signed, and a negative one cast to size_t would ask for an enormous number of
    // rows, so it is refused before the cast.
    if (!first || first->m_iVectorSizeX < 0 || first->m_iVectorSizeY < 0)
        return false;
    const size_t rows = static_cast<size_t>(first->m_iVectorSizeY);
    // The five vectors get the same length, filled with null, before the first row is looked up.
    // HasRow depends on this: it compares the index with m_LabelTexts only and then indexes three
    // of the others.
    for (STDvector<gui::Text*>* texts :
         {&m_LabelTexts, &m_LabelFullTexts, &m_ValueTexts, &m_LongValueTexts, &m_FullValueTexts})
        texts->assign(rows, nullptr);
    for (uint32 i = 0; i < rows; ++i)
        if (!InitRow(i))
            return false;
    return true;
}

// Finds the five texts of one row and stores them under the same index. One missing text fails the
// row, and with it BuildControls.
bool GuiAirplaneInfo::InitRow(uint32 row)
{
    struct Part
    {
        const char16_t* base;
        STDvector<gui::Text*>* texts;
        bool hidden;
    };
    const Part parts[] = {{u"textentry", &m_LabelTexts, false},
                          {u"textentryfull", &m_LabelFullTexts, false},
                          {u"valueentry", &m_ValueTexts, false},
                          {u"longvalueentry", &m_LongValueTexts, true},
                          {u"valueentryfull", &m_FullValueTexts, true}};
    for (const Part& part : parts)
    {
        gui::Text* text = FindAirplaneInfoPart<gui::Text>(this, RowName(part.base, row));
        if (!text)
            return false;
        // This runs after the backgrounds and bars have been taken into the window, so the texts
        // end up in front of them.
        BringToFront(text);
        if (part.hidden)
            text->SetVisible(false);
        (*part.texts)[row] = text;
    }
    return true;
}

// Sizes the vector from the "_0_0" picture and fills it in row order. The vector stays empty when
// that first picture is missing, and a gap in the numbering leaves null from there on, so users
// test both the length and the entry.
bool GuiAirplaneInfo::CollectBackgrounds(const WString& baseName, STDvector<gui::Picture*>& pictures)
{
    auto* first = static_cast<gui::Picture*>(Find(baseName + u"_0_0", gui::Picture::TYPE, false, false));
    if (!first || first->m_iVectorSizeX < 0 || first->m_iVectorSizeY < 0)
        return false;
    pictures.assign(static_cast<size_t>(first->m_iVectorSizeY), nullptr);
    for (uint32 i = 0; i < pictures.size(); ++i)
    {
        auto* picture = static_cast<gui::Picture*>(Find(RowName(baseName.c_str(), i), gui::Picture::TYPE, false, false));
        if (!picture)
            return false;
        AdoptHidden(picture);
        pictures[i] = picture;
    }
    return true;
}

// Pairs the pictures of a row by name, for example "bargreen_0_2" with "barred_0_2", into one life
// bar. The vector keeps its full length when the search stops early; the bars not reached stay
// null and SetBar skips them.
bool GuiAirplaneInfo::InitBars(uint32 count)
{
    m_Bars.assign(count, nullptr);
    for (uint32 i = 0; i < count; ++i)
    {
        auto* green = static_cast<gui::Picture*>(Find(RowName(u"bargreen", i), gui::Picture::TYPE, false, false));
        if (!green)
            return false;
        gui::LifeBar* bar = InitLifeBar(this, RowName(u"barred", i), green, false);
        if (!bar)
            return false;
        AdoptHidden(bar);
        m_Bars[i] = bar;
    }
    return true;
}

void GuiAirplaneInfo::AdoptHidden(gui::Component* component)
{
    // A component that already belongs to the window is not attached again.
    if (component->GetParent() != this)
        component->SetParent(this, true, true, true, true);
    component->SetVisible(false);
}

// The base class opens the window first; then the mode and the place are read, the toggles are set
// and the first page is drawn. The timer is registered last, when there is a page for it to
// redraw.
void GuiAirplaneInfo::Show()
{
    if (!m_bInitialised)
        return;
    // 1. and 2. Open, and where the window is shown decides what it shows first.
    GuiAppContainer::Show();
    m_iListMode = AirplaneListMode();
    const String state = CurrentHudState();
    m_bFromWorldMap = state == "worldmap";
    m_bFromEditor = state == "airplaneeditor" || state == "graveyard";
    // 3. and 4.
    m_pRenameButton->SetEnabled(true);
    m_pRenameButton->SetVisible(true);
    ErrorAt(u"Source\\GuiAirplaneInfo", 439)->ConsoleFormat(u"sCurrentState: #", ToWide(state.c_str()));

    // 5. The schedule goes with the world map's own airplanes, where the game has it.
    GuiAppContainer* schedule = ScheduleWindow();
    // The three conditions also decide the toggle: it is enabled and checked together, so a
    // checked toggle means the schedule was opened here.
    const bool withSchedule = schedule && m_bFromWorldMap && m_iListMode == 0;
    m_pScheduleToggle->SetEnabled(withSchedule);
    m_pScheduleToggle->SetChecked(withSchedule);
    if (withSchedule)
        schedule->Open();

    // 6. to 8.
    m_pTabGroup->UncheckAll();
    for (gui::Radiobutton* toggle : {m_pInfoToggle, m_pPerformanceToggle, m_pStaffToggle})
        toggle->SetEnabled(true);
    // On the world map and in the airplane editor or graveyard the performance page comes first,
    // elsewhere the crew page. Both ways end in SetTab, which checks the matching toggle again
    // after the UncheckAll above.
    if (m_bFromWorldMap || m_bFromEditor)
        SetTab(kPerformancePage, m_pPerformanceToggle);
    else
        OnStaffClicked();
    Refresh();

    // 9.
    if (!m_bUpdateRegistered)
    {
        // Half a second expressed in ticks, cut to a whole number: a tick of 0.125 s gives 4. A
        // tick length of 0 or less gives 0 instead of a division by it.
        const float tick = gui::GuiHost::Get()->GetTickLength();
        const uint16 ticks = tick > 0.0f ? static_cast<uint16>(static_cast<uint32>(0.5f / tick)) : 0;
        using Handler = MethodCallback1Param<GuiAirplaneInfo, bool, const EventData&>;
        gui::GuiHost::Get()->RegisterCallback(kInfoUpdateHandler,
                                              NewCallback<Handler>(this, &GuiAirplaneInfo::OnUpdateEvent), evtTimer,
                                              0, 0, ticks, 1);
        m_bUpdateRegistered = true;
    }
}

// Withdraws the timer and then moves the window by the distance between the markers. With the
// target marker at x = 300 and the anchor at x = 20 the window goes to 280, which puts its anchor
// on the target.
void GuiAirplaneInfo::Hide()
{
    GuiAppContainer::Hide();
    if (m_bUpdateRegistered)
    {
        gui::GuiHost::Get()->UnregisterCallback(evtTimer, kInfoUpdateHandler);
        m_bUpdateRegistered = false;
    }
    // The markers are found by BuildControls, so the position can be worked out only once the
    // window has been built.
    if (m_bInitialised)
        SetRelPos(m_pSetPositionMarker->GetRelX() - m_pAnchorMarker->GetRelX(),
                  m_pSetPositionMarker->GetRelY() - m_pAnchorMarker->GetRelY(), true);
}

void GuiAirplaneInfo::Refresh()
{
    if (!m_bInitialised)
        return;
    m_iListMode = AirplaneListMode();
    // Renaming belongs to mode 0, the player's own airplanes; Show makes the button visible
    // beforehand, and this line settles it for the current mode.
    m_pRenameButton->SetVisible(m_iListMode == 0);
    GameObjectPtr object;
    // A failed lookup leaves the earlier airplane and its page as they are, while a lookup that
    // succeeds with a null object closes the window.
    if (!GameObjectManager::GetInstance()->GetObject(AirplaneListSelection(), &object))
        return;
    if (!object)
    {
        Close();
        return;
    }
    // The selection may be an object that belongs to an airplane. The object itself is the
    // fallback, replaced by the airplane when the host can name one.
    m_pAirplane = object;
    GameObjectPtr airplane;
    if (IsOfAirplane(object) && AirplaneWindowsHost::Get()->GetAirplaneOfObject(object, airplane) && airplane)
        m_pAirplane = airplane;
    // Draws at once through the timer's handler, so a new selection or tab does not wait for the
    // next tick.
    OnUpdateEvent(EventData());
}

bool GuiAirplaneInfo::OnUpdateEvent(const EventData&)
{
    // An early return here leaves the rows untouched. A window that is still opening counts as
    // open, so its first page is drawn during the opening.
    if (!m_pAirplane || !m_bInitialised || !(IsOpen() || IsOpening()))
        return false;
    // The pages only turn parts on, so everything from the last drawing is hidden first. Otherwise
    // switching from a long page to a short one would leave old rows standing. An object that is
    // no airplane therefore shows an empty page.
    HideRows();
    if (!IsOfAirplane(m_pAirplane))
        return false;
    if (const WString* name = FindVariable<WString>(*m_pAirplane, OBJECTNAME))
        m_pCaption->SetText(*name, true);
    switch (m_iPage)
    {
    case kInfoPage:
        ShowInfoPage();
        break;
    case kPerformancePage:
        ShowPerformancePage();
        break;
    case kStaffPage:
        ShowStaffPage();
        break;
    default:
        break;
    }
    return false;
}

// Takes the vectors of texts, pictures and bars alike; null entries, left by a layout with fewer
// backgrounds or bars, are passed over.
void GuiAirplaneInfo::HideRows()
{
    const auto hide = [](const auto& parts) {
        for (gui::Component* part : parts)
            if (part)
                part->SetVisible(false);
    };
    hide(m_LabelFullTexts);
    hide(m_LabelTexts);
    hide(m_ValueTexts);
    hide(m_LongValueTexts);
    hide(m_FullValueTexts);
    hide(m_ValueBacks);
    hide(m_LongValueBacks);
    hide(m_HeaderBacks);
    hide(m_Bars);
}

bool GuiAirplaneInfo::HasRow(uint32 row) const
{
    // A layout with fewer rows than a page writes: the rows past its end are skipped.
    return row < m_LabelTexts.size() && m_LabelTexts[row] && m_ValueTexts[row] && m_LongValueTexts[row] &&
           m_FullValueTexts[row];
}

// Shows either the short or the long value of a row with its background, and hides the other.
// Backgrounds are optional and tested one by one; the texts are covered by HasRow.
void GuiAirplaneInfo::ShowRowParts(uint32 row, bool isLong, const WString& label, const WString& folder)
{
    if (!HasRow(row))
        return;
    const auto show = [row](const STDvector<gui::Picture*>& backs, bool visible) {
        if (row < backs.size() && backs[row])
            backs[row]->SetVisible(visible);
    };
    show(m_ValueBacks, !isLong);
    show(m_LongValueBacks, isLong);
    m_ValueTexts[row]->SetVisible(!isLong);
    m_LongValueTexts[row]->SetVisible(isLong);
    m_LabelTexts[row]->SetVisible(true);
    m_LabelTexts[row]->SetText(AirplaneInfoText(folder, label), true);
}

// The label is shown even when the airplane lacks the variable; out then keeps what the caller put
// in, so callers set a default first.
void GuiAirplaneInfo::SetStringRow(HashKey key, uint32 row, bool isLong, const WString& label, const WString& folder,
                                   String& out)
{
    ShowRowParts(row, isLong, label, folder);
    ReadAirplaneValue(*m_pAirplane, key, out);
}

void GuiAirplaneInfo::SetIntRow(HashKey key, uint32 row, bool isLong, const WString& label, const WString& folder,
                                int32& out)
{
    ShowRowParts(row, isLong, label, folder);
    ReadAirplaneValue(*m_pAirplane, key, out);
}

// The year has a setter of its own because it is read as uint16, and the lookup goes by type as
// well as key.
void GuiAirplaneInfo::SetConstructionYearRow(uint32 row, bool isLong, const WString& label, const WString& folder,
                                             uint16& out)
{
    ShowRowParts(row, isLong, label, folder);
    ReadAirplaneValue(*m_pAirplane, CONSTRUCTIONYEAR, out);
}

void GuiAirplaneInfo::SetFloatRow(HashKey key, uint32 row, bool isLong, const WString& label, const WString& folder,
                                  float& out)
{
    ShowRowParts(row, isLong, label, folder);
    ReadAirplaneValue(*m_pAirplane, key, out);
}

// Writes the text only. The caller must pass the same isLong as to the row setter, or the text
// lands in the hidden one of the two.
void GuiAirplaneInfo::SetValue(uint32 row, bool isLong, const WString& text)
{
    if (HasRow(row))
        (isLong ? m_LongValueTexts : m_ValueTexts)[row]->SetText(text, true);
}

// Takes a fraction and limits it to 0 to 1: 1.3 fills the bar, -0.2 empties it. A row without a
// bar keeps its text alone.
void GuiAirplaneInfo::SetBar(uint32 row, float value, bool showRemainder)
{
    if (row >= m_Bars.size() || !m_Bars[row] || !HasRow(row))
        return;
    gui::LifeBar* bar = m_Bars[row];
    bar->SetVisible(true);
    // NaN and anything not above 0 show an empty bar.
    bar->SetValue(value > 0.0f ? std::fmin(value, 1.0f) : 0.0f);
    bar->UpdateBars();
    bar->UpdateTooltip();
    if (bar->GetSecondBar())
        bar->GetSecondBar()->SetVisible(showRemainder);
    // The value reads over its bar.
    BringToFront(m_ValueTexts[row]);
}

// A known kind takes rows 0 and 1 for a heading and its name, and k = 1 moves the rest down by
// one: the condition stands in row 2 with a kind and in row 1 without. The last row is k + 8.
void GuiAirplaneInfo::ShowInfoPage()
{
    GameObject& airplane = *m_pAirplane;
    const String* kind = FindVariable<String>(airplane, KIND);
    const uint32 k = kind ? 1 : 0;
    if (kind && HasRow(1))
    {
        if (1 <= m_HeaderBacks.size() && m_HeaderBacks[0])
            m_HeaderBacks[0]->SetVisible(true);
        if (HasRow(0))
        {
            m_FullValueTexts[0]->SetVisible(true);
            m_FullValueTexts[0]->SetText(AirplaneInfoText(u"airplane", u"airplanetype"), true);
        }
        m_FullValueTexts[1]->SetVisible(true);
        m_FullValueTexts[1]->SetText(AirplaneInfoText(u"kind", ToWide(kind->c_str())), true);
    }

    float condition = 0.0f;
    SetFloatRow(MAINTENANCECONDITION, k + 1, false, u"maintenancecondition", u"airplane", condition);
    SetValue(k + 1, false, Percent(condition));
    SetBar(k + 1, condition, true);

    // For airplanes on offer the page ends here with the price; the flight, load and quality rows
    // below are for the player's own.
    if (m_iListMode != 0)
    {
        int32 worth = 0;
        SetIntRow(WORTH, k + 2, true, u"worth", u"airplane", worth);
        SetValue(k + 2, true, Amount(worth));
        return;
    }
    // The setter is used for its label and layout; the number it reads is dropped, and the sale
    // value from the Balance is shown instead, or 0 without a Balance.
    int32 unused = 0;
    SetIntRow(WORTH, k + 2, true, u"salevalue", u"airplaneinfo", unused);
    SetValue(k + 2, true, Amount(Balance::Exists() ? BALANCE()->GetAirplaneSaleValue(m_pAirplane) : 0));

    const std::pair<HashKey, const char16_t*> ports[] = {{LASTPORTNAME, u"lastportname"},
                                                         {TARGETPORTNAME, u"targetportname"}};
    for (uint32 i = 0; i < 2; ++i)
    {
        // Declared inside the loop so that it starts empty: a missing second port shows the "?"
        // entry and not the first port's name.
        String port;
        SetStringRow(ports[i].first, k + 3 + i, false, ports[i].second, u"global", port);
        SetValue(k + 3 + i, false,
                 port.empty() ? AirplaneInfoText(u"flightinfo", u"?") : AirplaneInfoText(u"port", ToWide(port.c_str())));
    }
    int32 state = 0;
    SetIntRow(SCHEDULESTATE, k + 5, false, u"schedulestate", u"global", state);
    SetValue(k + 5, false, AirplaneInfoText(u"schedulestate", GetScheduleStateName(state)));

    // Must come before the row is read, so that the load shown is the one this update leaves in
    // the airplane.
    AirplaneController::UpdateSeatLoad(m_pAirplane);
    float load = 0.0f;
    SetFloatRow(OVERALLSEATLOAD, k + 6, false, u"overallseatload", u"airplane", load);
    SetValue(k + 6, false, Percent(load));
    SetBar(k + 6, load, true);

    float equipment = 0.0f;
    SetFloatRow(SATEQUIPMENT, k + 7, false, u"equipmentquality", u"airplane", equipment);
    // The quality shown is the product of two variables: 0.8 with a modifier of 0.5 reads "40 %".
    // Without a modifier the factor is 0, and so is the row.
    equipment *= FindValueOr<float>(airplane, SATEQUIPMENTMODIFIER, 0.0f);
    SetValue(k + 7, false, Percent(equipment));
    SetBar(k + 7, equipment, true);

    float food = 0.0f;
    SetFloatRow(SATFOOD, k + 8, false, u"foodquality", u"airplane", food);
    SetValue(k + 8, false, Percent(food));
    SetBar(k + 8, food, true);
}

// Fills rows 0 to 7 in fixed order, and row 8 with the price when new airplanes are listed (mode
// 1).
void GuiAirplaneInfo::ShowPerformancePage()
{
    uint16 year = 0;
    SetConstructionYearRow(0, false, u"constructiontime", u"airplane", year);
    SetValue(0, false, ToWString(static_cast<int32>(year)));

    int32 thrust = 0;
    SetIntRow(THRUST, 1, false, u"thrust", u"airplane", thrust);
    SetValue(1, false, Amount(thrust));

    float range = 0.0f;
    SetFloatRow(RANGE, 2, false, u"range", u"airplane", range);
    // Rounded to the nearest whole number before the cast, which alone would cut the fraction:
    // 1249.5 gives 1250.
    SetValue(2, false, Amount(static_cast<int64>(std::floor(range + 0.5f))));
    float speed = 0.0f;
    SetFloatRow(TRAVELSPEED, 3, false, u"travelspeed", u"airplane", speed);
    SetValue(3, false, Amount(static_cast<int64>(std::floor(speed + 0.5f))));

    int32 costs = 0;
    SetIntRow(MAINTENANCECOSTS, 4, false, u"decayreductioncost", u"airplane", costs);
    const float decay = Balance::Exists() ? BALANCE()->GetMaintenanceDecaySpeed(m_pAirplane) : 0.0f;
    // The cost of the decay, with the decay speed scaled by 100: a speed of 0.02 at costs of 500
    // gives 0.02 * 100 * 500 = 1000. Without a Balance the speed is 0 and the row shows 0.
    SetValue(4, false, Amount(static_cast<int64>(std::floor(decay * 100.0f * float(costs) + 0.5f))));

    const std::pair<HashKey, const char16_t*> amounts[] = {
        {MAXFUEL, u"maxfuel"}, {CONSUMPTION, u"consumption"}, {MAXNUMBOOKEDSEAT, u"numseat"}};
    for (uint32 i = 0; i < 3; ++i)
    {
        int32 value = 0;
        SetIntRow(amounts[i].first, 5 + i, false, amounts[i].second, u"airplane", value);
        SetValue(5 + i, false, Amount(value));
    }
    if (m_iListMode == 1)
    {
        int32 worth = 0;
        SetIntRow(WORTH, 8, true, u"worth", u"airplane", worth);
        SetValue(8, true, Amount(worth));
    }
}

// An own airplane fills rows 0 to 7, with the crew on hand beside the crew needed. In the other
// modes the actual crew and the quality rows are left out, and the four requirements stand in rows
// 1 to 4.
void GuiAirplaneInfo::ShowStaffPage()
{
    GameObject& airplane = *m_pAirplane;
    const bool owned = m_iListMode == 0;
    // Read without a test: a missing one is the object model's record and its default.
    const auto count = [&airplane](HashKey key) {
        return static_cast<int32>(airplane.GetVariable<STDvector<uint32>>(key).size());
    };
    const auto plainRow = [this](uint32 row, const char16_t* label, int32 value) {
        ShowRowParts(row, false, label, u"airplane");
        SetValue(row, false, ToWString(value));
    };
    uint32 row = 0;
    if (owned)
        plainRow(row, u"numpilot", count(PILOTIDLIST));
    // Set outright, so the needed pilots stand in row 1 whether or not row 0 was written.
    row = 1;
    plainRow(row++, u"numneededpilot", airplane.GetVariable<uint16>(MINNUMPILOT));
    if (owned)
        plainRow(row++, u"numsteward", count(STEWARDIDLIST));
    plainRow(row++, u"numneededsteward", airplane.GetVariable<uint16>(MINNUMSTEWARD));
    plainRow(row++, u"maxnumpilot", airplane.GetVariable<uint16>(MAXNUMPILOT));
    plainRow(row++, u"maxnumsteward", airplane.GetVariable<uint16>(MAXNUMSTEWARD));
    if (!owned)
        return;
    const std::pair<const char16_t*, float> qualities[] = {
        {u"qualitypilot", AirplaneController::GetPilotFactor(m_pAirplane)},
        {u"qualitysteward", AirplaneController::GetStewardFactor(m_pAirplane)}};
    for (const auto& [label, factor] : qualities)
    {
        // Rounded once and used for both the number and the bar, so the two agree: a factor of
        // 0.876 reads 88 and fills the bar to 0.88.
        const int32 quality = static_cast<int32>(std::floor(factor * 100.0f + 0.5f));
        plainRow(row, label, quality);
        SetBar(row++, float(quality) * 0.01f, false);
    }
}

// The page must be stored before Refresh, which draws by m_iPage. Clearing the group first leaves
// this one page toggle checked, also when no click has led here.
void GuiAirplaneInfo::SetTab(int32 page, gui::Radiobutton* toggle)
{
    m_iPage = page;
    m_pTabGroup->UncheckAll();
    toggle->SetChecked(true);
    Refresh();
}

void GuiAirplaneInfo::OnInfoClicked()
{
    SetTab(kInfoPage, m_pInfoToggle);
}

void GuiAirplaneInfo::OnPerformanceClicked()
{
    SetTab(kPerformancePage, m_pPerformanceToggle);
}

void GuiAirplaneInfo::OnStaffClicked()
{
    SetTab(kStaffPage, m_pStaffToggle);
}

// Decides by the schedule window's own state and sets the toggle to match, so the two agree again
// even if that window was closed elsewhere.
void GuiAirplaneInfo::OnScheduleClicked()
{
    GuiAppContainer* schedule = ScheduleWindow();
    if (!schedule)
    {
        m_pScheduleToggle->SetChecked(false);
        return;
    }
    if (schedule->IsOpen())
    {
        schedule->Close();
        m_pScheduleToggle->SetChecked(false);
        return;
    }
    schedule->Open();
    m_pScheduleToggle->SetChecked(true);
}

// Edits a copy of the name and writes it back only when the dialog returns 0; other results leave
// the airplane as it was.
void GuiAirplaneInfo::OnRenameClicked()
{
    if (!m_pAirplane || !m_bInitialised || !m_pAirplane->HasVariable<WString>(OBJECTNAME))
        return;
    if (LanguageImpl::Exists())
        LANGUAGE()->SetFolder(u"texteditdialog");
    WString name = m_pAirplane->GetVariable<WString>(OBJECTNAME);
    if (GUIMANAGER()->ShowTextEditDialog(name, u"captiontext", u"text", 0, 11, 2, WString(), WString(), WString(),
                                         u"texteditdialog") != 0)
        return;
    m_pAirplane->GetVariable<WString>(OBJECTNAME) = name;
    // Marks the name as chosen by the user. The flag is added when the airplane does not have it
    // yet.
    if (bool* named = FindVariable<bool>(*m_pAirplane, OBJECTNAMEUSERDEFINED))
        *named = true;
    else
        m_pAirplane->AddVariable<bool>("objectnameuserdefined", true);
    // The caption follows at once instead of at the next timed refresh.
    m_pCaption->SetText(name, true);
}

WString GuiAirplaneInfo::GetScheduleStateName(int32 state)
{
    static const char16_t* const kNames[] = {u"idle",     u"embark",    u"takeoff",   u"ascend",     u"fly",
                                             u"descend",  u"touchdown", u"disembark", u"maintenance"};
    // The bound 9 is the number of names above and must change with them: 8 gives "maintenance",
    // while 9 and -1 give an empty string.
    return state >= 0 && state < 9 ? WString(kNames[state]) : WString();
}
