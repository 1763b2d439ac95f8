/*
 * Maps sliders, edits and check boxes to the active water settings and writes user changes into
 * them as they happen. OnInitDialog first copies all parameters and both layer motions, then fills
 * the controls; IDCANCEL writes that copy back and leaves the dialog open. A slider move goes from
 * OnNotify through ValueOf into WaterSettings and then to its label, while typed numbers and
 * clicks arrive in OnCommand. m_bUpdating mutes edit changes during the first fill, and the kLock
 * box ties kReflectOne to one minus kReflectZero.
 */
#include "game/editor/CWaterDialog.h"

#include <algorithm>
#include <cmath>

#include "base/graphics/GroundViewer.h"
#include "base/graphics/WaterSettings.h"
#include "game/editor/EditorText.h"

using namespace dialogs;
namespace WS = WaterSettings;

// The header gives the count as a plain number. This stops the build when the settings gain or
// lose a parameter, before the copy loops could run past m_afParameters.
static_assert(CWaterDialog::kParameters == WS::kParameterCount);

namespace
{
enum class Scale : uint8
{
    Linear,  // value = p × factor
    Squared, // value = (p × factor)²
};
enum class Label : uint8
{
    Default,  // the value, general notation
    Position, // the position
    Whole,    // trunc(value)
    Fixed5,   // the value, five decimals
};
// Ties a slider to its parameter, its conversion both ways and its label. The methods below find
// all of this by the slider's id, so a further slider needs a row here and no new code.
struct WaterBar
{
    int id;
    int low, high;
    int32 parameter;
    float factor;
    float inverse; // position = trunc(value × inverse) (of √value when squared)
    Scale scale;
    int label;
    Label shows;
};
// With Squared, kPower at position 320 means (320 × 0.1)² = 1024, and back √1024 × 10 = 320; steps
// are fine at the low end and coarse at the top. The way back can lose a step: 0.5 for kNorm1Mix
// gives 499.99997, hence position 499, which reads as about 0.499.
const WaterBar kWaterBars[] = {
    {1022, 0, 100, WS::kBumpSpeed, 0.1f, 10.0f, Scale::Linear, 1030, Label::Default},
    {1023, 0, 50, WS::kBumpRadius, 0.001f, 1000.0f, Scale::Linear, 1031, Label::Default},
    {1024, 0, 255, WS::kAlpha, 0.003921569f, 255.0f, Scale::Linear, 1032, Label::Position},
    {1183, 0, 2000, WS::kGloss, 0.01f, 100.0f, Scale::Linear, 1271, Label::Position},
    {1272, 0, 320, WS::kPower, 0.1f, 10.0f, Scale::Squared, 1273, Label::Whole},
    {1184, 0, 300, WS::kIndependentGloss, 0.01f, 100.0f, Scale::Linear, 1275, Label::Position},
    {1274, 8, 256, WS::kIndependentPower, 1.0f, 1.0f, Scale::Squared, 1276, Label::Whole},
    {1284, 1, 2000, WS::kNorm1TexScale, 0.005f, 200.0f, Scale::Linear, 1290, Label::Fixed5},
    {1285, 1, 2000, WS::kNorm1Mix, 0.001f, 999.99994f, Scale::Linear, 1293, Label::Fixed5},
    {1286, 1, 2000, WS::kNorm2TexScale, 0.005f, 200.0f, Scale::Linear, 1291, Label::Fixed5},
    {1287, 1, 2000, WS::kNorm2Mix, 0.001f, 999.99994f, Scale::Linear, 1292, Label::Fixed5},
    {1288, 1, 2000, WS::kReflectScale, 0.0001f, 10000.0f, Scale::Linear, 1295, Label::Fixed5},
    {1289, 1, 2000, WS::kRefractScale, 0.0001f, 10000.0f, Scale::Linear, 1294, Label::Fixed5},
    {1298, 1, 2000, WS::kBumpStrength, 0.002f, 499.99997f, Scale::Linear, 1299, Label::Fixed5},
};
constexpr int kMaxPosition = 2000;
// Rows are the normal layers, columns the x and y edits, in the same order as m_afMotions.
constexpr int kMotionEdits[2][2] = {{1211, 1212}, {1213, 1214}};

const WaterBar* FindWaterBar(int id)
{
    for (const WaterBar& bar : kWaterBars)
        if (bar.id == id)
            return &bar;
    return nullptr;
}

bool CausticsShown()
{
    constexpr uint32 kLowest = 0x7;
    // All three low bits must be set for the box to start checked; flags of 0x5 count as off.
    return GroundViewer::Exists() && (GROUNDVIEWER()->m_uEffectFlags & kLowest) == kLowest;
}
} // namespace

int CWaterDialog::PositionOf(int id, float value)
{
    // An id outside the table yields position 0, as ValueOf yields 0.0.
    const WaterBar* bar = FindWaterBar(id);
    if (!bar)
        return 0;
    const float base = bar->scale == Scale::Squared ? std::sqrt(value) : value;
    const float scaled = base * bar->inverse;
    // Bars that reach 2000 stand at their end for anything beyond it.
    const float limited = bar->high == kMaxPosition ? std::min(scaled, static_cast<float>(kMaxPosition)) : scaled;
    return std::min(SaturatingPosition(static_cast<double>(limited)), kMaxPosition);
}

float CWaterDialog::ValueOf(int id, int position)
{
    const WaterBar* bar = FindWaterBar(id);
    if (!bar)
        return 0.0f;
    const float scaled = static_cast<float>(position) * bar->factor;
    return bar->scale == Scale::Squared ? scaled * scaled : scaled;
}

void CWaterDialog::SetLabel(int bar, int position, float value)
{
    // The row is used without a null check, so the id must come from the table. OnNotify, the one
    // caller, has already looked it up.
    const WaterBar* found = FindWaterBar(bar);
    WString text;
    switch (found->shows)
    {
    case Label::Default: text = DefaultText(static_cast<double>(value)); break;
    case Label::Position: text = DefaultText(static_cast<int64>(static_cast<uint32>(position))); break;
    case Label::Whole: text = DefaultText(static_cast<int64>(SaturatingPosition(static_cast<double>(value)))); break;
    case Label::Fixed5: text = FixedText(value, 5); break;
    }
    SetDlgItemText(m_hWnd, found->label, text);
}

void CWaterDialog::ShowBars()
{
    for (const WaterBar& bar : kWaterBars)
        SetBarPosition(bar.id, PositionOf(bar.id, WS::GetActive(bar.parameter)));
}

void CWaterDialog::ShowEdits()
{
    for (int layer = 0; layer < 2; ++layer)
    {
        SetItemFloat(kMotionEdits[layer][0], m_afMotions[layer][0]);
        SetItemFloat(kMotionEdits[layer][1], m_afMotions[layer][1]);
    }
    SetItemFloat(kReflectZero, m_afParameters[WS::kReflectZero]);
    SetItemFloat(kReflectOne, m_afParameters[WS::kReflectOne]);
}

intptr_t CWaterDialog::OnInitDialog(uintptr_t, intptr_t)
{
    // The copy for IDCANCEL has to be taken before the user can change anything, since later
    // changes go straight into the active settings.
    for (int32 i = 0; i < WS::kParameterCount; ++i)
        m_afParameters[i] = WS::GetActive(i);
    for (int layer = 0; layer < 2; ++layer)
    {
        m_afMotions[layer][0] = WS::ActiveMotion(layer).x;
        m_afMotions[layer][1] = WS::ActiveMotion(layer).y;
    }
    // The range packs low and high into one number, 8 | (256 << 16) for kIndependentPower. It is
    // set before ShowBars because a trackbar keeps its position within its range.
    for (const WaterBar& bar : kWaterBars)
        SendDlgItemMessage(m_hWnd, bar.id, TBM_SETRANGE, 1, bar.low | (bar.high << 16));
    ShowBars();
    // Our own writes into the edits would round the live values to five decimals.
    m_bUpdating = true;
    ShowEdits();
    CheckDlgButton(m_hWnd, kLock, BST_CHECKED);
    EnableWindow(GetDlgItem(m_hWnd, kReflectOne), false);
    CheckDlgButton(m_hWnd, kCaustics, CausticsShown() ? BST_CHECKED : BST_UNCHECKED);
    m_bUpdating = false;
    return 1;
}

intptr_t CWaterDialog::OnNotify(uintptr_t, intptr_t lParam)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    const WaterBar* bar = header ? FindWaterBar(static_cast<int>(header->idFrom)) : nullptr;
    // A repaint where we put the bar keeps the value it cannot show exactly.
    if (!bar || !TakeUserMove(bar->id))
        return 0;
    const int position = GetBarPosition(bar->id);
    const float value = ValueOf(bar->id, position);
    WS::SetActive(bar->parameter, value);
    SetLabel(bar->id, position, value);
    return 1;
}

void CWaterDialog::LockToMin()
{
    // The edit write raises a change of its own, which OnCommand drops for kReflectOne while the
    // lock is on, so nothing loops. A zero factor of 0.2 gives 0.8.
    const float one = 1.0f - GetItemFloat(kReflectZero);
    WS::SetActive(WS::kReflectOne, one);
    SetItemFloat(kReflectOne, one);
}

intptr_t CWaterDialog::OnCommand(uintptr_t wParam, intptr_t)
{
    const int id = static_cast<int>(LowWord(wParam));
    // For a click on kLock this is taken as the state after the click: locked disables the
    // kReflectOne edit, unlocked enables it.
    const bool locked = IsDlgButtonChecked(m_hWnd, kLock) == BST_CHECKED;
    if (HighWord(wParam) == EN_CHANGE)
    {
        if (m_bUpdating)
            return 1;
        // A motion is stored as a pair, so a change in one edit reads both of its layer.
        for (int layer = 0; layer < 2; ++layer)
            if (id == kMotionEdits[layer][0] || id == kMotionEdits[layer][1])
                WS::ActiveMotion(layer) = {GetItemFloat(kMotionEdits[layer][0]), GetItemFloat(kMotionEdits[layer][1])};
        if (id == kReflectZero)
        {
            WS::SetActive(WS::kReflectZero, GetItemFloat(kReflectZero));
            if (locked)
                LockToMin();
        }
        if (id == kReflectOne && !locked)
            WS::SetActive(WS::kReflectOne, GetItemFloat(kReflectOne));
        return 1;
    }
    switch (id)
    {
    case kLock:
        if (locked)
            LockToMin();
        EnableWindow(GetDlgItem(m_hWnd, kReflectOne), !locked);
        return 1;
    case kCaustics:
        if (GroundViewer::Exists())
        {
            const bool on = IsDlgButtonChecked(m_hWnd, kCaustics) == BST_CHECKED;
            const bool was = (GROUNDVIEWER()->m_uEffectFlags & GroundViewer::kWaterGroundEffect) != 0;
            if (on != was)
                GROUNDVIEWER()->SetWaterGroundEffect(on);
        }
        return 1;
    case IDCANCEL:
        for (int32 i = 0; i < WS::kParameterCount; ++i)
            WS::SetActive(i, m_afParameters[i]);
        ShowBars();
        // The lock goes on before ShowEdits, so the change handling it triggers already treats
        // kReflectOne as derived.
        CheckDlgButton(m_hWnd, kLock, BST_CHECKED);
        // The edits' own change handling sets the movements and reflect factors from them.
        ShowEdits();
        // The stored values, not their five-decimal texts.
        for (int layer = 0; layer < 2; ++layer)
            WS::ActiveMotion(layer) = {m_afMotions[layer][0], m_afMotions[layer][1]};
        WS::SetActive(WS::kReflectZero, m_afParameters[WS::kReflectZero]);
        // As the lock is now on, this factor follows from the restored zero factor and not from
        // its own stored value.
        WS::SetActive(WS::kReflectOne, 1.0f - m_afParameters[WS::kReflectZero]);
        return 1;
    case IDOK:
        CloseFromUser(); // deletes this dialog
        return 1;
    default:
        return 0;
    }
}
