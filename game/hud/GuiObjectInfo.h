#pragma once
// The object information window: one object of the running location (the selection, an object
// held by reference or a ground cell) with its name, status icons, sales value, satisfaction and
// attractiveness bars and one page of details under tab buttons, refreshed twice a second. Two
// windows share it: the selection's window (kind 0), which closes when its object goes, and the
// trade shop's (kind 1, GuiTradeShopInfo.h), which stays open when empty. The page contents are
// written by the page functions of GuiObjectInfoPages.cpp; what the window needs of game/app
// (airplanes of objects, the location's name) comes through HudHost.
#include "base/gameobject/GameObjectPtr.h"
#include "base/gui/RadiobuttonGroup.h"
#include "base/utils/EventData.h"
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class Button;
class Component;
class LifeBar;
class Picture;
class Radiobutton;
class ScrollableContainer;
class Text;
} // namespace gui

// The skills a staff member can complete.
int32 GetSkillCount();

// One row of the two-column table: "text_0_<n>", "value_0_<n>", the bar of "bargreen_0_<n>"
// and "barred_0_<n>", "barback_0_<n>".
struct TwoColumnRow
{
    gui::Text* label = nullptr;
    gui::Text* value = nullptr;
    gui::LifeBar* bar = nullptr;
    gui::Picture* barBack = nullptr;
};

// One row of the three-column table: "text_col1_0_<n>" .. "text_col3_0_<n>".
struct ThreeColumnRow
{
    gui::Text* texts[3] = {nullptr, nullptr, nullptr};
};

class GuiBaseObjectInfo : public GuiAppContainer
{
public:
    enum Kind
    {
        kObjectWindow = 0,
        kTradeShopWindow = 1,
    };
    static constexpr int32 kPageCount = 18;
    static constexpr int32 kModeSlots = 5;

    explicit GuiBaseObjectInfo(int32 kind);
    ~GuiBaseObjectInfo() override;

    void Open() override;
    void Close() override;
    bool BuildControls() override;
    void Show() override;
    void Hide() override;
    void CreateMoveControllers() override {}

    // The object the window shows: by id (0 for none), else the object held by reference.
    void ShowObject(uint32 id, GameObjectPtr object);
    // The ground cell shown in place of any object, refreshed.
    void ShowTerrainCell(int32 cell);
    // No object and no cell; refreshed only when a cell was shown.
    void ClearTerrainCell();
    void RefreshObject();
    // Header and page for the current object; false when there is nothing to show.
    bool FillPage(bool unused = false);
    void SelectPage(int32 page, bool fill);
    int32 GetValidPage() const;
    int32 GetCheckedPage();
    void GetDisplayedObject(GameObjectPtr& out, bool& isTerrainCell);
    void ResetAvailablePages();
    void ShowPageTabs();

    // Layout 0 text area, 1 text area with its bar, 2 two-column table, 3 three-column table.
    void SetPageLayout(int32 layout);
    // False, nothing changed, when the row is beyond the table or an earlier row shows the label.
    bool SetTextRow(uint32 row, const WString& label, const WString& value);
    void SetThreeColumnRow(uint32 row, const WString& text1, const WString& text2, const WString& text3);

    // The page functions; each does nothing without an object.
    static void FillAirplanePage(GuiBaseObjectInfo* window, const GameObjectPtr& airplane);
    static void FillAirplaneTypePage(GuiBaseObjectInfo* window, const GameObjectPtr& object);
    static void FillPassengerPage(GuiBaseObjectInfo* window, const GameObjectPtr& passenger);
    static void FillAnimalPage(GuiBaseObjectInfo* window, const GameObjectPtr& animal);
    static void FillVisitorPage(GuiBaseObjectInfo* window, const GameObjectPtr& visitor);
    static void FillStaffPage(GuiBaseObjectInfo* window, const GameObjectPtr& staff);
    static void FillPlantPage(GuiBaseObjectInfo* window, const GameObjectPtr& plant);
    static void FillFacilityPage(GuiBaseObjectInfo* window, const GameObjectPtr& object);
    static void FillBuildInfoPage(GuiBaseObjectInfo* window, const GameObjectPtr& object);
    // The build-info page of the shop's build and customize modes, on the first valid page.
    bool FillTradeShopPage(const GameObjectPtr& object);
    // The travel lines of an airplane or a passenger.
    static void AppendTravelLines(const GameObject& object, WStringStream& stream);
    // The finished text into the text area, its scroll position kept.
    void BuildTextPage(const WString& text);

    int32 GetKind() const { return m_iKind; }
    // The build menu's mode the trade shop's window draws for (its callers set it before a fill).
    void SetMode(int32 mode) { m_iMode = mode; }

    int32 m_iCurrentPage = 0;
    int32 m_iLastCheckedPage = 0;
    STDvector<int32> m_kAvailablePages;
    gui::Button* m_pExitButton = nullptr;
    gui::Button* m_pGlossaryButton = nullptr;
    gui::Button* m_pRenameButton = nullptr;
    gui::Button* m_pEnableButton = nullptr;
    gui::Button* m_pDisableButton = nullptr;
    // "male", "female", "pregnant", "sterilized", "pubescent", "infantil", "open", "close",
    // "bloom", "mellow".
    gui::Picture* m_apStatusIcons[10] = {};
    // "satisfaction", "satwork", "filllevel".
    gui::Picture* m_apBarIcons[3] = {};
    gui::Picture* m_pSalesValueIcon = nullptr;
    gui::LifeBar* m_pSatisfactionBar = nullptr;
    gui::LifeBar* m_pAttractivenessBar = nullptr;
    gui::Text* m_pSalesValue = nullptr;
    gui::Text* m_pName = nullptr;
    gui::Text* m_pUrgentNeedEntry = nullptr;
    gui::RadiobuttonGroup m_kTabGroup;
    // In the order of the tab table; "park" and "upgrade" have no page.
    STDvector<gui::Radiobutton*> m_kTabs;
    gui::Picture* m_apBackgrounds[kModeSlots] = {};
    gui::Picture* m_apThreeColumnBackgrounds[kModeSlots] = {};
    gui::Picture* m_pDefaultPlace = nullptr;
    gui::Picture* m_pAnchor = nullptr;
    gui::Picture* m_pTabScrollBar = nullptr;
    gui::Picture* m_pContainerBack = nullptr;
    gui::LifeBar* m_pSkillBar = nullptr;
    gui::Picture* m_pSkillBarBack = nullptr;
    gui::ScrollableContainer* m_pText = nullptr;
    gui::Picture* m_pTableBack = nullptr;
    STDvector<TwoColumnRow> m_kTwoColumnRows;
    STDvector<ThreeColumnRow> m_kThreeColumnRows;
    bool m_bUpdating = false;
    int32 m_iPageLayout = 0;
    float m_fWarnThreshold = 0.5f;
    int32 m_iMode = 1;
    gui::Radiobutton* m_apPageTabs[kPageCount] = {};
    uint32 m_uObjectId = 0;
    int32 m_iTerrainCell = -1;
    uint32 m_uTradeShopObjectId = 0;
    GameObjectPtr m_pHeldObject;
    bool m_bBuildInfo = false;

    // The typed name that loads a quest in developer mode: one of the start-up definition's
    // developer keys.
    static constexpr const char16_t* kDeveloperCode = u"gulf286";
    // "glossary" and "editname" of both windows.
    void OnGlossary();
    void OnEditName();

protected:
    // The status icon of that name; null for another name or before the build.
    gui::Picture* StatusIcon(const char16_t* name) const;

private:
    bool OnUpdateEvent(const EventData& event);
    void OnTabClicked(gui::Component* tab);
    bool BuildTables();
    bool BuildTwoColumnTable();
    bool BuildThreeColumnTable();
    void FillHeader(const GameObjectPtr& object, bool isTerrainCell, bool shopModes);
    void FillSalesValue(const GameObjectPtr& object, bool shopModes);
    void FillName(const GameObjectPtr& object, bool isTerrainCell);
    void FillSatisfactionBar(const GameObject& object);
    void FillAttractivenessBar(const GameObjectPtr& object, bool shopModes);
    bool FillPageContent(const GameObjectPtr& object, bool isTerrainCell);
    const char* UpdateHandlerName() const;

    int32 m_iKind;
    // The timer handler is registered once however often the window opens.
    bool m_bUpdateRegistered = false;
};

class GuiObjectInfo : public GuiBaseObjectInfo, public Singleton<GuiObjectInfo>
{
public:
    GuiObjectInfo() : GuiBaseObjectInfo(kObjectWindow) {}
};

GuiObjectInfo* GUIOBJECTINFO();
