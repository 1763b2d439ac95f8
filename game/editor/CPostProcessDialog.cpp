/*
 * Tunes the post-processing values of the current quality set live, through fourteen bars and six
 * check boxes. Opening, drawing, notifications, saving and restoring all walk kPostBars. Bar
 * values live in the global settings and are read from there, while the four feature switches live
 * in the dialog's flags, which ApplySwitches pushes to the graphics system. StoreOriginalSettings
 * must run before the first edit, as it takes the copy of the bar values that IDCANCEL writes
 * back.
 */
#include "game/editor/CPostProcessDialog.h"

#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/PostProcess.h"
#include "base/graphics/PostProcessSettings.h"
#include "game/editor/EditorText.h"

// The dialog's copies are looped over with kSets and the settings' arrays hold kLevels values; if
// the two differed, a copy could run past an array or leave sets out.
static_assert(CPostProcessDialog::kSets == PostProcessSettings::kLevels);

using namespace dialogs;

namespace
{
using Set = float (PostProcessSettings::*)[PostProcessSettings::kLevels];

// One bar: its range, its value as position × factor + offset and back, its display edit. The
// first ten are the parameters the dialog keeps, the last four the god rays.
struct PostBar
{
    int id;
    int low, high;
    // This points to a member array, not to a single value, so that one row serves each quality
    // set by index.
    Set set;
    float factor;
    float offset;
    float inverse; // position = trunc((value - offset) × inverse)
    int edit;
};
// Row order is binding: StoreOriginalSettings, RestoreOriginalSettings and kNotifyOrder address
// rows by index. Factor and inverse must be reciprocals. Bar 1316 shows the offset at work:
// position 500 gives 500 × 0.0002 + 0.8 = 0.9, and (0.9 - 0.8) × 5000 leads back to 500, so the
// bar covers 0.8 to 1.0.
const PostBar kPostBars[] = {
    {1021, 0, 300, &PostProcessSettings::m_afContrast, 0.01f, 0.0f, 100.0f, 1026},
    {1022, 0, 300, &PostProcessSettings::m_afBrightness, 0.01f, 0.0f, 100.0f, 1027},
    {1020, 0, 2500, &PostProcessSettings::m_afLuminance, 0.01f, 0.0f, 100.0f, 1025},
    {1023, 0, 500, &PostProcessSettings::m_afThreshold, 0.01f, 0.0f, 100.0f, 1028},
    {1024, 0, 100, &PostProcessSettings::m_afColorOffset, 0.01f, 0.0f, 100.0f, 1029},
    {1034, 1, 1000, &PostProcessSettings::m_afDofFocusDistance, 20.0f, 0.0f, 0.05f, 1268},
    {1030, 0, 2000, &PostProcessSettings::m_afDofFocusArea, 8.0f, 0.0f, 0.125f, 1212},
    {1031, 0, 3000, &PostProcessSettings::m_afDofNearFade, 8.0f, 0.0f, 0.125f, 1213},
    {1032, 0, 3000, &PostProcessSettings::m_afDofFarFade, 8.0f, 0.0f, 0.125f, 1214},
    {1033, 0, 100, &PostProcessSettings::m_afDofMaxBlur, 0.01f, 0.0f, 100.0f, 1215},
    {1314, 0, 1000, &PostProcessSettings::m_afGrDensity, 0.001f, 0.0f, 1000.0f, 1318},
    {1315, 0, 1000, &PostProcessSettings::m_afGrWeight, 0.001f, 0.0f, 1000.0f, 1319},
    {1316, 0, 1000, &PostProcessSettings::m_afGrDecay, 0.0002f, 0.8f, 5000.0f, 1320},
    {1317, 0, 1000, &PostProcessSettings::m_afGrExposure, 0.001f, 0.0f, 1000.0f, 1321},
};
// The order in which a notification reads the bars.
constexpr int kNotifyOrder[] = {2, 0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

const PostBar* FindPostBar(int id)
{
    for (const PostBar& bar : kPostBars)
        if (bar.id == id)
            return &bar;
    return nullptr;
}

PostProcessSettings& Settings()
{
    return GetPostProcessSettings();
}

int32 CurrentSet()
{
    // The result indexes arrays of kLevels values, so a quality outside them falls back to set 0.
    const int32 set = Settings().m_iQuality;
    return set >= 0 && set < PostProcessSettings::kLevels ? set : 0;
}

GraphicSystemImpl* Graphics()
{
    return GraphicSystemImpl::Exists() ? GRAPHICSYSTEM() : nullptr;
}
} // namespace

int CPostProcessDialog::PositionOf(int id, float value)
{
    const PostBar* bar = FindPostBar(id);
    if (!bar)
        return 0;
    // A value between two steps loses its remainder: 1010 on bar 1034 is 1010 × 0.05 = 50.5, so
    // position 50, which ValueOf turns into 1000. That is why OnNotify reads back just the bars
    // the user has moved.
    return SaturatingPosition(static_cast<double>((value - bar->offset) * bar->inverse));
}

float CPostProcessDialog::ValueOf(int id, int position)
{
    const PostBar* bar = FindPostBar(id);
    return bar ? static_cast<float>(position) * bar->factor + bar->offset : 0.0f;
}

void CPostProcessDialog::StoreOriginalSettings()
{
    PostProcessSettings& settings = Settings();
    for (int i = 0; i < kParameters + kGodRays; ++i)
    {
        // With ten parameters, row 3 goes to m_afParameters[3] and row 12 to m_afGodRays[2].
        // RestoreOriginalSettings splits the index in the same way, so the two must change
        // together.
        float* target = i < kParameters ? m_afParameters[i] : m_afGodRays[i - kParameters];
        for (int32 set = 0; set < kSets; ++set)
            target[set] = (settings.*kPostBars[i].set)[set];
    }
    for (int32 set = 0; set < kSets; ++set)
        m_abDoubleBlur[set] = settings.m_abDofDoubleBlur[set];
    m_bAutofocus = settings.m_bDofAutoFocus;
    ReadSwitches();
}

void CPostProcessDialog::RestoreOriginalSettings()
{
    PostProcessSettings& settings = Settings();
    for (int i = 0; i < kParameters + kGodRays; ++i)
    {
        const float* source = i < kParameters ? m_afParameters[i] : m_afGodRays[i - kParameters];
        for (int32 set = 0; set < kSets; ++set)
            (settings.*kPostBars[i].set)[set] = source[set];
    }
    for (int32 set = 0; set < kSets; ++set)
        settings.m_abDofDoubleBlur[set] = m_abDoubleBlur[set];
    settings.m_bDofAutoFocus = m_bAutofocus;
    ApplySwitches();
}

void CPostProcessDialog::ReadSwitches()
{
    GraphicSystemImpl* graphics = Graphics();
    const PostProcess* effect = graphics ? graphics->m_pPostProcess.get() : nullptr;
    const GraphicSettings& options = GetGraphicSettings();
    // A missing effect makes this false, and the lines below test it before they follow the
    // pointer. With post-processing off, all four flags read as off.
    const bool on = effect && options.IsEnabled(kFeaturePostProcessing);
    m_bGeneral = on;
    m_bBlooming = on && options.IsAllowed(kFeatureBloom) && effect->m_bBlooming;
    m_bDepthOfField = on && options.IsAllowed(kFeatureDepthOfField) && effect->m_bDepthOfField;
    m_bVolumeLights = on && options.IsAllowed(kFeatureVolumeLight) && effect->m_bVolumeLight;
}

void CPostProcessDialog::ApplySwitches()
{
    GraphicSystemImpl* graphics = Graphics();
    if (!graphics)
        return;
    graphics->SetPostProcessing(m_bGeneral);
    // The feature numbers 0, 1 and 2 must match those in the table in OnCommand.
    graphics->SetPostProcessFeature(m_bBlooming, 0);
    graphics->SetPostProcessFeature(m_bDepthOfField, 1);
    graphics->SetPostProcessFeature(m_bVolumeLights, 2);
}

void CPostProcessDialog::ShowSwitches()
{
    // Double blur is kept per quality set, so its box shows the current set's flag; autofocus is
    // one flag for all sets.
    const struct
    {
        int id;
        bool on;
    } boxes[] = {{kGeneral, m_bGeneral},
                 {kBlooming, m_bBlooming},
                 {kDepthOfField, m_bDepthOfField},
                 {kVolumeLights, m_bVolumeLights},
                 {kAutofocus, m_bAutofocus},
                 {kDoubleBlur, m_abDoubleBlur[CurrentSet()]}};
    for (const auto& box : boxes)
        CheckDlgButton(m_hWnd, box.id, box.on ? BST_CHECKED : BST_UNCHECKED);
}

void CPostProcessDialog::ShowBars()
{
    const int32 set = CurrentSet();
    for (const PostBar& bar : kPostBars)
        SetBarPosition(bar.id, PositionOf(bar.id, (Settings().*bar.set)[set]));
}

intptr_t CPostProcessDialog::OnInitDialog(uintptr_t, intptr_t)
{
    StoreOriginalSettings();
    // The ranges come before ShowBars, because a trackbar limits a position to its range and
    // starts out with 0 to 100. Both bounds share one 32-bit value, so each must fit in 16 bits.
    for (const PostBar& bar : kPostBars)
        SendDlgItemMessage(m_hWnd, bar.id, TBM_SETRANGE, 1, bar.low | (bar.high << 16));
    ShowBars();
    ShowSwitches();
    return 1;
}

intptr_t CPostProcessDialog::OnNotify(uintptr_t, intptr_t)
{
    if (m_bUpdating)
        return 0;
    const int32 set = CurrentSet();
    // The sender is not examined: a notification goes through all bars and rewrites their edits,
    // though only a moved bar changes its setting.
    for (int index : kNotifyOrder)
    {
        const PostBar& bar = kPostBars[index];
        float& value = (Settings().*bar.set)[set];
        // A bar that stands where we put it keeps the value it could not show exactly.
        if (TakeUserMove(bar.id))
            value = ValueOf(bar.id, GetBarPosition(bar.id));
        m_bUpdating = true;
        SetItemText(bar.edit, DefaultText(static_cast<double>(value)));
        m_bUpdating = false;
    }
    // The flags are pushed again on each pass, so a switch has to be stored in its flag and not
    // just sent to the graphics system, or the next notification would undo it.
    ApplySwitches();
    return 1;
}

intptr_t CPostProcessDialog::OnCommand(uintptr_t wParam, intptr_t)
{
    const int id = static_cast<int>(LowWord(wParam));
    const bool checked = IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED;
    GraphicSystemImpl* graphics = Graphics();
    const struct
    {
        int id;
        bool* flag;
        int feature; // -1: post-processing itself
    } switches[] = {{kGeneral, &m_bGeneral, -1},
                    {kBlooming, &m_bBlooming, 0},
                    {kDepthOfField, &m_bDepthOfField, 1},
                    {kVolumeLights, &m_bVolumeLights, 2}};
    for (const auto& box : switches)
        if (box.id == id)
        {
            *box.flag = checked;
            // Without a graphics system the flag is still kept and the command counts as handled.
            if (graphics && box.feature < 0)
                graphics->SetPostProcessing(checked);
            else if (graphics)
                graphics->SetPostProcessFeature(checked, box.feature);
            return 1;
        }
    switch (id)
    {
    case kAutofocus:
        m_bAutofocus = Settings().m_bDofAutoFocus = checked;
        return 1;
    case kDoubleBlur:
        m_abDoubleBlur[CurrentSet()] = Settings().m_abDofDoubleBlur[CurrentSet()] = checked;
        return 1;
    case kStandard:
        // The flags are fetched again once the defaults are read, because ShowSwitches draws from
        // them and not from the settings. m_bUpdating makes OnNotify return at once while boxes
        // and bars are redrawn.
        PostProcessSettings::ReadDefaults(Settings());
        m_bUpdating = true;
        m_bAutofocus = Settings().m_bDofAutoFocus;
        m_abDoubleBlur[CurrentSet()] = Settings().m_abDofDoubleBlur[CurrentSet()];
        ShowSwitches();
        ShowBars();
        m_bUpdating = false;
        return 1;
    case IDCANCEL:
        // The bars return to the values copied at opening, even after kStandard, which leaves that
        // copy alone. The dialog stays open.
        RestoreOriginalSettings();
        m_bUpdating = true;
        ShowBars();
        ShowSwitches();
        m_bUpdating = false;
        return 1;
    case IDOK:
        CloseFromUser(); // deletes this dialog
        return 1;
    default:
        return 0;
    }
}
