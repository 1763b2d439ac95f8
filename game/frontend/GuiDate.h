#pragma once
// The game clock in play: weekday, hour and minute, and the date, refreshed on every timer
// tick while the window is up. The empty room state and quests open it by name.
#include "base/utils/EventData.h"
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class Text;
} // namespace gui

class GuiDate : public GuiAppContainer, public Singleton<GuiDate>
{
public:
    static constexpr const char* kUpdateHandler = "GuiDate::OnUpdateEvent";

    GuiDate();
    ~GuiDate() override;

    bool BuildControls() override;
    // Registers the clock's handler once, however often the window opens.
    void Show() override;
    void Hide() override;
    // The placeholders "time" and "date" until the first tick.
    void UpdateTexts();
    bool OnUpdateEvent(const EventData& event);
    bool IsUpdateRegistered() const { return m_bUpdateRegistered; }

    gui::Text* m_pTimeText = nullptr;
    gui::Text* m_pDateText = nullptr;

private:
    bool m_bUpdateRegistered = false;
};

GuiDate* GUIDATE();
