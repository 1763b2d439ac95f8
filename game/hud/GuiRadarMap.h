#pragma once
// The radar map of a location: the terrain from above (the scene environment's radar map
// texture) with the camera's view over it, icons of the location's animals, shops, gates,
// vehicles, quest objects and the selected object, the weather, temperature, month and year,
// and buttons for the game speed, the camera's zoom and turn, building's undo and redo, a
// screenshot, the indications and the in-game options. A click on the map or an icon moves
// the camera there. Icons are kept by ascending object id and made again every 0.5 s for
// what the filter collects; their kind is the first of ANIMAL, AVATAR, KONTORFLAG, PORTAL
// and MULTITARGETPORTAL that is true. Layout "radarmap".
#include <map>

#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKey.h"
#include "base/graphics/RadarMapListener.h"
#include "base/gui/RadiobuttonGroup.h"
#include "base/utils/EventData.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

class GameObject;
class GuiRadarMapIcon;
class IDirect3DTexture9;
namespace gui
{
class Button;
class IGuiTexture;
class Picture;
class Radiobutton;
class Text;
} // namespace gui

class GuiRadarMap : public GuiAppContainer, public RadarMapListener, public Singleton<GuiRadarMap>
{
public:
    // Bits of the icon filter.
    static constexpr uint32 kFilterAvatar = 0x02;
    static constexpr uint32 kFilterGates = 0x04;
    static constexpr uint32 kFilterAnimals = 0x08;
    static constexpr uint32 kFilterShops = 0x10;
    static constexpr uint32 kFilterServices = 0x20;
    static constexpr uint32 kFilterVisitors = 0x40;
    static constexpr uint32 kFilterQuestActors = 0x80;
    // Bits of the held camera buttons.
    static constexpr uint8 kZoomIn = 1;
    static constexpr uint8 kZoomOut = 2;
    static constexpr uint8 kTurnLeft = 4;
    static constexpr uint8 kTurnRight = 8;

    GuiRadarMap();
    ~GuiRadarMap() override;

    bool BuildControls() override;
    void Show() override;
    void Hide() override;
    // Unloads the window: textures, icons and controls go, and the next load builds it anew.
    void Clear() override;

    // The icons after the filter, then every icon at its object's place.
    void UpdateIcons();
    // Weather, temperature, date and the undo buttons.
    void UpdateData();
    // Every tick: the held camera button (a zoom before a turn).
    void UpdateCamera();
    // The camera to the ground point under the mouse on the map.
    void OnMapClicked();
    // The object's "quest" icon after its QUESTHIGHLIGHT; the icon it replaces goes.
    void OnQuestHighlightChanged(GameObjectPtr object);
    void RemoveIcon(uint32 id);
    // The "selected" icon on the selected object (0: none).
    void UpdateSelectionIcon(uint32 selectedId);
    void ClearIcons();

    void OnRadarTexturesCreated(NiTexture* map, NiTexture* overlay, float coverage) override;
    void OnRadarMapPainted(NiTexture* map) override { OnTextureUpdated(map); }
    void OnRadarOverlayPainted(NiTexture* overlay) override { OnTextureUpdated(overlay); }

    // The terrain's world size S: 0 without a terrain.
    float GetWorldSize() const;
    gui::Container* GetIconLayer() const { return m_pIconLayer; }
    const gui::Picture* GetIconPrototype() const { return m_pIconPrototype; }
    const std::map<uint32, GuiRadarMapIcon*>& GetIcons() const { return m_Icons; }
    const GuiRadarMapIcon* GetSelectionIcon() const { return m_pSelectionIcon; }
    // The shown weather picture's index, -1 when none shows.
    int32 GetShownWeather() const;
    gui::Text* GetTextControl(const WString& name) const;
    gui::Button* GetButtonControl(const WString& name) const;
    gui::Radiobutton* GetSpeedToggle(int32 index) const { return m_apSpeedToggles[index]; }
    // The weather picture's index from the weather (0 to 1) and the temperature.
    static int32 WeatherIconIndex(float weather, float temperature);

    uint8 m_CameraButtonFlags = 0;
    uint32 m_IconFilter = 0xFC;

private:
    struct IconName
    {
        HashKey variable;
        WString name;
    };

    bool OnUpdateIconsEvent(const EventData& event);
    bool OnUpdateDataEvent(const EventData& event);
    bool OnUpdateCameraEvent(const EventData& event);
    void RegisterHandlers(bool on);
    void OnTextureUpdated(NiTexture* texture);
    // The picture shows the engine texture through a GUI texture attached to its device
    // texture; the GUI texture is made anew when the device texture changes.
    void ShowEngineTexture(gui::Picture* picture, NiTexture* texture, float scale, gui::IGuiTexture*& shown,
                           IDirect3DTexture9*& attached);
    void ReleaseTextures();

    // The icons' parts (UpdateIcons).
    void CollectIcons();
    void CollectFlagged(HashKey carrier, bool (*wanted)(GameObject&));
    void CollectFolder(const WString& folder, bool (*wanted)(GameObject&));
    void Collect(uint32 id);
    void MakeMissingIcons();
    const WString* IconNameOf(GameObject& object) const;
    WString TooltipOf(GameObject& object) const;
    void DeleteIcon(uint32 id);

    void OnMainMenu();
    void OnRedo();
    void OnUndo();
    void OnScreenshot();
    void OnHideIndication();
    void OnShowIndication();
    void RefreshUndoButtons();
    void OnCameraButtonPressed(gui::Component* sender);
    void OnCameraButtonReleased() { m_CameraButtonFlags = 0; }
    void OnSpeed(gui::Component* sender);
    bool BuildButtons();
    bool BuildTexts();
    bool BuildSpeedToggles();

    std::map<uint32, GuiRadarMapIcon*> m_Icons;
    GuiRadarMapIcon* m_pSelectionIcon = nullptr;
    uint32 m_uSelectionId = 0;
    STDvector<IconName> m_IconNames;
    // Scratch of the updates, kept so that an update allocates nothing once the icons exist.
    STDvector<uint32> m_NewIds;
    uint32 m_uCollectPass = 0;

    gui::IGuiTexture* m_pMapTexture = nullptr;
    gui::IGuiTexture* m_pViewTexture = nullptr;
    IDirect3DTexture9* m_pMapDevice = nullptr;
    IDirect3DTexture9* m_pViewDevice = nullptr;
    float m_fMapScale = 1.0f;
    bool m_bHandlersRegistered = false;

    gui::Picture* m_pMap = nullptr;
    gui::Picture* m_pFov = nullptr;
    gui::Picture* m_pIconPrototype = nullptr;
    gui::Container* m_pIconLayer = nullptr;
    gui::Button* m_pMainMenu = nullptr;
    gui::Button* m_pRedo = nullptr;
    gui::Button* m_pUndo = nullptr;
    gui::Button* m_pScreenshot = nullptr;
    gui::Button* m_pHideIndication = nullptr;
    gui::Button* m_pShowIndication = nullptr;
    gui::Button* m_apCameraButtons[4] = {};
    gui::Text* m_pTemperature = nullptr;
    gui::Text* m_pDate = nullptr;
    gui::Text* m_pDateLabel = nullptr;
    gui::Picture* m_apWeather[8] = {};
    gui::RadiobuttonGroup m_SpeedGroup;
    gui::Radiobutton* m_apSpeedToggles[4] = {};
};

GuiRadarMap* GUIRADARMAP();
