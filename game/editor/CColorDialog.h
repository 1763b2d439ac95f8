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

class CColorDialog final : public CDialogOf<CColorDialog>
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
    // The five bars in the order of m_aiBars, and their labels.
    enum Bar { kRedBar, kGreenBar, kBlueBar, kDirectionBar, kPitchBar, kBarCount };
    static constexpr int kBars[kBarCount] = {kRed, kGreen, kBlue, kDirection, kPitch};
    static constexpr int kBarLabels[kBarCount] = {1007, 1008, 1009, 1301, 1302};
    static int BarIndex(int id);
    // A bar put where the dialog shows a live value; its position is kept.
    void PutBar(int index, int position);
    void ShowBarLabel(int index, int position);
    // The checked radio's target, found when a radio changes rather than on every bar move.
    void FindCheckedTarget();
    void RefreshControls();
    void OpenChooser();
    void ShowShadow();
    void WriteShadow(float shadow);
    void SetShadowFromText(const WString& text);
    // Where each bar stands, as this dialog put it or the designer's move left it: an apply
    // reads the other bars from here rather than asking the dialog layer for each.
    int m_aiBars[kBarCount] = {};
    // The position each label shows (-1 before its first text): an unchanged one is not
    // written again.
    int64 m_aiLabels[kBarCount] = {-1, -1, -1, -1, -1};
    // The labels' handles, found once when the dialog is made: a move writes its label
    // without looking it up among the controls.
    dialogs::HDLG m_ahLabels[kBarCount] = {};
    // What this dialog last wrote into the shadow edit: its own write is no new value.
    WString m_sShadowText;
    // The shadow edit's text as its last change left it, ours or the designer's.
    WString m_sShadowEdit;
    // Whether the edit shows what this dialog wrote, kept as either text changes: a bar move
    // asks it without comparing the texts.
    bool m_bShadowEditOurs = false;
    void NoteShadowEdit();
    float m_fShownShadow = 0.0f;
    bool m_bShadowShown = false;
    int m_iTarget = -1;
};
