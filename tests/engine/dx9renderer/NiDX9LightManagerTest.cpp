/*
 * Checks which device calls the light manager sends when it is given a set of lights. Each test
 * builds lights, gathers them in an effect state and passes that to SetState, then compares the
 * transcript of the recording device, either with a golden file or with a few expected lines.
 * Taking the transcript empties it, so calls made during preparation are dropped by a take just
 * before the step of interest. A light's device slot is its effect index, which differs from run
 * to run and is therefore looked up or replaced by a name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/dx9renderer/NiDX9LightManager.h"
#include "engine/dx9renderer/RecordingRendererSupport.h"
#include "engine/main/NiAmbientLight.h"
#include "engine/main/NiDirectionalLight.h"
#include "engine/main/NiDynamicEffectState.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPixelLayout.h"
#include "engine/main/NiPointLight.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiSpotLight.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiVertexColorProperty.h"
#include "support/GoldenFile.h"

namespace nidx9lightmanagertest
{
using testsupport::RecordingRenderer;
using Lines = std::vector<std::string>;

namespace
{
// The renderer's light manager with an empty transcript, and lights to hand it.
struct Fixture
{
    // Members are initialised in the order they are declared, so renderer has to stay above
    // lights, whose pointer comes from it.
    Fixture() : renderer(d3d9::ShaderModel3Profile()), lights(renderer.Get()->GetLightManager())
    {
        // Creating the renderer already sends calls; they are dropped so that a test sees just its
        // own.
        renderer.TakeTranscript();
    }

    Lines Take() { return renderer.TakeTranscript(); }
    std::string Slot(const NiLight* light) const { return std::to_string(light->GetIndex()); }

    static NiRefPtr<NiDynamicEffectState> State(std::initializer_list<NiLight*> members)
    {
        NiRefPtr<NiDynamicEffectState> state = new NiDynamicEffectState;
        for (NiLight* light : members)
            state->AddEffect(light);
        return state;
    }
    static NiRefPtr<NiPointLight> Point()
    {
        NiRefPtr<NiPointLight> light = new NiPointLight;
        light->Update(0.0f);
        return light;
    }
    static NiRefPtr<NiAmbientLight> Ambient(float dimmer)
    {
        NiRefPtr<NiAmbientLight> light = new NiAmbientLight;
        light->SetDimmer(dimmer);
        return light;
    }

    RecordingRenderer renderer;
    NiDX9LightManager* lights;
    NiVertexColorProperty lit; // lighting with emissive, ambient and diffuse terms
};
} // namespace

TEST(LightManager, BuildsEachKindOfLightOnceAndAgainWhenItChanges)
{
    Fixture f;
    ASSERT_NE(f.lights, nullptr);
    NiRefPtr<NiDirectionalLight> sun = new NiDirectionalLight;
    sun->SetRotate(NiRotMatrix(0.0f, 1.0f, 0.0f, -1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f));
    sun->SetDimmer(0.5f);
    sun->SetDiffuseColor(NiColor(1.0f, 0.5f, 0.25f));
    sun->Update(0.0f);
    NiRefPtr<NiPointLight> lamp = new NiPointLight;
    lamp->SetTranslate(NiPoint3(1.0f, 2.0f, 3.0f));
    lamp->SetConstantAttenuation(1.0f);
    lamp->SetLinearAttenuation(0.5f);
    lamp->SetQuadraticAttenuation(0.25f);
    lamp->Update(0.0f);
    NiRefPtr<NiSpotLight> spot = new NiSpotLight;
    spot->SetTranslate(NiPoint3(0.0f, 0.0f, 10.0f));
    spot->SetSpotAngle(45.0f); // degrees as stored: a cone of pi / 2
    spot->SetSpotExponent(2.0f);
    spot->Update(0.0f);
    NiRefPtr<NiAmbientLight> sky = Fixture::Ambient(0.5f);
    sky->SetAmbientColor(NiColor(0.2f, 0.4f, 0.6f));

    NiRefPtr<NiDynamicEffectState> state = Fixture::State({sun, lamp, spot, sky});
    // Notes go into the transcript between the calls and divide the golden file into sections.
    f.renderer.Device().AddNote("three lights and an ambient one");
    f.lights->SetState(state, nullptr, &f.lit);
    f.renderer.Device().AddNote("the lamp moves; a new state with the same lights");
    lamp->SetTranslate(NiPoint3(4.0f, 5.0f, 6.0f));
    lamp->Update(0.0f);
    // The same state object handed over twice sends nothing, as EdgeCases checks, so the moved
    // lamp arrives in a new one.
    NiRefPtr<NiDynamicEffectState> again = Fixture::State({sun, lamp, spot, sky});
    f.lights->SetState(again, nullptr, &f.lit);
    f.renderer.Device().AddNote("the spot leaves");
    NiRefPtr<NiDynamicEffectState> fewer = Fixture::State({sun, lamp, sky});
    f.lights->SetState(fewer, nullptr, &f.lit);

    // Slots are effect indices, which a process-wide counter hands out: name them.
    Lines lines = f.Take();
    // The slot is searched with a space on either side, so slot 1 does not match within 10. Only
    // lines that begin with SetLight or LightEnable and that slot are changed, and just at the
    // first match, which leaves equal numbers among a light's parameters alone.
    for (std::string& line : lines)
        for (const auto& [light, name] : {std::pair<NiLight*, const char*>{sun, "SUN"}, {lamp, "LAMP"}, {spot, "SPOT"}})
        {
            const std::string slot = " " + f.Slot(light) + " ";
            if (line.rfind("SetLight" + slot, 0) == 0 || line.rfind("LightEnable" + slot, 0) == 0)
                line.replace(line.find(slot), slot.size(), std::string(" ") + name + " ");
        }
    EXPECT_TRUE(testsupport::MatchesGolden("engine/dx9renderer", "lights.txt", lines));
}

TEST(LightManager, EdgeCases)
{
    // Arranging and watching are split so that the loop can empty the transcript in between.
    struct Case
    {
        const char* name;
        // Runs the steps before the one watched; returns the watched step.
        std::function<std::function<void()>(Fixture&)> arrange;
        // A function rather than a fixed list, because the lamp's slot is known only after arrange
        // has created it.
        std::function<Lines(Fixture&)> expected;
    };
    // Kept alive for the whole case.
    std::vector<NiRefPtr<NiObject>> keep;
    // The lambdas capture these by reference: arrange fills them, and the watched step and the
    // expectation read them later.
    NiRefPtr<NiPointLight> lamp;
    NiRefPtr<NiDynamicEffectState> state;
    const Case cases[] = {
        {"the same state twice sends nothing the second time",
         [&](Fixture& f)
         {
             lamp = Fixture::Point();
             state = Fixture::State({lamp});
             f.lights->SetState(state, nullptr, &f.lit);
             return std::function<void()>([&f, &state] { f.lights->SetState(state, nullptr, &f.lit); });
         },
         [](Fixture&) { return Lines{}; }},
        {"a light dimmed to 0.005 is absent and its slot closes",
         [&](Fixture& f)
         {
             lamp = Fixture::Point();
             state = Fixture::State({lamp});
             f.lights->SetState(state, nullptr, &f.lit);
             // The lamp is dimmed after it has been switched on, so there is an open slot to
             // close. The watched step uses a new state, as a repeated one would be skipped.
             lamp->SetDimmer(0.005f);
             return std::function<void()>([&f, &lamp]
                                          { f.lights->SetState(Fixture::State({lamp}), nullptr, &f.lit); });
         },
         [&](Fixture& f) { return Lines{"LightEnable " + f.Slot(lamp) + " 0"}; }},
        {"two ambient lights of 0.6 clamp each channel to 255",
         [&](Fixture& f)
         {
             // 0.6 + 0.6 gives 1.2 in each channel, which is held at 1. The expected 4294967295 is
             // 0xFFFFFFFF, every channel at 255.
             NiRefPtr<NiAmbientLight> first = Fixture::Ambient(0.6f);
             NiRefPtr<NiAmbientLight> second = Fixture::Ambient(0.6f);
             // Both lights are local to this lambda, so keep holds them until the watched step has
             // run.
             keep = {first.Get(), second.Get()};
             state = Fixture::State({first, second});
             return std::function<void()>([&f, &state] { f.lights->SetState(state, nullptr, &f.lit); });
         },
         [](Fixture&) { return Lines{"SetRenderState LIGHTING 1", "SetRenderState AMBIENT 4294967295"}; }},
        {"a base texture that replaces the colour turns lighting off and keeps the slots",
         [&](Fixture& f)
         {
             lamp = Fixture::Point();
             f.lights->SetState(Fixture::State({lamp}), nullptr, &f.lit);
             // The precache switch is static and so shared by the whole process; it is turned on
             // again as soon as the texture exists.
             NiSourceTexture::SetPrecache(false);
             NiRefPtr<NiTexturingProperty> texturing = new NiTexturingProperty;
             texturing->SetBaseMap(NiSourceTexture::Create(new NiPixelData(2, 2, NiPixelLayout::Rgba8888, 1)));
             NiSourceTexture::SetPrecache(true);
             // Mode 0 is the one in which the base texture replaces the colour, so light would
             // have no effect on the result.
             texturing->SetApplyMode(0);
             keep = {texturing.Get()};
             // The new state has no lights, yet no LightEnable is expected: with lighting off the
             // lamp's slot is left as it was.
             state = Fixture::State({});
             return std::function<void()>([&f, &state, texturing]
                                          { f.lights->SetState(state, texturing, &f.lit); });
         },
         [](Fixture&) { return Lines{"SetRenderState LIGHTING 0"}; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        {
            // Each case gets its own renderer, so render states and slots left by one cannot hide
            // calls in the next. The scope ends it before the shared lights are let go below.
            Fixture f;
            std::function<void()> watched = c.arrange(f);
            // Throws away the calls made while arranging.
            f.Take();
            watched();
            EXPECT_EQ(f.Take(), c.expected(f));
        }
        keep.clear();
        lamp = nullptr;
        state = nullptr;
    }
}

TEST(LightManager, SlotsCloseWhenLightsGoFramesStartOrTheDeviceResets)
{
    Fixture f;
    NiRefPtr<NiPointLight> kept = Fixture::Point();
    NiRefPtr<NiPointLight> doomed = Fixture::Point();
    // The slots are noted now, because the doomed light cannot be asked once it is gone.
    const std::string keptSlot = f.Slot(kept);
    const std::string doomedSlot = f.Slot(doomed);
    NiRefPtr<NiDynamicEffectState> state = Fixture::State({kept, doomed});
    f.lights->SetState(state, nullptr, &f.lit);
    EXPECT_EQ(f.lights->GetEnabledCount(), 2u);
    f.Take();

    // A light that dies closes its slot; its record goes with it.
    state = nullptr;
    doomed = nullptr;
    EXPECT_EQ(f.Take(), (Lines{"LightEnable " + doomedSlot + " 0"}));
    EXPECT_EQ(f.lights->GetEnabledCount(), 1u);

    // Every scene starts with every slot closed; the next draw opens them again.
    f.renderer.Get()->BeginScene();
    const Lines begun = f.Take();
    // Starting a scene sends other calls too, so the line is searched for instead of comparing the
    // whole list.
    EXPECT_NE(std::find(begun.begin(), begun.end(), "LightEnable " + keptSlot + " 0"), begun.end());
    f.renderer.Get()->EndScene();
    f.Take();
    state = Fixture::State({kept});
    f.lights->SetState(state, nullptr, &f.lit);
    // One line and no SetLight: closing a slot at the start of a scene keeps the light's record,
    // and an unchanged light need not be built again.
    EXPECT_EQ(f.Take(), (Lines{"LightEnable " + keptSlot + " 1"}));

    // A reset forgets every record: the next draw builds the light again.
    ASSERT_TRUE(f.renderer.Get()->ResetDevice());
    std::uint32_t index = 0;
    bool enabled = false;
    // False means that the manager has no record for the light, which is more than a closed slot.
    EXPECT_FALSE(f.lights->GetLightSlot(kept, index, enabled));
    f.Take();
    f.lights->SetState(state, nullptr, &f.lit);
    const Lines rebuilt = f.Take();
    // Exactly one SetLight for the slot shows that the light was rebuilt, and not twice. The space
    // after the slot keeps longer numbers from matching.
    EXPECT_EQ(std::count_if(rebuilt.begin(), rebuilt.end(),
                            [&](const std::string& line) { return line.rfind("SetLight " + keptSlot + " ", 0) == 0; }),
              1);
    ASSERT_TRUE(f.lights->GetLightSlot(kept, index, enabled));
    EXPECT_TRUE(enabled);
}
} // namespace nidx9lightmanagertest
