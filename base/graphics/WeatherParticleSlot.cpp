/*
 * Reads a weather effect's settings and turns a particle graphic into one that emits around the
 * camera. Build loads the graphic, finds its particle system and puts a WeatherSysEmitter in place
 * of the emitters it came with. From then on Update hands the emitter the camera and rate and runs
 * the graphic, which is what makes particles appear. The emitter starts inactive, so nothing is
 * emitted until the owner switches it on. If Build fails partway, some members may already be set,
 * and Release copes with that.
 */
#include "base/graphics/WeatherParticleSlot.h"

#include "base/gameobject/Config.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/SceneGraphHelpers.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiNode.h"
#include "engine/particles/NiParticleSystem.h"

namespace
{
// Where an effect waits until the first tick brings it to the camera.
const NiPoint3 kSlotParking(0.0f, 0.0f, -10000.0f);
constexpr float kSlotSize = 1000.0f;

// A key read only when the entry has it: a missing one keeps the default without being
// added to the entry.
template <class T> T ReadIfPresent(Config& config, const char* name, T value)
{
    return config.HasValue<T>(name) ? config.GetValue<T>(name, nullptr, value) : value;
}
} // namespace

WeatherParticleSlot::~WeatherParticleSlot()
{
    Release();
}

// Keys read directly may be added to the entry when missing, while those read through
// ReadIfPresent are not. In both cases the default in WeatherEffectSettings applies, apart from
// the colour.
WeatherEffectSettings WeatherParticleSlot::ReadSettings(const WString& name, const WString& folder)
{
    Config config(name, folder);
    WeatherEffectSettings s;
    s.numpps = config.GetValue<float>("numpps", nullptr, s.numpps);
    s.speed = config.GetValue<float>("speed", nullptr, s.speed);
    s.speedVariation = config.GetValue<float>("speedvar", nullptr, s.speedVariation);
    s.declination = config.GetValue<float>("declination", nullptr, s.declination);
    s.declinationVariation = config.GetValue<float>("declinationvar", nullptr, s.declinationVariation);
    s.planarAngle = config.GetValue<float>("planarangle", nullptr, s.planarAngle);
    s.planarAngleVariation = config.GetValue<float>("planaranglevar", nullptr, s.planarAngleVariation);
    // The fallback here is fully transparent black and not the struct's own initial colour, so an
    // entry without the key overwrites s.initialColor with zeros.
    const NiColorA color =
        config.GetValue<NiColorA>("initialcolor", nullptr, NiColorA(0.0f, 0.0f, 0.0f, 0.0f));
    s.initialColor[0] = color.r;
    s.initialColor[1] = color.g;
    s.initialColor[2] = color.b;
    s.initialColor[3] = color.a;
    s.initialRadius = config.GetValue<float>("initialradius", nullptr, s.initialRadius);
    s.lifeSpan = config.GetValue<float>("lifespan", nullptr, s.lifeSpan);
    s.lifeSpanVariation = config.GetValue<float>("lifespanvar", nullptr, s.lifeSpanVariation);
    s.emitterRadius = config.GetValue<float>("emitterradius", nullptr, s.emitterRadius);
    s.aboveWater = config.GetValue<bool>("abovewater", nullptr, s.aboveWater);
    s.underWater = config.GetValue<bool>("underwater", nullptr, s.underWater);
    s.emitOnGround = ReadIfPresent<bool>(config, "emitonground", s.emitOnGround);
    // The key has the opposite sense of the field, so it is negated both ways: "noprecipitation"
    // true gives precipitation false, and a missing key returns the default unchanged.
    s.precipitation = !ReadIfPresent<bool>(config, "noprecipitation", !s.precipitation);
    s.useAlphaModifier = ReadIfPresent<bool>(config, "usealphamodifier", s.useAlphaModifier);
    s.useWindModifier = ReadIfPresent<bool>(config, "usewindmodifier", s.useWindModifier);
    s.fracMultiplyWeather = ReadIfPresent<float>(config, "fracmultiplyweather", s.fracMultiplyWeather);
    s.fracMultiplyWindMin = ReadIfPresent<float>(config, "fracmultiplywindmin", s.fracMultiplyWindMin);
    s.fracMultiplyWindMax = ReadIfPresent<float>(config, "fracmultiplywindmax", s.fracMultiplyWindMax);
    return s;
}

bool WeatherParticleSlot::Build(const WString& folder, const WString& name, const WeatherEffectSettings& settings)
{
    m_spGraphic = GRAPHICSYSTEM()->CreateGraphicObject(true, false, name, folder);
    if (!m_spGraphic)
        return false;
    m_spGraphic->SetPosition(kSlotParking, false);
    // Position, flags and dimension are all set before Load, so the graphic is already marked as a
    // playing particle effect when its data arrives.
    m_spGraphic->m_uiFlags &= ~GraphicObject::kFlagCopy;
    m_spGraphic->m_uiFlags |= GraphicObject::kFlagPlay | GraphicObject::kFlagParticle;
    m_spGraphic->SetDimension(NiPoint3(kSlotSize, kSlotSize, kSlotSize));
    if (!m_spGraphic->Load(WString()))
        return false;
    // The scene graph exists only after Load. A graphic without a particle system can't serve as a
    // weather effect, so Build fails.
    m_spSystem = FindParticleSystem(m_spGraphic->m_spRoot.Get());
    if (!m_spSystem)
        return false;
    // Particles keep their place in the world once born. Otherwise they would be dragged along as
    // Update moves the graphic with the camera.
    m_spSystem->SetWorldSpace(true);

    m_spEmitter = new WeatherSysEmitter(settings);
    m_spEmitter->SetActive(false);
    // The old emitters must go before the new one is added, since the new one is an emitter as
    // well and would be removed with them.
    RemoveParticleEmitters(m_spSystem.Get());
    m_spSystem->AddModifier(m_spEmitter.Get());

    // The changed modifier list takes effect from a clean start: reset, one update at time 0, and
    // then the bound is computed from the result.
    m_spSystem->RequestReset();
    m_spGraphic->Update(0.0f, nullptr);
    m_spSystem->ComputeWorldBound();

    m_bAboveWater = settings.aboveWater;
    m_bUnderWater = settings.underWater;
    m_bPrecipitation = settings.precipitation;
    m_fFracMultiplyWeather = settings.fracMultiplyWeather;
    m_fFracMultiplyWindMin = settings.fracMultiplyWindMin;
    m_fFracMultiplyWindMax = settings.fracMultiplyWindMax;
    return true;
}

// The emitter must have this tick's camera and rate before the graphic is updated, because
// particles are born during that update and are placed by the camera. Without a camera, graphic or
// emitter the tick is skipped.
void WeatherParticleSlot::Update(NiCamera* camera, float rateFactor, float time)
{
    if (!camera || !m_spGraphic || !m_spEmitter)
        return;
    m_spEmitter->m_pCamera = camera;
    m_spEmitter->m_fRateFactor = rateFactor;
    m_spGraphic->SetPosition(camera->GetWorldLocation(), false);
    m_spGraphic->Update(time, camera);
}

// May be called more than once: the graphic goes back to the graphic system only while one is
// held, and all three references end up null. The destructor relies on this after an explicit
// Release.
void WeatherParticleSlot::Release()
{
    m_spSystem = nullptr;
    m_spEmitter = nullptr;
    if (m_spGraphic)
        GRAPHICSYSTEM()->ReleaseGraphicObject(m_spGraphic);
    m_spGraphic = nullptr;
}

void WeatherParticleSlot::AddModifier(NiPSysModifier* modifier)
{
    if (modifier && m_spSystem)
        m_spSystem->AddModifier(modifier);
}

// A particle system that is found ends the search and isn't looked into further. Any object that
// is neither a particle system nor a node gives null.
NiParticleSystem* FindParticleSystem(NiAVObject* object)
{
    if (auto* system = NiDynamicCast<NiParticleSystem>(object))
        return system;
    auto* node = NiDynamicCast<NiNode>(object);
    if (!node)
        return nullptr;
    for (uint32 i = 0; i < node->GetArrayCount(); ++i)
        if (NiParticleSystem* found = FindParticleSystem(node->GetAt(i)))
            return found;
    return nullptr;
}
