/*
 * Edits the weather system's fog through a working copy. Opening reads the weather into the copy
 * and takes a snapshot; bars, edit fields and the colour chooser change only the copy, and the
 * timer writes it to the weather system on each tick, so changes reach the game while the dialog
 * is open. Reverting copies the snapshot back. Each write also holds the weather intensity, so
 * closing has to release it after the last write. A refresh flag stops the dialog's own control
 * updates from being read back as user input.
 */
#include "game/editor/CFogDialog.h"

#include <algorithm>
#include <cmath>

#include "base/graphics/CExteriorAreaImpl.h"
#include "base/graphics/CWeatherSystemImpl.h"
#include "base/graphics/GroundViewer.h"
#include "engine/main/NiAVObject.h"
#include "game/editor/EditorText.h"

using namespace dialogs;

namespace
{
// One of 500 bar steps as a fraction of the distance scale: position 250 at a scale of 2000 is 250
// * (2000 * 0.002) = 1000.
constexpr float kFogDistanceStep = 0.002f;
constexpr float kFogPercent = 0.01f;
constexpr float kFogByteStep = 0.003921569f;

// Ties an edit field to the value it changes, so Edit can handle the seven fields with one loop.
struct FogEdit
{
    int id;
    float CFogDialog::Values::*value;
    bool distance; // clamped to 0..scale, else to 0..1
};
const FogEdit kEdits[] = {
    {1057, &CFogDialog::Values::startMin, true},   {1058, &CFogDialog::Values::startMax, true},
    {1061, &CFogDialog::Values::endMin, true},     {1062, &CFogDialog::Values::endMax, true},
    {1065, &CFogDialog::Values::densityMin, false}, {1066, &CFogDialog::Values::densityMax, false},
    {1068, &CFogDialog::Values::fogValue, false},
};

int ComponentByte(float component)
{
    return static_cast<int>(static_cast<uint8>(SaturatingPosition(static_cast<double>(component * 255.0f))));
}
} // namespace

intptr_t CFogDialog::OnInitDialog(uintptr_t, intptr_t)
{
    // TBM_SETRANGE takes the minimum in the low word and the maximum in the high word. Colour bars
    // step by byte value, density and intensity bars by hundredths, distance bars by 1/500 of the
    // scale.
    for (int id : {kRed, kGreen, kBlue})
        SendDlgItemMessage(m_hWnd, id, TBM_SETRANGE, 1, 0 | (255 << 16));
    for (int id : {kDensityMin, kDensityMax, kFogValue})
        SendDlgItemMessage(m_hWnd, id, TBM_SETRANGE, 1, 0 | (100 << 16));
    for (int id : {kStartMin, kStartMax, kEndMin, kEndMax})
        SendDlgItemMessage(m_hWnd, id, TBM_SETRANGE, 1, 0 | (500 << 16));
    // The order matters: the snapshot has to be taken from loaded values, and ShowValues needs the
    // scale to place the distance bars.
    LoadFromWeather();
    m_Opening = m_Working;
    ShowValues();
    m_uChooserColor = RGB(static_cast<uint8>(m_Working.red), static_cast<uint8>(m_Working.green),
                          static_cast<uint8>(m_Working.blue));
    SetTimer(m_hWnd, kTimer, 25);
    return 1;
}

float CFogDialog::DistanceScale(const NiAVObject* dome)
{
    // A dome of radius 800 gives a scale of 1000, so a distance bar moves in steps of 2.
    return dome ? 1.25f * dome->GetWorldBound().m_fRadius : 0.0f;
}

void CFogDialog::LoadFromWeather()
{
    m_fScale = DistanceScale(CExteriorAreaImpl::Exists() ? EXTERIORAREA()->GetSkydome() : nullptr);
    ReadWeather();
}

void CFogDialog::ReadWeather()
{
    CWeatherSystemImpl* weather = WEATHERSYSTEM();
    m_Working.startMin = weather->m_fFogStartMin;
    // Only the two maxima are lowered to what the bars can reach; without a sky dome the
    // bars reach nothing, and lowering to 0 would lose the location's fog.
    const bool lower = m_fScale > 0.0f;
    m_Working.startMax = lower && weather->m_fFogStartMax > m_fScale ? m_fScale : weather->m_fFogStartMax;
    m_Working.endMin = weather->m_fFogEndMin;
    m_Working.endMax = lower && weather->m_fFogEndMax > m_fScale ? m_fScale : weather->m_fFogEndMax;
    m_Working.densityMin = weather->m_fFogDensityMin;
    m_Working.densityMax = weather->m_fFogDensityMax;
    int32* bytes[3] = {&m_Working.red, &m_Working.green, &m_Working.blue};
    for (int i = 0; i < 3; ++i)
    {
        // The exact component and its byte are both kept, since ApplyToWeather compares bytes to
        // tell whether the component was moved.
        m_afLoadedColor[i] = weather->m_kFogBaseColor[i];
        *bytes[i] = m_aiLoadedColor[i] = ComponentByte(weather->m_kFogBaseColor[i]);
    }
    m_Working.linear = weather->m_bFogMode;
    m_Working.fogValue = weather->m_fWeatherIntensity;
}

void CFogDialog::ApplyToWeather()
{
    CWeatherSystemImpl* weather = WEATHERSYSTEM();
    weather->SetFogRanges(m_Working.startMin, m_Working.startMax, m_Working.endMin, m_Working.endMax,
                          m_Working.densityMin, m_Working.densityMax);
    // An unmoved component keeps its loaded value, not its byte's rounding.
    const int32 bytes[3] = {m_Working.red, m_Working.green, m_Working.blue};
    float color[3];
    for (int i = 0; i < 3; ++i)
        color[i] = bytes[i] == m_aiLoadedColor[i] ? m_afLoadedColor[i] : static_cast<float>(bytes[i]) * kFogByteStep;
    weather->SetFogBaseColor(color[0], color[1], color[2]);
    if (weather->m_pDevice)
    {
        weather->SetFogMode(m_Working.linear);
        if (GroundViewer::Exists())
            GROUNDVIEWER()->SetFogMode(m_Working.linear);
    }
    weather->HoldWeatherIntensity(m_Working.fogValue);
}

int CFogDialog::DistancePosition(float value) const
{
    // Without a sky dome there is no scale to divide by.
    return m_fScale == 0.0f ? 0 : SaturatingPosition(static_cast<double>(value * 500.0f / m_fScale));
}

void CFogDialog::ShowValues()
{
    if (m_bRefreshing)
        return;
    // Setting an edit field's text can raise EN_CHANGE. While the flag is up OnCommand ignores it,
    // so the two-decimal text does not replace the full value in the copy.
    m_bRefreshing = true;
    CheckDlgButton(m_hWnd, kLinear, m_Working.linear ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(m_hWnd, kExponential, m_Working.linear ? BST_UNCHECKED : BST_CHECKED);
    const struct
    {
        int bar, label;
        int32 value;
    } colors[] = {{kRed, 1074, m_Working.red}, {kGreen, 1073, m_Working.green}, {kBlue, 1072, m_Working.blue}};
    for (const auto& color : colors)
    {
        SetBarPosition(color.bar, color.value);
        SetItemText(color.label, DefaultText(static_cast<int64>(static_cast<uint32>(color.value))));
    }
    const struct
    {
        int bar, edit;
        float value;
    } distances[] = {{kStartMin, 1057, m_Working.startMin},
                     {kStartMax, 1058, m_Working.startMax},
                     {kEndMin, 1061, m_Working.endMin},
                     {kEndMax, 1062, m_Working.endMax}};
    for (const auto& distance : distances)
    {
        SetBarPosition(distance.bar, DistancePosition(distance.value));
        SetItemFloat(distance.edit, distance.value, 2);
    }
    SetBarPosition(kDensityMin, SaturatingPosition(static_cast<double>(m_Working.densityMin * 100.0f)));
    SetItemFloat(1065, m_Working.densityMin, 2);
    SetBarPosition(kDensityMax, SaturatingPosition(static_cast<double>(m_Working.densityMax * 100.0f)));
    SetItemFloat(1066, m_Working.densityMax, 2);
    SetBarPosition(kFogValue, SaturatingPosition(static_cast<double>(m_Working.fogValue * 100.0f)));
    SetItemFloat(1068, m_Working.fogValue, 2);
    ShowStatistics();
    m_bRefreshing = false;
}

// Shows the fog that the current intensity yields. Start and end go from max to min as it rises,
// density from min to max: with start 100..400 and intensity 0.25, the start is 100 + 300 * 0.75 =
// 325.
void CFogDialog::ShowStatistics()
{
    const float i = WEATHERSYSTEM()->m_fWeatherIntensity;
    const Values& v = m_Working;
    SetItemFloat(1079, i, 2);
    SetItemFloat(1075, v.startMin + (v.startMax - v.startMin) * (1.0f - i), 2);
    SetItemFloat(1076, v.endMin + (v.endMax - v.endMin) * (1.0f - i), 2);
    SetItemFloat(1077, v.densityMin + (v.densityMax - v.densityMin) * i, 2);
}

void CFogDialog::RevertValues()
{
    m_Working = m_Opening;
    ApplyToWeather();
}

// A start bar stops at its end value and the lower density at the upper one, while lowering an end
// or the upper density pulls its partner down. With endMin at 600, dragging startMin to 800 gives
// 600; lowering endMin to 500 then takes startMin to 500 as well.
void CFogDialog::Scroll(int id)
{
    const float p = static_cast<float>(GetBarPosition(id));
    Values& v = m_Working;
    const float distance = p * (m_fScale * kFogDistanceStep);
    switch (id)
    {
    case kStartMin: v.startMin = std::min(distance, v.endMin); break;
    case kStartMax: v.startMax = std::min(distance, v.endMax); break;
    case kEndMin:
        v.endMin = distance;
        v.startMin = std::min(v.startMin, v.endMin);
        break;
    case kEndMax:
        v.endMax = distance;
        v.startMax = std::min(v.startMax, v.endMax);
        break;
    case kDensityMin: v.densityMin = std::min(p * kFogPercent, v.densityMax); break;
    case kDensityMax:
        v.densityMax = p * kFogPercent;
        v.densityMin = std::min(v.densityMin, v.densityMax);
        break;
    case kFogValue: v.fogValue = p * kFogPercent; break;
    case kRed: v.red = static_cast<int32>(p); break;
    case kGreen: v.green = static_cast<int32>(p); break;
    case kBlue: v.blue = static_cast<int32>(p); break;
    default: break;
    }
}

intptr_t CFogDialog::OnMessage(uint32 message, uintptr_t, intptr_t lParam)
{
    if (message != WM_HSCROLL || !m_bInitialized || m_bRefreshing)
        return 0;
    // lParam of WM_HSCROLL is the bar's window, from which the id is taken. All controls are then
    // redrawn, because one bar can change a second value.
    Scroll(GetDlgCtrlID(static_cast<HDLG>(lParam)));
    ShowValues();
    return 0;
}

void CFogDialog::Edit(int id)
{
    for (const FogEdit& edit : kEdits)
    {
        if (edit.id != id)
            continue;
        const float number = GetItemFloat(id);
        float& value = m_Working.*edit.value;
        // Text that reads as the current value changes nothing, even if that value lies outside
        // the clamp. The upper bound is held at 0 or more because std::clamp needs it not to be
        // below the lower one; at scale 0 a newly typed distance becomes 0.
        if (number != value)
            value = std::clamp(number, 0.0f, edit.distance ? std::max(m_fScale, 0.0f) : 1.0f);
    }
}

void CFogDialog::OpenChooser()
{
    m_uChooserColor = RGB(static_cast<uint8>(m_Working.red), static_cast<uint8>(m_Working.green),
                          static_cast<uint8>(m_Working.blue));
    // When ChooseColor returns false the copy keeps its colour.
    if (!ChooseColor(m_hWnd, m_uChooserColor, m_auCustomColors))
        return;
    m_Working.red = GetRValue(m_uChooserColor);
    m_Working.green = GetGValue(m_uChooserColor);
    m_Working.blue = GetBValue(m_uChooserColor);
    ShowValues();
}

void CFogDialog::Close()
{
    // The release comes after the caller's last ApplyToWeather, which would otherwise take the
    // hold again.
    WEATHERSYSTEM()->ReleaseWeatherIntensity();
    KillTimer(m_hWnd, kTimer);
    CloseFromUser(); // deletes this dialog
}

intptr_t CFogDialog::OnCommand(uintptr_t wParam, intptr_t)
{
    const int id = static_cast<int>(LowWord(wParam));
    if (HighWord(wParam) == EN_CHANGE)
    {
        // Edit does not redraw the controls, so the text is not reformatted during typing; the
        // bars catch up at the next ShowValues.
        if (!m_bRefreshing)
            Edit(id);
        return 1;
    }
    switch (id)
    {
    case IDOK:
        KeepValues();
        ApplyToWeather();
        Close();
        return 1;
    case IDCANCEL:
        RevertValues();
        Close();
        return 1;
    case 3:
        RevertValues();
        ShowValues();
        return 1;
    case kPreview:
    case kChooser:
        OpenChooser();
        return 1;
    case kLinear:
    case kExponential:
        // The two buttons share one flag, so reading the linear one settles both.
        m_Working.linear = IsDlgButtonChecked(m_hWnd, kLinear) == BST_CHECKED;
        return 1;
    default:
        return 0;
    }
}

intptr_t CFogDialog::OnTimer(uintptr_t, intptr_t)
{
    PaintSolid(m_hWnd, kPreview,
               RGB(static_cast<uint8>(m_Working.red), static_cast<uint8>(m_Working.green),
                   static_cast<uint8>(m_Working.blue)));
    ShowStatistics();
    ApplyToWeather();
    return 1;
}

intptr_t CFogDialog::OnDestroy(uintptr_t, intptr_t)
{
    // However the window goes, the simulation gets the weather back.
    WEATHERSYSTEM()->ReleaseWeatherIntensity();
    KillTimer(m_hWnd, kTimer);
    return 1;
}

intptr_t CFogDialog::OnClose(uintptr_t, intptr_t)
{
    KillTimer(m_hWnd, kTimer);
    return 1;
}
