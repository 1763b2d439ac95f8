#pragma once
// The window over the fast-forwarded night, also the load screen of a time skip: a bar of
// the night's passing and a text with the running clock, or the message a caller set. The
// day cycle writes the night's span, opens it, feeds it the game time and closes it when
// the next day starts.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class LifeBar;
class Text;
} // namespace gui

class GuiDayChange : public GuiAppContainer, public Singleton<GuiDayChange>
{
public:
    GuiDayChange();

    bool BuildControls() override;
    // A window nobody registered for loading loads at its first opening all the same: the
    // night needs it whatever made the game.
    void Open() override;
    void Show() override;
    bool IsShown() const { return IsOpening() || IsOpen(); }

    // The night's span, which the day cycle writes before it opens the window.
    void SetTimeSpan(int64 start, int64 end)
    {
        m_iStartTime = start;
        m_iEndTime = end;
    }
    // The bar shows the share of the span gone at that game time; the text the clock.
    void SetProgress(int64 now);
    // The message becomes the key's text of that folder, shown at once and at each opening.
    void SetMessage(const WString& key, const WString& folder);
    const WString& GetMessage() const { return m_sMessage; }
    float GetProgress() const;

    gui::LifeBar* m_pProgressBar = nullptr;
    gui::Text* m_pText = nullptr;
    WString m_sMessage;
    // The night's span in game time.
    int64 m_iStartTime = 0;
    int64 m_iEndTime = 0;

private:
    void ResetBar();
};

GuiDayChange* GUIDAYCHANGE();
