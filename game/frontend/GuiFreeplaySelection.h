#pragma once
// The set-up window of a free game, so far without its layout: on opening it makes sure
// every airport of the data has its object, selects the first airport, sets the deposit
// to 50,000,000 and the level to 1; Enter (or "continue") gives the user the free game's
// quest, which starts the game at the selected airport with the chosen deposit; Escape (or
// "back") drops the new avatar and returns to the main menu.
// The airport list, its continent switches and the deposit and level buttons come with
// the layout.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

struct EventData;

class GuiFreeplaySelection : public GuiAppContainer, public Singleton<GuiFreeplaySelection>
{
public:
    static constexpr int64 kDefaultDeposit = 50000000;

    GuiFreeplaySelection();
    ~GuiFreeplaySelection() override;

    bool BuildControls() override;
    void Open() override;
    void Close() override;

    void StartFreePlay();
    void OnBack();

    bool IsShown() const { return m_bShown; }
    // A start is under way (a second one is refused).
    bool IsStarting() const { return m_bStarting; }
    const WString& GetSelectedPort() const { return m_sSelectedPort; }
    int64 GetDeposit() const { return m_iDeposit; }

    uint16 m_uLevel = 1;
    bool m_bSabotage = true;
    bool m_bEvents = true;

private:
    bool OnKey(const EventData& event);
    void RegisterKeys(bool on);

    WString m_sSelectedPort;
    int64 m_iDeposit = kDefaultDeposit;
    bool m_bStarting = false;
    bool m_bShown = false;
    bool m_bKeys = false;
};

GuiFreeplaySelection* GUIFREEPLAYSELECTION();
