/*
 * Builds the settings window and carries its changes into the options. Open loads it on demand and
 * shows the graphics page; each tab sets the current folder and rebuilds the page. A preset click
 * only marks the preset as pending, and the next Update reads its file. "Ok" saves the
 * configuration and then asks for a restart or reloads the shaders, while "cancel" and "exit" load
 * the saved configuration back.
 */
#include "game/frontend/GuiSettings.h"

#include "base/application/Application.h"
#include "base/application/Options.h"
#include "base/gameobject/Config.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/IGuiRenderer.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/StdControllers.h"
#include "base/gui/StdValues.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "game/frontend/GuiGlobals.h"

namespace
{
constexpr float kSettingsButtonFade = 0.05f;
constexpr int32 kSettingsEnterKey = 13;
constexpr int32 kSettingsEscapeKey = 27;
// Opaque: the menu behind showed through its rows.
constexpr float kSettingsAlpha = 1.0f;
// The answers of the restart question.
constexpr int32 kRestartYes = 3;
constexpr int32 kRestartNone = 11;
constexpr int32 kRestartNo = 4;

// One row of the preset popup: the language key of its caption and the method its click runs.
struct SettingsPresetItem
{
    const char16_t* name;
    void (GuiSettings::*handler)();
};
// The position here is also the index into m_apPresetButtons and the order in the popup. The last
// row decides the popup's size, so a longer caption placed earlier would not widen it.
const SettingsPresetItem kSettingsPresetItems[] = {
    {u"Low", &GuiSettings::OnPresetLow},
    {u"Middle", &GuiSettings::OnPresetMiddle},
    {u"High", &GuiSettings::OnPresetHigh},
    {u"Custom", &GuiSettings::OnPresetCustom},
};

// The preset files by preset name; any other name (Custom) has none.
struct SettingsPresetFile
{
    const char* name;
    const char16_t* file;
};
// The names must match those passed to ChoosePreset letter for letter, since ApplyPreset compares
// them directly.
const SettingsPresetFile kSettingsPresetFiles[] = {
    {"Low", u"low.ini"},
    {"Middle", u"middle.ini"},
    {"High", u"high.ini"},
};

// One tab: the layout names of its unchecked and checked looks, the member that holds it and the
// method that shows its page.
struct SettingsTabRow
{
    const char16_t* off;
    const char16_t* on;
    gui::Radiobutton* GuiSettings::*field;
    void (GuiSettings::*handler)();
};
const SettingsTabRow kSettingsTabRows[] = {
    {u"audiosettings_off", u"audiosettings_on", &GuiSettings::m_pAudioTab, &GuiSettings::OnAudioTab},
    {u"graphicsettings_off", u"graphicsettings_on", &GuiSettings::m_pGraphicsTab, &GuiSettings::OnGraphicsTab},
    {u"interfacesettings_off", u"interfacesettings_on", &GuiSettings::m_pInterfaceTab,
     &GuiSettings::OnInterfaceTab},
};

Callback<void>* SettingsHandler(GuiSettings* window, void (GuiSettings::*handler)())
{
    return NewCallback<MethodCallback<GuiSettings>>(window, handler);
}

// The main buttons: in front, highlighted, enabled.
gui::Button* SettingsMainButton(GuiSettings* window, const char16_t* name, void (GuiSettings::*handler)())
{
    auto* button = static_cast<gui::Button*>(window->Find(name, gui::Button::TYPE, true, true));
    // A layout without this button yields null and no callback is attached.
    if (!button)
        return nullptr;
    const gui::StdValues& style = *STDVALUES();
    gui::AddButtonHighlightControllers(button, style.m_fComponentResizeOver, style.m_fComponentResizePressed,
                                       style.m_uComponentResizeTime, kSettingsButtonFade);
    button->AddEventCallback(gui::evtClicked, SettingsHandler(window, handler));
    button->SetEnabled(true);
    window->BringToFront(button);
    return button;
}
} // namespace

GuiSettings* GUISETTINGS()
{
    return GuiSettings::Instance();
}

GuiSettings::GuiSettings() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"settings") {}

GuiSettings::~GuiSettings() = default;

bool GuiSettings::BuildControls()
{
    // A second call would build the popup and attach the callbacks again, so a finished window
    // returns at once.
    if (m_bInitialised)
        return true;
    // Checked before any control is built, so a missing resolution configuration fails the load
    // early.
    if (!Config::Exists(u"resolution", u"config"))
    {
        ErrorAt(u"GuiSettings", 96)->DebugFormat(u"Could not load # Ini ", WString(u"resolution"));
        return false;
    }
    // BuildPopup looks up its captions without choosing a folder itself, so this has to come
    // first.
    LANGUAGE()->SetFolder(u"settings");

    m_pOk = SettingsMainButton(this, u"ok", &GuiSettings::OnOk);
    AddHotKey(kSettingsEnterKey, m_pOk);
    m_pCancel = SettingsMainButton(this, u"cancel", &GuiSettings::OnCancel);
    AddHotKey(kSettingsEscapeKey, m_pCancel);
    m_pCaption = static_cast<gui::Text*>(Find(u"captiontext", gui::Text::TYPE, true, true));
    if (m_pCaption)
    {
        m_pCaption->SetColor(1.0f, 1.0f, 1.0f, 1.0f, true);
        BringToFront(m_pCaption);
    }
    for (const char16_t* name : {u"text1", u"value1"})
        if (gui::Component* text = Find(name, gui::Text::TYPE, true, true))
            text->SetVisible(false);

    // The shared group makes the three tabs exclusive: checking one releases the others.
    for (const SettingsTabRow& row : kSettingsTabRows)
        this->*row.field = InitToggleButton(this, row.off, row.on, &m_tabGroup, SettingsHandler(this, row.handler));
    m_pDecrease = static_cast<gui::Button*>(Find(u"decrease", gui::Button::TYPE, true, true));
    m_pDisable = static_cast<gui::Button*>(Find(u"disable", gui::Button::TYPE, true, true));
    m_pEnable = static_cast<gui::Button*>(Find(u"enable", gui::Button::TYPE, true, true));
    m_pSeparator = static_cast<gui::Picture*>(Find(u"containerback", gui::Picture::TYPE, true, true));
    // Leaving by "exit" runs the same handler as "cancel" and therefore drops the changes too.
    m_pExit = SettingsMainButton(this, u"exit", &GuiSettings::OnCancel);
    m_pIncrease = static_cast<gui::Button*>(Find(u"increase", gui::Button::TYPE, true, true));
    m_pPopupTemplate = SettingsMainButton(this, u"popup", &GuiSettings::OnTogglePopup);
    // The templates are only ever shown through their clones.
    for (gui::Component* source : {static_cast<gui::Component*>(m_pDecrease), static_cast<gui::Component*>(m_pDisable),
                                   static_cast<gui::Component*>(m_pEnable), static_cast<gui::Component*>(m_pSeparator),
                                   static_cast<gui::Component*>(m_pIncrease),
                                   static_cast<gui::Component*>(m_pPopupTemplate)})
        if (source)
            source->SetVisible(false);

    BuildPopup();

    m_pList = static_cast<gui::ScrollableContainer*>(Find(u"settings", gui::ScrollableContainer::TYPE, true, true));
    // A missing thumb fails the build with m_bInitialised still false, so the handlers guarded by
    // it stay inactive.
    if (!Find(u"optionsscroll_thumb", gui::Picture::TYPE, false, false))
        return false;
    InitScrollBar(this, m_pList, u"optionsscroll_bottom", u"optionsscroll_top", u"optionsscroll_back",
                  u"optionsscroll_thumb");
    if (m_pList)
        BringToFront(m_pList);
    // Stays hidden, but its position and height set the columns and the row height of the list
    // below.
    m_pSliderTemplate = CreateScrollBar(this, u"scroll_right", u"scroll_left", u"scroll_back", u"scroll_thumb", false,
                                        false);
    if (m_pSliderTemplate)
        m_pSliderTemplate->SetVisible(false);

    // The second column starts where the slider template does. With the list at x 100 and 400 wide
    // and the slider at x 340, the first column gets 240 / 400 = 0.6 and the second 0.4; a slider
    // 20 high in a list 400 high gives rows of 0.05. Without usable sizes the columns are not set,
    // which also avoids a division by zero, and the popup takes the full list width.
    float secondColumn = 1.0f;
    if (m_pList && m_pSliderTemplate && m_pList->GetPixelWidth() > 0 && m_pList->GetPixelHeight() > 0)
    {
        const float listWidth = static_cast<float>(m_pList->GetPixelWidth());
        const float firstColumn = static_cast<float>(m_pSliderTemplate->GetPixelX() - m_pList->GetPixelX()) / listWidth;
        secondColumn = 1.0f - firstColumn;
        m_pList->SetColumns(2);
        m_pList->SetColumnWidth(0, firstColumn);
        m_pList->SetColumnWidth(1, secondColumn);
        m_pList->m_fRowHeight =
            static_cast<float>(m_pSliderTemplate->GetPixelHeight()) / static_cast<float>(m_pList->GetPixelHeight());
        m_pList->m_fColumnGap = 0.0f;
        m_pList->m_fRowGap = 0.0f;
    }

    // Runs while m_bInitialised is still false, so a pending preset cannot be applied from here.
    Update();
    gui::AddFadeController(this, kSettingsAlpha, 20, 20);
    gui::AddModalDimController(this);
    gui::AddModalUndimController(this, kSettingsAlpha);
    m_bInitialised = true;

    // Replaces the width BuildPopup chose with that of the second column and keeps the height. A
    // list 400 wide with a share of 0.4 gives 160; adding 0.5 before the cast rounds to the
    // nearest pixel.
    if (m_pList)
        m_pPresetPopup->SetPixelSize(
            static_cast<int32>(static_cast<float>(m_pList->GetPixelWidth()) * secondColumn + 0.5f),
            m_pPresetPopup->GetPixelHeight(), true);
    return true;
}

void GuiSettings::BuildPopup()
{
    m_pPresetPopup = std::make_unique<gui::Container>(nullptr, gui::Container::TYPE);
    gui::Container* popup = m_pPresetPopup.get();
    // The unique_ptr owns the popup, so no parent may delete it as well.
    popup->m_bOwnedByParent = false;
    popup->m_bDrawsBackground = true;
    popup->SetSecondColor(0.1f, 0.1f, 0.8f, 1.0f, true);
    int32 itemWidth = 0;
    int32 itemHeight = 0;
    for (std::size_t i = 0; i < std::size(kSettingsPresetItems); ++i)
    {
        auto* item = new gui::Button(popup, gui::Button::TYPE);
        auto* caption = new gui::Text();
        caption->SetText(LANGUAGE()->GetEntry(kSettingsPresetItems[i].name).textual, false);
        caption->SetAlignment(gui::alignCenterHor | gui::alignCenterVer);
        item->SetTextComponent(caption);
        const gui::GuiColor stateColours[] = {{0.6f, 0.6f, 1.0f, 1.0f}, {0.4f, 0.4f, 1.0f, 1.0f}};
        // State 0 keeps the original caption. States 1 and 2 each get a clone, because every state
        // needs its own colour; the loop stops early for a button with fewer states.
        for (int32 state = 1; state <= 2 && state < item->GetStateCount(); ++state)
        {
            gui::Text* copy = caption->Clone();
            const gui::GuiColor& colour = stateColours[state - 1];
            copy->SetColor(colour.r, colour.g, colour.b, colour.a, false);
            item->AddChild(copy, true, true);
            item->SetStateText(state, copy);
        }
        item->AddEventCallback(gui::evtClicked, SettingsHandler(this, kSettingsPresetItems[i].handler));
        // Fitted before it is measured, so the width and height read below follow from the
        // translated caption.
        item->FitToText();
        m_apPresetButtons[i] = item;
        itemWidth = item->GetPixelWidth();
        itemHeight = item->GetPixelHeight();
    }
    // Sized by the last item, "Custom".
    popup->SetPixelSize(itemWidth + 40, 5 * itemHeight, true);
    popup->SetColumns(1);
    // Row height is a share of the popup's height. With items 20 high the popup is 100 high and a
    // row is 0.2; the origin at 0.1 then leaves half a row free above and below the four items.
    popup->m_fRowHeight = popup->GetPixelHeight() > 0
                              ? static_cast<float>(itemHeight) / static_cast<float>(popup->GetPixelHeight())
                              : 0.0f;
    popup->m_fGridOriginY = popup->m_fRowHeight * 0.5f;
    popup->ResetGrid();
    for (gui::Button* item : m_apPresetButtons)
        popup->AddToGrid(item, false, false);
    popup->SetVisible(false);
}

void GuiSettings::Open()
{
    // Loaded at its first opening: the menus reach it only through the opening.
    if (!EnsureLoaded())
        return;
    // Each opening starts without a restart request, so one left from an earlier visit does not
    // raise the question again.
    m_bRestartNeeded = false;
    // The page is built by a direct call; checking the tab afterwards brings its look in line.
    OnGraphicsTab();
    if (m_pGraphicsTab)
        m_pGraphicsTab->SetChecked(true);
    // The popup may still be visible from the last visit, since Close does not hide it.
    m_pPresetPopup->SetVisible(false);
    gui::Container::Open();
}

void GuiSettings::Close()
{
    if (m_bInitialised)
        gui::Container::Close();
}

void GuiSettings::Update()
{
    GuiAppContainer::Update();
    // Reading the preset and rebuilding the page happen here, outside the click handler that asked
    // for them.
    if (m_bInitialised && m_bPresetPending)
        ApplyPreset();
}

void GuiSettings::ShowTab(const char* folder, const char16_t* captionKey)
{
    if (!m_bInitialised)
        return;
    // Set before BuildPage, which takes no argument and has to find the new folder in place.
    m_sCurrentFolder = folder;
    BuildPage();
    // Chosen again after the page is built, so the caption is looked up here whatever folder was
    // selected in between.
    LANGUAGE()->SetFolder(u"settings");
    if (m_pCaption)
        m_pCaption->SetText(LANGUAGE()->GetEntry(captionKey).textual, true);
}

void GuiSettings::OnAudioTab()
{
    ShowTab("sound", u"audiosettings");
}

void GuiSettings::OnGraphicsTab()
{
    ShowTab("gfx", u"graphicsettings");
}

void GuiSettings::OnInterfaceTab()
{
    ShowTab("interface", u"interfacesettings");
}

void GuiSettings::OnTogglePopup()
{
    if (m_bInitialised)
        m_pPresetPopup->SetVisible(!m_pPresetPopup->IsVisible());
}

// Records the choice for the next Update and shows it in the quality option. leavesRestart is true
// only for "Custom", which reads no file and so asks for no restart by itself.
void GuiSettings::ChoosePreset(const char* name, bool leavesRestart)
{
    if (!m_bInitialised)
        return;
    m_pPresetPopup->SetVisible(false);
    m_bPresetPending = true;
    m_sPresetName = name;
    // Without a quality option the preset stays pending and is still applied; only the option's
    // values and the restart flag are left alone.
    if (!m_pQualityOption)
        return;
    // Both values are written, so the option does not count as changed after the choice.
    m_pQualityOption->value = name;
    m_pQualityOption->committedValue = name;
    // Or'ed in: a preset must not forget a restart an earlier change needs.
    if (!leavesRestart)
        m_bRestartNeeded = m_bRestartNeeded || m_pQualityOption->needsRestart;
}

void GuiSettings::OnPresetLow()
{
    ChoosePreset("Low", false);
}

void GuiSettings::OnPresetMiddle()
{
    ChoosePreset("Middle", false);
}

void GuiSettings::OnPresetHigh()
{
    ChoosePreset("High", false);
}

void GuiSettings::OnPresetCustom()
{
    ChoosePreset("Custom", true);
}

// Finds the file of the chosen preset, reads it into the options and rebuilds the page to show the
// new values. Every path past the first check clears m_bPresetPending.
void GuiSettings::ApplyPreset()
{
    if (!m_bInitialised)
        return;
    const char16_t* file = nullptr;
    for (const SettingsPresetFile& row : kSettingsPresetFiles)
        if (m_sPresetName == row.name)
            file = row.file;
    // "Custom" ends here: the options keep their values and only the page is rebuilt.
    if (!file)
    {
        BuildPage();
        m_bPresetPending = false;
        return;
    }
    // The preset's values take effect through the saved configuration and the restart.
    Options* options = OPTIONS();
    if (const Application* application = GetApplication())
        for (const WString& folder : application->m_initFolders)
            if (options->ReadConfigFile(folder + u"\\config", file))
            {
                // The first init folder that supplies the file wins and the rest are skipped:
                // "High" tries high.ini in the config directory of each folder in turn. If none
                // can be read, neither the options nor the page change.
                options->CommitAll();
                BuildPage();
                break;
            }
    // Cleared even when no file was read; otherwise every Update would search the folders again.
    m_bPresetPending = false;
}

void GuiSettings::OnCancel()
{
    if (!m_bInitialised)
        return;
    Options* options = OPTIONS();
    // A preset commits its values as soon as it is read, so a revert alone would keep them. The
    // saved configuration is therefore loaded and committed first, which makes it the state to
    // revert to, and the pending marks are cleared last.
    options->LoadUserConfig();
    options->CommitAll();
    options->RevertAndApplyAll();
    options->ClearPending();
    Close();
}

void GuiSettings::OnOk()
{
    if (!m_bInitialised)
        return;
    Options* options = OPTIONS();
    // Saved before anything else, so that a restart requested below starts with the new values.
    options->SaveUserConfig();
    // Closed before the question appears, so the message box does not stand over the settings
    // window.
    Close();
    Application* application = GetApplication();
    if (m_bRestartNeeded)
    {
        const int32 answer = GUIMANAGER()->ShowMessageBox(u"restartcaption", u"restarttext", kRestartYes, kRestartNone,
                                                         kRestartNo, {}, {}, {}, u"settings");
        // Any answer but yes keeps the game running; the changes are already saved by then.
        if (answer == kRestartYes && application)
            application->RequestQuit(false, true, false);
        // Returns whatever the answer was, so a needed restart takes precedence and a pending
        // shader update stays pending.
        return;
    }
    if (options->m_bNeedsShaderUpdate && application)
    {
        application->ReloadShaders(false);
        // The rebuild took in every pending change; a later "ok" without one rebuilds nothing.
        options->ClearPendingShaderUpdate();
    }
}
