#pragma once
// The terrain dialog: a new, empty terrain of a size with its ground surface, and the
// terrain-wide settings of the current one: ground and panorama textures, the heights
// players may shape between, the water height and the water mirror. Every control acts on
// the live terrain at once; a new map forgets the location's file name.
#include "game/editor/CDialog.h"
#include "game/editor/DialogTemplates.h"

class GroundSurfaceManager;

class NewMapDialog final : public CDialogOf<NewMapDialog>
{
public:
    static constexpr int kTemplate = kTemplateTerrain;
    static constexpr int kSize = 1268, kGroundCombo = 1172, kCreate = 1275, kGroundList = 1281, kPanoramaList = 1282;
    static constexpr int kMinHeight = 1211, kMaxHeight = 1212, kReset = 1021, kWaterHeight = 1331, kMirror = 1216;

    intptr_t OnInitDialog(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnCommand(uintptr_t wParam, intptr_t lParam) override;

    void LoadHeightLimits(bool fromData);
    void SetWaterHeight(float height);
    WString GetSelectedText(int list) const;
    int32 GetMapSize() const;
    void CreateNewMap();

    float m_fMinHeight = 0.0f;
    float m_fMaxHeight = 0.0f;
    float m_fWaterHeight = 0.0f;
};
