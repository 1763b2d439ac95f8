#pragma once
// The window over the fast-forwarded night. So far its figures without a layout: the
// night's start and end ticks, its progress bar (the share of the night gone) and its shown
// flag; the picture comes with its layout.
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

    int64 m_iNightStart = 0;
    int64 m_iNightEnd = 0;

private:
    float m_fProgress = 0.0f;
    bool m_bShown = false;
};

GuiDayChange* GUIDAYCHANGE();
