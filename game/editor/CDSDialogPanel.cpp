// The handheld dialog's location settings panel: the settings record in its controls and
// the master light's colours and sun direction kept in step with it.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ValueConversion.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiMath.h"
#include "game/editor/CDSDialog.h"
#include "game/editor/DSManager.h"
#include "game/editor/EditorText.h"

using namespace dialogs;

namespace
{
// Half of this is the right angle that QuarterAngle returns by hand; the doubled value below
// brings negative angles into one positive turn.
constexpr float kPanelPi = 3.14159265f;
constexpr float kPanelTwoPi = 6.2831855f;

// Fixed rows of the game mode combo. A mode that is not among them can still be shown, because
// SelectOrAdd appends it when the settings carry it.
const char16_t* const kGameModes[] = {u"camp", u"carestation", u"dressing", u"medicroom", u"new",
                                      u"paddock", u"shop", u"training", u"village"};

// Rounds a colour component to the nearest byte: 0.5 becomes 127.5, plus 0.5 is 128, and the floor
// keeps 128. ShowGlobalSettings goes the other way by multiplying with 1/255.
uint8 LightByte(float component)
{
    return static_cast<uint8>(static_cast<uint32>(DSManager::Trunc(std::floor(component * 255.0f + 0.5f))) & 0xFFu);
}

// The angle of a direction's two components by the engine's approximation; right angles
// where the first is (near) zero.
float QuarterAngle(float along, float across)
{
    // Handled apart so that the result is exact where across vanishes: along 1 gives minus a
    // quarter turn, along -1 plus a quarter turn, and two zeros give 0. The signs agree with the
    // negated arctangent below.
    if (across > -1e-4f && across < 1e-4f)
        return along == 0.0f ? 0.0f : along > 0.0f ? -kPanelPi / 2.0f : kPanelPi / 2.0f;
    return -NiQuickAtan2(along, across);
}

// The message decides whether the row goes to a combo box or a list box. The receiver is given the
// address of a std::u16string, not of its characters, so the string has to live until the call
// returns.
void PanelRow(HDLG dialog, int id, const WString& text, UINT message)
{
    const std::u16string row(text.begin(), text.end());
    SendDlgItemMessage(dialog, id, message, 0, reinterpret_cast<LPARAM>(&row));
}

// Selects the first entry that begins with text; an unknown one is added first.
void SelectOrAdd(HDLG dialog, int id, const WString& text)
{
    // The search is by prefix and starts before the first row (-1), so a short text can select a
    // longer entry that begins with it.
    const std::u16string prefix(text.begin(), text.end());
    LPARAM row = SendDlgItemMessage(dialog, id, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&prefix));
    // LB_ERR also serves for the combo messages, since CB_ERR has the same value, -1.
    if (row == LB_ERR)
        row = SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(&prefix));
    if (row != LB_ERR)
        SendDlgItemMessage(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
}
} // namespace

// Both colours must be present before the light is handed out, so callers may read AMBIENT and
// DIFFUSE without testing again. The sun direction methods need ROTATION instead and look the
// light up themselves.
GameObject* CDSDialog::MasterLight()
{
    GameObject* light = LightSystemImpl::Exists() ? LIGHTSYSTEM()->GetMasterLightObject().Get() : nullptr;
    if (light && light->HasVariable<NiColor>(AMBIENT) && light->HasVariable<NiColor>(DIFFUSE))
        return light;
    if (!m_bNoLightReported)
        ErrorAt(u"CDSDialog", __LINE__)->Debug(u"CDSDialog: no master light with colours; the light is left alone");
    m_bNoLightReported = true;
    return nullptr;
}

// Goes from the scene to the settings, the opposite way to ShowGlobalSettings. Without a usable
// light the stored colours stay as they are, and no control is repainted here.
void CDSDialog::ReadLightColors()
{
    GameObject* light = MasterLight();
    if (!light)
        return;
    const NiColor& ambient = light->GetVariable<NiColor>(AMBIENT);
    const NiColor& diffuse = light->GetVariable<NiColor>(DIFFUSE);
    DSLocationSettings& s = DSManager::Settings;
    const float a[3] = {ambient.r, ambient.g, ambient.b}, d[3] = {diffuse.r, diffuse.g, diffuse.b};
    for (int i = 0; i < 3; ++i)
    {
        s.ambient[i] = LightByte(a[i]);
        s.light0color[i] = LightByte(d[i]);
    }
}

void CDSDialog::ReadSunDirection()
{
    GameObject* light = LightSystemImpl::Exists() ? LIGHTSYSTEM()->GetMasterLightObject().Get() : nullptr;
    if (!light || !light->HasVariable<NiPoint3>(ROTATION))
        return;
    // Only pitch (y) and yaw (z) count; a roll in x has no effect. The result has length 1: yaw of
    // a quarter turn with pitch 0 gives (0, -1, 0), and pitch of a quarter turn gives (0, 0, 1).
    const NiPoint3& r = light->GetVariable<NiPoint3>(ROTATION);
    const float pitch = r.y, yaw = r.z;
    float* d = DSManager::Settings.light0direction;
    d[0] = std::cos(yaw) * std::cos(pitch);
    d[1] = -std::sin(yaw) * std::cos(pitch);
    d[2] = std::sin(pitch);
}

// Inverse of ReadSunDirection. The stored direction may have any length and is not written back
// normalized, so the numbers the user typed stay in the settings.
void CDSDialog::ApplySunDirection()
{
    GameObject* light = LightSystemImpl::Exists() ? LIGHTSYSTEM()->GetMasterLightObject().Get() : nullptr;
    if (!light || !light->HasVariable<NiPoint3>(ROTATION))
        return;
    const float* d = DSManager::Settings.light0direction;
    float h = std::sqrt(d[0] * d[0] + d[1] * d[1]);
    float x = 0.0f, y = 0.0f;
    // A direction straight up or down has no horizontal part to divide by; x and y stay 0 and the
    // yaw becomes 0. For (0, 0, 2) the pitch then comes out as a quarter turn.
    if (h > 1e-6f)
    {
        x = d[0] / h;
        y = d[1] / h;
    }
    else
        h = 0.0f;
    const float l = std::sqrt(h * h + d[2] * d[2]);
    float hh = 0.0f, v = 0.0f;
    // With all three components near zero both angles end up 0, the rotation that ReadSunDirection
    // would turn into (1, 0, 0).
    if (l > 1e-6f)
    {
        hh = h / l;
        v = d[2] / l;
    }
    // QuarterAngle negates its arctangent. That fits the yaw, whose sine ReadSunDirection negates
    // as well, while the pitch needs v passed with a minus sign to cancel it.
    float yaw = QuarterAngle(y, x);
    float pitch = QuarterAngle(-v, hh);
    // Keeps both angles from 0 up to a full turn: minus a quarter turn, about -1.571, is stored as
    // about 4.712.
    if (yaw < 0.0f)
        yaw += kPanelTwoPi;
    if (pitch < 0.0f)
        pitch += kPanelTwoPi;
    NiPoint3& r = light->GetVariable<NiPoint3>(ROTATION);
    r.z = yaw;
    r.y = pitch;
}

// The lists are emptied first, so a repeated call doesn't double the rows. That also drops the
// current selection, which ShowGlobalSettings(-1) sets again from the settings.
void CDSDialog::FillFixedLists()
{
    SendDlgItemMessage(m_hWnd, kGamemode, CB_RESETCONTENT, 0, 0);
    for (const char16_t* mode : kGameModes)
        PanelRow(m_hWnd, kGamemode, mode, CB_ADDSTRING);
    SendDlgItemMessage(m_hWnd, kFogBlend, CB_RESETCONTENT, 0, 0);
    for (const char16_t* blend : {u"alpha", u"coloralpha"})
        PanelRow(m_hWnd, kFogBlend, blend, CB_ADDSTRING);
}

// Repaints from the settings only. Unlike ShowGlobalSettings it leaves the master light and the
// other controls alone.
void CDSDialog::PaintSwatches()
{
    const DSLocationSettings& s = DSManager::Settings;
    PaintSolid(m_hWnd, kAmbient, RGB(s.ambient[0], s.ambient[1], s.ambient[2]));
    PaintSolid(m_hWnd, kSun, RGB(s.light0color[0], s.light0color[1], s.light0color[2]));
    PaintSolid(m_hWnd, kFogColor, RGB(s.fogcolor[0], s.fogcolor[1], s.fogcolor[2]));
}

void CDSDialog::ShowGlobalSettings(int id)
{
    const bool all = id == -1;
    // True for the full refresh or when id is in the group. Related controls share a group, so
    // asking for kSunX rewrites all three axes.
    const auto is = [all, id](std::initializer_list<int> ids) {
        return all || std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    DSLocationSettings& s = DSManager::Settings;
    // The flag is up while controls are written from the settings. Its former value is restored at
    // the end, not simply cleared, so a call made inside a larger update doesn't lower it too
    // early.
    const bool updating = m_bUpdating;
    m_bUpdating = true;
    if (is({kSunX, kSunY, kSunZ}))
    {
        SetItemText(kSunX, DefaultText(static_cast<double>(s.light0direction[0])));
        SetItemText(kSunY, DefaultText(static_cast<double>(s.light0direction[1])));
        SetItemText(kSunZ, DefaultText(static_cast<double>(s.light0direction[2])));
        ApplySunDirection();
    }
    if (is({kFogAlpha}))
        SetItemText(kFogAlpha, ToWide(ToString<int32>(s.fogcolor[3])));
    if (is({kFogStart}))
        SetItemText(kFogStart, ToWide(ToString<int32>(s.fogstart)));
    if (is({kFogDensity}))
        SetItemText(kFogDensity, ToWide(ToString<int32>(s.fogdensity)));
    if (is({kFogEnable}))
    {
        CheckDlgButton(m_hWnd, kFogEnable, s.fogenable ? BST_CHECKED : BST_UNCHECKED);
        for (int fog : {kFogBlend, kFogDensity, kFogStart, kFogAlpha})
            EnableWindow(GetDlgItem(m_hWnd, fog), s.fogenable);
        // The swatch tells its parent it changed state; that is no click for the chooser.
        m_suppressColorChooser = true;
        EnableWindow(GetDlgItem(m_hWnd, kFogColor), s.fogenable);
        m_suppressColorChooser = false;
    }
    if (is({kSaveOnLeave}))
        CheckDlgButton(m_hWnd, kSaveOnLeave, s.saveonleave ? BST_CHECKED : BST_UNCHECKED);
    // Looked up only when a colour is asked for; otherwise refreshing, say, the music box could
    // write the debug record about a missing light.
    GameObject* light = is({kAmbient, kSun}) ? MasterLight() : nullptr;
    if (is({kAmbient}))
    {
        PaintSolid(m_hWnd, kAmbient, RGB(s.ambient[0], s.ambient[1], s.ambient[2]));
        if (light)
        {
            light->GetVariable<NiColor>(AMBIENT) = NiColor(s.ambient[0] * (1.0f / 255.0f), s.ambient[1] * (1.0f / 255.0f),
                                                           s.ambient[2] * (1.0f / 255.0f));
            // Writing the variable alone changes just the object's data; the light system is told
            // to apply it after each colour.
            LIGHTSYSTEM()->ApplyAllLights();
        }
    }
    if (is({kSun}))
    {
        PaintSolid(m_hWnd, kSun, RGB(s.light0color[0], s.light0color[1], s.light0color[2]));
        if (light)
        {
            light->GetVariable<NiColor>(DIFFUSE) = NiColor(
                s.light0color[0] * (1.0f / 255.0f), s.light0color[1] * (1.0f / 255.0f), s.light0color[2] * (1.0f / 255.0f));
            LIGHTSYSTEM()->ApplyAllLights();
        }
    }
    if (is({kFogColor}))
        PaintSolid(m_hWnd, kFogColor, RGB(s.fogcolor[0], s.fogcolor[1], s.fogcolor[2]));
    if (is({kGamemode, kFogBlend}))
    {
        SelectOrAdd(m_hWnd, kGamemode, ToWide(s.gamemode));
        SelectOrAdd(m_hWnd, kFogBlend, ToWide(s.fogblend));
    }
    if (is({kMusic}))
        SetItemText(kMusic, ToWide(s.stagemusic));
    // Rebuilt in full from the vector, so rows keep the vector's order and an entry stored twice
    // appears twice.
    if (is({kShopList}))
    {
        SendDlgItemMessage(m_hWnd, kShopList, LB_RESETCONTENT, 0, 0);
        for (const String& folder : s.shop)
            PanelRow(m_hWnd, kShopList, ToWide(folder), LB_ADDSTRING);
    }
    m_bUpdating = updating;
}

void CDSDialog::ChooseSwatchColor(int id)
{
    if (m_suppressColorChooser)
        return;
    // Static, so the custom colours the user mixes last from one opening of the chooser to the
    // next and are shared by the three swatches.
    static COLORREF s_custom[16] = {};
    DSLocationSettings& s = DSManager::Settings;
    uint8* bytes = id == kAmbient ? s.ambient : id == kSun ? s.light0color : s.fogcolor;
    COLORREF color = RGB(bytes[0], bytes[1], bytes[2]);
    if (!ChooseColor(m_hWnd, color, s_custom))
        return;
    // Only the first three bytes change; for the fog the fourth, its alpha, belongs to the
    // kFogAlpha box.
    bytes[0] = GetRValue(color);
    bytes[1] = GetGValue(color);
    bytes[2] = GetBValue(color);
    ShowGlobalSettings(id);
}

void CDSDialog::PanelCommand(int id, uint32 code)
{
    DSLocationSettings& s = DSManager::Settings;
    const bool edited = code == EN_CHANGE;
    switch (id)
    {
    case kFogEnable:
        s.fogenable = IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED;
        // Besides the check mark, this enables or disables the other fog controls to match the new
        // state.
        ShowGlobalSettings(id);
        break;
    case kSaveOnLeave:
        s.saveonleave = IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED;
        ShowGlobalSettings(id);
        break;
    case kAmbient:
    case kSun:
    case kFogColor: ChooseSwatchColor(id); break;
    case kSunX:
    case kSunY:
    case kSunZ:
        if (edited)
        {
            const WString text = GetItemText(id);
            // An emptied box counts as 0. The light follows each keystroke, but the boxes are not
            // rewritten, which would reformat a number while it is still being typed.
            s.light0direction[id == kSunX ? 0 : id == kSunY ? 1 : 2] = text.empty() ? 0.0f : ParseEditorFloat(text);
            ApplySunDirection();
        }
        break;
    case kFogStart:
    case kFogDensity:
        if (edited)
        {
            // The text is parsed as 64 bits and clamped before it is narrowed, so a huge number
            // ends at the limit instead of wrapping. Typing 12 as density stores 10 and, as that
            // differs, puts 10 back into the box; a value in range leaves the text alone.
            const int32 top = id == kFogStart ? 10000 : 10;
            const int64 typed = ParseEditorInteger(GetItemText(id));
            const int32 value = static_cast<int32>(std::clamp<int64>(typed, 0, top));
            if (id == kFogStart)
                s.fogstart = static_cast<uint16>(value);
            else
                s.fogdensity = static_cast<uint8>(value);
            if (value != typed)
                ShowGlobalSettings(id);
        }
        break;
    case kFogAlpha:
        if (edited)
        {
            const int64 typed = ParseEditorInteger(GetItemText(id));
            // Same scheme as for start and density: 300 is stored as 255 and the box is corrected.
            s.fogcolor[3] = static_cast<uint8>(std::clamp<int64>(typed, 0, 255));
            if (typed > 255 || typed < 0)
                ShowGlobalSettings(id);
        }
        break;
    case kMusic:
        if (edited)
            s.stagemusic = ToNarrow(GetItemText(id, 512));
        break;
    case kGamemode:
    case kFogBlend:
    {
        const WString chosen = GetComboSelection(id);
        // With nothing selected the setting keeps its former value.
        if (!chosen.empty())
            (id == kGamemode ? s.gamemode : s.fogblend) = ToNarrow(chosen);
        break;
    }
    case kShopAdd:
    {
        const String folder = ToNarrow(GetItemText(kShopFolder));
        if (!folder.empty())
            s.shop.push_back(folder);
        ShowGlobalSettings(kShopList);
        break;
    }
    case kShopRemove:
    {
        const String folder = GetShopListSelection();
        const auto found = std::find(s.shop.begin(), s.shop.end(), folder);
        // Only the first equal entry goes, so a folder added twice needs two removals. The empty
        // test covers a list without a selection.
        if (!folder.empty() && found != s.shop.end())
            s.shop.erase(found);
        ShowGlobalSettings(kShopList);
        break;
    }
    default: break;
    }
}
