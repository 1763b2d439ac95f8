/*
 * Turns a few stored weather values (intensity, wind, temperature, precipitation, lightning) into
 * fog states, particle effects, light colours and the flare's visibility. Initialize reads the
 * settings and prepares the device; the particle graphics wait until BuildSlots is first reached
 * from a tick, a draw or a scene change. The setters mostly store values, which the timer tick in
 * Update then applies, particles first and lighting second. Fog goes both to the device and to the
 * ground viewer, and the two must be kept in step. The fog override leaves the device's fog to
 * others and selects the under-water effects.
 */
#include "base/graphics/CWeatherSystemImpl.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "base/ai/AIHost.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/AlphaModifier.h"
#include "base/graphics/CExteriorAreaImpl.h"
#include "base/graphics/CLensFlareImpl.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/DrawStepTrace.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/GroundViewer.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/LightningSystem.h"
#include "base/graphics/WeatherParticleSlot.h"
#include "base/graphics/WindModifier.h"
#include "base/utils/Callback.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FolderRegistry.h"
#include "base/utils/StringConversion.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9StateCache.h"
#include "engine/main/NiColor.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiParticleSystem.h"

namespace
{
// Registration and removal of the tick both use this name, so they must keep sharing it.
const String kWeatherHandler = "CWeatherSystemImpl::Update";
// Slots whose effects are precipitation: rain above freezing, snow below.
constexpr int32 kRainSlots[] = {0, 5};
constexpr int32 kSnowSlot = 1;
// Below this the flare shows.
constexpr float kFlareWeatherLimit = 0.2f;
// Rates below this are raised to it.
constexpr float kLeastWeatherRate = 0.25f;
// The wind modifier pushes particles at this many units per unit of wind strength.
constexpr float kWindModifierSpeedFactor = 160.0f;

void CopyWeatherColor(const float (&from)[3], float (&to)[3])
{
    std::copy(from, from + 3, to);
}

// Null without a DX9 renderer; render state changes are then dropped silently.
NiDX9StateCache* WeatherStateCache()
{
    auto* renderer = NiDynamicCast<NiDX9Renderer>(NiRenderer::GetRenderer());
    return renderer ? renderer->GetRenderState() : nullptr;
}

void SetWeatherRenderState(D3DRENDERSTATETYPE state, uint32 value)
{
    if (NiDX9StateCache* cache = WeatherStateCache())
        cache->SetRenderState(state, value);
}

// Null while there is no ground viewer; callers then set the device's fog alone.
GroundViewer* WeatherGroundViewer()
{
    return GroundViewer::Exists() ? GROUNDVIEWER() : nullptr;
}

// Writes colour to the light object's variable when it has one.
void SetLightColor(GameObject& light, HashKey key, const NiColor& color)
{
    bool exists = false;
    NiColor& target = light.GetVariable<NiColor>(key, &exists);
    if (exists)
        target = color;
}

// A weight of 0 gives a and 1 gives b; the weight is not clamped, so the caller keeps it within
// that range.
NiColor BlendColor(const float (&a)[3], const float (&b)[3], float w)
{
    return NiColor(a[0] * (1.0f - w) + b[0] * w, a[1] * (1.0f - w) + b[1] * w, a[2] * (1.0f - w) + b[2] * w);
}

// Whether the AI clock's last temperature was not below zero; one for the process.
int32 g_weatherTemperatureSign = -1;
} // namespace

// Carries what LoadSettings read until BuildSlots uses it. The index is the slot number in both
// arrays.
struct PendingWeatherSlots
{
    // Per slot its effect's name and settings; an empty name leaves the slot empty.
    std::array<WString, CWeatherSystemImpl::kSlotCount> names;
    std::array<WeatherEffectSettings, CWeatherSystemImpl::kSlotCount> settings;
};

CWeatherSystemImpl::CWeatherSystemImpl() = default;
CWeatherSystemImpl::~CWeatherSystemImpl()
{
    Shutdown();
}

bool CWeatherSystemImpl::Initialize()
{
    if (!LoadSettings())
        return false;
    // The flag keeps a repeated Initialize from registering the tick a second time.
    if (!m_bHandlerRegistered)
        m_bHandlerRegistered = GraphicRegisterTimerCallback(
            kWeatherHandler,
            NewCallback<MethodCallback1Param<CWeatherSystemImpl, bool, const EventData&>>(
                this, &CWeatherSystemImpl::Update),
            1);
    return InitDevice();
}

// Reads the weather entry and the settings of the effects it lists, dropping whatever an earlier
// call had built. False when the entry or its list of effect names is missing, and Initialize then
// stops before the device is touched.
bool CWeatherSystemImpl::LoadSettings()
{
    if (!Config::Exists(u"weather", u"."))
        return false;
    Config config(u"weather", u".");
    // The current value is the default, and the result is a percentage: a configured 250 becomes
    // 100.
    m_ucFlashProbability =
        std::min<uint8>(config.GetValue<uint8>("flashprobability", nullptr, m_ucFlashProbability), 100);
    // Dropped first, so that settings without the key below leave no lightning from an earlier
    // load.
    m_pLightning.reset();
    // Its presence builds the lightning, whatever its value.
    if (config.HasValue<bool>("flashparticlesystem"))
        BuildLightning(config);

    GameObject* entry = DATA()->GetEntryPrototype(DataEntryName(WString(u"weather")), DataFolderName(WString(u".")));
    if (!entry || !entry->HasVariable<STDvector<String>>("weather"))
        return false;
    const STDvector<String> names = entry->GetVariable<STDvector<String>>("weather");

    m_spAlphaModifier = new AlphaModifier;
    m_spWindModifier = new WindModifier;
    // Slots built earlier were given the previous modifiers, so they go; BuildSlot attaches the
    // new ones.
    for (std::unique_ptr<WeatherParticleSlot>& slot : m_apSlots)
        slot.reset();
    m_bEmittersSwitched = false;
    // The effects' entries are read now, their graphics built at their first use.
    m_pPendingSlots = std::make_unique<PendingWeatherSlots>();
    const WString folder = FolderRegistry::GetFolder(u"particle");
    // A skipped name leaves its slot empty instead of moving the later ones up, because rain and
    // snow are found by fixed slot numbers. Names beyond the last slot are ignored.
    for (std::size_t i = 0; i < kSlotCount && i < names.size(); ++i)
    {
        const WString name = ToWide(names[i]);
        if (name.empty() || name == u"nil" || !Config::Exists(name, folder))
            continue;
        m_pPendingSlots->settings[i] = WeatherParticleSlot::ReadSettings(name, folder);
        m_pPendingSlots->names[i] = name;
    }
    return true;
}

// Builds the graphics for the settings LoadSettings left waiting. The tick, Draw and
// ApplySceneSettings may each come first, so all of them call it; after the first call there is
// nothing pending and it returns at once.
void CWeatherSystemImpl::BuildSlots()
{
    // Moved out before building, so the settings are used up even when an effect fails to build.
    const std::unique_ptr<PendingWeatherSlots> pending = std::move(m_pPendingSlots);
    if (!pending)
        return;
    for (int32 i = 0; i < kSlotCount; ++i)
        if (!pending->names[static_cast<std::size_t>(i)].empty())
            BuildSlot(i, pending->names[static_cast<std::size_t>(i)], pending->settings[static_cast<std::size_t>(i)]);
    // A switch made while the slots were still empty reached no emitter, so it is repeated for the
    // new ones.
    if (m_bEmittersSwitched)
        UpdateEmitterActivation();
}

// Creates the lightning from the entry's keys, each with a default, so the entry may name just a
// few of them. The height is not part of Configure and is kept here in m_fFlashHeight.
void CWeatherSystemImpl::BuildLightning(Config& config)
{
    const float height = config.GetValue<float>("flashheight", nullptr, 3000.0f);
    const float duration = config.GetValue<float>("flashduration", nullptr, 1.0f);
    const uint16 tesselation = config.GetValue<uint16>("flashtesselation", nullptr, 10);
    const String texture = config.GetValue<String>("flashbolttexture", nullptr, String());
    const float radius = config.GetValue<float>("flashradius", nullptr, 30.0f);
    const float swing = config.GetValue<float>("flashswing", nullptr, 0.0f);
    const float stretch = config.GetValue<float>("flashstretch", nullptr, 0.0f);
    const float fuzziness = config.GetValue<float>("flashfuzziness", nullptr, 0.0f);
    const uint16 maxSplits = config.GetValue<uint16>("flashmaxsplits", nullptr, 0);
    // The key is spelled so in every data set.
    const uint16 splitLength = config.GetValue<uint16>("flashsplitlenght", nullptr, 3);
    const float alpha = config.GetValue<float>("flashalpha", nullptr, 1.0f);
    const float startFading = config.GetValue<float>("flashstartfading", nullptr, 1.0f);
    const float splitChance = config.GetValue<float>("flashsplitchance", nullptr, 0.0f);
    m_pLightning = std::make_unique<LightningSystem>();
    m_pLightning->Configure(tesselation, radius, duration, startFading, texture, fuzziness, swing, stretch,
                            splitChance, maxSplits, splitLength, alpha);
    m_fFlashHeight = height;
}

// Builds one effect and attaches the modifiers its settings ask for. The modifier objects are
// shared between slots, which lets SetWind reach every wind-driven effect by changing one object.
void CWeatherSystemImpl::BuildSlot(int32 index, const WString& name, const WeatherEffectSettings& settings)
{
    std::unique_ptr<WeatherParticleSlot>& slot = m_apSlots[static_cast<std::size_t>(index)];
    const WString folder = FolderRegistry::GetFolder(u"particle");
    slot = std::make_unique<WeatherParticleSlot>();
    if (!slot->Build(folder, name, settings))
    {
        // A failed effect leaves its slot null; the loops over the slots test for that, so the
        // other effects carry on.
        slot.reset();
        return;
    }
    if (settings.useAlphaModifier)
        slot->AddModifier(m_spAlphaModifier.Get());
    if (settings.useWindModifier)
        slot->AddModifier(m_spWindModifier.Get());
}

// Releases the effects before the modifiers they were given and then removes the tick. It may run
// twice, as the destructor calls it again: the pointers are then null and the flag keeps the tick
// from being removed a second time.
void CWeatherSystemImpl::Shutdown()
{
    m_pPendingSlots.reset();
    for (std::unique_ptr<WeatherParticleSlot>& slot : m_apSlots)
        slot.reset();
    m_pLightning.reset();
    m_spWindModifier = nullptr;
    m_spAlphaModifier = nullptr;
    if (m_bHandlerRegistered)
        GraphicUnregisterTimerCallback(kWeatherHandler);
    m_bHandlerRegistered = false;
}

void CWeatherSystemImpl::SetFogEnabled(bool on)
{
    // Without a device the flag keeps its old value, so a later call with the same argument is not
    // mistaken for a repeat.
    if (!m_pDevice || on == m_bFogEnabled)
        return;
    m_bFogEnabled = on;
    SetWeatherRenderState(D3DRS_FOGENABLE, on ? 1u : 0u);
    if (GroundViewer* ground = WeatherGroundViewer())
        ground->m_bFogEnabled = on;
}

// Fetches the device and sends it the stored fog state. Initialize calls it last, since it sets
// the flag that lets Update, Draw and SetWind work.
bool CWeatherSystemImpl::InitDevice()
{
    // Cleared first, so that a failure below leaves the system idle rather than working with a
    // device it does not have.
    m_bInitialized = false;
    auto* renderer = NiDynamicCast<NiDX9Renderer>(NiRenderer::GetRenderer());
    m_pDevice = renderer ? renderer->GetD3DDevice() : nullptr;
    if (!m_pDevice)
    {
        ErrorAt(u"Source\\WeatherSystem", __LINE__)->Error(u"WEATHERSYSTEM: GetD3DDevice9() failed!");
        return false;
    }
    // Starts from exponential fog; a location that wants linear fog sets it afterwards through
    // SetFogMode or ApplySceneSettings.
    m_bFogMode = false;
    ApplyFogMode();
    if (GroundViewer* ground = WeatherGroundViewer())
        ground->SetFogMode(false);
    // The stored intensity's fog is applied directly: the intensity setter skips it while the
    // system is not ready, which would leave a reset device with the fog of its defaults.
    if (!m_bFogOverride)
    {
        ApplyFog();
        // The same darkening as in UpdateLighting: weather 0 keeps the base colour, weather 1
        // halves it. A change to one formula belongs in the other too.
        const float shade = 1.0f - m_fCurrentWeather * 0.5f;
        const float color[4] = {m_kFogBaseColor[0] * shade, m_kFogBaseColor[1] * shade, m_kFogBaseColor[2] * shade,
                                1.0f};
        SetFogColor(color);
    }
    // Within Initialize this loop finds no slot, as LoadSettings has just emptied them; it matters
    // when the device is prepared again while effects exist.
    for (const std::unique_ptr<WeatherParticleSlot>& slot : m_apSlots)
        if (slot && slot->m_spSystem)
            slot->m_spSystem->RequestReset();
    m_bInitialized = true;
    return true;
}

void CWeatherSystemImpl::ApplyFogMode()
{
    SetWeatherRenderState(D3DRS_FOGTABLEMODE, m_bFogMode ? D3DFOG_LINEAR : D3DFOG_EXP);
    // The ground's shaders draw the fog themselves: a location's linear fog left them
    // exponential, and the loaded ground showed none.
    if (GroundViewer* ground = WeatherGroundViewer())
        ground->SetFogMode(m_bFogMode);
}

void CWeatherSystemImpl::SetFogMode(bool linear)
{
    m_bFogMode = linear;
    ApplyFogMode();
}

// Stores the ranges without applying them; they show after the next SetWeatherIntensity or
// InitDevice, which run ApplyFog.
void CWeatherSystemImpl::SetFogRanges(float startMin, float startMax, float endMin, float endMax, float densityMin,
                                      float densityMax)
{
    m_fFogStartMin = startMin;
    m_fFogStartMax = startMax;
    m_fFogEndMin = endMin;
    m_fFogEndMax = endMax;
    m_fFogDensityMin = densityMin;
    m_fFogDensityMax = densityMax;
}

// Takes effect at the next UpdateLighting, which darkens this colour by the weather, unless the
// fog is overridden.
void CWeatherSystemImpl::SetFogBaseColor(float r, float g, float b)
{
    m_kFogBaseColor[0] = r;
    m_kFogBaseColor[1] = g;
    m_kFogBaseColor[2] = b;
}

// Level 0 is the colour at weather 0, level 1 at 0.5 and level 2 at 1; UpdateLighting blends
// between neighbours. Other levels are ignored.
void CWeatherSystemImpl::SetAmbientColor(int32 level, float r, float g, float b)
{
    if (level < 0 || level >= 3)
        return;
    m_akAmbientColors[level][0] = r;
    m_akAmbientColors[level][1] = g;
    m_akAmbientColors[level][2] = b;
}

void CWeatherSystemImpl::SetDiffuseColor(int32 level, float r, float g, float b)
{
    if (level < 0 || level >= 3)
        return;
    m_akDiffuseColors[level][0] = r;
    m_akDiffuseColors[level][1] = g;
    m_akDiffuseColors[level][2] = b;
}

void CWeatherSystemImpl::HoldWeatherIntensity(float intensity)
{
    m_bIntensityHeld = true;
    m_fWeatherIntensity = intensity;
    SetWeatherIntensity(intensity);
}

// Switches between rain and snow when the temperature crosses zero, and otherwise just stores it.
// Zero counts as above: going from -1 to 0 changes the sign from 0 to 1 and starts the rain slots
// if there is precipitation.
void CWeatherSystemImpl::SetTemperature(float degrees)
{
    if (!m_bInitialized)
        return;
    // On the first call there is no remembered sign, so it is taken from the temperature held
    // until now.
    if (g_weatherTemperatureSign < 0)
        g_weatherTemperatureSign = m_fTemperature >= 0.0f ? 1 : 0;
    // Stored before the switch below, because UpdateEmitterActivation reads the new temperature
    // from this field.
    m_fTemperature = degrees;
    const int32 sign = degrees >= 0.0f ? 1 : 0;
    if (sign != g_weatherTemperatureSign)
        UpdateEmitterActivation();
    g_weatherTemperatureSign = sign;
}

// The value is kept even before the system is ready or while the fog is overridden; in the first
// case InitDevice applies it later.
void CWeatherSystemImpl::SetWeatherIntensity(float intensity)
{
    if (!m_bIntensityHeld)
        m_fWeatherIntensity = intensity;
    if (m_bInitialized && !m_bFogOverride)
        ApplyFog();
}

// Heavier weather brings the fog nearer and makes it denser: start and end move from their maximum
// to their minimum while density rises. With a start range of 100 to 500 and intensity 0.25, the
// start is 100 + 400 * 0.75 = 400.
void CWeatherSystemImpl::ApplyFog()
{
    const float b = m_fWeatherIntensity;
    const float start = m_fFogStartMin + (m_fFogStartMax - m_fFogStartMin) * (1.0f - b);
    const float end = m_fFogEndMin + (m_fFogEndMax - m_fFogEndMin) * (1.0f - b);
    const float density = m_fFogDensityMin + (m_fFogDensityMax - m_fFogDensityMin) * b;
    // Direct3D takes these states as 32-bit integers holding the float's bits, so a numeric
    // conversion would send wrong values.
    SetWeatherRenderState(D3DRS_FOGSTART, std::bit_cast<uint32>(start));
    SetWeatherRenderState(D3DRS_FOGEND, std::bit_cast<uint32>(end));
    // The device gets a thousandth of the density while the ground viewer gets it unscaled: 3 is
    // sent as 0.003 here and as 3 below.
    SetWeatherRenderState(D3DRS_FOGDENSITY, std::bit_cast<uint32>(density * 0.001f));
    if (GroundViewer* ground = WeatherGroundViewer())
    {
        ground->m_fFogNear = start;
        ground->m_fFogFar = end;
        ground->m_fFogDensity = density;
    }
    // With m_bUseFog set, an intensity of exactly 0 turns the fog off and anything above turns it
    // on.
    if (m_bUseFog)
        SetFogEnabled(m_fWeatherIntensity > 0.0f);
}

void CWeatherSystemImpl::SetFogColor(const float (&color)[4])
{
    // Expects channels from 0 to 1 and cuts off the fraction: 0.5 gives 127. The colour (1, 0.5,
    // 0) is thus sent as 0xFFFF7F00, with the alpha fixed at full; only the ground viewer receives
    // the fourth value.
    auto channel = [](float value) { return static_cast<uint32>(static_cast<uint8>(value * 255.0f)); };
    SetWeatherRenderState(D3DRS_FOGCOLOR,
                          0xFF000000u | channel(color[0]) << 16 | channel(color[1]) << 8 | channel(color[2]));
    if (GroundViewer* ground = WeatherGroundViewer())
        ground->m_kFogColor = NiColorA(color[0], color[1], color[2], color[3]);
}

bool CWeatherSystemImpl::Update(const EventData& event)
{
    if (m_bInitialized)
    {
        UpdateParticles(event);
        UpdateLighting();
    }
    return false;
}

// Gives an effect's emission rate from wind and weather. Precipitation grows from 0 at weather
// 0.75 to full at 1, while other effects fall from full at 0 to nothing at 0.75. With a wind
// factor of 2, a weather factor of 1 and weather 0.875, precipitation gets 0.125 * 4 * 2 = 1.
float CWeatherSystemImpl::ComputeRate(const WeatherParticleSlot& slot) const
{
    const float windFactor =
        slot.m_fFracMultiplyWindMin + (slot.m_fFracMultiplyWindMax - slot.m_fFracMultiplyWindMin) * m_fWindStrength;
    const float base = windFactor * slot.m_fFracMultiplyWeather;
    const float rate = slot.m_bPrecipitation ? (m_fCurrentWeather - 0.75f) * 4.0f * base
                                             : (0.75f - m_fCurrentWeather) * (4.0f / 3.0f) * base;
    // Also catches the negative rates on the far side of 0.75, such as precipitation at weather
    // 0.5.
    return rate < kLeastWeatherRate ? kLeastWeatherRate : rate;
}

bool CWeatherSystemImpl::UpdateParticles(const EventData& event)
{
    NiCamera* camera = CameraSystemImpl::Exists() ? CAMERASYSTEM()->GetMasterCamera() : nullptr;
    // Leaves before BuildSlots, so without a camera or with particles switched off the effects
    // stay unbuilt.
    if (!m_bShowParticles || !camera)
        return false;
    BuildSlots();
    for (const std::unique_ptr<WeatherParticleSlot>& slot : m_apSlots)
    {
        if (!slot || !IsSlotVisible(*slot))
            continue;
        // Under the fog override the weather and wind have no say, and the effects run at the
        // plain rate of 1.
        slot->Update(camera, m_bFogOverride ? 1.0f : ComputeRate(*slot), event.time);
    }
    if (m_pLightning && !m_bFogOverride)
        m_pLightning->Update(event.time);
    return false;
}

// Passes the current weather to the light, the flare, the exterior area, the fog colour and the
// emitters. The first two are served even before the device is ready, the others after the check
// in the middle.
void CWeatherSystemImpl::UpdateLighting()
{
    // Until the weather's colours are given, the white defaults would wash out the
    // location's own light.
    if (BlendsLightColors())
        if (GameObjectPtr light = LIGHTSYSTEM()->GetMasterLightObject())
        {
            bool exists = false;
            float& dimmer = light->GetVariable<float>(DIMMER, &exists);
            // The blended colours already carry the weather's darkening, so a dimmer left at
            // another value would change the brightness again.
            if (exists)
                dimmer = 1.0f;
            float f = m_fCurrentWeather;
            // Lightning lowers the weather used for the light, and so moves it toward the clear
            // colours: brightness 0.5 leaves the weather as it is, 0.25 halves it, and 0 or 1
            // brings it to 0.
            if (m_bLightning)
                f = m_fCurrentWeather * std::min(1.0f, 1.0f - 2.0f * std::fabs(m_fLightningBrightness - 0.5f));
            // Squared below, so the highlights fade faster than the fog colour: at f = 1 the
            // specular is 0.25, not 0.5.
            const float t = 1.0f - f * 0.5f;
            SetLightColor(*light, SPECULAR, NiColor(t * t, t * t, t * t));
            // Picks the lower of two neighbouring levels and the share of the upper one: f = 0.25
            // mixes levels 0 and 1 by halves, f = 0.75 levels 1 and 2. At 0.5 the weight is 1,
            // which gives level 1 without a jump between the branches.
            const int32 low = f <= 0.5f ? 0 : 1;
            const float w = f <= 0.5f ? 2.0f * f : (f - 0.5f) * 2.0f;
            SetLightColor(*light, AMBIENT, BlendColor(m_akAmbientColors[low], m_akAmbientColors[low + 1], w));
            SetLightColor(*light, DIFFUSE, BlendColor(m_akDiffuseColors[low], m_akDiffuseColors[low + 1], w));
        }
    LENSFLARE()->m_bVisible = m_fCurrentWeather < kFlareWeatherLimit;
    if (!m_bInitialized)
        return;
    EXTERIORAREA()->SetWeather(m_fCurrentWeather);
    // Skipped under the override, so that a fog colour set from outside through SetFogColor is not
    // replaced at the next tick.
    if (!m_bFogOverride)
    {
        const float shade = 1.0f - m_fCurrentWeather * 0.5f;
        const float color[4] = {m_kFogBaseColor[0] * shade, m_kFogBaseColor[1] * shade, m_kFogBaseColor[2] * shade,
                                1.0f};
        SetFogColor(color);
    }
    // Repeated at each update, so a change of the fog override reaches the emitters without a call
    // of its own.
    UpdateEmitterActivation();
}

bool CWeatherSystemImpl::IsSlotVisible(const WeatherParticleSlot& slot) const
{
    return m_bFogOverride ? slot.m_bUnderWater : slot.m_bAboveWater;
}

// Switches emitters in two passes: first by whether the slot is visible, then the rain and snow
// slots again by precipitation and temperature. The second pass must come last, or visibility
// alone would start rain and snow together.
void CWeatherSystemImpl::UpdateEmitterActivation()
{
    // Recorded even when no slot is built yet; BuildSlots then knows to repeat the switching.
    m_bEmittersSwitched = true;
    for (const std::unique_ptr<WeatherParticleSlot>& slot : m_apSlots)
        if (slot && slot->m_spEmitter)
            slot->m_spEmitter->SetActive(IsSlotVisible(*slot));
    auto setActive = [this](int32 index, bool on) {
        const std::unique_ptr<WeatherParticleSlot>& slot = m_apSlots[static_cast<std::size_t>(index)];
        if (slot && slot->m_spEmitter)
            slot->m_spEmitter->SetActive(on);
    };
    for (int32 index : kRainSlots)
        setActive(index, false);
    setActive(kSnowSlot, false);
    if (!m_bPrecipitation)
        return;
    if (m_fTemperature < 0.0f)
        setActive(kSnowSlot, true);
    else
        for (int32 index : kRainSlots)
            setActive(index, true);
}

// Draws the visible effects, then the lightning. False means drawing was not allowed; true does
// not promise that anything was drawn.
bool CWeatherSystemImpl::Draw(NiCamera* camera)
{
    drawsteps::Note("weather");
    if (!m_bInitialized || !m_bShowParticles)
        return false;
    // A draw may come before the first tick, so the effects may still have to be built here.
    BuildSlots();
    for (const std::unique_ptr<WeatherParticleSlot>& slot : m_apSlots)
    {
        if (!slot || !IsSlotVisible(*slot) || !slot->m_spSystem || !slot->m_spGraphic)
            continue;
        const NiPSysData* data = slot->m_spSystem->GetPSysData();
        // An effect without live particles is skipped and costs no draw call.
        if (data && data->GetActiveVertexCount() > 0)
            slot->m_spGraphic->Draw(camera);
    }
    if (m_pLightning && !m_bFogOverride)
        m_pLightning->Draw(camera);
    return true;
}

// Refused with false until the system is ready. The strength works twice: it drives the shared
// modifier, where 0.5 becomes a speed of 80, and it scales the rates in ComputeRate.
bool CWeatherSystemImpl::SetWind(float strength, float direction)
{
    if (!m_bInitialized)
        return false;
    m_fWindStrength = strength;
    m_fWindDirection = direction;
    if (WindModifier* wind = m_spWindModifier.Get())
    {
        wind->m_fSpeed = strength * kWindModifierSpeedFactor;
        wind->m_fAngle = direction;
    }
    return true;
}

void CWeatherSystemImpl::SetPrecipitation(bool on)
{
    if (m_bPrecipitation == on)
        return;
    m_bPrecipitation = on;
    // Switches at once instead of waiting for the next lighting update.
    UpdateEmitterActivation();
}

// Stores the values for the next UpdateLighting; the light is not changed here.
void CWeatherSystemImpl::SetLightning(bool on, float brightness)
{
    m_bLightning = on;
    m_fLightningBrightness = brightness;
}

// The counterpart of ApplySceneSettings: both copy the same set of values, so a new setting has to
// be added to both or it is lost between saving and applying.
void CWeatherSystemImpl::GetSceneSettings(SceneWeatherSettings& out) const
{
    out.fogStartMin = m_fFogStartMin;
    out.fogStartMax = m_fFogStartMax;
    out.fogEndMin = m_fFogEndMin;
    out.fogEndMax = m_fFogEndMax;
    out.fogDensityMin = m_fFogDensityMin;
    out.fogDensityMax = m_fFogDensityMax;
    out.fogMode = m_bFogMode;
    CopyWeatherColor(m_kFogBaseColor, out.fogBaseColor);
    for (int32 i = 0; i < 3; ++i)
    {
        CopyWeatherColor(m_akAmbientColors[i], out.ambientColors[i]);
        CopyWeatherColor(m_akDiffuseColors[i], out.diffuseColors[i]);
    }
}

// Takes over a location's fog and light colours. The fog mode reaches the device at once, the
// ranges at the next ApplyFog, and the colours at the next lighting update.
void CWeatherSystemImpl::ApplySceneSettings(const SceneWeatherSettings& settings)
{
    m_fFogStartMin = settings.fogStartMin;
    m_fFogStartMax = settings.fogStartMax;
    m_fFogEndMin = settings.fogEndMin;
    m_fFogEndMax = settings.fogEndMax;
    m_fFogDensityMin = settings.fogDensityMin;
    m_fFogDensityMax = settings.fogDensityMax;
    m_bFogMode = settings.fogMode;
    CopyWeatherColor(settings.fogBaseColor, m_kFogBaseColor);
    for (int32 i = 0; i < 3; ++i)
    {
        CopyWeatherColor(settings.ambientColors[i], m_akAmbientColors[i]);
        CopyWeatherColor(settings.diffuseColors[i], m_akDiffuseColors[i]);
    }
    // From here on the colour levels hold given values instead of the defaults.
    m_bLightColorsGiven = true;
    ApplyFogMode();
    // A location's weather comes with its loading: the effects are built there rather than in
    // its first frame.
    BuildSlots();
}

CWeatherSystemImpl* WEATHERSYSTEM()
{
    return CWeatherSystemImpl::Instance();
}
