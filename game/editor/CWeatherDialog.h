#pragma once
// The weather dialog: the ranges within which the simulated weather moves (temperature,
// fog, weather and wind, each a minimum and a maximum) and the rain frequency, written into
// the weather AI at once; the captions show the simulated values every 25 ms. "Reset"
// brings back the values of the opening.
#include "game/editor/CDialog.h"
#include "game/editor/DialogTemplates.h"

class CWeatherDialog final : public CDialogOf<CWeatherDialog>
{
public:
    static constexpr int kTemplate = kTemplateWeather;
    static constexpr int kRain = 1191, kRainName = 1300;
    static constexpr uintptr_t kTimer = 9;

    intptr_t OnInitDialog(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnDestroy(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnClose(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnTimer(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnNotify(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnCommand(uintptr_t wParam, intptr_t lParam) override;

    // Flag 1: the bars; flag 2: the edits. The rain's name always.
    void ShowValues(int flags);
    void ApplyToWeather();
    void ResetValues();
    void ShowCurrentWeather();
    // The name of a rain frequency; its number outside 0..4.
    static WString RainName(int32 frequency);
    // Bar position of a value of that range, and back.
    static int PositionOf(int32 value, float v);
    static float ValueOf(int32 value, int position);

    // As many as the weather AI has ranges, indexed by its WeatherValue.
    static constexpr int32 kValues = 8;
    float m_afValues[kValues] = {};
    float m_afOpening[kValues] = {};
    int32 m_iRain = 0;
    int32 m_iRainOpening = 0;
};
