/*
 * Connects track bars, a shadow edit and a set of radio buttons with the colours, master light and
 * shadow of the running scene. A table pairs each radio with a getter and a setter, so the same
 * code shows, stores, restores, exports and imports them. UpdateSelection is the hub: with false
 * it reads the scene into the bars, with true it writes the bars to the scene. The writing works
 * from m_aiBars, which must be up to date before the call. m_bUpdating and TakeUserMove keep the
 * dialog's own bar changes from being applied as user moves.
 */
#include "game/editor/CColorDialog.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string_view>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CExteriorAreaImpl.h"
#include "base/graphics/CWeatherSystemImpl.h"
#include "base/graphics/GroundViewer.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/WaterSettings.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/XMLFile.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiPoint3.h"
#include "game/editor/EditorText.h"
#include "game/objects/FindVariable.h"
#include "game/terrain/GraphicSystemData.h"
#include "platform/win32/Win32.h"

using namespace dialogs;

namespace
{
const float kPi = static_cast<float>(4.0 * std::atan(1.0));
const float kDegreesToRadians = kPi * 0.0055555557f;
const float kRadiansToDegrees = 180.0f / kPi;
constexpr float kByteToComponent = 0.003921569f;

NiColor FromArray(const float (&c)[3])
{
    return NiColor(c[0], c[1], c[2]);
}
NiColor FromColorA(const NiColorA& c)
{
    return NiColor(c.r, c.g, c.b);
}

// A colour target: the radio that chooses it, its file tag and where its live value lives.
struct ColorTarget
{
    // Plain function pointers, so a row needs no object; the getter and setter reach the live
    // system themselves and nothing is cached here.
    int radio;
    const char* tag;
    NiColor (*get)();
    void (*set)(const NiColor&);
};

// Systems a test or a state may lack answer black and take nothing.
CExteriorAreaImpl* Area()
{
    return CExteriorAreaImpl::Exists() ? EXTERIORAREA() : nullptr;
}
GroundViewer* Ground()
{
    return GroundViewer::Exists() ? GROUNDVIEWER() : nullptr;
}

// The index is a template argument, so each instance is an ordinary function whose address fits
// the table. GetSky does the same with a pointer to member.
template <int I> NiColor GetAmbient() { return FromArray(WEATHERSYSTEM()->m_akAmbientColors[I]); }
template <int I> void SetAmbient(const NiColor& c) { WEATHERSYSTEM()->SetAmbientColor(I, c.r, c.g, c.b); }
template <int I> NiColor GetDiffuse() { return FromArray(WEATHERSYSTEM()->m_akDiffuseColors[I]); }
template <int I> void SetDiffuse(const NiColor& c) { WEATHERSYSTEM()->SetDiffuseColor(I, c.r, c.g, c.b); }
template <NiColorA CExteriorAreaImpl::*M> NiColor GetSky()
{
    return Area() ? FromColorA(Area()->*M) : NiColor();
}
// The area takes its three sky colours together; the other two stay.
NiColorA Opaque(const NiColor& c)
{
    return NiColorA(c.r, c.g, c.b, 1.0f);
}
void SetSkyDome(const NiColor& c)
{
    if (CExteriorAreaImpl* area = Area())
        area->SetSkyColors(Opaque(c), area->m_kHorizonColor, area->m_kZenithColor);
}
void SetHorizon(const NiColor& c)
{
    if (CExteriorAreaImpl* area = Area())
        area->SetSkyColors(area->m_kSkyColor, Opaque(c), area->m_kZenithColor);
}
void SetZenith(const NiColor& c)
{
    if (CExteriorAreaImpl* area = Area())
        area->SetSkyColors(area->m_kSkyColor, area->m_kHorizonColor, Opaque(c));
}
NiColor GetWater() { return FromColorA(WaterSettings::ActiveColor()); }
void SetWater(const NiColor& c) { WaterSettings::SetWaterColor(c.r, c.g, c.b); }
NiColor GetWaterGround() { return Ground() ? FromColorA(Ground()->m_kWaterGroundColor) : NiColor(); }
void SetWaterGround(const NiColor& c)
{
    if (Ground())
        Ground()->SetWaterGroundColor(c.r, c.g, c.b);
}
NiColor GetFog() { return FromArray(WEATHERSYSTEM()->m_kFogBaseColor); }
void SetFog(const NiColor& c) { WEATHERSYSTEM()->SetFogBaseColor(c.r, c.g, c.b); }

// In the order of the stored colours; the file writes the six lights, then the rest in
// the order of its own table.
const ColorTarget kTargets[CColorDialog::kTargetCount] = {
    {1001, "colorambmin", &GetAmbient<0>, &SetAmbient<0>},
    {1012, "colorambmid", &GetAmbient<1>, &SetAmbient<1>},
    {1013, "colorambmax", &GetAmbient<2>, &SetAmbient<2>},
    {1002, "colordifmin", &GetDiffuse<0>, &SetDiffuse<0>},
    {1014, "colordifmid", &GetDiffuse<1>, &SetDiffuse<1>},
    {1016, "colordifmax", &GetDiffuse<2>, &SetDiffuse<2>},
    {1003, "colorskydome", &GetSky<&CExteriorAreaImpl::m_kSkyColor>, &SetSkyDome},
    {1019, "colorwater", &GetWater, &SetWater},
    {1020, "colorwaterground", &GetWaterGround, &SetWaterGround},
    {1054, "colorfog", &GetFog, &SetFog},
    {1312, "colorhorizon", &GetSky<&CExteriorAreaImpl::m_kHorizonColor>, &SetHorizon},
    {1313, "colorzenith", &GetSky<&CExteriorAreaImpl::m_kZenithColor>, &SetZenith},
};
// The first six rows of kTargets are the ambient and diffuse colours, so they must stay in front.
// Export and import handle them even when kLightOnly is checked.
constexpr int kLightTargets = 6;
// The file's order after the six lights: sky dome, horizon, zenith, water, water ground, fog.
constexpr int kFileOrder[] = {6, 10, 11, 7, 8, 9};
constexpr int kMinDiffuse = 1002;

// The light system's own pointer: every bar move turns the light, and a look-up needs no
// reference of its own.
const GameObjectPtr* MasterLight()
{
    return LightSystemImpl::Exists() ? &LIGHTSYSTEM()->m_spMasterObject : nullptr;
}

// The master light's ROTATION, null without a master light (reported once per run).
NiPoint3* MasterRotation()
{
    // Both a missing light system and an empty master pointer end as null, which the callers
    // answer with no write or with angles of zero.
    const GameObjectPtr* light = MasterLight();
    NiPoint3* rotation = light && *light ? FindVariable<NiPoint3>(**light, ROTATION) : nullptr;
    if (!rotation)
    {
        static bool s_reported = false;
        if (!s_reported)
            ErrorAt(u"CColorDialog", __LINE__)->Debug(u"Color control: no master light; its angles stay");
        s_reported = true;
    }
    return rotation;
}

// Writes straight into the light object's variable. x is set to 0, so any former x is lost.
void SetMasterAngles(int32 pitch, int32 direction)
{
    if (NiPoint3* rotation = MasterRotation())
        *rotation = NiPoint3(0.0f, LightPitchToRotation(pitch), LightDirectionToRotation(direction));
}

LightAngles MasterAngles()
{
    const NiPoint3* rotation = MasterRotation();
    return rotation ? RotationToLightAngles(rotation->y, rotation->z) : LightAngles{0, 0};
}

// The light system holds the opposite of what the dialog shows: a strength of 0.3 is a factor of
// 0.7. Without a light system the factor reads as 0, so the strength shown is 1.
float ShadowValue()
{
    return LightSystemImpl::Exists() ? LIGHTSYSTEM()->m_fShadowFactor : 0.0f;
}

void SetShadowStrength(float strength)
{
    if (LightSystemImpl::Exists())
        LIGHTSYSTEM()->SetShadowFactor(std::clamp(1.0f - std::clamp(strength, 0.0f, 1.0f), 0.0f, 1.0f));
}

// The chosen file, plain text, at its root tag; false when cancelled or when it cannot be
// opened or has no root.
bool OpenColorSettings(XMLFile& file, bool read)
{
    const WString path = CDialog::ChooseFileName(WString(), u"xml", read, u"*.xml | color settings");
    if (path.empty())
        return false;
    file.GetDocument().m_bCompress = false;
    if (file.Open(path, read ? XMLFile::MODE_READ : XMLFile::MODE_WRITE) && file.EnterTag("colorsettings"))
        return true;
    // Reached when Open failed as well as when the root tag is missing, so the caller has nothing
    // to close after a false.
    file.Close();
    return false;
}

uint32 PackColor(const NiColor& color, float alpha)
{
    // Clamped: a component a little above 1 would wrap to black.
    return ColorToARGB(NiColorA(color.r, color.g, color.b, alpha));
}
} // namespace

uint8 ColorComponentToPosition(float component)
{
    // The conversion truncates and keeps the low byte: 0.5 gives 127.5 and so 127, 1.0 gives 255,
    // and 1.01 gives 257, which becomes 1. The test below is written as a negation because a
    // comparison with NaN is false.
    const float scaled = component * 255.0f;
    // NaN and values beyond the int range give 0 rather than undefined behaviour.
    if (!(std::fabs(scaled) < 2147483648.0f))
        return 0;
    return static_cast<uint8>(static_cast<int32>(scaled) & 0xFF);
}

float PositionToColorComponent(int32 position)
{
    // The factor lies just above 1/255, so the truncation in ColorComponentToPosition returns the
    // position this started from: 128 gives about 0.50196 and comes back as 128.
    return static_cast<float>(position) * kByteToComponent;
}

void SetColorSliders(HDLG dialog, uint8 red, uint8 green, uint8 blue)
{
    SendDlgItemMessage(dialog, CColorDialog::kRed, TBM_SETPOS, 1, red);
    SendDlgItemMessage(dialog, CColorDialog::kGreen, TBM_SETPOS, 1, green);
    SendDlgItemMessage(dialog, CColorDialog::kBlue, TBM_SETPOS, 1, blue);
}

void SetColorSlidersFromColor(const NiColor& color, HDLG dialog)
{
    SetColorSliders(dialog, ColorComponentToPosition(color.r), ColorComponentToPosition(color.g),
                    ColorComponentToPosition(color.b));
}

// The inverse of the two functions below, radians in and degrees out. A z of -90 degrees becomes
// direction 270; a y of 315 degrees becomes pitch 45. The pitch needs int64 at the extremes: 360
// minus a saturated -2147483648 is 2147484008, which the clamp brings down to 2147483647.
LightAngles RotationToLightAngles(float rotationY, float rotationZ)
{
    if (rotationZ < 0.0f)
        rotationZ += 2.0f * kPi;
    // A damaged pitch saturates rather than overflowing 360 minus it.
    const int64 pitch = 360 - static_cast<int64>(SaturatingPosition(rotationY * kRadiansToDegrees));
    return {static_cast<int32>(std::clamp<int64>(pitch, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max())),
            SaturatingPosition(rotationZ * kRadiansToDegrees)};
}

// Pitch counts down from a full turn: 45 becomes 315 degrees, about 5.498 radians.
float LightPitchToRotation(int32 pitch)
{
    return static_cast<float>(360 - pitch) * kDegreesToRadians;
}

float LightDirectionToRotation(int32 direction)
{
    return static_cast<float>(direction) * kDegreesToRadians;
}

intptr_t CColorDialog::OnInitDialog(uintptr_t, intptr_t)
{
    // Handles are kept, so ShowBarLabel does not have to search for its control on each move.
    for (int index = 0; index < kBarCount; ++index)
        m_ahLabels[index] = GetDlgItem(m_hWnd, kBarLabels[index]);
    // Must come before any write to the scene, since RestoreOriginalSettings returns to exactly
    // these values.
    StoreOriginalSettings();
    CheckDlgButton(m_hWnd, kMinDiffuse, BST_CHECKED);
    // Reads the radio just checked; with no target, UpdateSelection would leave the colour bars
    // unfilled.
    FindCheckedTarget();
    // Ranges are set before UpdateSelection places the bars: colours 0 to 255, direction 0 to 359,
    // pitch 1 to 89.
    for (int id : {kRed, kGreen, kBlue})
        SendDlgItemMessage(m_hWnd, id, TBM_SETRANGE, 1, 0 | (255 << 16));
    SendDlgItemMessage(m_hWnd, kDirection, TBM_SETRANGE, 1, 0 | (359 << 16));
    SendDlgItemMessage(m_hWnd, kPitch, TBM_SETRANGE, 1, 1 | (89 << 16));
    // Apply takes the colour and both angles from this array, also for bars the user has not
    // touched, so none may start unset.
    for (int index = 0; index < kBarCount; ++index)
        m_aiBars[index] = GetBarPosition(kBars[index]);
    UpdateSelection(false);
    SetTimer(m_hWnd, kTimer, 25);
    return 1;
}

intptr_t CColorDialog::OnDestroy(uintptr_t, intptr_t)
{
    KillTimer(m_hWnd, kTimer);
    return 1;
}

intptr_t CColorDialog::OnClose(uintptr_t, intptr_t)
{
    KillTimer(m_hWnd, kTimer);
    return 1;
}

intptr_t CColorDialog::OnTimer(uintptr_t, intptr_t)
{
    // The preview follows m_ucRed, m_ucGreen and m_ucBlue on this timer; the methods that change
    // them do not paint.
    PaintSolid(m_hWnd, kPreview, RGB(m_ucRed, m_ucGreen, m_ucBlue));
    return 1;
}

int CColorDialog::BarIndex(int id)
{
    for (int index = 0; index < kBarCount; ++index)
        if (kBars[index] == id)
            return index;
    return -1;
}

void CColorDialog::PutBar(int index, int position)
{
    m_aiBars[index] = SetBarPosition(kBars[index], position);
}

void CColorDialog::ShowBarLabel(int index, int position)
{
    const int64 shown = static_cast<int64>(static_cast<uint32>(position));
    if (m_aiLabels[index] == shown)
        return;
    m_aiLabels[index] = shown;
    // The decimal digits, as the editor writes any whole number, without a string to build.
    char16_t digits[12];
    // Twelve places are enough for the ten digits of the largest uint32. The digits come out last
    // first, so they are written from the end: 359 stores 9, 5, 3. The do loop writes one digit
    // for 0 too.
    char16_t* end = digits + 12;
    char16_t* first = end;
    uint32 rest = static_cast<uint32>(shown);
    do
    {
        *--first = static_cast<char16_t>(u'0' + rest % 10);
        rest /= 10;
    } while (rest);
    SetWindowText(m_ahLabels[index], std::u16string_view(first, static_cast<std::size_t>(end - first)));
}

// With no target the scene's colour is left out in both directions, but the light angles and the
// shadow are still handled.
void CColorDialog::UpdateSelection(bool apply)
{
    const ColorTarget* target = m_iTarget >= 0 ? &kTargets[m_iTarget] : nullptr;
    if (apply)
    {
        m_ucRed = static_cast<uint8>(m_aiBars[kRedBar]);
        m_ucGreen = static_cast<uint8>(m_aiBars[kGreenBar]);
        m_ucBlue = static_cast<uint8>(m_aiBars[kBlueBar]);
        if (target)
            target->set(NiColor(PositionToColorComponent(m_ucRed), PositionToColorComponent(m_ucGreen),
                                PositionToColorComponent(m_ucBlue)));
        // The light follows on every apply, whichever bar moved.
        SetMasterAngles(m_aiBars[kPitchBar], m_aiBars[kDirectionBar]);
        // Comes after the colour and the angles, so that the lights are applied with both new
        // values.
        if (LightSystemImpl::Exists())
            LIGHTSYSTEM()->ApplyAllLights();
    }
    else
    {
        if (target)
        {
            // m_ucRed, m_ucGreen and m_ucBlue are not set here; OnNotify takes them over when the
            // bars report their new positions.
            const NiColor color = target->get();
            PutBar(kRedBar, ColorComponentToPosition(color.r));
            PutBar(kGreenBar, ColorComponentToPosition(color.g));
            PutBar(kBlueBar, ColorComponentToPosition(color.b));
        }
        const LightAngles angles = MasterAngles();
        PutBar(kDirectionBar, angles.direction);
        PutBar(kPitchBar, angles.pitch);
    }
    ShowShadow();
}

void CColorDialog::ShowShadow()
{
    // Every bar move shows the shadow again: its text is made only when the value changed
    // or the edit shows another text.
    const float shadow = ShadowValue();
    // Compared by bits: a NaN never equals itself with ==, so the text would be written again on
    // each move.
    if (m_bShadowShown && std::bit_cast<uint32>(shadow) == std::bit_cast<uint32>(m_fShownShadow) &&
        m_bShadowEditOurs)
        return;
    WriteShadow(shadow);
}

void CColorDialog::WriteShadow(float shadow)
{
    m_bShadowShown = true;
    m_fShownShadow = shadow;
    // m_sShadowText must be set before SetItemText: a change notification then finds the edit
    // equal to it and SetShadowFromText returns, leaving the exact factor alone. The edit is read
    // back because it may hold something else than was written.
    m_sShadowText = DefaultText(static_cast<double>(1.0f - shadow));
    SetItemText(kShadow, m_sShadowText);
    m_sShadowEdit = GetItemText(kShadow, 128);
    NoteShadowEdit();
}

void CColorDialog::NoteShadowEdit()
{
    m_bShadowEditOurs = m_sShadowEdit == m_sShadowText;
}

void CColorDialog::StoreOriginalSettings()
{
    for (int i = 0; i < kTargetCount; ++i)
        m_akColors[i] = kTargets[i].get();
    const LightAngles angles = MasterAngles();
    m_iDirection = angles.direction;
    m_iPitch = angles.pitch;
}

void CColorDialog::RestoreOriginalSettings()
{
    for (int i = 0; i < kTargetCount; ++i)
        kTargets[i].set(m_akColors[i]);
    SetMasterAngles(m_iPitch, m_iDirection);
}

void CColorDialog::FindCheckedTarget()
{
    m_iTarget = -1;
    for (int i = 0; i < kTargetCount; ++i)
        if (IsDlgButtonChecked(m_hWnd, kTargets[i].radio) == BST_CHECKED)
            m_iTarget = i;
}

void CColorDialog::RefreshControls()
{
    // While set, OnNotify records positions but applies none. Otherwise one bar's notification
    // could write a mix of the new target's red and the former target's green and blue.
    m_bUpdating = true;
    UpdateSelection(false);
    m_bUpdating = false;
}

void CColorDialog::OpenChooser()
{
    m_uChooserColor = RGB(m_ucRed, m_ucGreen, m_ucBlue);
    if (!ChooseColor(m_hWnd, m_uChooserColor, m_auCustomColors))
        return;
    m_ucRed = GetRValue(m_uChooserColor);
    m_ucGreen = GetGValue(m_uChooserColor);
    m_ucBlue = GetBValue(m_uChooserColor);
    // UpdateSelection(true) takes the colour from m_aiBars and not from m_ucRed, m_ucGreen and
    // m_ucBlue, so the array is filled here by hand; otherwise the old bar positions would
    // overwrite the choice.
    SetColorSliders(m_hWnd, m_ucRed, m_ucGreen, m_ucBlue);
    m_aiBars[kRedBar] = m_ucRed;
    m_aiBars[kGreenBar] = m_ucGreen;
    m_aiBars[kBlueBar] = m_ucBlue;
    UpdateSelection(true);
}

void CColorDialog::SetShadowFromText(const WString& text)
{
    // Our own write of the shown value would round the stored one to six digits.
    if (text.empty() || text == m_sShadowText)
        return;
    // The typed form is kept as the known text and not rewritten here, so typing can go on. The
    // next ShowShadow finds a changed factor and puts its own form in.
    m_sShadowText = text;
    NoteShadowEdit();
    SetShadowStrength(ParseEditorFloat(text));
}

bool CColorDialog::ExportSettings()
{
    XMLFile file;
    if (!OpenColorSettings(file, false))
        return false;
    bool all = true;
    // Write stands before "&& all", so one failure does not stop the remaining values from being
    // written.
    for (int i = 0; i < kLightTargets; ++i)
        all = XML::Write<uint32>(kTargets[i].tag, file, PackColor(kTargets[i].get(), 0.0f)) && all;
    if (IsDlgButtonChecked(m_hWnd, kLightOnly) != BST_CHECKED)
    {
        for (int i : kFileOrder)
            all = XML::Write<uint32>(kTargets[i].tag, file, PackColor(kTargets[i].get(), 1.0f)) && all;
        const LightAngles angles = MasterAngles();
        all = XML::Write<int32>("lightpitch", file, angles.pitch) && all;
        all = XML::Write<int32>("lightdirection", file, angles.direction) && all;
        all = XML::Write<float>("shadowstrength", file, 1.0f - ShadowValue()) && all;
    }
    file.LeaveTag();
    const bool saved = file.Close();
    if (!all)
        win32::MessageBox(u"Not all variables/colors could be saved.", u"Warning", win32::MB_ICONWARNING);
    // Values that failed only bring the warning; the result is what Close reported.
    return saved;
}

bool CColorDialog::ImportSettings()
{
    XMLFile file;
    if (!OpenColorSettings(file, true))
        return false;
    bool all = true;
    // A missing colour leaves its target unchanged and the import goes on; only the final result
    // becomes false.
    auto readColor = [&](const ColorTarget& target) {
        uint32 packed = 0;
        if (!file.Read(target.tag, &packed))
        {
            all = false;
            return;
        }
        target.set(ARGBToColor(packed));
    };
    for (int i = 0; i < kLightTargets; ++i)
        readColor(kTargets[i]);
    if (IsDlgButtonChecked(m_hWnd, kLightOnly) != BST_CHECKED)
    {
        for (int i : kFileOrder)
            readColor(kTargets[i]);
        int32 pitch = 0, direction = 0;
        // Both reads happen before the test, so pitch and direction are taken together or not at
        // all.
        const bool hasPitch = file.Read("lightpitch", &pitch);
        const bool hasDirection = file.Read("lightdirection", &direction);
        if (hasPitch && hasDirection)
            SetMasterAngles(pitch, direction);
        else
            all = false;
        float strength = 0.0f;
        // Optional: a file without it still counts as complete.
        if (file.Read("shadowstrength", &strength))
        {
            // NaN is handled apart, as comparisons with it are false and std::clamp would not
            // bring it into the range.
            strength = std::isnan(strength) ? 0.0f : std::clamp(strength, 0.0f, 1.0f);
            SetShadowStrength(strength);
            m_sShadowText = DefaultText(static_cast<double>(strength));
            SetItemText(kShadow, m_sShadowText);
            m_sShadowEdit = GetItemText(kShadow, 128);
            NoteShadowEdit();
        }
    }
    file.LeaveTag();
    file.Close();
    return all;
}

intptr_t CColorDialog::OnNotify(uintptr_t, intptr_t lParam)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header)
        return 0;
    const int id = static_cast<int>(header->idFrom);
    const int index = BarIndex(id);
    if (index < 0)
        return 0;
    // The one read of the layer a move takes: the other bars stand where m_aiBars keeps them.
    // The bar by its handle, as the notification names it: no search among the controls.
    const int position = header->hwndFrom ? static_cast<int>(SendMessage(header->hwndFrom, TBM_GETPOS, 0, 0))
                                          : GetBarPosition(id);
    // Stored before UpdateSelection(true), which reads the moved bar from this array too.
    m_aiBars[index] = position;
    switch (id)
    {
    case kRed: m_ucRed = static_cast<uint8>(position); break;
    case kGreen: m_ucGreen = static_cast<uint8>(position); break;
    case kBlue: m_ucBlue = static_cast<uint8>(position); break;
    default: break;
    }
    ShowBarLabel(index, position);
    // A repaint where we put the bar is no move: it would round the colour and the angles.
    if (!m_bUpdating && TakeUserMove(id, position))
        UpdateSelection(true);
    return 1;
}

intptr_t CColorDialog::OnCommand(uintptr_t wParam, intptr_t)
{
    const int id = static_cast<int>(LowWord(wParam));
    for (const ColorTarget& target : kTargets)
        if (id == target.radio)
        {
            // Looks at the radios' state, not at the id, and then only reads the new target:
            // switching targets changes no colour.
            FindCheckedTarget();
            RefreshControls();
            return 1;
        }
    switch (id)
    {
    case kChooser:
    case kPreview:
        OpenChooser();
        return 1;
    case kReset:
        RestoreOriginalSettings();
        RefreshControls();
        return 1;
    case kExport:
        if (!ExportSettings())
            win32::MessageBox(u"Could not export settings", u"Error", win32::MB_ICONERROR);
        return 1;
    case kImport:
        if (ImportSettings())
            RefreshControls();
        else
            win32::MessageBox(u"Not all Settings got a value OR maybe not all Settings could be loaded.", u"Warning",
                              win32::MB_ICONWARNING);
        return 1;
    case kShadow:
        if (HighWord(wParam) == EN_CHANGE)
        {
            // The flag is renewed before the text is used: a cleared edit changes no strength, but
            // it then differs from the known text, and the next ShowShadow fills it again.
            m_sShadowEdit = GetItemText(kShadow, 128);
            NoteShadowEdit();
            SetShadowFromText(m_sShadowEdit);
        }
        return 1;
    default:
        return 0;
    }
}
