#pragma once
// The goods window (layout "goods"): one row per good the focused facility provides, with its
// name, its running cost, its attractiveness, its price with step buttons and a switch that
// puts it on or off sale. "ok" writes the rows back to the facility, "applyall" to every
// facility of its folder and name, "cancel" closes. A good above the park level is locked off.
#include "base/gui/Container.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

#include <vector>

class GameObject;
struct EventData;
namespace gui
{
class Button;
class LifeBar;
class Picture;
class ScrollableContainer;
class Text;
} // namespace gui

class GuiGoods : public GuiAppContainer, public Singleton<GuiGoods>
{
public:
    static constexpr const char* kUpdateHandler = "GuiGoodsEntry::UpdatePrice";
    static constexpr float kStepSeconds = 0.25f;

    class GuiGoodsEntry : public gui::Container
    {
    public:
        enum StepFlags : uint8
        {
            kIncreasing = 1,
            kDecreasing = 2,
            kPressed = 4,
        };

        GuiGoodsEntry();
        ~GuiGoodsEntry() override;

        void SetPrice(int32 value);
        // The good's on/off state; the visible button is the one that turns it the other way.
        // Not the component's enabling, which a parent passes on to its children.
        void SetOnSale(bool on);
        bool OnTimer(const EventData& event);
        void UpdatePrice();
        void OnIncreasePressed();
        void OnDecreasePressed();
        void OnStepReleased();
        void OnEnableClicked();
        void OnDisableClicked();
        // The handler's name in the event system: each row its own, so that a row going
        // removes its handler and no other row's.
        const String& GetHandlerName() const { return m_sHandler; }

        int32 m_iItemIndex = 0;
        int32 m_iMaintenance = 0;
        int32 m_iPrice = 0;
        int32 m_iMaxFee = -1;
        float m_fBarValue = 0.0f;
        bool m_bEnabled = false;
        uint8 m_uStepFlags = 0;
        uint8 m_uStepCount = 0;
        gui::Picture* m_pBackground = nullptr;
        gui::Button* m_pIncrease = nullptr;
        gui::Button* m_pDecrease = nullptr;
        gui::Button* m_pEnable = nullptr;
        gui::Button* m_pDisable = nullptr;
        gui::Text* m_pPriceText = nullptr;
        gui::Text* m_pMaintenanceText = nullptr;
        gui::Text* m_pLabel = nullptr;
        gui::LifeBar* m_pBar = nullptr;

    private:
        String m_sHandler;
        bool m_bHandlerRegistered = false;
    };

    GuiGoods();
    ~GuiGoods() override;

    bool BuildControls() override;
    void Show() override;
    void Hide() override;
    void Refresh() override;

    void OnOk();
    void OnApplyAll();
    void OnCancel();

    void AddEntry(const WString& label, int32 index, float barValue, int32 maintenance, int32 fee, int32 maxFee,
                  bool enabled, bool odd, bool available);
    GuiGoodsEntry* CreateEntry(bool odd);
    void CollectSettings(STDvector<bool>& enabled, STDvector<int32>& prices) const;
    static bool ApplyToObject(GameObject& object, const STDvector<int32>& prices, const STDvector<bool>& enabled);

    uint32 GetShownObject() const { return m_uObjectId; }
    const std::vector<GuiGoodsEntry*>& GetRows() const { return m_Rows; }
    // The park level the locks compare with: the statistics' level, 1 without statistics.
    static float ParkLevel();

    gui::Text* m_pCaption = nullptr;
    gui::Button* m_pCancelButton = nullptr;
    gui::Button* m_pApplyAllButton = nullptr;
    gui::Button* m_pOkButton = nullptr;
    gui::Picture* m_pContainerBack = nullptr;
    gui::Button* m_pIncreaseTemplate = nullptr;
    gui::Button* m_pDecreaseTemplate = nullptr;
    gui::Button* m_pEnableTemplate = nullptr;
    gui::Button* m_pDisableTemplate = nullptr;
    gui::Text* m_pValue2Template = nullptr;
    gui::Text* m_pValue1Template = nullptr;
    gui::Text* m_pText1Template = nullptr;
    gui::LifeBar* m_pBarTemplate = nullptr;
    gui::ScrollableContainer* m_pSettings = nullptr;

private:
    void DeleteRows();
    // A copy of a template placed in the row as the template lies over the settings area.
    void PlaceInRow(gui::Component* copy, const gui::Component* source, gui::Container* row) const;
    // The rows' settings, when there are rows.
    bool Collect(STDvector<bool>& enabled, STDvector<int32>& prices) const;

    uint32 m_uObjectId = 0;
    std::vector<GuiGoodsEntry*> m_Rows;
};

GuiGoods* GUIGOODS();
