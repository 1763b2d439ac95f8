#pragma once
// The upgrades window (layout "upgrades"): one row per upgrade item in the focused object's
// inventory, with its name, its running cost, its attractiveness and a switch. A switch
// writes the object's UPGRADEOPENLIST at once, so the running cost follows it; "ok" commits
// the bits to the items' OPEN, "cancel" and any other hiding put the list back as it was.
// An upgrade above the park level cannot be switched.
#include "base/gui/Container.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

#include <vector>

namespace gui
{
class Button;
class LifeBar;
class Picture;
class ScrollableContainer;
class Text;
} // namespace gui

class GuiUpgrades : public GuiAppContainer, public Singleton<GuiUpgrades>
{
public:
    class GuiUpgradesEntry : public gui::Container
    {
    public:
        GuiUpgradesEntry();
        ~GuiUpgradesEntry() override;

        // Switched on or off; the visible button shows which. Not the component's enabling,
        // which a parent passes on to its children.
        void SetSwitchedOn(bool on);
        void OnToggle();

        gui::Picture* m_pBackground = nullptr;
        gui::Text* m_pNameText = nullptr;
        gui::Text* m_pCostText = nullptr;
        gui::LifeBar* m_pAttractivenessBar = nullptr;
        gui::Button* m_pEnableButton = nullptr;
        gui::Button* m_pDisableButton = nullptr;
        // The index of its upgrade item, which bit of UPGRADEOPENLIST it switches.
        int32 m_iIndex = 0;
        int32 m_iCost = 0;
        float m_fAttractivenessThird = 0.0f;
        bool m_bSwitchedOn = false;
    };

    GuiUpgrades();
    ~GuiUpgrades() override;

    bool BuildControls() override;
    void Show() override;
    void Hide() override;

    void CollectUpgradeItems();
    void RefreshUpgradeList();
    void OnOk();
    void OnCancel();
    void OnEntryToggled();

    uint32 GetObjectId() const { return m_uObjectId; }
    const std::vector<GuiUpgradesEntry*>& GetRows() const { return m_Rows; }
    const STDvector<uint32>& GetUpgradeItems() const { return m_UpgradeItems; }
    const STDvector<bool>& GetSavedOpenList() const { return m_SavedOpenList; }

    gui::Text* m_pCaption = nullptr;
    gui::Button* m_pCancelButton = nullptr;
    gui::Button* m_pOkButton = nullptr;
    gui::Picture* m_pContainerBack = nullptr;
    gui::Button* m_pEnableTemplate = nullptr;
    gui::Button* m_pDisableTemplate = nullptr;
    gui::Text* m_pTabHeader = nullptr;
    gui::Text* m_pCosts = nullptr;
    gui::Text* m_pValue1Template = nullptr;
    gui::Text* m_pText1Template = nullptr;
    gui::Text* m_pAttractivenessTemplate = nullptr;
    gui::LifeBar* m_pBarTemplate = nullptr;
    gui::ScrollableContainer* m_pList = nullptr;

private:
    void AddUpgradeEntry(bool odd, int32 index, const WString& label, float attractivenessThird, int32 cost, bool on,
                         bool enabled);
    void DeleteRows();
    // The object's UPGRADEOPENLIST back as the list was built, unless "ok" took it.
    void RestoreOpenList();
    void PlaceInRow(gui::Component* copy, const gui::Component* source, gui::Container* row) const;

    STDvector<bool> m_SavedOpenList;
    STDvector<uint32> m_SavedInventory;
    STDvector<uint32> m_UpgradeItems;
    // The object whose list m_SavedOpenList holds, while a hide is to restore it.
    uint32 m_uSavedOwner = 0;
    uint32 m_uObjectId = 0;
    std::vector<GuiUpgradesEntry*> m_Rows;
};

GuiUpgrades* GUIUPGRADES();
