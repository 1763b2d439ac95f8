#pragma once
// The post-process dialog: bright pass, bloom, depth of field and god rays of the current
// quality set of the post-process settings, and the switches of post-processing and its
// three effects. A bar's change is applied at once; "Cancel" brings back the numbers of all
// three sets as they were at opening and stays open.
#include "game/editor/CDialog.h"
#include "game/editor/DialogTemplates.h"

class CPostProcessDialog final : public CDialogOf<CPostProcessDialog>
{
public:
    static constexpr int kTemplate = kTemplatePostProcess;
    static constexpr int kGeneral = 1216, kBlooming = 1247, kDepthOfField = 1189, kVolumeLights = 1299;
    static constexpr int kAutofocus = 1297, kDoubleBlur = 1298, kStandard = 1036;
    static constexpr int kParameters = 10, kGodRays = 4;
    // One set per quality level of the post-process settings.
    static constexpr int32 kSets = 3;

    intptr_t OnInitDialog(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnNotify(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnCommand(uintptr_t wParam, intptr_t lParam) override;

    void StoreOriginalSettings();
    void RestoreOriginalSettings();
    // The bar position of a value and the value of a position, for the bar's id.
    static int PositionOf(int bar, float value);
    static float ValueOf(int bar, int position);

    float m_afParameters[kParameters][kSets] = {};
    bool m_abDoubleBlur[kSets] = {};
    bool m_bAutofocus = false;
    float m_afGodRays[kGodRays][kSets] = {};
    bool m_bGeneral = false, m_bBlooming = false, m_bDepthOfField = false, m_bVolumeLights = false;

private:
    void ReadSwitches();
    void ApplySwitches();
    void ShowSwitches();
    // Every bar of the current set from the settings.
    void ShowBars();
};
