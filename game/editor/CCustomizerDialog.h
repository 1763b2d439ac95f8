#pragma once
// The customizer: the look of the object selected in the game (layer and fur colours, base
// and fur texture, single bone scales, age, glossiness, fur length, morph state and scale)
// and the items hanging on it, with a pop-up window that shows the object turning. The
// dialog keeps nothing per object: every change goes straight into the object's variables.
#include <vector>

#include "base/gameobject/HashKey.h"
#include "base/utils/Types.h"
#include "game/editor/CDialog.h"
#include "game/editor/DialogTemplates.h"

class IDirect3DTexture9;
class NiRenderedTexture;
class ObjectPreview;

// The preview's render target copied into a system-memory texture (made on first use, kept
// in copy), locked read-only and painted as a 32-bit bitmap into the window. False, with
// nothing painted, without a device, a readable target or a 32-bit format.
bool PaintPreviewTarget(NiRenderedTexture* target, IDirect3DTexture9*& copy, dialogs::HDLG window);

class CCustomizerDialog final : public CDialogOf<CCustomizerDialog>
{
public:
    static constexpr int kTemplate = kTemplateCustomizer;
    static constexpr int kIndependent = 1053, kModelAttachments = 1082, kAttachments = 1083,
                         kSelectAttachment = 1130;
    static constexpr int kBones = 1087, kDesignatedOnly = 1122, kBoneScale = 1080, kBoneScaleText = 1090;
    static constexpr int kResetBone = 1035, kResetAllBones = 1091;
    static constexpr int kTextures = 1088, kResetTexture = 1045, kFurTextures = 1089, kResetFurTexture = 1046;
    static constexpr int kRed = 1004, kGreen = 1005, kBlue = 1006, kRedText = 1007, kGreenText = 1008,
                         kBlueText = 1009;
    static constexpr int kSwatch = 1011, kResetColor = 1021;
    static constexpr int kBase = 1126, kLayer1 = 1127, kLayer2 = 1128, kLayer3 = 1129, kFur = 1283;
    static constexpr int kLife = 1119, kLifeText = 1120;
    static constexpr int kGloss = 1125, kGlossText = 1131, kResetGloss = 1132;
    static constexpr int kFurLength = 1183, kFurLengthText = 1270, kResetFurLength = 1170;
    static constexpr int kMorphs = 1307, kMorphScale = 1308, kMorphScaleText = 1309;
    static constexpr int kShowPreview = 1124;
    static constexpr uintptr_t kSelectionTimer = 0, kTextureTimer = 1, kPreviewTimer = 2;
    static constexpr int kPreviewSize = 256;
    static constexpr uint32 kNoObject = 0xFFFFFFFFu;

    CCustomizerDialog();
    ~CCustomizerDialog() override;

    intptr_t OnInitDialog(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnDestroy(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnTimer(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnNotify(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnCommand(uintptr_t wParam, intptr_t lParam) override;

    // A bone's scale on an object: its BONESCALELIST entry at its place in BONENAMELIST, 1
    // without one. Setting needs all three bone variables; a scale of exactly 1 unlists it.
    static float GetBoneScale(uint32 objectId, const String& bone);
    static bool SetBoneScale(uint32 objectId, const String& bone, float scale);

    // The preview's picture for one tick: rendered, read back and painted into the window.
    // False when nothing was painted (no preview, no window, a failed read-back).
    bool PaintPreview();

    uint32 m_nObjectId = kNoObject;
    // One record per row of the bone list; a row's item value is its index here.
    std::vector<String> m_aBoneNames;
    dialogs::COLORREF m_nChooserColor = 0;
    dialogs::COLORREF m_aCustomColors[16] = {};
    ObjectPreview* m_pPreview = nullptr;
    // The render target's copy in system memory, made on the first read-back.
    IDirect3DTexture9* m_pPreviewCopy = nullptr;
    dialogs::HDLG m_hPreviewWnd = 0;
    bool m_bDesignatedBonesOnly = false;

private:
    static intptr_t PreviewProcedure(dialogs::HDLG window, uint32 message, uintptr_t wParam, intptr_t lParam);
    void ShowObject(uint32 id);
    void ClearObjectLists();
    void FillIndependentObjects();
    void FillModelAttachments();
    void FillAttachments();
    void FillBones();
    void FillTextures(int id, HashKey list);
    // The variable the checked radio button names.
    HashKey CheckedColorKey() const;
    void ShowLayerColor();
    void ApplyColor();
    void CheckLayer(int button);
    void ChooseLayerAttachment(int layer);
    void OnAttachmentChosen();
    void AttachFromList(int id);
    void DestroyChosenAttachment();
    void ApplyBoneSlider();
    void ResetBones(bool all);
    void ApplyMorphState();
    void OpenChooser();
    void ShowBar(int bar, int text, int position, bool enable);
    void SetTitle(uint32 id);
    // The colour sliders changed by the designer since they were loaded from the object:
    // only then the 51 ms apply writes (a shown colour written back would lose precision).
    bool m_bColorMoved = false;
};
