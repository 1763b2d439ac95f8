/*
 * Runs the radar map window: a terrain picture with the camera's view laid over it, object icons,
 * weather and date, and buttons for speed, camera, undo and indications. BuildControls fetches the
 * controls, and the handlers do nothing until m_bInitialised is set. Show registers three timer
 * callbacks, which refresh the icons, the texts and the camera motion; Hide and Clear remove them.
 * An icon refresh works by mark and sweep: wanted objects are stamped with the current pass
 * number, icons with an older stamp are deleted, and missing ones are made. The textures arrive
 * separately, through the listener calls of the radar map, and are wrapped for the gui before a
 * picture can show them.
 */
#include "game/hud/GuiRadarMap.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "base/ai/AITime.h"
#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/ai/CDateImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/RadarMap.h"
#include "base/graphics/RadarTexture.h"
#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/IGuiTexture.h"
#include "base/gui/IGuiTextureManager.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/Text.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/Callback.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "engine/main/NiSourceTexture.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "game/airline/AppAI.h"
#include "game/build/BuildSystemImpl.h"
#include "game/build/CUndoSystemImpl.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/GuiIngameOptions.h"
#include "game/hud/GuiRadarMapIcon.h"
#include "game/hud/HudHost.h"
#include "game/hud/HudWindows.h"
#include "game/users/UserManager.h"
#include "platform/d3d9/D3D9.h"

namespace
{
// The handlers are registered and unregistered by these names, so both sides must use the same
// constants.
constexpr const char* kUpdateIconsHandler = "GuiRadarMap::UpdateIcons";
constexpr const char* kUpdateDataHandler = "GuiRadarMap::UpdateData";
constexpr const char* kUpdateCameraHandler = "GuiRadarMap::UpdateCamera";
// Both amounts are applied once per camera tick, so the speed of the motion also depends on the
// interval given in RegisterHandlers.
constexpr float kCameraZoom = 10.0f;
constexpr float kCameraTurn = 0.02f;

// WeatherIconIndex returns an index into this table, so the order of the pictures and its results
// must change together.
const char16_t* const kWeatherPictures[8] = {u"sun",      u"cloudysun", u"clouds", u"lightrain",
                                             u"lightsnow", u"rain",      u"snow",   u"storm"};
// The speed toggles' names (with "_off" and "_on") and their AI speeds.
const char16_t* const kSpeedNames[4] = {u"pause", u"play", u"fast", u"faster"};
// Parallel to kSpeedNames: "fast" at index 2 sets speed 2, and "faster" at index 3 sets speed 4.
const int32 kSpeeds[4] = {0, 1, 2, 4};
// The camera buttons and their held flags; the other flag of the pair is cleared.
const char16_t* const kCameraButtons[4] = {u"left", u"right", u"zoomin", u"zoomout"};
// The three camera tables share one index: entry 0 is the button "left", the flag it sets and the
// flag it clears.
const uint8 kCameraFlags[4] = {GuiRadarMap::kTurnLeft, GuiRadarMap::kTurnRight, GuiRadarMap::kZoomIn,
                               GuiRadarMap::kZoomOut};
const uint8 kCameraOpposites[4] = {GuiRadarMap::kTurnRight, GuiRadarMap::kTurnLeft, GuiRadarMap::kZoomOut,
                                   GuiRadarMap::kZoomIn};

bool IsTrue(GameObject& object, HashKey key)
{
    return object.GetBoolVariable(key);
}

bool IsWildAnimal(GameObject& object)
{
    // Environment animals and inactive ones get no icon of their own.
    return IsTrue(object, ANIMAL) && !IsTrue(object, ENVIRONMENTANIMAL) && IsTrue(object, ACTIVE);
}

bool IsAnyObject(GameObject&)
{
    // For kinds where carrying the variable is enough to be collected. The value still matters
    // later, because IconNameOf needs a true variable to name a new icon.
    return true;
}

bool IsQuestHighlighted(GameObject& object)
{
    return IsTrue(object, QUESTHIGHLIGHT);
}

bool IsGate(GameObject& object)
{
    // The presence test comes first so that GetVariable is not called on an object without the
    // variable. A portal with an empty target is no gate on the map.
    return object.HasVariable<WString>(TARGETLOCATION) && !object.GetVariable<WString>(TARGETLOCATION).empty();
}

bool IsVehicle(GameObject& object)
{
    return IsTrue(object, VEHICLE);
}

void SetShown(gui::Component* control, bool shown)
{
    if (control)
        control->SetVisible(shown);
}

// A location text: the entry's text in "location", empty for an empty name.
WString LocationText(const WString& name)
{
    if (name.empty())
        return WString();
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"location");
    return language->GetEntry(name).textual;
}
} // namespace

GuiRadarMap* GUIRADARMAP()
{
    return GuiRadarMap::Instance();
}

GuiRadarMap::GuiRadarMap() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"radarmap")
{
    m_afStartPos[0] = -0.5f;
    m_afStartPos[1] = 0.0f;
    // The kinds in this order: the first true variable names the icon.
    m_IconNames = {{ANIMAL, u"animal"},
                   {AVATAR, u"avatar"},
                   {KONTORFLAG, u"shop"},
                   {PORTAL, u"gate"},
                   {MULTITARGETPORTAL, u"vehicle"}};
    // Listening starts in the constructor, before any control exists, so the texture callbacks
    // must cope with an unbuilt window.
    RADARMAP()->AddListener(this, true, true, true);
}

GuiRadarMap::~GuiRadarMap()
{
    // The timers go first, so that none can call into an object whose icons and textures are being
    // taken down.
    RegisterHandlers(false);
    // At shutdown the radar map may be gone before this window, so it is only asked for while it
    // exists.
    if (RadarMap::Exists())
        RADARMAP()->RemoveListener(this);
    ClearIcons();
    ReleaseTextures();
}

float GuiRadarMap::GetWorldSize() const
{
    // Zero means there is no terrain; OnMapClicked treats that as a map without scale.
    return TerrainImpl::Exists() ? TerrainImpl::Instance()->GetWorldSize() : 0.0f;
}

// --- the controls ---------------------------------------------------------------------------

bool GuiRadarMap::BuildControls()
{
    using Click = MethodCallback<GuiRadarMap>;
    // These three controls are required, and the build fails without any of them. The frame looked
    // up below is optional.
    if (!(m_pMap = FindHudControl<gui::Picture>(this, u"radarmap")) ||
        !(m_pFov = FindHudControl<gui::Picture>(this, u"radarmapfov")) ||
        !(m_pIconPrototype = FindHudControl<gui::Picture>(this, u"icon")))
        return false;
    m_pMap->AddEventCallback(gui::evtReleased, NewCallback<Click>(this, &GuiRadarMap::OnMapClicked));
    // The view's overlay and the frame lie over the map as pictures only: were they to take
    // the press, a click on the map away from every icon would move the camera nowhere.
    m_pFov->m_bAcceptsClicks = false;
    if (gui::Component* frame = Find(u"radarmapframe", gui::Picture::TYPE, false, false))
        frame->m_bAcceptsClicks = false;
    m_pIconPrototype->SetVisible(false);
    // The icons get a container of their own with the map's rectangle, raised to the front so that
    // they lie above the map and its overlay. ClearIcons can then empty it without touching other
    // controls.
    m_pIconLayer = new gui::Container(this, gui::Container::TYPE);
    m_pIconLayer->SetName(u"iconlayer");
    m_pIconLayer->CopyRect(m_pMap, true);
    BringToFront(m_pIconLayer);
    // The chain stops at the first part that fails, so a false result can leave later members
    // null.
    return BuildButtons() && BuildTexts() && BuildSpeedToggles();
}

bool GuiRadarMap::BuildButtons()
{
    using Click = MethodCallback<GuiRadarMap>;
    // Each row ties a control name to the member that receives the button and to its click
    // handler, so a new plain button needs only a row here.
    struct Row
    {
        const char16_t* name;
        gui::Button* GuiRadarMap::*member;
        void (GuiRadarMap::*handler)();
    };
    const Row rows[] = {
        {u"mainmenu", &GuiRadarMap::m_pMainMenu, &GuiRadarMap::OnMainMenu},
        {u"redo", &GuiRadarMap::m_pRedo, &GuiRadarMap::OnRedo},
        {u"undo", &GuiRadarMap::m_pUndo, &GuiRadarMap::OnUndo},
        {u"screenshot", &GuiRadarMap::m_pScreenshot, &GuiRadarMap::OnScreenshot},
        {u"hideindication", &GuiRadarMap::m_pHideIndication, &GuiRadarMap::OnHideIndication},
        {u"showindication", &GuiRadarMap::m_pShowIndication, &GuiRadarMap::OnShowIndication},
    };
    for (const Row& row : rows)
        if (!InitButton(this, row.name, this->*row.member, NewCallback<Click>(this, row.handler), gui::evtClicked,
                        true))
            return false;
    // The hide and show buttons replace each other. At the start only "hideindication" is visible.
    m_pShowIndication->SetVisible(false);
    using Sender = MethodCallback1Param<GuiRadarMap, void, gui::Component*>;
    for (int i = 0; i < 4; ++i)
    {
        // Camera buttons act while held, not on a click, hence the null click callback: pressing
        // sets a flag, releasing ends it, and UpdateCamera does the moving in between.
        gui::Button*& button = m_apCameraButtons[i];
        if (!InitButton(this, kCameraButtons[i], button, nullptr, gui::evtClicked, true))
            return false;
        button->AddEventCallback1Param(gui::evtPressed,
                                       NewCallback<Sender>(this, &GuiRadarMap::OnCameraButtonPressed));
        button->AddEventCallback(gui::evtReleased, NewCallback<Click>(this, &GuiRadarMap::OnCameraButtonReleased));
    }
    return true;
}

bool GuiRadarMap::BuildTexts()
{
    struct Row
    {
        const char16_t* name;
        gui::Text* GuiRadarMap::*member;
    };
    const Row rows[] = {{u"temperature", &GuiRadarMap::m_pTemperature},
                        {u"date", &GuiRadarMap::m_pDate},
                        {u"datelabel", &GuiRadarMap::m_pDateLabel}};
    for (const Row& row : rows)
    {
        gui::Text*& text = this->*row.member;
        if (!(text = FindHudControl<gui::Text>(this, row.name)))
            return false;
        // A placeholder until the first UpdateData writes the real value.
        text->SetText(u"0", true);
        BringToFront(text);
    }
    for (int i = 0; i < 8; ++i)
    {
        if (!(m_apWeather[i] = FindHudControl<gui::Picture>(this, kWeatherPictures[i])))
            return false;
        // All pictures start hidden; UpdateData later makes one of them visible.
        m_apWeather[i]->SetVisible(false);
    }
    return true;
}

bool GuiRadarMap::BuildSpeedToggles()
{
    using Sender = MethodCallback1Param<GuiRadarMap, void, gui::Component*>;
    for (int i = 0; i < 4; ++i)
    {
        const WString name = kSpeedNames[i];
        // The sender tells the toggle: a plain callback could not.
        gui::Radiobutton* toggle =
            InitToggleButton1Param(this, name + u"_off", name + u"_on", &m_SpeedGroup,
                                   NewCallback<Sender>(this, &GuiRadarMap::OnSpeed));
        if (!(m_apSpeedToggles[i] = toggle))
            return false;
    }
    // Index 1 is "play", the normal speed, so the group starts with that toggle checked.
    m_apSpeedToggles[1]->SetChecked(true);
    return true;
}

gui::Text* GuiRadarMap::GetTextControl(const WString& name) const
{
    // Null members are skipped, so the lookup also works before the build and after Clear, when it
    // finds nothing.
    for (gui::Text* text : {m_pTemperature, m_pDate, m_pDateLabel})
        if (text && text->GetName() == name)
            return text;
    return nullptr;
}

gui::Button* GuiRadarMap::GetButtonControl(const WString& name) const
{
    // The camera buttons are listed one by one with the others; a button missing from this list
    // cannot be found by name.
    for (gui::Button* button : {m_pMainMenu, m_pRedo, m_pUndo, m_pScreenshot, m_pHideIndication, m_pShowIndication,
                                m_apCameraButtons[0], m_apCameraButtons[1], m_apCameraButtons[2],
                                m_apCameraButtons[3]})
        if (button && button->GetName() == name)
            return button;
    return nullptr;
}

// --- showing and the timed updates ------------------------------------------------------

void GuiRadarMap::Show()
{
    if (!m_bInitialised)
        return;
    // With deferred building the map texture may not have been made yet. It is then requested now,
    // and a later Show skips this once a texture is attached.
    if (IsDeferred() && !m_pMapTexture)
        RADARMAP()->Initialize();
    RADARMAP()->SetShown(true);
    RegisterHandlers(true);
    GuiAppContainer::Show();
}

void GuiRadarMap::Hide()
{
    if (!m_bInitialised)
        return;
    // Hiding can happen while the game shuts down, when the radar map may no longer exist.
    if (RadarMap::Exists())
        RADARMAP()->SetShown(false);
    RegisterHandlers(false);
    GuiAppContainer::Hide();
}

// Safe to repeat in both directions: the flag keeps a second Show from registering the timers
// twice and a Hide without a Show from removing what was never added.
void GuiRadarMap::RegisterHandlers(bool on)
{
    gui::GuiHost* host = gui::GuiHost::Get();
    if (!on)
    {
        if (m_bHandlersRegistered)
            for (const char* name : {kUpdateIconsHandler, kUpdateDataHandler, kUpdateCameraHandler})
                host->UnregisterCallback(evtTimer, name);
        m_bHandlersRegistered = false;
        return;
    }
    if (m_bHandlersRegistered)
        return;
    using Handler = MethodCallback1Param<GuiRadarMap, bool, const EventData&>;
    // The interval is a uint16, so larger tick counts are capped. Without the cap 70000 ticks
    // would wrap round to 4464 and the timer would run far too often.
    const auto interval = [](float seconds) { return static_cast<uint16>(std::min<uint32>(HudTicks(seconds), 0xFFFFu)); };
    host->RegisterCallback(kUpdateIconsHandler, NewCallback<Handler>(this, &GuiRadarMap::OnUpdateIconsEvent),
                           evtTimer, 0, 0, interval(0.5f), 0);
    host->RegisterCallback(kUpdateDataHandler, NewCallback<Handler>(this, &GuiRadarMap::OnUpdateDataEvent), evtTimer,
                           0, 0, interval(1.0f), 0);
    // Much shorter than the other two intervals, since this handler moves the camera step by step
    // while a button is held.
    host->RegisterCallback(kUpdateCameraHandler, NewCallback<Handler>(this, &GuiRadarMap::OnUpdateCameraEvent),
                           evtTimer, 0, 0, interval(0.004f), 1);
    m_bHandlersRegistered = true;
}

bool GuiRadarMap::OnUpdateIconsEvent(const EventData&)
{
    UpdateIcons();
    return false;
}

bool GuiRadarMap::OnUpdateDataEvent(const EventData&)
{
    UpdateData();
    return false;
}

bool GuiRadarMap::OnUpdateCameraEvent(const EventData&)
{
    UpdateCamera();
    return false;
}

void GuiRadarMap::Clear()
{
    // The timers stop before anything is torn down, because their handlers use the controls and
    // icons released below.
    RegisterHandlers(false);
    ReleaseTextures();
    // Must come before DeleteChildren: it empties the icon layer, which is itself a child of this
    // window and would be gone afterwards.
    ClearIcons();
    DeleteChildren();
    // DeleteChildren leaves these pointers dangling. Setting them to null keeps the lookups by
    // name and the null checks elsewhere valid.
    m_pMap = m_pFov = m_pIconPrototype = nullptr;
    m_pIconLayer = nullptr;
    m_pMainMenu = m_pRedo = m_pUndo = m_pScreenshot = m_pHideIndication = m_pShowIndication = nullptr;
    std::fill(std::begin(m_apCameraButtons), std::end(m_apCameraButtons), nullptr);
    m_pTemperature = m_pDate = m_pDateLabel = nullptr;
    std::fill(std::begin(m_apWeather), std::end(m_apWeather), nullptr);
    std::fill(std::begin(m_apSpeedToggles), std::end(m_apSpeedToggles), nullptr);
    // From here on the handlers return early until the window is built again.
    m_bInitialised = false;
}

// --- the textures -----------------------------------------------------------------------

void GuiRadarMap::ShowEngineTexture(gui::Picture* picture, NiTexture* texture, float scale,
                                    gui::IGuiTexture*& shown, IDirect3DTexture9*& attached)
{
    gui::IGuiTextureManager* textures = gui::GuiHost::Get()->GetTextureManager();
    // Has to run before the early return below: preparing the texture brings new pixels into the
    // device texture even when the same one stays attached.
    IDirect3DTexture9* device = RadarTexture::PrepareDeviceTexture(texture);
    // The same device texture is already shown, so there is nothing to attach. The shown and
    // attached arguments are references to one pair of members and must always be passed together.
    if (!picture || !textures || (shown && device == attached))
        return;
    // Each attached texture is given back before its replacement is added, so one picture holds at
    // most one.
    if (shown)
        textures->ReleaseTexture(shown);
    // Without a device texture the pair becomes null and the picture is left alone; a later call
    // can attach again.
    shown = device ? textures->AddAttachedTexture(device) : nullptr;
    attached = device;
    if (!shown)
        return;
    picture->SetTextureFrom(shown, scale, scale);
    picture->SetTextureOffset(0.0f, 0.0f);
    picture->SetTextureScale(scale, scale, true);
}

void GuiRadarMap::OnRadarTexturesCreated(NiTexture* map, NiTexture* overlay, float coverage)
{
    // The notice can arrive before the controls are built, and without a map there is nothing to
    // show.
    if (!m_bInitialised || !map)
        return;
    // Dropping both textures first forces a fresh attachment, even if the device pointer happens
    // to be the same as before.
    ReleaseTextures();
    // Remembered because OnTextureUpdated gets only the texture and must show the map at the same
    // scale.
    m_fMapScale = coverage;
    ShowEngineTexture(m_pMap, map, coverage, m_pMapTexture, m_pMapDevice);
    // The overlay may be missing; it is always drawn at full scale, unlike the map.
    if (overlay)
        ShowEngineTexture(m_pFov, overlay, 1.0f, m_pViewTexture, m_pViewDevice);
    // All icons are rebuilt at once instead of waiting for the next icon tick.
    ClearIcons();
    UpdateIcons();
}

void GuiRadarMap::OnTextureUpdated(NiTexture* texture)
{
    if (!m_bInitialised || !IsHudWindowUp(this) || !texture || !RadarMap::Exists())
        return;
    // Prepared again, the device texture takes the new pixels; a new one is attached anew.
    const RadarMap& radar = *RADARMAP();
    // The texture is recognised by comparing it with the two the radar map holds; any other one is
    // ignored.
    if (texture == static_cast<NiTexture*>(radar.m_kMapTexture.GetTexture()))
        ShowEngineTexture(m_pMap, texture, m_fMapScale, m_pMapTexture, m_pMapDevice);
    else if (texture == static_cast<NiTexture*>(radar.m_kOverlayTexture.GetTexture()))
        ShowEngineTexture(m_pFov, texture, 1.0f, m_pViewTexture, m_pViewDevice);
}

void GuiRadarMap::ReleaseTextures()
{
    gui::IGuiTextureManager* textures = gui::GuiHost::Get()->GetTextureManager();
    for (gui::IGuiTexture** texture : {&m_pMapTexture, &m_pViewTexture})
    {
        // Without a texture manager nothing can be given back, but the pointers are still cleared
        // so that no stale one is used.
        if (*texture && textures)
            textures->ReleaseTexture(*texture);
        *texture = nullptr;
    }
    // The device pointers are kept only for comparison in ShowEngineTexture, so they are cleared
    // and not released here.
    m_pMapDevice = m_pViewDevice = nullptr;
}

// --- the icons --------------------------------------------------------------------------

void GuiRadarMap::ClearIcons()
{
    // The map owns its icons through raw pointers, so they are deleted before the entries go.
    for (auto& [id, icon] : m_Icons)
        delete icon;
    m_Icons.clear();
    delete m_pSelectionIcon;
    m_pSelectionIcon = nullptr;
    // The layer is emptied last, so that the deletes above never touch a child it has already
    // destroyed.
    if (m_pIconLayer)
        m_pIconLayer->DeleteChildren();
}

void GuiRadarMap::DeleteIcon(uint32 id)
{
    // An id without an icon is fine and changes nothing, so callers need not check first.
    const auto found = m_Icons.find(id);
    if (found == m_Icons.end())
        return;
    delete found->second;
    m_Icons.erase(found);
}

void GuiRadarMap::Collect(uint32 id)
{
    // The mark step: an existing icon gets the current pass number and survives the sweep, while
    // an unknown id is queued. An id can be queued more than once when several filters match;
    // MakeMissingIcons removes the repeats.
    const auto found = m_Icons.find(id);
    if (found != m_Icons.end())
        found->second->m_uCollected = m_uCollectPass;
    else
        m_NewIds.push_back(id);
}

void GuiRadarMap::CollectFlagged(HashKey carrier, bool (*wanted)(GameObject&))
{
    const GameObjectManager& manager = *GameObjectManager::GetInstance();
    // The index of the variable where the manager keeps one, else every object.
    const GameObjectTable* table = &manager.m_Objects;
    if (manager.m_IndexKeys.count(carrier))
    {
        const auto found = manager.m_HashKeyIndex.find(carrier);
        // The manager indexes this variable but has no entry for it, so no object carries it and
        // the full table need not be searched.
        if (found == manager.m_HashKeyIndex.end())
            return;
        table = &found->second;
    }
    // The presence test matters most for the full table, which also holds objects without the
    // variable. It runs before the predicate, which then sees only carriers.
    for (const auto& [id, object] : *table)
        if (object && object->HasVariable<bool>(carrier) && wanted(*object.operator->()))
            Collect(id);
}

void GuiRadarMap::CollectFolder(const WString& folder, bool (*wanted)(GameObject&))
{
    const GameObjectManager& manager = *GameObjectManager::GetInstance();
    // The folder alone selects the candidates here, with no variable needed; an unknown folder
    // means there are none.
    const auto found = manager.m_FolderIndex.find(folder);
    if (found == manager.m_FolderIndex.end())
        return;
    for (const auto& [id, object] : found->second)
        if (object && wanted(*object.operator->()))
            Collect(id);
}

void GuiRadarMap::CollectIcons()
{
    // Raising the number outdates every existing stamp at once, so no icon has to be reset. Icons
    // not collected again below are removed by UpdateIcons.
    ++m_uCollectPass;
    m_NewIds.clear();
    // Without a manager nothing is collected: the sweep then removes all tracked icons, and the
    // empty list keeps MakeMissingIcons from running.
    if (!GameObjectManager::Exists())
        return;
    // An avatar id of 0 means there is none.
    if ((m_IconFilter & kFilterAvatar) && UserManager::Exists())
        if (const uint32 avatar = USERMANAGER()->GetCurrentUserAvatarId())
            Collect(avatar);
    if (m_IconFilter & kFilterAnimals)
        CollectFlagged(ACTOR, &IsWildAnimal);
    if (m_IconFilter & kFilterShops)
        CollectFlagged(KONTORFLAG, &IsAnyObject);
    // Services, visitors and quest actors count only while highlighted. Collecting them also keeps
    // the "quest" icon made by OnQuestHighlightChanged: with the filter off, the next refresh
    // deletes it.
    if (m_IconFilter & kFilterServices)
        CollectFlagged(SERVICE, &IsQuestHighlighted);
    if (m_IconFilter & kFilterVisitors)
        CollectFlagged(VISITOR, &IsQuestHighlighted);
    if (m_IconFilter & kFilterQuestActors)
        CollectFolder(u"questactor", &IsQuestHighlighted);
    // One filter covers two kinds: portals with a target location and multi-target portals that
    // are vehicles.
    if (m_IconFilter & kFilterGates)
    {
        CollectFlagged(PORTAL, &IsGate);
        CollectFlagged(MULTITARGETPORTAL, &IsVehicle);
    }
}

const WString* GuiRadarMap::IconNameOf(GameObject& object) const
{
    // The first match wins in the order set by the constructor: an object that is both ANIMAL and
    // PORTAL is shown as "animal". The result points into m_IconNames, so that table must not
    // change while it is in use.
    for (const IconName& entry : m_IconNames)
        if (object.GetBoolVariable(entry.variable))
            return &entry.name;
    // No name means no icon: an object collected only for its highlight is not given one by
    // MakeMissingIcons.
    return nullptr;
}

WString GuiRadarMap::TooltipOf(GameObject& object) const
{
    // The order of the branches decides for objects of several kinds. A missing name gives an
    // empty tooltip instead of reading a variable that is not there.
    if (object.GetBoolVariable(AVATAR) || object.GetBoolVariable(ANIMAL))
        return object.HasVariable<WString>(OBJECTNAME) ? object.GetVariable<WString>(OBJECTNAME) : WString();
    if (object.GetBoolVariable(PORTAL))
    {
        const WString location =
            object.HasVariable<WString>(TARGETLOCATION) ? object.GetVariable<WString>(TARGETLOCATION) : WString();
        // A portal is named by its target location; the target state is used only when that is
        // missing or empty.
        if (!location.empty())
            return LocationText(location);
        return object.HasVariable<String>(TARGETSTATE) ? LocationText(ToWide(object.GetVariable<String>(TARGETSTATE)))
                                                       : WString();
    }
    if (object.GetBoolVariable(MULTITARGETPORTAL))
    {
        // Only the last target names the vehicle.
        const auto* states = object.HasVariable<STDvector<String>>(TARGETSTATELIST)
                                 ? &object.GetVariable<STDvector<String>>(TARGETSTATELIST)
                                 : nullptr;
        const auto* locations = object.HasVariable<WStringList>(TARGETLOCATIONLIST)
                                    ? &object.GetVariable<WStringList>(TARGETLOCATIONLIST)
                                    : nullptr;
        // The two lists are read in pairs, so the shorter one sets the count: three states and two
        // locations give two pairs. If either list is missing, the count is 0 and the tooltip
        // stays empty.
        const std::size_t count = states && locations ? std::min(states->size(), locations->size()) : 0;
        WString tooltip;
        for (std::size_t i = 0; i < count; ++i)
        {
            tooltip = LocationText((*locations)[i]);
            // Within a pair the state's text stands in when the location has none.
            if (tooltip.empty())
                tooltip = LocationText(ToWide((*states)[i]));
        }
        return tooltip;
    }
    // Reached only by objects that none of the kinds above claimed, so a selected animal keeps its
    // own name.
    if (object.GetId() == m_uSelectionId)
    {
        LanguageImpl* language = LANGUAGE();
        language->SetFolder(u"radarmap");
        const WString context = u"hint";
        return language->GetEntry(u"selection", &context).hint;
    }
    return WString();
}

void GuiRadarMap::MakeMissingIcons()
{
    // Made by ascending id, so that a run makes the same icons in the same order.
    std::sort(m_NewIds.begin(), m_NewIds.end());
    // std::unique removes only neighbouring repeats and so depends on the sort: 5, 3, 5 becomes 3,
    // 5, 5 and then 3, 5. A repeat left in would overwrite the entry in m_Icons and lose the first
    // icon.
    m_NewIds.erase(std::unique(m_NewIds.begin(), m_NewIds.end()), m_NewIds.end());
    GameObjectManager* manager = GameObjectManager::GetInstance();
    for (const uint32 id : m_NewIds)
    {
        GameObject* object = manager->PeekObject(id);
        // An inactive object gets no icon now, but it is queued again on later passes while it is
        // collected, so the icon appears once it is active.
        if (!object || !object->GetBoolVariable(ACTIVE))
            continue;
        const WString* name = IconNameOf(*object);
        if (!name)
            continue;
        auto* icon = new GuiRadarMapIcon(*this, *name, id, TooltipOf(*object));
        icon->m_uCollected = m_uCollectPass;
        m_Icons[id] = icon;
    }
}

void GuiRadarMap::UpdateIcons()
{
    if (!m_bInitialised)
        return;
    CollectIcons();
    // The sweep step: in pass 7 an icon still stamped 6 was not wanted this time and goes.
    for (auto it = m_Icons.begin(); it != m_Icons.end();)
    {
        if (it->second->m_uCollected == m_uCollectPass)
        {
            ++it;
            continue;
        }
        delete it->second;
        // erase returns the next entry; the old iterator is invalid afterwards, so the loop must
        // not advance it.
        it = m_Icons.erase(it);
    }
    if (!m_NewIds.empty())
        MakeMissingIcons();
    // Positions are set after the missing icons are made, so that new ones are placed in the same
    // refresh.
    const float worldSize = GetWorldSize();
    for (auto& [id, icon] : m_Icons)
        icon->UpdatePosition(worldSize);
    // The selection icon is not in m_Icons: the sweep never removes it, and it has to be moved
    // separately.
    if (m_pSelectionIcon)
        m_pSelectionIcon->UpdatePosition(worldSize);
}

void GuiRadarMap::OnQuestHighlightChanged(GameObjectPtr object)
{
    // The variable's presence is tested before its value is read below; id 0 is not accepted as an
    // object.
    if (!m_bInitialised || !object || !object->HasVariable<bool>(QUESTHIGHLIGHT) || object->GetId() == 0)
        return;
    const uint32 id = object->GetId();
    // When the highlight ends the quest icon goes. An object that a filter still wants gets its
    // normal icon back at the next refresh.
    if (!object->GetVariable<bool>(QUESTHIGHLIGHT))
    {
        RemoveIcon(id);
        return;
    }
    // The icon the quest one replaces would stay on the map, untracked.
    DeleteIcon(id);
    // The icon name is given directly, because "quest" is not among the names IconNameOf can
    // return.
    auto* icon = new GuiRadarMapIcon(*this, u"quest", id, WString());
    // The stamp marks it as current, but from the next pass on it stays only while a filter
    // collects the object.
    icon->m_uCollected = m_uCollectPass;
    m_Icons[id] = icon;
}

void GuiRadarMap::RemoveIcon(uint32 id)
{
    if (!m_bInitialised)
        return;
    // An object can have two icons, the tracked one and the selection mark; both go.
    if (id == m_uSelectionId && m_pSelectionIcon)
    {
        delete m_pSelectionIcon;
        m_pSelectionIcon = nullptr;
    }
    DeleteIcon(id);
}

void GuiRadarMap::UpdateSelectionIcon(uint32 selectedId)
{
    if (!m_bInitialised)
        return;
    // The old mark is always replaced, even for the same id. Deleting null is allowed, and an id
    // of 0 just clears the selection.
    delete m_pSelectionIcon;
    m_pSelectionIcon = nullptr;
    m_uSelectionId = selectedId;
    if (selectedId != 0)
        m_pSelectionIcon = new GuiRadarMapIcon(*this, u"selected", selectedId, WString());
}

// --- the map's click and the camera -----------------------------------------------------

void GuiRadarMap::OnMapClicked()
{
    const float size = GetWorldSize();
    // Without a terrain the map has no scale: a click moves nothing.
    if (!m_bInitialised || !m_pMap || !(size > 0.0f) || !std::isfinite(size))
        return;
    int32 x = 0;
    int32 y = 0;
    gui::GuiHost::Get()->GetMousePosition(x, y);
    float u = 0.0f;
    float v = 0.0f;
    // Turns the screen position into fractions of the map picture; the mouse may have left the
    // picture by the time the button is released, hence the clamping.
    m_pMap->ScreenToRelative(x, y, u, v);
    u = std::clamp(u, 0.0f, 1.0f);
    v = std::clamp(v, 0.0f, 1.0f);
    const float worldX = u * size;
    // The picture counts downwards and the world upwards, so v is flipped: with a size of 1000, u
    // = 0.25 and v = 0.2 lead to x = 250 and y = 800.
    const float worldY = (1.0f - v) * size;
    // The target height is taken from the terrain at that point, so the camera is not sent to a
    // fixed level above or below hills.
    const float height = TERRAINIMPL()->GetHeight(worldX, worldY, true);
    DirectCameraControllerImpl* camera = DIRECTCAMERACONTROLLER();
    // The camera stops following what it followed: the player looks elsewhere.
    camera->SetInteractor(0);
    camera->MoveTo(NiPoint3(worldX, worldY, height));
}

void GuiRadarMap::UpdateCamera()
{
    // The timer runs all the time the window is shown, so the usual case of no held button leaves
    // at once.
    if (m_CameraButtonFlags == 0 || !DirectCameraControllerImpl::Exists())
        return;
    DirectCameraControllerImpl* camera = DIRECTCAMERACONTROLLER();
    // One motion per tick: zooming comes before turning when flags of both pairs are set, and the
    // turn waits.
    if (m_CameraButtonFlags & kZoomIn)
        camera->ZoomIn(kCameraZoom);
    else if (m_CameraButtonFlags & kZoomOut)
        camera->ZoomOut(kCameraZoom);
    else if (m_CameraButtonFlags & (kTurnLeft | kTurnRight))
    {
        // Each tick is a complete rotation of its own, so no rotation is left open when the button
        // is released.
        camera->BeginRotate();
        camera->Rotate(m_CameraButtonFlags & kTurnLeft ? -kCameraTurn : kCameraTurn);
        camera->EndRotate();
    }
}

void GuiRadarMap::OnCameraButtonPressed(gui::Component* sender)
{
    for (int i = 0; i < 4; ++i)
        if (sender && sender == m_apCameraButtons[i])
        {
            // Only the opposite flag is cleared: pressing "right" while turning left leaves the
            // right turn alone, and a zoom flag stays as it was.
            m_CameraButtonFlags = static_cast<uint8>((m_CameraButtonFlags & ~kCameraOpposites[i]) | kCameraFlags[i]);
            return;
        }
}

// --- the data -----------------------------------------------------------------------------

int32 GuiRadarMap::WeatherIconIndex(float weather, float temperature)
{
    // Each limit belongs to the next step, so exactly 0.25 is already "cloudysun". In the two wet
    // ranges frost picks the snow picture: 0.8 at -2 degrees gives 4, "lightsnow", while 0.87 at 5
    // degrees gives 5, "rain". From 0.9 on it is a storm at any temperature.
    if (weather < 0.25f)
        return 0;
    if (weather < 0.5f)
        return 1;
    if (weather < 0.75f)
        return 2;
    if (weather < 0.85f)
        return temperature < 0.0f ? 4 : 3;
    if (weather < 0.9f)
        return temperature < 0.0f ? 6 : 5;
    return 7;
}

int32 GuiRadarMap::GetShownWeather() const
{
    // The answer is read from the pictures themselves, not from the weather, so it is -1 until
    // UpdateData has shown one.
    for (int32 i = 0; i < 8; ++i)
        if (m_apWeather[i] && m_apWeather[i]->IsVisible())
            return i;
    return -1;
}

void GuiRadarMap::UpdateData()
{
    if (!m_bInitialised)
        return;
    const CAIWeatherSystemImpl& weather = *AIWEATHERSYSTEM();
    std::ostringstream temperature;
    // Rounds to the nearest whole degree, with halves going up: 21.5 becomes 22 and -2.5 becomes
    // -2.
    temperature << std::floor(weather.m_fCurrentTemperature + 0.5f);
    m_pTemperature->SetText(ToWide(temperature.str()), true);
    const int32 shown = WeatherIconIndex(weather.m_fCurrentWeather, weather.m_fCurrentTemperature);
    // Every picture is set on each update, so the previous one is hidden in the same step.
    for (int32 i = 0; i < 8; ++i)
        m_apWeather[i]->SetVisible(i == shown);

    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"global");
    const CDateImpl& date = *GLOBALDATE();
    // The month number is part of the key, so month 3 is looked up as "month3".
    m_pDateLabel->SetText(language->GetEntry(u"month" + ToWString(date.m_iMonth)).textual, true);
    WString year = ToWString(date.m_iYear);
    // Cuts the first two digits, 1987 to 87; a year of one or two digits stays whole, as it would
    // otherwise vanish.
    if (year.size() >= 3)
        year.erase(0, 2);
    m_pDate->SetText(year + u" " + language->GetEntry(u"year").textual + u" ", true);
    // Undo steps can also appear through building, which does not report here, so the buttons are
    // brought up to date with every data tick.
    RefreshUndoButtons();
}

void GuiRadarMap::RefreshUndoButtons()
{
    const CUndoSystemImpl& undo = *UNDOSYSTEM();
    m_pUndo->SetEnabled(undo.CanUndo());
    m_pRedo->SetEnabled(undo.CanRedo());
}

// --- the buttons ----------------------------------------------------------------------------

void GuiRadarMap::OnMainMenu()
{
    if (m_bInitialised)
        GUIINGAMEOPTIONS()->Open();
}

void GuiRadarMap::OnUndo()
{
    if (!m_bInitialised)
        return;
    BUILDSYSTEM();
    UNDOSYSTEM()->Undo();
    // Refreshed at once, so that the buttons do not show the old state until the next data tick.
    RefreshUndoButtons();
}

void GuiRadarMap::OnRedo()
{
    if (!m_bInitialised)
        return;
    BUILDSYSTEM();
    UNDOSYSTEM()->Redo();
    RefreshUndoButtons();
}

void GuiRadarMap::OnScreenshot()
{
    if (m_bInitialised)
        HudHost::Get()->TakeScreenshot();
}

void GuiRadarMap::OnHideIndication()
{
    if (!m_bInitialised)
        return;
    // The two buttons swap even when there is no graphic system to tell; exactly one of them stays
    // visible.
    SetShown(m_pHideIndication, false);
    SetShown(m_pShowIndication, true);
    if (GraphicSystemImpl::Exists())
        GRAPHICSYSTEM()->SetIndicationsHidden(true);
}

void GuiRadarMap::OnShowIndication()
{
    if (!m_bInitialised)
        return;
    SetShown(m_pShowIndication, false);
    SetShown(m_pHideIndication, true);
    if (GraphicSystemImpl::Exists())
        GRAPHICSYSTEM()->SetIndicationsHidden(false);
}

void GuiRadarMap::OnSpeed(gui::Component* sender)
{
    if (!m_bInitialised)
        return;
    // The sender is matched by pointer, and its index picks the speed: the toggle at index 0,
    // "pause", sets 0. A null or unknown sender changes nothing.
    for (int i = 0; i < 4; ++i)
        if (sender && sender == m_apSpeedToggles[i])
        {
            APPAI();
            AITIME()->SetTimeSpeed(kSpeeds[i]);
            return;
        }
}
