/*
 * Checks the shader constants that GraphicSystemImpl sends for a frame and for an object, along
 * with the choice between full and reduced shaders, the fur shell count, the detail fade and the
 * texture filter options. Record is installed as the constant trace and turns each constant into
 * one text line in Trace, so a test sets up state, makes a call and compares the lines, order
 * included. Lights, weather, time and settings are shared by the whole process, so the
 * ShaderConstants fixture puts them back before and after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "WearerTestSupport.h"
#include "base/ai/AITime.h"
#include "base/graphics/CShaderSystem.h"
#include "base/graphics/CWeatherSystemImpl.h"
#include "base/graphics/DeviceCaps.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/LightSystemImpl.h"
#include "engine/dx9renderer/RendererTestSupport.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiRenderer.h"
#include "engine/main/NiShader.h"
#include "engine/main/NiWireframeProperty.h"
#include "engine/shaders/NiD3DShaderFactory.h"
#include "engine/shaders/NiD3DShaderFramework.h"

namespace shaderconstantstest
{
namespace
{
// Every constant set, as "name size values" with the integer constants read as integers.
std::vector<std::string>& Trace()
{
    // One list serves both fixtures and outlives each test, so it has to be cleared before a call
    // whose lines are compared as a whole.
    static std::vector<std::string> lines;
    return lines;
}

// Has the signature SetConstantTrace expects. The data is read four bytes at a time, so a 16 byte
// constant gives four numbers and a 64 byte matrix sixteen; a rest of fewer than four bytes would
// be left out.
void Record(const char* name, uint32 size, const void* data)
{
    // The callback gets no type, so integer constants are known by name here. One that is missing
    // from the set has its bits read as a float: the integer 3 would be printed as 4.2039e-45.
    static const std::set<std::string> kIntegers = {"GROUND_FILL_MODE", "GRID_TYPE",      "numLayer",
                                                    "MIN_FILTERTYPE",   "MAG_FILTERTYPE", "MIP_FILTERTYPE",
                                                    "MAX_ANISOTROPY"};
    std::string line = std::string(name) + " " + std::to_string(size);
    for (uint32 at = 0; at + 4 <= size; at += 4)
    {
        char text[32];
        if (kIntegers.count(name))
        {
            int32 value;
            // Copied instead of read through a cast pointer, so the data needs no particular
            // alignment and no aliasing rule is broken.
            std::memcpy(&value, static_cast<const char*>(data) + at, 4);
            std::snprintf(text, sizeof text, " %d", value);
        }
        else
        {
            float value;
            std::memcpy(&value, static_cast<const char*>(data) + at, 4);
            // %g prints at most six significant digits and drops trailing zeros, so the float
            // product 0.5 x 0.2 appears as 0.1 and 1.0 as 1. The expected strings depend on this
            // format.
            std::snprintf(text, sizeof text, " %g", value);
        }
        line += text;
    }
    Trace().push_back(line);
}

// The names alone, in order.
std::vector<std::string> Names()
{
    std::vector<std::string> names;
    // Record puts a space straight after the name, so the text before the first space is the whole
    // name.
    for (const std::string& line : Trace())
        names.push_back(line.substr(0, line.find(' ')));
    return names;
}

// Gives the shared light system known values. It runs in both SetUp and TearDown, so neither an
// earlier test's lights nor this one's can leak into another.
void ResetLights()
{
    LightSystemImpl& lights = *LIGHTSYSTEM();
    lights.m_kMasterDirection = NiPoint3(0.0f, 0.0f, 0.0f);
    lights.m_fShadowFactor = 0.0f;
    lights.m_fDimmer = 1.0f;
    // Every set gets the same colours, so the sets differ only where a test writes one of them
    // itself.
    for (NiColor* set : lights.m_akColorSets)
    {
        set[LightSystemImpl::COLOR_AMBIENT] = NiColor(0.5f, 0.5f, 0.5f);
        set[LightSystemImpl::COLOR_DIFFUSE] = NiColor(1.0f, 1.0f, 1.0f);
        set[LightSystemImpl::COLOR_SPECULAR] = NiColor(0.0f, 0.0f, 0.0f);
    }
    lights.m_uiColorSet = 0;
}

class ShaderConstants : public testing::Test
{
protected:
    void SetUp() override
    {
        // Kept so that TearDown can put it back for whatever runs later in the same process.
        m_pPrevious = NiShaderRegistry::GetRegistry();
        m_spSetter = new wearertest::ShaderSetter;
        NiShaderRegistry::SetRegistry(m_spSetter);
        GetGraphicSettings() = GraphicSettings{};
        Trace().clear();
        GraphicSystemImpl::SetConstantTrace(&Record);
        ResetLights();
        WEATHERSYSTEM()->m_fWeatherIntensity = 0.0f;
        AITIME()->SetCount(0);
    }
    void TearDown() override
    {
        // Recording stops first, so nothing sent during the clean-up can end up in the list.
        GraphicSystemImpl::SetConstantTrace(nullptr);
        // The catalogue outlives the fixture. Shaders left by Provide would change the fur test,
        // which expects to find no reduced variant there.
        SHADERSYSTEM()->ReleaseShaders();
        m_spSetter = nullptr;
        NiShaderRegistry::SetRegistry(m_pPrevious);
        GetGraphicSettings() = GraphicSettings{};
        ResetLights();
        WEATHERSYSTEM()->m_fWeatherIntensity = 0.0f;
        AITIME()->SetCount(0);
    }

    // Fills the catalogue slot with that number, so that a lookup finds a shader. The slot holds
    // the reference; the returned raw pointer is good only as long as something still holds one.
    NiShader* Provide(int32 number)
    {
        NiShader* shader = new NiShader(("shader" + std::to_string(number)).c_str(), 0);
        SHADERSYSTEM()->m_Shaders[static_cast<std::size_t>(number)] = shader;
        return shader;
    }

    // A loaded object of one triangle whose own and applied shader is shader.
    NiRefPtr<wearertest::Wearer> Object(int32 shader)
    {
        NiRefPtr<wearertest::Wearer> object = new wearertest::Wearer;
        NiNode* root = wearertest::Node("root");
        wearertest::Shape("body", root);
        object->Use(root);
        // m_iShader is the object's own shader and m_iAppliedShader the one in use. Equal numbers
        // mean that no reduced variant is applied yet.
        object->m_iShader = object->m_iAppliedShader = shader;
        return object;
    }

    // Google Test builds a new fixture for each test, so render mode, grid type and wireframe
    // start from their defaults every time.
    GraphicSystemImpl m_system;
    NiShaderRegistry* m_pPrevious = nullptr;
    NiRefPtr<wearertest::ShaderSetter> m_spSetter;
};

// With dimmer 0.5 the override ambient (0.2, 0.4, 0.6) becomes 0.1 0.2 0.3 and the diffuse of 1
// becomes 0.5. The own specular (1, 0.5, 0) is expected as 0.125 0.0625 0, which equals the colour
// times dimmer 0.5 times shadow factor 0.25. A time count of 150 comes out as gameTime 3.
// Comparing the whole list pins order and byte sizes as well as values.
TEST_F(ShaderConstants, FrameConstantsInOrderWithTheirSizes)
{
    LightSystemImpl& lights = *LIGHTSYSTEM();
    // This vector has length 1 (0.36 + 0.64), so normalising it would not change the expected
    // LightDir.
    lights.m_kMasterDirection = NiPoint3(0.0f, 0.6f, -0.8f);
    lights.m_fDimmer = 0.5f;
    lights.m_fShadowFactor = 0.25f;
    lights.m_akColorSets[0][LightSystemImpl::COLOR_SPECULAR] = NiColor(1.0f, 0.5f, 0.0f);
    // The override set gives ambient and diffuse while selected; specular stays the own one.
    lights.m_akColorSets[1][LightSystemImpl::COLOR_AMBIENT] = NiColor(0.2f, 0.4f, 0.6f);
    lights.m_uiColorSet = 1;
    WEATHERSYSTEM()->m_fWeatherIntensity = 0.5f;
    AITIME()->SetCount(150);
    m_system.m_uGridType = 2;

    GraphicSystemImpl::SetShaderConstants(nullptr, &m_system, nullptr);
    EXPECT_EQ(Trace(), (std::vector<std::string>{
                           "LightDir 16 0 0.6 -0.8 1",
                           "LightAmbient 16 0.1 0.2 0.3 1",
                           "LightDiffuse 16 0.5 0.5 0.5 1",
                           "LightSpecular 16 0.125 0.0625 0 1",
                           "ShadowFactor 4 0.25",
                           "GROUND_FILL_MODE 4 3",
                           "WaterHeight 4 -10000",
                           "gameTime 4 3",
                           "DeepSeaFactor 4 0",
                           "GRID_TYPE 4 2",
                           "matLightViewProj 64 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1",
                           "g_fMaxLightDistance 4 0",
                       }))
        << "no camera: no CamPos and no g_fNearToFarDistance; shadows are active from the start";
}

// A camera adds CamPos; the render mode and the shadow flag decide what follows it. The normal
// pass sends the light matrix and its distance only with shadows active, while the shadow map and
// depth map passes send g_fNearToFarDistance instead, the former even though shadows are active.
TEST_F(ShaderConstants, CameraShadowPassAndWireframeDecideTheTail)
{
    NiRefPtr<NiCamera> camera = new NiCamera;
    camera->SetTranslate(NiPoint3(10.0f, 20.0f, 30.0f));
    // Brings the world transform in line with the translation just set, which is the position
    // CamPos is expected to carry.
    camera->Update(0.0f);
    NiViewFrustum frustum = camera->GetViewFrustum();
    // A near plane other than 0 shows that the difference is sent, 502 - 2 = 500, and not the far
    // distance alone.
    frustum.m_fNear = 2.0f;
    frustum.m_fFar = 502.0f;
    camera->SetViewFrustum(frustum);
    m_system.m_spWireframe = new NiWireframeProperty;

    // Grid type 4 is expected as 0 in the normal pass, whereas 3 and 1 go through unchanged in the
    // shadow map and depth map passes.
    const struct
    {
        uint32 mode;
        bool shadows, wireframe;
        uint32 grid;
        std::vector<std::string> tail; // after "DeepSeaFactor"
    } cases[] = {
        {GraphicSystemImpl::kRenderNormal, false, false, 0, {"GRID_TYPE 4 0", "CamPos 16 10 20 30 1"}},
        {GraphicSystemImpl::kRenderNormal, true, true, 4,
         {"GRID_TYPE 4 0", "CamPos 16 10 20 30 1",
          "matLightViewProj 64 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1", "g_fMaxLightDistance 4 0"}},
        {GraphicSystemImpl::kRenderShadowMap, true, false, 3,
         {"GRID_TYPE 4 3", "CamPos 16 10 20 30 1", "g_fNearToFarDistance 4 500"}},
        {GraphicSystemImpl::kRenderDepthMap, false, false, 1,
         {"GRID_TYPE 4 1", "CamPos 16 10 20 30 1", "g_fNearToFarDistance 4 500"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        Trace().clear();
        m_system.m_uRenderMode = c.mode;
        m_system.m_bShadowsActive = c.shadows;
        m_system.m_spWireframe->SetWireframe(c.wireframe);
        m_system.m_uGridType = c.grid;
        GraphicSystemImpl::SetShaderConstants(camera, &m_system, nullptr);
        // The first nine lines, LightDir to DeepSeaFactor, come in every case. The index 5 and
        // begin() + 9 below need them to be there, so a shorter list ends the test here.
        ASSERT_GE(Trace().size(), 9u);
        EXPECT_EQ(Trace()[5], c.wireframe ? "GROUND_FILL_MODE 4 2" : "GROUND_FILL_MODE 4 3");
        EXPECT_EQ(std::vector<std::string>(Trace().begin() + 9, Trace().end()), c.tail);
    }
}

// Entry 0 of m_akColors is the base colour, so ColorLayer0 to ColorLayer2 come from entries 1 to 3
// and the fifth entry is not sent. Three layer colours go out although the layer count is 2. In
// the actor case m_fTextureWeight arrives as LayerLerpFac, m_fDecay as g_fSecondColorDecay and
// m_fDehydration as g_fSecondColorBlend.
TEST_F(ShaderConstants, ObjectConstantsInOrderByKindLayersAndShader)
{
    const struct
    {
        const char* name;
        int32 kind, shader;
        uint16 layers;
        bool particle;
        std::vector<std::string> expected;
    } cases[] = {
        {"plain scene object", GraphicObject::kKindScene, kShaderStandard, 0, false,
         {"numLayer 4 0", "g_fSnowCoverage 4 0.3", "g_fSnowConstFactor 4 -0.25", "g_fGlossiness 4 1",
          "ColorBase 16 0.1 0.2 0.3 1"}},
        {"actor with layers and a second colour", GraphicObject::kKindActor, kShaderStandard_Special, 2, false,
         {"AnimalDepth 4 0", "LayerLerpFac 4 0.5", "numLayer 4 2", "ColorLayer0 16 1 0 0 1",
          "ColorLayer1 16 0 1 0 1", "ColorLayer2 16 0 0 1 1", "g_fSecondColorDecay 4 0.25",
          "g_fSecondColorBlend 4 0.75", "g_fSnowCoverage 4 0.3", "g_fSnowConstFactor 4 -0.25",
          "g_fGlossiness 4 1", "ColorBase 16 0.1 0.2 0.3 1"}},
        {"particles carry no snow; normal mapped fades", GraphicObject::kKindScene, kShaderStandardNBT, 0, true,
         {"numLayer 4 0", "g_fSnowCoverage 4 0", "g_fSnowConstFactor 4 -0.25", "g_fGlossiness 4 1",
          "ColorBase 16 0.1 0.2 0.3 1", "g_fNBTValue 4 1"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Trace().clear();
        // A new object for each case keeps the particle flag, which is only ever added below, from
        // carrying over.
        NiRefPtr<wearertest::Wearer> object = Object(c.shader);
        object->m_iKind = c.kind;
        object->m_usNumLayer = c.layers;
        object->m_fTextureWeight = 0.5f;
        object->m_fDecay = 0.25f;
        object->m_fDehydration = 0.75f;
        // Expected as 0.3 on the two ordinary objects and as 0 on the particles, whose
        // g_fSnowConstFactor nevertheless stays at -0.25.
        object->m_fSnowCoverage = 0.4f;
        object->m_fSnowConst = 0.5f;
        object->m_akColors = {NiColorA(0.1f, 0.2f, 0.3f, 1.0f), NiColorA(1, 0, 0, 1), NiColorA(0, 1, 0, 1),
                              NiColorA(0, 0, 1, 1), NiColorA(1, 1, 1, 1)};
        if (c.particle)
            object->m_uiFlags |= GraphicObject::kFlagParticle;
        GraphicSystemImpl::SetShaderConstants(nullptr, &m_system, object);
        EXPECT_EQ(Trace(), c.expected);
    }
}

// The full and reduced variants form the pairs 22 and 23, and 105 and 106. The pairs follow
// different rules: normal mapping is reduced only with the option on and returns to full when
// near, whereas fur reacts to its own switch and distance with the option off, and reduced fur
// stays reduced even at distance 10.
TEST_F(ShaderConstants, DetailDecisionSwitchesToTheReducedVariantAndBack)
{
    // Both halves of each pair have to be present, because an object keeps its own shader when the
    // reduced one is missing from the catalogue.
    for (int32 number : {22, 23, 105, 106})
        Provide(number);
    const struct
    {
        const char* name;
        int32 applied;
        bool fur, lodOption;
        uint32 mode;
        float distance;
        int32 expected;
    } cases[] = {
        {"fur switched off", 105, false, false, GraphicSystemImpl::kRenderNormal, 10.0f, 106},
        {"fur beyond its detail distance", 105, true, false, GraphicSystemImpl::kRenderNormal, 1500.0f, 106},
        {"near fur stays full", 105, true, false, GraphicSystemImpl::kRenderNormal, 10.0f, 105},
        {"reduced fur stays reduced", 106, true, false, GraphicSystemImpl::kRenderNormal, 10.0f, 106},
        {"option off: normal mapping stays full far away", 22, true, false, GraphicSystemImpl::kRenderNormal,
         1500.0f, 22},
        {"option on: far away reduced", 22, true, true, GraphicSystemImpl::kRenderNormal, 1500.0f, 23},
        {"option on: mirror pass reduced", 22, true, true, GraphicSystemImpl::kRenderMirror, 10.0f, 23},
        {"option on: near back to full", 23, true, true, GraphicSystemImpl::kRenderNormal, 10.0f, 22},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        NiRefPtr<wearertest::Wearer> object = Object(c.applied);
        // A case that starts from a reduced variant still needs the full shader as the object's
        // own: 106 gives 105 and 23 gives 22. For the other cases both numbers are the same.
        object->m_iShader = c.applied == 106 ? 105 : (c.applied == 23 ? 22 : c.applied);
        // The geometry starts out matching the applied number, so the last check shows that a
        // switch replaces the shader on the geometry too and not just the number on the object.
        object->m_kGeometry[0]->SetShader(SHADERSYSTEM()->m_Shaders[c.applied]);
        object->m_fViewDistance = c.distance;
        m_system.m_bFur = c.fur;
        m_system.m_bLodShaders = c.lodOption;
        m_system.m_uRenderMode = c.mode;
        GraphicSystemImpl::SetShaderConstants(nullptr, &m_system, object);
        EXPECT_EQ(object->m_iAppliedShader, c.expected);
        EXPECT_EQ(object->m_kGeometry[0]->GetShader(), SHADERSYSTEM()->m_Shaders[c.expected].Get());
    }
}

TEST_F(ShaderConstants, FurConstantsEndTheListInTheShadowPass)
{
    // Without a multi-pass shader behind it the pass limit is skipped, the rest is set.
    NiRefPtr<wearertest::Wearer> object = Object(kShaderFur);
    object->m_fViewDistance = 900.0f; // detail 1000: in the last fifth, fade 0.5
    object->m_fFurLength = 0.3f;
    object->m_fFurBrightness = 2.0f;
    m_system.m_uRenderMode = GraphicSystemImpl::kRenderShadowMap;
    GraphicSystemImpl::SetShaderConstants(nullptr, &m_system, object);
    // Only the last four names are compared, so this test does not depend on which frame and
    // object constants come before them.
    const std::vector<std::string> names = Names();
    const std::vector<std::string> tail(names.end() - 4, names.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"ColorFur", "g_fFurAlpha", "g_fShellDist", "g_fBrightness"}));
    // Third from the end is the second of the four fur constants. Its value is (1000 - 900) / 200
    // = 0.5, where 200 is a fifth of the detail distance.
    EXPECT_EQ(Trace()[Trace().size() - 3], "g_fFurAlpha 4 0.5");
    EXPECT_EQ(object->m_iAppliedShader, kShaderFur) << "no reduced shader in the catalogue: the object keeps its own";
}

// The arguments are the distance, the full-detail distance, the one-shell distance, the shader's
// passes and the quality. Between the two distances the smaller of passes and quality is scaled by
// (200 - distance) / 100 and truncated, with one shell as the minimum.
TEST(FurShells, PassCountByDistanceAndQuality)
{
    const struct
    {
        float distance;
        uint32 passes, quality, expected;
    } cases[] = {
        {100.0f, 10, 10, 10},  // at the full-detail distance: every shell
        {50.0f, 10, 1, 10},    // nearer still: every shell whatever the quality
        {101.0f, 10, 10, 9},   // 10 x 0.99 truncated
        {150.0f, 10, 10, 5},   // half way
        {150.0f, 10, 5, 2},    // medium quality: 5 x 0.5 truncated
        {199.0f, 10, 10, 1},   // 0.1 shells: at least one
        {200.0f, 10, 10, 1},   // at the one-shell distance
        {201.0f, 10, 10, 1},   // beyond it
        {150.0f, 10, 1, 1},    // low quality never more than one
        {150.0f, 3, 10, 1},    // fewer passes than the quality: 3 x 0.5
    };
    for (const auto& c : cases)
        EXPECT_EQ(GraphicSystemImpl::FurPassCount(c.distance, 100.0f, 200.0f, c.passes, c.quality), c.expected)
            << c.distance << " " << c.passes << " " << c.quality;
    // With both distances equal there is no span to divide by; an object exactly at that distance
    // counts as near and gets every shell.
    EXPECT_EQ(GraphicSystemImpl::FurPassCount(150.0f, 150.0f, 150.0f, 10, 10), 10u);
    // Every ordering comparison with NaN is false, so this pins down which way such a distance
    // falls: to the full count.
    EXPECT_EQ(GraphicSystemImpl::FurPassCount(NAN, 100.0f, 200.0f, 10, 10), 10u);
}

// The fade is 1 up to four fifths of the detail distance and then falls in a straight line to 0.
// At 5000 the line would give (1000 - 5000) / 200 = -20, which is held at 0.
TEST(DetailFade, FadesOverTheLastFifth)
{
    const struct
    {
        float detail, distance, expected;
    } cases[] = {{1000.0f, 0.0f, 1.0f},   {1000.0f, 800.0f, 1.0f}, {1000.0f, 900.0f, 0.5f},
                 {1000.0f, 1000.0f, 0.0f}, {1000.0f, 5000.0f, 0.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(GraphicSystemImpl::DetailFade(c.detail, c.distance), c.expected) << c.distance;
}

// The filter options against what the device's profile supports.
class TextureFilter : public testing::Test
{
protected:
    void SetUp() override
    {
        GetGraphicSettings() = GraphicSettings{};
        Trace().clear();
        GraphicSystemImpl::SetConstantTrace(&Record);
        NiD3DShaderFramework::Startup();
    }
    void TearDown() override
    {
        GraphicSystemImpl::SetConstantTrace(nullptr);
        // The renderer is released while the framework is still up, and the queried capabilities
        // are dropped afterwards so that no later test sees this device's profile.
        m_spRenderer = nullptr;
        NiD3DShaderFramework::Shutdown();
        DeviceCaps::Invalidate();
        GetGraphicSettings() = GraphicSettings{};
    }
    // Replaces the renderer by one whose profile reports the given filter support, then queries
    // it. A failed ASSERT leaves only this helper, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void UseDevice(uint32 filterCaps, uint32 maxAnisotropy)
    {
        D3DCapabilityProfile profile = d3d9::ShaderModel3Profile();
        profile.caps.TextureFilterCaps = filterCaps;
        profile.caps.MaxAnisotropy = maxAnisotropy;
        rendertest::UseProfile(profile);
        m_spRenderer = rendertest::Create({});
        ASSERT_NE(m_spRenderer, nullptr);
        ASSERT_TRUE(DeviceCaps::Query());
    }
    NiRefPtr<NiRenderer> m_spRenderer;
};

// In the expected values 0 is no filter, 1 point, 2 linear and 3 anisotropic. An anisotropy above
// 1 overrides the mode: the third case asks for mode 0 and still gets linear filters. The
// anisotropy itself is held between 1 and the device maximum, so 8 on a maximum of 4 gives 4, and
// both a request of 0 and a maximum of 0 give 1.
TEST_F(TextureFilter, BestSupportedFiltersBecomeTheSamplerConstants)
{
    // The table clears 0x400 and 0x4000000 from this mask to describe a device without anisotropic
    // filtering.
    constexpr uint32 kAll = 0x100 | 0x200 | 0x400 | 0x1000000 | 0x2000000 | 0x4000000 | 0x10000 | 0x20000;
    constexpr uint32 kPointOnly = 0x100 | 0x1000000 | 0x10000;
    const struct
    {
        const char* name;
        uint32 caps, maxAnisotropy, anisotropy, mode;
        std::vector<uint32> expected; // min, mag, mip, anisotropy
    } cases[] = {
        {"anisotropy 1, mode 2: trilinear", kAll, 16, 1, 2, {2, 2, 2, 1}},
        {"anisotropy 8 on a maximum of 4", kAll, 4, 8, 2, {3, 3, 2, 4}},
        {"anisotropic without support falls to linear", kAll & ~(0x400u | 0x4000000u), 4, 8, 0, {2, 2, 2, 4}},
        {"point-only device", kPointOnly, 1, 1, 2, {1, 1, 1, 1}},
        {"mode 0: point, no mip", kAll, 16, 0, 0, {1, 1, 0, 1}},
        {"mode 4: point, linear mip", kAll, 16, 1, 4, {1, 1, 2, 1}},
        {"mode 5: linear, point mip", kAll, 16, 1, 5, {2, 2, 1, 1}},
        {"unknown mode: none", kAll, 16, 1, 9, {0, 0, 0, 1}},
        {"device reporting no anisotropy", kAll, 0, 8, 2, {3, 3, 2, 1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(UseDevice(c.caps, c.maxAnisotropy));
        Trace().clear();
        GraphicSystemImpl system;
        system.ApplyTextureFilter(c.anisotropy, c.mode);
        const GraphicSettings& settings = GetGraphicSettings();
        // The chosen filters have two outputs, the shared settings and the sampler constants, and
        // they have to agree.
        EXPECT_EQ((std::vector<uint32>{settings.minFilter, settings.magFilter, settings.mipFilter, settings.anisotropy}),
                  c.expected);
        char line[4][32];
        // Written in Record's format, name, size and value, so the lines can be compared as they
        // are.
        std::snprintf(line[0], 32, "MIN_FILTERTYPE 4 %u", c.expected[0]);
        std::snprintf(line[1], 32, "MAG_FILTERTYPE 4 %u", c.expected[1]);
        std::snprintf(line[2], 32, "MIP_FILTERTYPE 4 %u", c.expected[2]);
        std::snprintf(line[3], 32, "MAX_ANISOTROPY 4 %u", c.expected[3]);
        EXPECT_EQ(Trace(), (std::vector<std::string>{line[0], line[1], line[2], line[3]}));
        // Lets go of this device before the next case sets another profile and creates its own
        // renderer.
        m_spRenderer = nullptr;
    }
}

// The renderer still exists here, but its capabilities are no longer known. All three filters then
// become 0 and the requested anisotropy of 8 drops to 1, although the device had reported a
// maximum of 16.
TEST_F(TextureFilter, LostDeviceGivesNoFilterAndAnisotropyOne)
{
    ASSERT_NO_FATAL_FAILURE(UseDevice(0x100 | 0x200 | 0x1000000 | 0x2000000 | 0x20000, 16));
    DeviceCaps::Invalidate();
    GraphicSystemImpl system;
    system.ApplyTextureFilter(8, 2);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"MIN_FILTERTYPE 4 0", "MAG_FILTERTYPE 4 0", "MIP_FILTERTYPE 4 0",
                                                 "MAX_ANISOTROPY 4 1"}));
}
} // namespace
} // namespace shaderconstantstest
