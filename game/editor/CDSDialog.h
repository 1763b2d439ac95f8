#pragma once
// The handheld editor: the selected object's handheld data (world mark, portal or spawn
// point with its target, flags, camera settings, scale and rotation), T/F/G/H moves, the
// location's handheld settings with the scene's master light kept in step, and the handheld
// file's load and save. Reads the scale factor from the handheld edition's settings file.
// The file format and the scene switch are DSManager's.
#include "base/utils/EventData.h"
#include "game/editor/CDialog.h"
#include "game/editor/DialogTemplates.h"

class GameObject;

class CDSDialog final : public CDialogOf<CDSDialog>
{
public:
    static constexpr int kTemplate = kTemplateDS;
    static constexpr uintptr_t kTimer = 8;
    static constexpr const char16_t* kSettingsFile = u"handheld\\init\\settings.ini";
    enum Control : int
    {
        kLoad = 1021, kSave = 1035, kDSMode = 1177, kItemView = 1191, kOrigin = 1246,
        kInfo = 1180, kFolder = 1179, kWorld = 1216, kAttach = 1233, kNoCollision = 1280,
        kNone = 1229, kPortal = 1226, kSpawnFrom = 1227, kSpawnAny = 1228, kTarget = 1172, kSwitch = 1170,
        kMounted = 1232, kAnimal = 1189, kPaddock = 1281,
        kScale = 1184, kScaleFixed = 1185, kScaleText = 1186, kRotation = 1193,
        kRotationReset = 1194, kLeft = 1210, kRight = 1211,
        kDefaultCamera = 1247, kCameraNames = 1248, kFollow = 1279,
        // The location settings panel.
        kGamemode = 1244, kSaveOnLeave = 1238, kAmbient = 1225, kSun = 1224,
        kSunX = 1215, kSunY = 1218, kSunZ = 1219, kFogEnable = 1245, kFogColor = 1223, kFogAlpha = 1222,
        kFogStart = 1220, kFogDensity = 1221, kFogBlend = 1230, kMusic = 1270,
        kShopList = 1240, kShopFolder = 1239, kShopAdd = 1242, kShopRemove = 1243,
    };

    intptr_t OnInitDialog(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnDestroy(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnTimer(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnNotify(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnCommand(uintptr_t wParam, intptr_t lParam) override;
    bool OnKeyDown(const EventData& event);

    void ReadHandheldSettings();
    void ShowSelection();
    // The panel: settings into its controls (-1 all) and colours into the master light.
    void FillFixedLists();
    void ShowGlobalSettings(int id);
    void ReadLightColors();
    void ReadSunDirection();
    void ApplySunDirection();
    void LoadOrSaveLocation(bool load);
    void FillTargetLocations(const WString& folder);
    WString GetComboSelection(int id) const;
    String GetShopListSelection() const;

    WString m_locationFolder;
    uint32 m_selectedObjectId = 0;
    uint32 m_masterCameraId = 0;
    uint32 m_defaultCameraId = 0;
    float m_rotationBase = 0.0f;
    bool m_suppressColorChooser = false;

private:
    GameObject* Selected() const;
    void PortalOrSpawn(int id);
    void SetFlag(GameObject& object, const char* name, bool on);
    void SetCameraNames(GameObject& object);
    void PanelCommand(int id, uint32 code);
    void ChooseSwatchColor(int id);
    void PaintSwatches();
    void SwitchToTarget();
    void ItemView();
    void QuarterTurn(bool left);
    void ApplyScale(int position);
    // The master light's colour of key; null (one debug record per dialog) without it.
    GameObject* MasterLight();
    bool m_bNoLightReported = false;
};
