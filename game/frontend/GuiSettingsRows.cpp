// The settings window's page: one row per option of the current folder, its controls
// chosen by the option's "GUIElement", each change applied to the running game at once.
#include <algorithm>
#include <sstream>

#include "base/application/Application.h"
#include "base/application/OptionValues.h"
#include "base/application/Options.h"
#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/IGuiRenderer.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Slider.h"
#include "base/gui/StdValues.h"
#include "base/gui/Text.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "game/frontend/GuiSettings.h"

namespace
{
// While the quality is a preset, the graphics tab shows only these (to others than
// developers).
const char* const kPresetIndependentOptions[] = {"ScreenResolution", "Fullscreen", "GraphicQuality"};

// BuildPage asks this only while a preset governs the graphics tab: a name outside the list is
// then skipped, or shown greyed to a developer.
bool IsPresetIndependent(const String& name)
{
    return std::any_of(std::begin(kPresetIndependentOptions), std::end(kPresetIndependentOptions),
                       [&name](const char* shown) { return name == shown; });
}

// The label is itself the key, looked up in the folder the language object has set; BuildPage sets
// "settings" before it makes the first row.
WString SettingsTextual(const String& label)
{
    return LANGUAGE()->GetEntry(ToWide(label)).textual;
}

// A control is tied to its option by name alone: the row builders name arrows, sliders and on/off
// buttons after option.name, and the handlers find the entry again through it. A control given
// another name would lose its option, so callers test for null.
OptionEntry* SettingsOptionOf(const gui::Component* component)
{
    return component ? OPTIONS()->FindOption(ToNarrow(component->GetName())) : nullptr;
}

using RowHandler = void (GuiSettings::*)(gui::Component*);
// The clicked control is passed on as the sender, so one handler serves the same button in all
// rows.
void BindSettingsRow(gui::Component* control, GuiSettings* window, RowHandler handler)
{
    control->AddEventCallback1Param(gui::evtClicked,
                                    NewCallback<MethodCallback1Param<GuiSettings, void, gui::Component*>>(window, handler));
}

// Text that does not begin with a number gives 0, and so does an empty string; "0.75" gives 0.75.
float SettingsReadFloat(const String& text)
{
    StringStream in(text);
    float value = 0.0f;
    in >> value;
    return value;
}
} // namespace

// ApplyOption gets only the name, so the new value has to be stored before the call. The committed
// value is written as well because the rows are built from it: without that, the next BuildPage
// would show the old value.
void GuiSettings::SetOption(OptionEntry& option, const String& value)
{
    option.value = value;
    option.committedValue = value;
    OPTIONS()->ApplyOption(option.name);
}

// The text comes back without a parent; the caller has to hand it to the list's grid or to a
// button.
gui::Text* GuiSettings::MakeRowText(const WString& text, int32 font) const
{
    auto* label = new gui::Text();
    label->SetText(text, false);
    label->SetAlignment(GetTextAlignment());
    label->SetTextColors(m_kTextColor, m_kTextShadowColor);
    label->SetFontHandle(font);
    return label;
}

// A missing template gives null, which callers must expect. The row control must already have its
// place in the grid, as its pixel rectangle decides the clone's height on the page. The clone is
// made visible because the templates themselves stay hidden.
gui::Button* GuiSettings::CloneIntoRow(gui::Button* source, const OptionEntry& option, const gui::Component* row)
{
    if (!source)
        return nullptr;
    gui::Button* clone = source->Clone();
    clone->SetName(ToWide(option.name));
    clone->SetVisible(true);
    m_pList->AddChild(clone, true, true);
    PlaceInRow(clone, source, row);
    return clone;
}

// A row at y 100 with height 30 and a template 20 high give 100 + (30 - 20) / 2 = 105. A template
// 40 high gives 95 and overhangs the row equally on both sides. The row may be the control itself,
// since y is worked out before the rectangle changes.
void GuiSettings::PlaceInRow(gui::Component* control, const gui::Component* source, const gui::Component* row)
{
    // The template's column, centred on the row's line.
    const int32 y = row->GetPixelY() + (row->GetPixelHeight() - source->GetPixelHeight()) / 2;
    control->SetPixelRect(source->GetPixelX(), y, source->GetPixelWidth(), source->GetPixelHeight(), true);
}

// Throws the old page away and builds it anew, so no pointer to a row's control may be kept across
// a call. The preset popup is the exception: m_pPresetPopup owns it, and it must outlive
// DeleteChildren because it is added to the list again at the end.
void GuiSettings::BuildPage()
{
    if (!m_bInitialised || !m_pList)
        return;
    Options* options = OPTIONS();
    // Done before the rows are made, because UpdateArrows compares the shown text with the
    // option's value list while the page is being built.
    options->FillAnisotropicFilterValues();

    gui::Container* popup = m_pPresetPopup.get();
    popup->SetVisible(false);
    // The old combo button goes with the list's children. The pointer stays null on a tab without
    // the quality option and is set again by AddComboRow.
    m_pQualityCombo = nullptr;
    // The size is noted now and put back after the popup has rejoined the list, so a rebuild does
    // not change it.
    const int32 popupWidth = popup->GetPixelWidth();
    const int32 popupHeight = popup->GetPixelHeight();

    m_pList->DeleteChildren();
    m_pList->ResetGrid();
    LANGUAGE()->SetFolder(u"settings");
    // The keys are the value texts just deleted with the list's children; a leftover entry would
    // be a dangling pointer.
    m_rowValues.clear();
    m_pQualityOption = options->FindOption("GraphicQuality");

    Application* application = GetApplication();
    const bool developer = application && application->IsDeveloperMode();
    // With the quality at "High" the graphics tab is cut down to the preset-independent options.
    // "Custom", another tab or a missing quality option leaves the page complete.
    const bool preset = m_sCurrentFolder == "gfx" && m_pQualityOption && m_pQualityOption->value != "Custom";
    int32 font = 0;
    if (gui::IGuiRenderer* renderer = gui::GuiHost::Get()->GetRenderer())
        font = renderer->CreateFont(m_sFontName, m_uFontSize, false);

    bool firstRow = true;
    // By index: applying an option may rebuild value lists, never the entries.
    for (std::size_t i = 0; i < options->m_entries.size(); ++i)
    {
        OptionEntry& option = options->m_entries[i];
        if (option.folder != m_sCurrentFolder)
            continue;
        bool editable = true;
        if (preset && !IsPresetIndependent(option.name))
        {
            // A developer still sees the options a preset governs, but cannot change them.
            if (!developer)
                continue;
            editable = false;
        }
        // firstRow is cleared only by an option that gets a row, so skipped options never cause a
        // line above the first one shown.
        if (!firstRow && m_pSeparator)
        {
            gui::Picture* separator = gui::Picture::Clone(m_pSeparator);
            m_pList->AddChild(separator, true, false);
            separator->SetRelRect(m_pList->m_fGridOriginX, m_pList->GetGridCursorY() + m_pList->m_fRowHeight,
                                  m_pList->GetGridWidth(), m_pList->m_fRowHeight, true);
        }
        firstRow = false;

        STDvector<gui::Component*> controls;
        const String& kind = option.guiElement;
        if (kind != "ClearLine")
        {
            gui::Text* label = MakeRowText(SettingsTextual(option.name), font);
            m_pList->AddToGrid(label, true, false);
            controls.push_back(label);
        }
        if (kind == "Inc/Dec")
            AddIncDecRow(option, font, controls);
        else if (kind == "Scrollbar")
            AddSliderRow(option, controls);
        else if (kind == "On/Off")
            AddOnOffRow(option, controls);
        else if (kind == "Combo")
            AddComboRow(option, font, controls);
        else if (kind == "ClearLine")
        {
            // A line of the grid is two cells, label and value. This kind has no label, so both
            // are skipped to leave an empty line.
            m_pList->SkipGridCell();
            m_pList->SkipGridCell();
        }
        else
        {
            // The label alone; its empty second cell keeps the next row on its own line.
            m_pList->SkipGridCell();
        }

        // This has to follow the row's construction: UpdateArrows may just have enabled an arrow,
        // and the row must end up disabled whatever its value.
        if (!editable)
        {
            const gui::GuiColor& grey = STDVALUES()->m_kDisabledColor;
            for (gui::Component* control : controls)
            {
                control->SetColor(grey.r, grey.g, grey.b, grey.a, true);
                control->SetEnabled(false);
            }
        }
    }

    m_pList->AddChild(popup, true, true);
    popup->SetPixelSize(popupWidth, popupHeight, true);
    // Told once, after the last child is in, so the list takes the whole page into account.
    m_pList->OnContentChanged();
}

// The text shows a translation while m_rowValues keeps the raw value under the text's pointer;
// StepRow steps from the raw value. A missing arrow template leaves the row with the other arrow
// or none.
void GuiSettings::AddIncDecRow(OptionEntry& option, int32 font, STDvector<gui::Component*>& controls)
{
    gui::Text* value = MakeRowText(SettingsTextual(option.committedValue), font);
    m_rowValues[value] = option.committedValue;
    m_pList->AddToGrid(value, true, false);
    controls.push_back(value);

    gui::Button* increase = CloneIntoRow(m_pIncrease, option, value);
    gui::Button* decrease = CloneIntoRow(m_pDecrease, option, value);
    for (gui::Button* arrow : {increase, decrease})
        if (arrow)
        {
            // StepRow goes from the clicked arrow through this link to the text, and from there to
            // the row's entry in m_rowValues.
            arrow->m_pFirstLink = value;
            controls.push_back(arrow);
        }
    // UpdateArrows reads these links by position, decrease first and increase second, so swapping
    // them would disable the wrong arrow at each end. They must be set before it is called below.
    value->m_pFirstLink = decrease;
    value->m_pSecondLink = increase;
    if (increase)
        BindSettingsRow(increase, this, &GuiSettings::OnIncrease);
    if (decrease)
        BindSettingsRow(decrease, this, &GuiSettings::OnDecrease);
    UpdateArrows(value, true);
}

// The option is found through the name of the decrease arrow, so a row without that arrow is left
// as it is.
void GuiSettings::UpdateArrows(gui::Text* valueText, bool tint)
{
    if (!m_bInitialised || !valueText)
        return;
    auto* decrease = static_cast<gui::Button*>(valueText->m_pFirstLink);
    auto* increase = static_cast<gui::Button*>(valueText->m_pSecondLink);
    const OptionEntry* option = SettingsOptionOf(decrease);
    if (!option)
        return;
    const auto& values = option->values;
    const auto shown = std::find(values.begin(), values.end(), ToNarrow(valueText->GetText()));
    // A translated value text is not among the values: the arrows stay as they are.
    if (shown == values.end())
        return;
    const gui::GuiColor& grey = STDVALUES()->m_kDisabledColor;
    // With the values "1", "2", "4", the text "1" disables decrease and "4" disables increase,
    // while "2" enables both. A list of one value disables both.
    const struct
    {
        gui::Button* arrow;
        bool atEnd;
    } arrows[] = {{decrease, shown == values.begin()}, {increase, shown + 1 == values.end()}};
    for (const auto& row : arrows)
    {
        if (!row.arrow)
            continue;
        row.arrow->SetEnabled(!row.atEnd);
        if (row.atEnd && tint)
            row.arrow->SetColor(grey.r, grey.g, grey.b, grey.a, true);
    }
}

namespace
{
// The neighbour of the shown value in the list; the shown value itself at an end or
// when it is not in the list.
String SteppedOptionValue(const OptionEntry& option, const String& shown, int step)
{
    const auto& values = option.values;
    const auto at = std::find(values.begin(), values.end(), shown);
    if (at == values.end())
        return shown;
    // The sum is signed, so one step down from index 0 gives -1 and is caught below. In a list of
    // three, one step up from index 2 gives 3, which is caught as well.
    const auto index = at - values.begin() + step;
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(values.size()))
        return shown;
    return values[static_cast<std::size_t>(index)];
}
} // namespace

void GuiSettings::StepRow(gui::Component* sender, int step)
{
    if (!m_bInitialised || !sender)
        return;
    OptionEntry* option = SettingsOptionOf(sender);
    auto row = m_rowValues.find(sender->m_pFirstLink);
    if (!option || row == m_rowValues.end())
        return;
    if (option->needsRestart)
        m_bRestartNeeded = true;
    // A copy, not a reference into the option's values: ApplyOption may rebuild those lists while
    // the value is still in use.
    const String next = SteppedOptionValue(*option, row->second, step);
    // An unchanged value means an end of the list or a value not in it; the option is then not
    // applied again.
    if (next == row->second)
        return;
    row->second = next;
    // The cast holds because AddIncDecRow enters only gui::Text controls as keys.
    auto* text = static_cast<gui::Text*>(row->first);
    text->SetText(SettingsTextual(next), true);
    UpdateArrows(text, false);
    SetOption(*option, next);
}

void GuiSettings::OnIncrease(gui::Component* sender)
{
    StepRow(sender, 1);
}

void GuiSettings::OnDecrease(gui::Component* sender)
{
    StepRow(sender, -1);
}

void GuiSettings::AddSliderRow(OptionEntry& option, STDvector<gui::Component*>& controls)
{
    if (!m_pSliderTemplate)
        return;
    gui::ScrollBar* bar = m_pSliderTemplate->Clone();
    m_pList->AddToGrid(bar, true, false);
    bar->Layout();
    bar->SetName(ToWide(option.name));
    // The range comes first, since the position is given in the option's own units and not as a
    // share of the bar.
    bar->SetMin(static_cast<float>(option.rangeMinimum));
    bar->SetMax(static_cast<float>(option.rangeMaximum));
    bar->SetPosition(SettingsReadFloat(option.committedValue));
    bar->m_fStep = ScrollbarStep(option);
    // Bound last, so that setting the bar up changes no option.
    bar->AddEventCallback1Param(0, NewCallback<MethodCallback1Param<GuiSettings, void, gui::Component*>>(
                                       this, &GuiSettings::OnSliderChanged));
    controls.push_back(bar);
}

// Unlike StepRow, this does not compare with the old value, so each event that gets past the
// guards stores and applies the option.
void GuiSettings::OnSliderChanged(gui::Component* sender)
{
    if (!m_bInitialised)
        return;
    OptionEntry* option = SettingsOptionOf(sender);
    if (!option)
        return;
    // A slider's option may need a restart like any other row's.
    if (option->needsRestart)
        m_bRestartNeeded = true;
    // A dragged thumb stops anywhere; the option keeps whole steps of the bar.
    SetOption(*option, ScrollbarValue(*option, static_cast<gui::ScrollBar*>(sender)->GetPosition()));
}

// The visible button shows the present state and a click on it leaves that state. With "0" the
// disable button shows; clicking it calls OnEnable, which hides it, shows the enable button and
// stores "1".
void GuiSettings::AddOnOffRow(OptionEntry& option, STDvector<gui::Component*>& controls)
{
    if (!m_pEnable || !m_pDisable)
        return;
    // Both templates were checked above, so neither clone is null when the two are linked below.
    gui::Button* disable = m_pDisable->Clone();
    disable->SetName(ToWide(option.name));
    disable->SetVisible(true);
    m_pList->AddToGrid(disable, true, false);
    // The grid cell is the row's line; both buttons then take their templates' columns.
    gui::Button* enable = CloneIntoRow(m_pEnable, option, disable);
    // Moved only now, because until here its rectangle was the grid cell from which the enable
    // button was placed.
    PlaceInRow(disable, m_pDisable, disable);
    // Each button links to the other, which is how SwitchSettingsOption finds the one to show.
    enable->m_pFirstLink = disable;
    disable->m_pFirstLink = enable;
    BindSettingsRow(disable, this, &GuiSettings::OnEnable);
    BindSettingsRow(enable, this, &GuiSettings::OnDisable);
    // Only "1" is on.
    const bool on = option.committedValue == "1";
    disable->SetVisible(!on);
    enable->SetVisible(on);
    controls.push_back(enable);
    controls.push_back(disable);
}

namespace
{
// Sender and partner carry the same option name, so either would find the entry. The buttons
// change places even when no option is found. The value is written here in the same order as in
// SetOption, which is private to the window and so cannot be called from this free function.
void SwitchSettingsOption(GuiSettings& window, gui::Component* sender, const char* value)
{
    if (!window.m_bInitialised || !sender || !sender->m_pFirstLink)
        return;
    gui::Component* partner = sender->m_pFirstLink;
    sender->SetVisible(false);
    partner->SetVisible(true);
    OptionEntry* option = SettingsOptionOf(partner);
    if (!option)
        return;
    if (option->needsRestart)
        window.m_bRestartNeeded = true;
    option->value = value;
    option->committedValue = value;
    OPTIONS()->ApplyOption(option->name);
}
} // namespace

void GuiSettings::OnEnable(gui::Component* sender)
{
    SwitchSettingsOption(*this, sender, "1");
}

void GuiSettings::OnDisable(gui::Component* sender)
{
    SwitchSettingsOption(*this, sender, "0");
}

// The combo and the opener beside it both toggle the one shared popup. That handler takes no
// sender, so neither needs the option's name.
void GuiSettings::AddComboRow(OptionEntry& option, int32 font, STDvector<gui::Component*>& controls)
{
    auto* combo = new gui::Button();
    gui::Text* caption = MakeRowText(SettingsTextual(option.committedValue), font);
    if (option.name == "GraphicQuality")
        m_pQualityCombo = combo;
    m_pList->AddToGrid(combo, true, false);
    combo->SetTextComponent(caption);
    // The caption takes over the button's rectangle, so the button must have its grid cell first.
    caption->CopyRect(combo, true);
    combo->AddEventCallback(gui::evtClicked, NewCallback<MethodCallback<GuiSettings>>(this, &GuiSettings::OnTogglePopup));
    controls.push_back(combo);
    if (!m_pPopupTemplate)
        return;

    gui::Button* opener = m_pPopupTemplate->Clone();
    opener->SetVisible(true);
    m_pList->AddChild(opener, true, true);
    // Column and width come from the template, line and height from the caption, so the opener is
    // as high as the row's text.
    opener->SetPixelRect(m_pPopupTemplate->GetPixelX(), caption->GetPixelY(), m_pPopupTemplate->GetPixelWidth(),
                         caption->GetPixelHeight(), true);
    opener->AddEventCallback(gui::evtClicked,
                             NewCallback<MethodCallback<GuiSettings>>(this, &GuiSettings::OnTogglePopup));
    controls.push_back(opener);

    gui::Container* popup = m_pPresetPopup.get();
    // The popup hangs below the opener with their right edges in line: an opener at x 300, 20
    // wide, and a popup 120 wide give x 200, and both end at 320. With several combo rows, the
    // last one built decides the place.
    popup->SetPixelRect(opener->GetPixelX() + opener->GetPixelWidth() - popup->GetPixelWidth(),
                        opener->GetPixelY() + opener->GetPixelHeight(), popup->GetPixelWidth(),
                        popup->GetPixelHeight(), true);
}
