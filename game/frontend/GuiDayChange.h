#pragma once
// The window over the fast-forwarded night, also the load screen of a time skip. So far its
// figures without a layout: the span's start and end ticks, its progress bar (the share of
// the span gone), its message and its shown flag; the picture comes with its layout.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

class GuiDayChange : public GuiAppContainer, public Singleton<GuiDayChange>
{
public:
    GuiDayChange();

    bool BuildControls() override { return true; }
    void Open() override;
    void Close() override;
    bool IsShown() const { return m_bShown; }

    void SetNight(int64 startTick, int64 endTick);
    // The bar's value (clamped to 0 ... 1).
    void SetProgress(float value);
    float GetProgress() const { return m_fProgress; }
    // The share of the night gone at that tick; a night without length counts as gone.
    void UpdateProgress(int64 now);
    // The message becomes the label's plain text in that language folder, which stays selected.
    void SetText(const WString& label, const WString& folder);
    const WString& GetMessage() const { return m_sMessage; }

    int64 m_iNightStart = 0;
    int64 m_iNightEnd = 0;

private:
    float m_fProgress = 0.0f;
    WString m_sMessage;
    bool m_bShown = false;
};

GuiDayChange* GUIDAYCHANGE();
