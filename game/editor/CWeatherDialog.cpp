/*
 * Edits the weather AI's ranges and rain frequency through bars and edit fields. The dialog works
 * on its own copy: a bar move or typed number changes that copy, refreshes the other kind of
 * control and pushes the whole copy to the AI, with no confirming step. A second copy, taken at
 * opening, serves the reset. Separately, a timer reads the simulated values into the captions.
 */
#include "game/editor/CWeatherDialog.h"

#include <algorithm>

#include "base/ai/CAIWeatherSystemImpl.h"
#include "game/editor/EditorText.h"

// The arrays are copied whole from the AI's and indexed by its range numbers, so both rely on
// equal counts.
static_assert(CWeatherDialog::kValues == WeatherValueCount);

using namespace dialogs;

namespace
{
// A range value's bar and edit.
struct RangeControl
{
    int32 value;
    int bar;
    int edit;
};
const RangeControl kRanges[] = {
    {WeatherMinTemp, 1183, 1211},    {WeatherMaxTemp, 1184, 1212},    {WeatherMinFog, 1185, 1213},
    {WeatherMaxFog, 1186, 1214},     {WeatherMinWeather, 1187, 1215}, {WeatherMaxWeather, 1188, 1216},
    {WeatherMinWind, 1189, 1217},    {WeatherMaxWind, 1190, 1218},
};
// One bar step as a fraction of the range, the inverse of kBarEnd, so the two change together. A
// step is 0.4 on the temperature bars (80 / 200) and 0.005 on the others.
constexpr float kBarStep = 0.005f;
constexpr int kBarEnd = 200;
// Both the rain bar's end and the last index of kRainNames: raising it needs another name.
constexpr int32 kRainMax = 4;
const char16_t* const kRainNames[] = {u"PF_VeryLow", u"PF_Low", u"PF_Mid", u"PF_High", u"PF_VeryHigh"};

struct Limits
{
    float lower, upper;
};
Limits LimitsOf(int32 value)
{
    if (value == WeatherMinTemp || value == WeatherMaxTemp)
        return {-30.0f, 50.0f};
    return {0.0f, 1.0f};
}

CAIWeatherSystemImpl* Weather()
{
    return AIWEATHERSYSTEM();
}
} // namespace

WString CWeatherDialog::RainName(int32 frequency)
{
    if (frequency >= 0 && frequency <= kRainMax)
        return kRainNames[frequency];
    return DefaultText(static_cast<int64>(frequency));
}

int CWeatherDialog::PositionOf(int32 value, float v)
{
    const Limits limits = LimitsOf(value);
    // In double: (12.5 + 30) × 200 / 80 is 106.25 exactly, so it truncates to 106.
    return SaturatingPosition((static_cast<double>(v) - limits.lower) * kBarEnd / (limits.upper - limits.lower));
}

// Not an exact inverse of PositionOf, which truncates: 12.5 goes to position 106, and 106 comes
// back as -30 + 80 × 0.53 = 12.4.
float CWeatherDialog::ValueOf(int32 value, int position)
{
    const Limits limits = LimitsOf(value);
    return limits.lower + (limits.upper - limits.lower) * (static_cast<float>(position) * kBarStep);
}

void CWeatherDialog::ShowValues(int flags)
{
    // Setting an edit's text sends EN_CHANGE before the call returns. While the flag is up
    // OnCommand drops it; otherwise the shortened text would be read back as the value.
    m_bUpdating = true;
    for (const RangeControl& range : kRanges)
    {
        if (flags & 1)
            SetBarPosition(range.bar, PositionOf(range.value, m_afValues[range.value]));
        if (flags & 2)
            SetItemFloat(range.edit, m_afValues[range.value], 2);
    }
    if (flags & 1)
        SetBarPosition(kRain, m_iRain);
    SetDlgItemText(m_hWnd, kRainName, RainName(m_iRain));
    m_bUpdating = false;
}

void CWeatherDialog::ApplyToWeather()
{
    Weather()->SetRanges(m_afValues);
    Weather()->SetRainFrequency(m_iRain);
}

void CWeatherDialog::ResetValues()
{
    // Changes reached the AI as they were made, so restoring the copy alone would not undo them;
    // it is applied again below.
    std::copy(std::begin(m_afOpening), std::end(m_afOpening), m_afValues);
    m_iRain = m_iRainOpening;
    ShowValues(1 | 2);
    ApplyToWeather();
}

void CWeatherDialog::ShowCurrentWeather()
{
    const CAIWeatherSystemImpl* weather = Weather();
    const struct
    {
        int id;
        const char16_t* caption;
        float current;
    } groups[] = {{1304, u"Temperature (Cur: ", weather->m_fCurrentTemperature},
                  {1305, u"Fog (Cur: ", weather->m_fFog},
                  {1303, u"Wind (Cur: ", weather->m_fWindStrength},
                  {1306, u"Weather (0 = good / 1 = bad / Cur: ", weather->m_fCurrentWeather}};
    for (const auto& group : groups)
        SetDlgItemText(m_hWnd, group.id, group.caption + DefaultText(static_cast<double>(group.current)) + u")");
}

intptr_t CWeatherDialog::OnInitDialog(uintptr_t, intptr_t)
{
    std::copy(std::begin(Weather()->m_afValues), std::end(Weather()->m_afValues), m_afValues);
    std::copy(std::begin(m_afValues), std::end(m_afValues), m_afOpening);
    m_iRain = m_iRainOpening = Weather()->m_iRainFrequency;
    // The range message takes the lowest position in the low word and the highest in the high
    // word.
    for (const RangeControl& range : kRanges)
        SendDlgItemMessage(m_hWnd, range.bar, TBM_SETRANGE, 1, 0 | (kBarEnd << 16));
    SendDlgItemMessage(m_hWnd, kRain, TBM_SETRANGE, 1, 0 | (kRainMax << 16));
    ShowValues(1 | 2);
    ShowCurrentWeather();
    SetTimer(m_hWnd, kTimer, 25);
    return 1;
}

intptr_t CWeatherDialog::OnNotify(uintptr_t, intptr_t lParam)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (m_bUpdating || !header)
        return 0;
    const int id = static_cast<int>(header->idFrom);
    // A repaint where we put the bar would round the range to the bar's step.
    if (!TakeUserMove(id))
        return 0;
    const int position = GetBarPosition(id);
    for (const RangeControl& range : kRanges)
        if (range.bar == id)
            m_afValues[range.value] = ValueOf(range.value, position);
    if (id == kRain)
        m_iRain = std::min(position, kRainMax);
    // The bar already stands where the user left it, so only the edits follow.
    ShowValues(2);
    ApplyToWeather();
    return 1;
}

intptr_t CWeatherDialog::OnCommand(uintptr_t wParam, intptr_t)
{
    if (m_bUpdating)
        return 0;
    const int id = static_cast<int>(LowWord(wParam));
    for (const RangeControl& range : kRanges)
        if (range.edit == id)
        {
            if (HighWord(wParam) != EN_CHANGE)
                return 0;
            m_afValues[range.value] = GetItemFloat(id);
            // Only the bars follow: rewriting the edit would change the text while the user types.
            // The value stays as read, not rounded to a bar step.
            ShowValues(1);
            ApplyToWeather();
            return 1;
        }
    switch (id)
    {
    case IDOK:
        CloseFromUser(); // deletes this dialog
        return 1;
    // Cancel restores the opening values and leaves the dialog open.
    case IDCANCEL:
        ResetValues();
        return 1;
    default:
        return 0;
    }
}

intptr_t CWeatherDialog::OnTimer(uintptr_t, intptr_t)
{
    ShowCurrentWeather();
    return 1;
}

intptr_t CWeatherDialog::OnDestroy(uintptr_t, intptr_t)
{
    KillTimer(m_hWnd, kTimer);
    return 1;
}

intptr_t CWeatherDialog::OnClose(uintptr_t, intptr_t)
{
    KillTimer(m_hWnd, kTimer);
    return 1;
}
