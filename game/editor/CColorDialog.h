#pragma once
// The colour and light dialog: the six light colours of the weather, the sky dome's,
// horizon's and zenith's colours, the water's, the water ground's and the fog's, the sun's
// direction and pitch and the shadow strength, all written straight into their owners;
// the dialog keeps only what it had at opening, for "Reset". It also exports the same
// settings to a colour-settings XML file and imports them.
#include "engine/main/NiColor.h"
#include "game/editor/CDialog.h"
#include "game/editor/DialogTemplates.h"

// Track bars 1004-1006 of any dialog that has them (with redraw).
void SetColorSliders(dialogs::HDLG dialog, uint8 red, uint8 green, uint8 blue);
void SetColorSlidersFromColor(const NiColor& color, dialogs::HDLG dialog);
// The pitch slider value and the direction (degrees) of a light's ROTATION y and z.
struct LightAngles
{
    int32 pitch;
    int32 direction;
};
LightAngles RotationToLightAngles(float rotationY, float rotationZ);
// ROTATION y and z of the pitch slider value and the direction.
float LightPitchToRotation(int32 pitch);
float LightDirectionToRotation(int32 direction);
// A colour component as a track bar shows it, and back.
uint8 ColorComponentToPosition(float component);
float PositionToColorComponent(int32 position);

class CColorDialog : public CDialogOf<CColorDialog>
{
public:
    static constexpr int kTemplate = kTemplateColor;
    static constexpr int kRed = 1004, kGreen = 1005, kBlue = 1006;
    static constexpr int kPreview = 1011, kChooser = 1010;
    static constexpr int kDirection = 1183, kPitch = 1184;
    static constexpr int kShadow = 1211, kReset = 1021, kExport = 1035, kImport = 1170, kLightOnly = 1216;
    static constexpr uintptr_t kTimer = 3;
    static constexpr int kTargetCount = 12;

    intptr_t OnInitDialog(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnDestroy(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnClose(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnTimer(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnNotify(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnCommand(uintptr_t wParam, intptr_t lParam) override;

    void UpdateSelection(bool apply);
    void StoreOriginalSettings();
    void RestoreOriginalSettings();
    bool ExportSettings();
    bool ImportSettings();

    NiColor m_akColors[kTargetCount];
    dialogs::COLORREF m_uChooserColor = 0;
    dialogs::COLORREF m_auCustomColors[16] = {};
    uint8 m_ucRed = 0, m_ucGreen = 0, m_ucBlue = 0;
    int32 m_iDirection = 0;
    int32 m_iPitch = 0;

private:
    // The checked radio's target, found when a radio changes rather than on every bar move.
    void FindCheckedTarget();
    void RefreshControls();
    void OpenChooser();
    void ShowShadow();
    void SetShadowFromText(const WString& text);
    // What this dialog last wrote into the shadow edit: its own write is no new value.
    WString m_sShadowText;
    float m_fShownShadow = 0.0f;
    bool m_bShadowShown = false;
    int m_iTarget = -1;
};
