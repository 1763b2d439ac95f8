/*
 * Keeps a track bar, a text field and the event system's tick interval in step. The bar is the
 * meeting point: the factor buttons only set its position, and the notification that follows reads
 * the position back, converts milliseconds to seconds and hands a changed interval to the event
 * system and the terrain. The window timer runs from opening to closing and only refreshes the
 * read-out fields.
 */
#include "game/editor/CAIDialog.h"

#include <algorithm>

#include "base/ai/AITime.h"
#include "base/application/input/EventSystem.h"
#include "base/terrain/TerrainImpl.h"
#include "game/editor/EditorText.h"

using namespace dialogs;

namespace
{
struct IntervalButton
{
    int id;
    float factor;
};
constexpr IntervalButton kIntervalButtons[] = {{1040, 0.25f}, {1039, 0.5f}, {1021, 1.0f}, {1036, 2.0f}, {1038, 4.0f}};
} // namespace

intptr_t CAIDialog::OnInitDialog(uintptr_t, intptr_t)
{
    const float interval = EVENTSYSTEM()->GetTickInterval();
    // The range packs the minimum into the low word and the maximum into the high word: 1 to 500
    // ms.
    SendDlgItemMessage(m_hWnd, kBar, TBM_SETRANGE, 1, 1 | (500 << 16));
    SetBarPosition(kBar, SaturatingPosition(interval * 1000.0f));
    SetDlgItemText(m_hWnd, 1114, DefaultText(interval));
    SetTimer(m_hWnd, kTimer, 100);
    return 1;
}

intptr_t CAIDialog::OnClose(uintptr_t, intptr_t)
{
    KillTimer(m_hWnd, kTimer);
    return 1;
}

intptr_t CAIDialog::OnTimer(uintptr_t, intptr_t)
{
    const float interval = EVENTSYSTEM()->GetTickInterval();
    SetDlgItemText(m_hWnd, 1115, DefaultText(interval));
    SetDlgItemText(m_hWnd, 1116, DefaultText(AITIME()->GetCount()));
    SetDlgItemText(m_hWnd, 1117, DefaultText(interval * static_cast<float>(AITIME()->GetIntegrationTicks())));
    SetDlgItemText(m_hWnd, 1118, DefaultText(static_cast<int64>(AITIME()->GetTimeSpeed())));
    return 1;
}

intptr_t CAIDialog::OnNotify(uintptr_t, intptr_t)
{
    // The buttons only move the bar; the interval follows its repaint, as a drag's does.
    const float interval = static_cast<float>(std::max(GetBarPosition(kBar), 1)) * 0.001f;
    SetDlgItemText(m_hWnd, 1114, DefaultText(interval));
    if (interval != EVENTSYSTEM()->GetTickInterval())
    {
        EVENTSYSTEM()->SetTickInterval(interval, 25.0f * interval);
        // Terrain time is the tick count times the tick length, so a new length changes the whole
        // product: 1000 ticks give 40 at 0.04 s and 80 at 0.08 s.
        TERRAINIMPL()->SetTime(static_cast<float>(AITIME()->GetIntegrationTicks()) * interval);
    }
    return 1;
}

intptr_t CAIDialog::OnCommand(uintptr_t wParam, intptr_t)
{
    for (const IntervalButton& button : kIntervalButtons)
        if (LowWord(wParam) == static_cast<UINT>(button.id))
        {
            const float interval = EVENTSYSTEM()->GetTickInterval();
            // The factor applies to the current interval, not to a fixed base: pressing the 2.0
            // button twice turns 40 ms into 160 ms.
            SetBarPosition(kBar, SaturatingPosition(interval * 1000.0f * button.factor));
            return 1;
        }
    return 0;
}
