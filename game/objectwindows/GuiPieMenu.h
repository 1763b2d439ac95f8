#pragma once
// The command window of the object selected in a location scene: the commands that apply to
// the target (GuiPieMenuItems.h) on six slots, its satisfaction and attractiveness bars, and,
// for an object that charges a fee, the buttons that raise and lower it. While it is open a
// white line joins the target to the window's anchor. The selection opens and closes it
// (ObjectAction); a timer refreshes it every second and steps a held fee button four times
// a second. The layout "piemenu" is shared with the world map's airport label, whose parts
// this window hides.
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"
#include "game/objectwindows/GuiCommandItemParent.h"

class GuiCommandItem;
class NiCamera;
struct EventData;
namespace gui
{
class Button;
class LifeBar;
class Picture;
class Text;
} // namespace gui

class GuiPieMenu : public GuiCommandItemParent, public GuiAppContainer, public Singleton<GuiPieMenu>
{
public:
    static constexpr const char* kUpdateHandler = "GuiPieMenu::Update";
    static constexpr const char* kFeeHandler = "GuiPieMenu::UpdateFee";
    // Fee flags.
    static constexpr uint8 kIncreaseHeld = 1;
    static constexpr uint8 kDecreaseHeld = 2;
    static constexpr uint8 kStepPending = 4;
    // A held button steps by 1 this many times, then by 5.
    static constexpr uint8 kSmallSteps = 10;

    GuiPieMenu();
    ~GuiPieMenu() override;

    bool BuildControls() override;
    // Registers the timers once, opens and refreshes.
    void Show() override;
    void Hide() override;
    void CreateMoveControllers() override {}

    bool UpdateItems() override { return UpdateMenu(); }
    void GetTargetObject(GameObjectPtr& out) override;

    // The focused object, or the one it stands for: an indoor object's interactor, a staff
    // home's member.
    void SelectTarget();
    // The items, bars and fee controls against the target; the window closes without one.
    // Always false. (The timer handler "GuiPieMenu::Update"; the GUI's own Update is the
    // component's.)
    bool UpdateMenu();
    // One step of a held or clicked fee button; false while the window is not built or hidden.
    bool UpdateFee();
    void OnIncreasePressed();
    void OnDecreasePressed();
    void OnFeeButtonClicked();

    // While the built window is opening or open with a target: the line from the target to the
    // top middle of "lineanchor", or to the window's corner without one.
    void DrawConnector(NiCamera* camera);

    // The fee after one step: down not below 0; up capped at maxFee when the object has one
    // (null: none), never past the 32-bit range.
    static int32 StepFee(int32 fee, int32 step, bool decrease, const int32* maxFee);

    const STDvector<GuiCommandItem*>& GetItems() const { return m_items; }
    bool AreHandlersRegistered() const { return m_bRegistered; }

    uint32 m_uTargetId = 0;
    uint8 m_uFeeFlags = 0;
    uint8 m_uRepeatCount = 0;
    gui::Picture* m_pBackground = nullptr;
    gui::Picture* m_pLineAnchor = nullptr;
    gui::Picture* m_pSatisfactionBack = nullptr;
    gui::Picture* m_pValueBack = nullptr;
    gui::Button* m_apSlots[6] = {};
    gui::LifeBar* m_pSatisfactionBar = nullptr;
    gui::LifeBar* m_pAttractivenessBar = nullptr;
    gui::Button* m_pIncrease = nullptr;
    gui::Button* m_pDecrease = nullptr;
    gui::Text* m_pSalesValue = nullptr;

private:
    bool BuildPictures();
    bool BuildFeeControls();
    bool AddItems();
    void HideAirportLabelParts();
    void ShowSatisfaction(const GameObjectPtr& target);
    void ShowAttractiveness(const GameObjectPtr& target);
    void ShowFee(const GameObjectPtr& target);
    bool OnUpdateEvent(const EventData& event);
    bool OnFeeEvent(const EventData& event);
    void UnregisterHandlers();

    STDvector<GuiCommandItem*> m_items;
    // Show runs again on an open window (the window base's Open): the timers once.
    bool m_bRegistered = false;
};

GuiPieMenu* GUIPIEMENU();

// The window's hidden "lineanchor" picture (made and reported when the layout lacks it).
gui::Picture* FindLineAnchor(gui::Container& window);
// The point a pie menu's line ends at: the top middle of its anchor picture, else the
// window's top-left corner, in whole pixels.
void PieMenuAnchor(const gui::Container& window, const gui::Picture* anchor, int32& x, int32& y);
