#pragma once
// The settings window: the player's options in three tabs (audio, graphics, interface),
// one row per option of the tab's folder with the control its schema names, each change
// applied at once. A popup picks the graphics quality preset, loaded from the data
// folders' "config" at the next update. "ok" saves the user's config.ini and asks for a
// restart when a change needs one; "cancel", "exit" and Escape read config.ini back and
// apply it again. Loaded at start-up; the page is rebuilt on each tab change and preset.
#include <memory>
#include <unordered_map>

#include "base/gui/RadiobuttonGroup.h"
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"

struct OptionEntry;
namespace gui
{
class Button;
class Picture;
class Radiobutton;
class ScrollableContainer;
class ScrollBar;
class Text;
} // namespace gui

class GuiSettings : public GuiAppContainer, public Singleton<GuiSettings>
{
public:
    GuiSettings();
    ~GuiSettings() override;

    bool BuildControls() override;
    void Open() override;
    void Close() override;
    void Update() override;

    void OnAudioTab();
    void OnGraphicsTab();
    void OnInterfaceTab();
    void OnOk();
    void OnCancel();
    void OnTogglePopup();
    void OnPresetLow();
    void OnPresetMiddle();
    void OnPresetHigh();
    void OnPresetCustom();
    void ApplyPreset();

    // The rows of the current folder's options, one per option in the table's order.
    void BuildPage();
    void OnIncrease(gui::Component* sender);
    void OnDecrease(gui::Component* sender);
    void OnEnable(gui::Component* sender);
    void OnDisable(gui::Component* sender);
    void OnSliderChanged(gui::Component* sender);
    // An arrow is disabled at its end of the option's values; tint also greys it.
    void UpdateArrows(gui::Text* valueText, bool tint);

    String m_sCurrentFolder;
    gui::RadiobuttonGroup m_tabGroup;
    gui::Radiobutton* m_pAudioTab = nullptr;
    gui::Radiobutton* m_pGraphicsTab = nullptr;
    gui::Radiobutton* m_pInterfaceTab = nullptr;
    gui::Button* m_pCancel = nullptr;
    // Templates, never shown themselves: cloned into the rows.
    gui::Button* m_pDecrease = nullptr;
    gui::Button* m_pDisable = nullptr;
    gui::Button* m_pEnable = nullptr;
    gui::Button* m_pExit = nullptr;
    gui::Button* m_pIncrease = nullptr;
    gui::Button* m_pOk = nullptr;
    gui::Button* m_pPopupTemplate = nullptr;
    gui::Text* m_pCaption = nullptr;
    gui::Picture* m_pSeparator = nullptr;
    gui::ScrollableContainer* m_pList = nullptr;
    // A child of the window, hidden.
    gui::ScrollBar* m_pSliderTemplate = nullptr;
    bool m_bPresetPending = false;
    String m_sPresetName;
    bool m_bRestartNeeded = false;
    gui::Button* m_pQualityCombo = nullptr;
    // The popup's items Low, Middle, High, Custom, owned by the popup.
    gui::Button* m_apPresetButtons[4] = {};
    // Lives in the list while a page shows, but is never the list's to delete.
    std::unique_ptr<gui::Container> m_pPresetPopup;
    OptionEntry* m_pQualityOption = nullptr;
    // The value each "Inc/Dec" row's text stands for: the text shows its translation.
    std::unordered_map<gui::Component*, String> m_rowValues;

private:
    void ShowTab(const char* folder, const char16_t* captionKey);
    void ChoosePreset(const char* name, bool leavesRestart);
    void BuildPopup();
    // The rows' parts; each returns the row's controls for greying.
    void AddIncDecRow(OptionEntry& option, int32 font, STDvector<gui::Component*>& controls);
    void AddSliderRow(OptionEntry& option, STDvector<gui::Component*>& controls);
    void AddOnOffRow(OptionEntry& option, STDvector<gui::Component*>& controls);
    void AddComboRow(OptionEntry& option, int32 font, STDvector<gui::Component*>& controls);
    gui::Text* MakeRowText(const WString& text, int32 font) const;
    // A clone of the template in the list, at the template's column on the row's line.
    gui::Button* CloneIntoRow(gui::Button* source, const OptionEntry& option, const gui::Component* row);
    static void PlaceInRow(gui::Component* control, const gui::Component* source, const gui::Component* row);
    // The arrows' shared step: +1 the following value, -1 the preceding one.
    void StepRow(gui::Component* sender, int step);
    // Writes the value, commits it and applies the option.
    static void SetOption(OptionEntry& option, const String& value);
};

GuiSettings* GUISETTINGS();
