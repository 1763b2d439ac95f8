#pragma once
// The water dialog: transparency, bump map, glossiness and power, the two normal layers,
// reflection and refraction, the layers' movements and the caustics switch of the
// location's water, each change written into the water settings at once. "Cancel" brings
// back every value of the opening (the water height too) and stays open.
#include "game/editor/CDialog.h"
#include "game/editor/DialogTemplates.h"

class CWaterDialog final : public CDialogOf<CWaterDialog>
{
public:
    static constexpr int kTemplate = kTemplateWater;
    static constexpr int kReflectZero = 1268, kReflectOne = 1269, kLock = 1216, kCaustics = 1247;

    intptr_t OnInitDialog(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnNotify(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnCommand(uintptr_t wParam, intptr_t lParam) override;

    static int PositionOf(int bar, float value);
    static float ValueOf(int bar, int position);
    void SetItemFloat(int id, float value) { CDialog::SetItemFloat(id, value, 5); }

    // As many as the water settings have.
    static constexpr int32 kParameters = 17;
    float m_afParameters[kParameters] = {};
    // The two normal layers' movements, x then y.
    float m_afMotions[2][2] = {};

private:
    void ShowBars();
    void ShowEdits();
    void SetLabel(int bar, int position, float value);
    void LockToMin();
};
