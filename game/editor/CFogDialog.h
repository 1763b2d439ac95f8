#pragma once
// The fog dialog: fog colour and mode, the clear- and bad-weather fog start, end and
// density and the weather intensity, worked on in a copy that a 25 ms timer pushes into
// the weather system. While the dialog is open the weather simulation cannot move the
// intensity. "OK" keeps the copy, "Abbrechen" reverts and closes, "Restore Defaults"
// reverts and stays.
#include "game/editor/CDialog.h"
#include "game/editor/DialogTemplates.h"

class NiAVObject;

class CFogDialog final : public CDialogOf<CFogDialog>
{
public:
    static constexpr int kTemplate = kTemplateFog;
    static constexpr int kRed = 1069, kGreen = 1070, kBlue = 1071;
    static constexpr int kPreview = 1011, kChooser = 1078, kLinear = 1020, kExponential = 1023;
    static constexpr int kStartMin = 1055, kStartMax = 1056, kEndMin = 1059, kEndMax = 1060;
    static constexpr int kDensityMin = 1063, kDensityMax = 1064, kFogValue = 1067;
    static constexpr uintptr_t kTimer = 5;

    struct Values
    {
        float startMin = 0.0f, startMax = 0.0f, endMin = 0.0f, endMax = 0.0f;
        float densityMin = 0.0f, densityMax = 0.0f;
        bool linear = false;
        int32 red = 0, green = 0, blue = 0;
        float fogValue = 0.0f;
    };

    intptr_t OnMessage(uint32 message, uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnInitDialog(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnDestroy(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnClose(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnTimer(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnCommand(uintptr_t wParam, intptr_t lParam) override;

    // The scale from the sky dome, then the values read with it.
    void LoadFromWeather();
    void ReadWeather();
    // 1.25 × the dome's world-bound radius; 0 without a dome.
    static float DistanceScale(const NiAVObject* dome);
    void ApplyToWeather();
    void ShowValues();
    void ShowStatistics();
    void KeepValues() { m_Opening = m_Working; }
    void RevertValues();

    Values m_Opening;
    Values m_Working;
    dialogs::COLORREF m_uChooserColor = 0;
    dialogs::COLORREF m_auCustomColors[16] = {};
    float m_fScale = 0.0f;
    bool m_bRefreshing = false;

private:
    void Scroll(int id);
    void Edit(int id);
    void OpenChooser();
    void Close();
    // Track-bar position of a distance; 0 without a scale.
    int DistancePosition(float value) const;
    // The fog colour as loaded: while red, green and blue stand where they were loaded, this
    // is written rather than their 1/255 steps.
    float m_afLoadedColor[3] = {};
    int32 m_aiLoadedColor[3] = {};
};
