#pragma once
// The set-up window of a free game: the airports of the game world filtered by six continent
// switches, the selected one's code, description, population and route capacity, and the
// deposit (held buttons repeat every 0.25 s), the difficulty level, sabotage and events.
// "continue" or a double click gives the user the free game's quest, whose start command takes
// the home airport, the deposit and the settings from here; "back" returns to the main menu.
#include <map>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiObjectList.h"
#include "game/frontend/GuiObjectListEntry.h"

struct EventData;
namespace gui
{
class Button;
class Component;
class Picture;
class Radiobutton;
class ScrollableContainer;
class Text;
} // namespace gui

class GuiFreeplaySelection;

class GuiFreeplaySelectionEntry : public GuiObjectListEntry
{
public:
    struct PortRecord
    {
        WString name = u"name";
        WString displayName = u"city";
        WString continent = u"continent";
        WString country = u"country";
        int32 population = 0;
        int32 routeCapacity = 0;
    };

    explicit GuiFreeplaySelectionEntry(GuiFreeplaySelection* window);

    bool BuildEntryControls() override;
    void FillValues(const GameObjectPtr& object) override;
    void Select(bool fromClick) override;
    void Deselect() override;

    const PortRecord& GetPort() const { return m_kPort; }

private:
    GuiFreeplaySelection* m_pWindow = nullptr;
    PortRecord m_kPort;
    gui::Picture* m_pSelected = nullptr;
    gui::Picture* m_apContinents[6] = {};
    gui::Text* m_pCode = nullptr;
};

class GuiFreeplaySelection : public GuiObjectList, public Singleton<GuiFreeplaySelection>
{
public:
    static constexpr int kContinents = 6;
    static const char* const kContinentNames[kContinents];
    static constexpr int64 kDefaultDeposit = 50000000;
    static constexpr int64 kDepositStep = 5000000;
    static constexpr int64 kMaxDeposit = 100000000000;

    GuiFreeplaySelection();
    ~GuiFreeplaySelection() override;

    bool BuildListControls() override;
    void Show() override;
    void Hide() override;
    bool AcceptObject(const GameObjectPtr& object, const GameObjectPtr& selected) override;
    const GameObjectTable& GetObjects() override;
    GuiObjectListEntry* CreateEntry() override;
    // A double click on an airport starts at once.
    void OnEntryDoubleClicked(GuiObjectListEntry* entry) override;

    virtual void StartFreePlay();
    void UpdateDetails();
    void OnLevelIncrease();
    void OnLevelDecrease();
    void OnSabotageOn();
    void OnSabotageOff();
    void OnEventsOn();
    void OnEventsOff();
    void OnContinentToggled(gui::Component* sender);
    void OnDepositIncreasePressed();
    void OnDepositDecreasePressed();
    void OnDepositReleased();
    bool UpdateDeposit(const EventData& event);
    void OnBack();

    // Whether the continent's airports are listed; a name not met before is added, off.
    bool IsContinentShown(const String& continent);
    bool IsStarting() const { return m_bStarting; }
    const WString& GetSelectedPort() const { return m_sSelectedPort; }
    int64 GetDeposit() const { return m_iDeposit; }
    void SetDeposit(int64 deposit) { m_iDeposit = deposit; }
    gui::Radiobutton* GetContinentToggle(int i) const { return m_apContinentToggles[i]; }

    uint16 m_uDefaultLevel = 1;
    uint16 m_uMaxLevel = 1;
    uint16 m_uMinLevel = 1;
    uint16 m_uLevel = 1;
    bool m_bSabotage = true;
    bool m_bEvents = true;

private:
    enum : uint8
    {
        kRepeatIncrease = 1,
        kRepeatDecrease = 2,
        kStepPending = 4,
    };
    void ShowSwitches();
    void ShowDepositButtons();
    void ShowLevel();

    WString m_sSelectedPort;
    uint8 m_uRepeat = 0;
    bool m_bDepositTimer = false;
    std::map<String, bool> m_kContinentSwitches;
    gui::Radiobutton* m_apContinentToggles[kContinents] = {};
    gui::Button* m_pLevelIncrease = nullptr;
    gui::Button* m_pLevelDecrease = nullptr;
    gui::Button* m_pDepositIncrease = nullptr;
    gui::Button* m_pDepositDecrease = nullptr;
    gui::Button* m_pSabotageEnable = nullptr;
    gui::Button* m_pSabotageDisable = nullptr;
    gui::Button* m_pEventsEnable = nullptr;
    gui::Button* m_pEventsDisable = nullptr;
    gui::Text* m_pLevelValue = nullptr;
    gui::Text* m_pDepositValue = nullptr;
    gui::Text* m_pPopulationValue = nullptr;
    gui::Text* m_pPortageAmount = nullptr;
    gui::Text* m_pSelectionText = nullptr;
    gui::ScrollableContainer* m_pDescription = nullptr;
    gui::Text* m_pDescriptionText = nullptr;
    int64 m_iDeposit = kDefaultDeposit;
    bool m_bStarting = false;
    GameObjectTable m_kPorts;
    uint64 m_uPortsChangeCount = ~uint64(0);
};

GuiFreeplaySelection* GUIFREEPLAYSELECTION();
