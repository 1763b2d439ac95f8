#pragma once
// The window about one airplane: its name in the caption (renamed by the "rename" button
// while the list shows the airline's own airplanes) and one of three pages of labelled
// values: information, performance and crew. It always shows what the airplane list has
// selected and what the list's mode lets a buyer or an owner see; a fourth toggle opens and
// closes the airplane's schedule window when the game has one. Refreshed twice a second
// while open.
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKey.h"
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"

struct EventData;
namespace gui
{
class Button;
class LifeBar;
class Picture;
class Radiobutton;
class RadiobuttonGroup;
class Text;
} // namespace gui

class GuiAirplaneInfo : public GuiAppContainer, public Singleton<GuiAirplaneInfo>
{
public:
    enum Page : int32
    {
        kInfoPage = 0,
        kPerformancePage = 1,
        kStaffPage = 2,
    };

    GuiAirplaneInfo();
    ~GuiAirplaneInfo() override;

    bool BuildControls() override;
    void Show() override;
    // Also puts the window where its markers say the next opening starts.
    void Hide() override;
    // The list's mode and selection read anew, and the page drawn for them.
    void Refresh() override;
    // The timed refresh; false.
    bool OnUpdateEvent(const EventData& event);

    void OnRenameClicked();
    void OnInfoClicked();
    void OnPerformanceClicked();
    void OnStaffClicked();
    void OnScheduleClicked();

    // "idle" ... "maintenance" for 0 to 8, empty otherwise.
    static WString GetScheduleStateName(int32 state);

    int32 m_iPage = kInfoPage;
    bool m_bFromWorldMap = false;
    bool m_bFromEditor = false;
    int32 m_iListMode = 0;
    GameObjectPtr m_pAirplane;
    bool m_bUpdateRegistered = false;
    STDvector<gui::Text*> m_LabelFullTexts;
    STDvector<gui::Text*> m_LabelTexts;
    STDvector<gui::Text*> m_ValueTexts;
    STDvector<gui::Text*> m_LongValueTexts;
    STDvector<gui::Text*> m_FullValueTexts;
    STDvector<gui::Picture*> m_ValueBacks;
    STDvector<gui::Picture*> m_LongValueBacks;
    STDvector<gui::Picture*> m_HeaderBacks;
    STDvector<gui::LifeBar*> m_Bars;
    gui::Text* m_pCaption = nullptr;
    gui::Button* m_pRenameButton = nullptr;
    gui::RadiobuttonGroup* m_pTabGroup = nullptr;
    gui::Radiobutton* m_pInfoToggle = nullptr;
    gui::Radiobutton* m_pPerformanceToggle = nullptr;
    gui::Radiobutton* m_pScheduleToggle = nullptr;
    gui::Radiobutton* m_pStaffToggle = nullptr;
    gui::Picture* m_pSetPositionMarker = nullptr;
    gui::Picture* m_pAnchorMarker = nullptr;

private:
    bool InitRow(uint32 row);
    bool CollectBackgrounds(const WString& baseName, STDvector<gui::Picture*>& pictures);
    bool InitBars(uint32 count);
    // Into the window itself, hidden: the layout may have put it under another parent.
    void AdoptHidden(gui::Component* component);
    void HideRows();
    void ShowInfoPage();
    void ShowPerformancePage();
    void ShowStaffPage();
    void SetTab(int32 page, gui::Radiobutton* toggle);

    // The row setters: the row's label and its short or long value shown, the label texted;
    // out takes the airplane's variable of that type under the key when it has one.
    void SetStringRow(HashKey key, uint32 row, bool isLong, const WString& label, const WString& folder, String& out);
    void SetIntRow(HashKey key, uint32 row, bool isLong, const WString& label, const WString& folder, int32& out);
    void SetConstructionYearRow(uint32 row, bool isLong, const WString& label, const WString& folder, uint16& out);
    void SetFloatRow(HashKey key, uint32 row, bool isLong, const WString& label, const WString& folder, float& out);
    void ShowRowParts(uint32 row, bool isLong, const WString& label, const WString& folder);
    // The text of a value, of a short or a long row; nothing for a row the layout lacks.
    void SetValue(uint32 row, bool isLong, const WString& text);
    // A bar row's bar at the value and its red remainder shown or not.
    void SetBar(uint32 row, float value, bool showRemainder);
    // A row of this index exists in every vector the pages write.
    bool HasRow(uint32 row) const;
};

GuiAirplaneInfo* GUIAIRPLANEINFO();
