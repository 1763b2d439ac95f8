/*
 * Feeds texture maps, effects and properties to NiD3DDefaultShader and checks how it spreads them
 * over passes and texture stages. Tests fill the shared property and effect objects through
 * AddMap() and AddEffect(), then Configure() builds the passes and writes them as text lines to
 * compare. Textures appear under the names they were registered with, so the expected lines read
 * like a table of stages. The device limits decide when work moves to a further pass, which is why
 * some tests use the fixed function profile. The last test runs the full drawing sequence and
 * compares the device calls with a golden file.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "ShaderPassTestSupport.h"
#include "engine/dx9renderer/NiDX9GroupData.h"
#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiBoundSphere.h"
#include "engine/main/NiDynamicEffectState.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiFogProperty.h"
#include "engine/main/NiPropertySet.h"
#include "engine/main/NiTextureEffect.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/shaders/NiD3DDefaultShader.h"
#include "engine/shaders/NiD3DStateList.h"
#include "platform/d3d9/D3DNames.h"
#include "support/GoldenFile.h"

namespace nid3ddefaultshadertest
{
namespace
{
using shadertest::PassFixture;
using shadertest::PlainTexture;
using Lines = std::vector<std::string>;

// A value missing from the table still prints, as upper-case hexadecimal such as 0xFF102030, so an
// unexpected operation shows up in the comparison instead of vanishing. An empty table always
// gives the number.
std::string Name(const std::map<std::uint32_t, const char*>& names, std::uint32_t value)
{
    const auto found = names.find(value);
    if (found != names.end())
        return found->second;
    std::ostringstream text;
    text << "0x" << std::hex << std::uppercase << value;
    return text.str();
}

const std::map<std::uint32_t, const char*> kOps = {
    {D3DTOP_DISABLE, "DISABLE"},     {D3DTOP_SELECTARG1, "SELECTARG1"},   {D3DTOP_SELECTARG2, "SELECTARG2"},
    {D3DTOP_MODULATE, "MODULATE"},   {D3DTOP_MODULATE2X, "MODULATE2X"},   {D3DTOP_ADD, "ADD"},
    {D3DTOP_BLENDTEXTUREALPHA, "BLENDTEXTUREALPHA"}, {D3DTOP_BUMPENVMAP, "BUMPENVMAP"},
    {D3DTOP_BUMPENVMAPLUMINANCE, "BUMPENVMAPLUMINANCE"}};
const std::map<std::uint32_t, const char*> kArgs = {
    {D3DTA_DIFFUSE, "DIFFUSE"}, {D3DTA_CURRENT, "CURRENT"}, {D3DTA_TEXTURE, "TEXTURE"}, {D3DTA_TFACTOR, "TFACTOR"}};
const std::map<std::uint32_t, const char*> kBlends = {
    {D3DBLEND_ZERO, "ZERO"},           {D3DBLEND_ONE, "ONE"},           {D3DBLEND_SRCCOLOR, "SRCCOLOR"},
    {D3DBLEND_SRCALPHA, "SRCALPHA"},   {D3DBLEND_INVSRCALPHA, "INVSRCALPHA"}};

// Holds one shader with the objects it reads. The objects are shared by pointer, so a test can
// change the texturing property or the effects between two Configure() calls without attaching
// them again.
struct DefaultShaders : PassFixture
{
    explicit DefaultShaders(const D3DCapabilityProfile& profile = d3d9::ShaderModel3Profile()) : PassFixture(profile)
    {
        m_spShader->Initialize(m_kRenderer.Get());
        m_spProperties->SetProperty(m_spTexturing);
        // Three vertices with three coordinate sets.
        m_spShape = new NiTriShape(3, new NiPoint3[3], nullptr, nullptr, new NiFloatPair[9], 3, 0, 1,
                                   new std::uint16_t[3]{0, 1, 2});
    }
    // The shader is the first member below and would otherwise be the last of them to be
    // destroyed. Here it goes first, while the other members and the base fixture still exist.
    ~DefaultShaders() override { m_spShader = nullptr; }

    // Puts a new texture into one map slot and registers its name. The bump slot takes its own map
    // type, and texCoord has no effect there.
    NiTexture* AddMap(std::uint32_t index, const char* name, std::uint32_t texCoord = 0)
    {
        NiRefPtr<NiTexture> texture = new PlainTexture;
        m_kNames[texture] = name;
        // m_kNames is keyed by bare pointer. Keeping a reference stops a freed address from being
        // reused by a later texture and found under the wrong name; it also keeps the returned
        // pointer valid.
        m_kKeep.push_back(texture);
        if (index == NiTexturingProperty::BUMP_INDEX)
        {
            auto* bump = new NiTexturingProperty::BumpMap;
            bump->SetTexture(texture);
            m_spTexturing->SetMap(index, bump);
        }
        else
        {
            m_spTexturing->SetMap(index, new NiTexturingProperty::Map(texture, texCoord));
        }
        return texture;
    }
    // The returned pointer stays valid because m_kEffects holds a reference, so tests can go on to
    // switch or move the effect. A new effect takes part without being switched on first.
    NiTextureEffect* AddEffect(std::uint32_t mode, std::uint32_t coordinates, const char* name)
    {
        NiRefPtr<NiTextureEffect> effect = new NiTextureEffect;
        NiRefPtr<NiTexture> texture = new PlainTexture;
        m_kNames[texture] = name;
        m_kKeep.push_back(texture);
        effect->SetEffectTexture(texture);
        effect->SetTextureMode(mode);
        effect->SetTextureCoordGen(coordinates);
        m_kEffects.push_back(effect);
        m_spEffects->AddEffect(effect);
        return effect;
    }

    // Builds the passes and writes each as lines: its render states, then its stages.
    Lines Configure()
    {
        // Each call replaces the passes of the previous one, so a test may configure repeatedly
        // and compare the complete result each time.
        m_spShader->ConfigurePipeline(m_spShape, nullptr, &m_kData, m_spProperties, m_spEffects, NiPlacement(),
                                      NiBoundSphere());
        Lines lines;
        for (std::uint32_t i = 0; i < m_spShader->GetPassCount(); ++i)
        {
            const NiD3DRenderPass* pass = m_spShader->GetPass(i);
            std::string states = "pass " + std::to_string(i) + ":";
            // A pass may have no state list, in which case its header is just "pass 0:".
            if (const NiD3DStateList* list = pass->GetRenderStateList())
            {
                // Walking the state numbers upwards gives the header a fixed order, whatever order
                // the shader set them in: SRCBLEND, DESTBLEND, ALPHABLENDENABLE, then the fog
                // states.
                for (std::uint32_t state = 0; state < 256; ++state)
                {
                    std::uint32_t value = 0;
                    bool restore = false;
                    if (!list->GetState(state, value, restore))
                        continue;
                    // Only the two blend factors have names here; other states print as numbers. A
                    // trailing "r" marks a state to be restored, as in ALPHABLENDENABLE=0x1r.
                    const bool blend = state == D3DRS_SRCBLEND || state == D3DRS_DESTBLEND;
                    states += std::string(" ") + d3d9::RenderStateName(state) + "=" +
                              (blend ? Name(kBlends, value) : Name({}, value)) + (restore ? "r" : "");
                }
            }
            lines.push_back(states);
            for (std::uint32_t s = 0; s < pass->GetStageArraySize(); ++s)
                lines.push_back(DescribeStage(*pass->GetStage(s)));
        }
        return lines;
    }
    std::string DescribeStage(const NiD3DPassStage& stage)
    {
        // A stage without a texture shows "-". A texture that was never registered would get an
        // empty name, so tests must name textures the shader brings in itself, such as the clip
        // texture.
        std::string text = "  " + std::to_string(stage.GetStageIndex()) + " " +
                           (stage.GetTexture() ? m_kNames[stage.GetTexture()] : std::string("-")) + ":";
        // The order of this list is the order in the text: colour before alpha, operation before
        // arguments. States the stage does not set are left out.
        const std::pair<D3DTEXTURESTAGESTATETYPE, const std::map<std::uint32_t, const char*>*> shown[] = {
            {D3DTSS_COLOROP, &kOps},   {D3DTSS_COLORARG1, &kArgs}, {D3DTSS_COLORARG2, &kArgs},
            {D3DTSS_ALPHAOP, &kOps},   {D3DTSS_ALPHAARG1, &kArgs}, {D3DTSS_ALPHAARG2, &kArgs}};
        for (const auto& [state, names] : shown)
        {
            std::uint32_t value = 0;
            bool save = false;
            if (stage.GetStateSet().GetStageState(state, value, save))
                text += std::string(" ") + d3d9::TextureStageStateName(state) + "=" + Name(*names, value);
        }
        return text;
    }

    NiRefPtr<NiD3DDefaultShader> m_spShader = new NiD3DDefaultShader;
    NiRefPtr<NiPropertySet> m_spProperties = new NiPropertySet;
    NiRefPtr<NiTexturingProperty> m_spTexturing = new NiTexturingProperty;
    NiRefPtr<NiDynamicEffectState> m_spEffects = new NiDynamicEffectState;
    NiRefPtr<NiTriShape> m_spShape;
    // No test fills this in; passing it tells the shader that render data is present, since an
    // object without any is skipped.
    NiDX9GroupData m_kData{nullptr};
    std::map<NiTexture*, std::string> m_kNames;
    std::vector<NiRefPtr<NiTexture>> m_kKeep;
    std::vector<NiRefPtr<NiTextureEffect>> m_kEffects;
};

// On this profile a pass takes two textures, and the shader finds no bump operation to use.
struct TwoTextureDefaultShaders : DefaultShaders
{
    TwoTextureDefaultShaders() : DefaultShaders(d3d9::FixedFunctionProfile()) {}
};

// The line starts with two spaces and the stage number, exactly as DescribeStage() writes it.
const char* const kBaseModulated =
    "  0 base: COLOROP=MODULATE COLORARG1=TEXTURE COLORARG2=DIFFUSE ALPHAOP=MODULATE ALPHAARG1=TEXTURE "
    "ALPHAARG2=DIFFUSE";

TEST_F(DefaultShaders, ABaseMapModulatesTheLitColourInOneStage)
{
    AddMap(NiTexturingProperty::BASE_INDEX, "base");
    EXPECT_EQ(Configure(), (Lines{"pass 0:", kBaseModulated}));
}

TEST_F(DefaultShaders, WithoutMapsTheLitColourIsDrawnUnlessTheMapReplacesIt)
{
    EXPECT_EQ(Configure(), (Lines{"pass 0:",
                                  "  0 -: COLOROP=SELECTARG1 COLORARG1=DIFFUSE COLORARG2=CURRENT ALPHAOP=SELECTARG1 "
                                  "ALPHAARG1=DIFFUSE ALPHAARG2=CURRENT"}));
    // In apply mode 0 a map replaces the lit colour instead of modulating it. With no map either,
    // nothing is left to draw: no passes, and FirstPass() returns 0, so a drawing loop would not
    // start.
    m_spTexturing->SetApplyMode(0);
    EXPECT_EQ(Configure(), Lines{});
    EXPECT_EQ(m_spShader->FirstPass(), 0u);
}

TEST_F(TwoTextureDefaultShaders, DarkAndDetailMapsSpreadOverTwoPasses)
{
    AddMap(NiTexturingProperty::BASE_INDEX, "base");
    AddMap(NiTexturingProperty::DARK_INDEX, "dark");
    AddMap(NiTexturingProperty::DETAIL_INDEX, "detail");
    // The second pass blends with ZERO and SRCCOLOR, which multiplies it into the frame buffer, so
    // the split gives dark * diffuse * (2 * base * detail). With dark 0.5, diffuse 1, base 0.8 and
    // detail 0.5 that is 0.5 * 0.8 = 0.4.
    Lines split = {"pass 0:",
                   "  0 dark: COLOROP=MODULATE COLORARG1=TEXTURE COLORARG2=DIFFUSE ALPHAOP=SELECTARG2 "
                   "ALPHAARG1=TEXTURE ALPHAARG2=DIFFUSE",
                   "pass 1: SRCBLEND=ZERO DESTBLEND=SRCCOLOR ALPHABLENDENABLE=0x1r",
                   "  0 base: COLOROP=SELECTARG1 COLORARG1=TEXTURE COLORARG2=CURRENT ALPHAOP=SELECTARG1 "
                   "ALPHAARG1=TEXTURE ALPHAARG2=CURRENT",
                   "  1 detail: COLOROP=MODULATE2X COLORARG1=TEXTURE COLORARG2=CURRENT ALPHAOP=SELECTARG2 "
                   "ALPHAARG1=TEXTURE ALPHAARG2=CURRENT"};
    EXPECT_EQ(Configure(), split);

    // An alpha-tested base keeps a stage of the first pass for its alpha.
    NiRefPtr<NiAlphaProperty> alpha = new NiAlphaProperty;
    alpha->SetAlphaTesting(true);
    m_spProperties->SetProperty(alpha);
    // The new line goes after the header and the dark stage. Its colour operation passes the
    // current colour through, so the base adds only alpha here and still supplies its colour in
    // the second pass.
    split.insert(split.begin() + 2, "  1 base: COLOROP=SELECTARG2 COLORARG1=TEXTURE COLORARG2=CURRENT "
                                    "ALPHAOP=MODULATE ALPHAARG1=TEXTURE ALPHAARG2=DIFFUSE");
    EXPECT_EQ(Configure(), split);
}

TEST_F(TwoTextureDefaultShaders, FogBlacksOutPassesThatWouldCountItTwiceAndAddsItOnce)
{
    AddMap(NiTexturingProperty::BASE_INDEX, "base");
    AddMap(NiTexturingProperty::DARK_INDEX, "dark");
    AddMap(NiTexturingProperty::DETAIL_INDEX, "detail");
    AddMap(NiTexturingProperty::GLOW_INDEX, "glow");
    NiRefPtr<NiFogProperty> fog = new NiFogProperty;
    fog->SetFog(true);
    m_spProperties->SetProperty(fog);
    // The last pass is expected to take its fog colour from this cached render state, so it must
    // be set before the passes are built.
    Cache().SetRenderState(D3DRS_FOGCOLOR, 0xFF102030u);

    const Lines lines = Configure();
    ASSERT_EQ(m_spShader->GetPassCount(), 4u);
    Lines passes;
    // Headers start with "pass" and stage lines with two spaces; rfind with position 0 tests for
    // the prefix.
    for (const std::string& line : lines)
        if (line.rfind("pass", 0) == 0)
            passes.push_back(line);
    // Fog turns a colour c into f * c + (1 - f) * fog. Black fog leaves f * c, and the multiplying
    // pass has fog off because a second fade would give f * f, 0.5625 instead of 0.75. The last
    // pass draws black with the real fog colour, adding (1 - f) * fog once: for f = 0.75 and a red
    // of 0x10 = 16, that is 4 at full alpha.
    EXPECT_EQ(passes,
              (Lines{"pass 0: FOGENABLE=0x1r FOGCOLOR=0xFF000000r",
                     "pass 1: SRCBLEND=ZERO DESTBLEND=SRCCOLOR ALPHABLENDENABLE=0x1r FOGENABLE=0x0r",
                     "pass 2: SRCBLEND=ONE DESTBLEND=ONE ALPHABLENDENABLE=0x1r FOGENABLE=0x1r FOGCOLOR=0xFF000000r",
                     "pass 3: SRCBLEND=SRCALPHA DESTBLEND=ONE ALPHABLENDENABLE=0x1r FOGENABLE=0x1r "
                     "FOGCOLOR=0xFF102030r TEXTUREFACTOR=0xFF000000r"}));
    // This stage belongs to the final fog pass. Its colour comes from the black texture factor,
    // while the alpha that weighs the addition is the diffuse alpha.
    EXPECT_EQ(lines.back(), "  0 -: COLOROP=SELECTARG1 COLORARG1=TFACTOR COLORARG2=CURRENT ALPHAOP=SELECTARG1 "
                            "ALPHAARG1=DIFFUSE ALPHAARG2=CURRENT");
}

TEST_F(TwoTextureDefaultShaders, ABumpMapIsIgnoredWithoutBumpOperations)
{
    EXPECT_EQ(m_spShader->GetBumpOperation(), static_cast<std::uint32_t>(D3DTOP_DISABLE));
    AddMap(NiTexturingProperty::BASE_INDEX, "base");
    AddMap(NiTexturingProperty::BUMP_INDEX, "bump");
    AddEffect(NiTextureEffect::ENVIRONMENT_MAP, NiTextureEffect::SPHERE_MAP, "env");
    const Lines lines = Configure();
    // Two headers and two stages: no line mentions the bump map, and the environment map is simply
    // added in a second pass.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], kBaseModulated);
    EXPECT_EQ(lines[2], "pass 1: SRCBLEND=ONE DESTBLEND=ONE ALPHABLENDENABLE=0x1r");
    EXPECT_EQ(lines[3].substr(0, 9), "  0 env: ");
}

TEST_F(DefaultShaders, ABumpMapPerturbsTheEnvironmentMapWhereTheDeviceCanBump)
{
    EXPECT_TRUE(m_spShader->GetBlendTextureAlphaSupported());
    AddMap(NiTexturingProperty::BASE_INDEX, "base");
    AddMap(NiTexturingProperty::BUMP_INDEX, "bump");
    AddEffect(NiTextureEffect::ENVIRONMENT_MAP, NiTextureEffect::SPHERE_MAP, "env");
    const Lines lines = Configure();
    ASSERT_EQ(lines.size(), 5u);
    // The bump stage has to come directly before the environment map, because BUMPENVMAPLUMINANCE
    // perturbs the coordinates of the following stage. Only the start of each line is compared.
    EXPECT_EQ(lines[3].substr(0, 44), "  0 bump: COLOROP=BUMPENVMAPLUMINANCE COLORA");
    EXPECT_EQ(lines[4].substr(0, 29), "  1 env: COLOROP=SELECTARG1 C");
}

TEST_F(DefaultShaders, EffectsThatAreOffOrCannotBePreparedAreLeftOut)
{
    NiTextureEffect* off = AddEffect(NiTextureEffect::ENVIRONMENT_MAP, NiTextureEffect::SPHERE_MAP, "env");
    off->SetSwitch(false);
    // With nothing but the effect to draw and the lit colour replaced, an effect that is left out
    // leaves no passes at all.
    m_spTexturing->SetApplyMode(0);
    EXPECT_EQ(Configure(), Lines{});
    off->SetSwitch(true);
    EXPECT_EQ(Configure().size(), 2u);
    // The current table is copied and only one function replaced, so the other hooks keep working.
    // With no format for the texture the effect cannot be prepared and is dropped.
    NiD3DRendererHooks::Table hooks = NiD3DRendererHooks::Get();
    hooks.m_pfnFormatIndex = [](NiDX9Renderer*, NiTexture*) { return NiD3DRendererHooks::kNoFormat; };
    NiD3DRendererHooks::Install(hooks);
    EXPECT_EQ(Configure(), Lines{});
}

TEST_F(DefaultShaders, AnObjectWithoutRenderDataIsSkipped)
{
    // Missing render data and a missing shape are tried in turn. Both must return the skip code,
    // and neither may leave a pass behind.
    EXPECT_EQ(m_spShader->ConfigurePipeline(m_spShape, nullptr, nullptr, m_spProperties, nullptr, NiPlacement(),
                                            NiBoundSphere()),
              NiD3DShaderInterface::kSkipObject);
    EXPECT_EQ(m_spShader->ConfigurePipeline(nullptr, nullptr, &m_kData, nullptr, nullptr, NiPlacement(),
                                            NiBoundSphere()),
              NiD3DShaderInterface::kSkipObject);
    EXPECT_EQ(m_spShader->GetPassCount(), 0u);
}

TEST_F(DefaultShaders, DecalsJoinAReplacedBaseAndOtherwiseBlendInPassesOfTheirOwn)
{
    AddMap(NiTexturingProperty::BASE_INDEX, "base");
    AddMap(NiTexturingProperty::DECAL_BASE, "decal0");
    AddMap(NiTexturingProperty::DECAL_BASE + 1, "decal1", 2);
    const char* const decal =
        " COLORARG1=TEXTURE COLORARG2=CURRENT ALPHAOP=SELECTARG2 ALPHAARG1=TEXTURE ALPHAARG2=CURRENT";
    // With a replaced base, each decal can blend over the current colour in a later stage: decal *
    // a + current * (1 - a). Its ALPHAOP keeps the current alpha, so the result still carries the
    // alpha of the base.
    m_spTexturing->SetApplyMode(0);
    EXPECT_EQ(Configure(), (Lines{"pass 0:",
                                  "  0 base: COLOROP=SELECTARG1 COLORARG1=TEXTURE COLORARG2=CURRENT ALPHAOP=SELECTARG1 "
                                  "ALPHAARG1=TEXTURE ALPHAARG2=CURRENT",
                                  std::string("  1 decal0: COLOROP=BLENDTEXTUREALPHA") + decal,
                                  std::string("  2 decal1: COLOROP=BLENDTEXTUREALPHA") + decal}));
    // Each decal reads its own coordinate set.
    EXPECT_EQ(m_spShader->GetPass(0)->GetStage(2)->GetTexCoordIndex(), 2u);

    // Mode 2 modulates with the lit colour. Each decal is now multiplied by that colour itself
    // before it is blended, so it gets its own pass and the frame buffer does the blend with the
    // decal's alpha.
    m_spTexturing->SetApplyMode(2);
    const char* const modulated = " COLOROP=MODULATE COLORARG1=TEXTURE COLORARG2=DIFFUSE ALPHAOP=MODULATE "
                                  "ALPHAARG1=TEXTURE ALPHAARG2=DIFFUSE";
    EXPECT_EQ(Configure(), (Lines{"pass 0:", kBaseModulated,
                                  "pass 1: SRCBLEND=SRCALPHA DESTBLEND=INVSRCALPHA ALPHABLENDENABLE=0x1r",
                                  std::string("  0 decal0:") + modulated,
                                  "pass 2: SRCBLEND=SRCALPHA DESTBLEND=INVSRCALPHA ALPHABLENDENABLE=0x1r",
                                  std::string("  0 decal1:") + modulated}));
}

TEST_F(DefaultShaders, AFogMapJoinsTheOnlyPass)
{
    AddMap(NiTexturingProperty::BASE_INDEX, "base");
    AddEffect(NiTextureEffect::FOG_MAP, NiTextureEffect::WORLD_PARALLEL, "fogmap");
    // The fog map blends by its own alpha over the lit base and leaves the current alpha alone, so
    // one pass is enough.
    EXPECT_EQ(Configure(), (Lines{"pass 0:", kBaseModulated,
                                  "  1 fogmap: COLOROP=BLENDTEXTUREALPHA COLORARG1=TEXTURE COLORARG2=CURRENT "
                                  "ALPHAOP=SELECTARG2 ALPHAARG1=TEXTURE ALPHAARG2=CURRENT"}));
    // Coordinates from the camera-space position, projected by the effect.
    const NiD3DPassStage* stage = m_spShader->GetPass(0)->GetStage(1);
    EXPECT_EQ(stage->GetTexCoordIndex(), static_cast<std::uint32_t>(D3DTSS_TCI_CAMERASPACEPOSITION));
    EXPECT_TRUE(stage->GetTransformEnabled());
}

TEST_F(DefaultShaders, EveryProjectedLightIsPlacedOnceWhateverTheLimits)
{
    AddMap(NiTexturingProperty::BASE_INDEX, "base");
    for (const char* name : {"light0", "light1", "light2"})
        AddEffect(NiTextureEffect::PROJECTED_LIGHT, NiTextureEffect::WORLD_PARALLEL, name);
    // Fewer blend stages than textures leave a pass that fits without room for all.
    for (const auto& [stages, textures] : {std::pair{8u, 8u}, std::pair{2u, 8u}, std::pair{2u, 2u}})
    {
        // The limits are static and shared by all passes, and they are applied as passes are
        // filled, so they must be set before Configure().
        NiD3DRenderPass::SetDeviceLimits(stages, textures, 16);
        std::map<std::string, int> placed;
        for (const std::string& line : Configure())
            if (line.rfind("  ", 0) == 0)
                ++placed[line.substr(4, line.find(':') - 4)];
        // The name starts at column 4 and ends before the colon, so "  0 light0: ..." counts for
        // "light0". A light that was dropped or drawn twice changes these counts; the base may
        // appear more than once.
        EXPECT_EQ(placed["light0"] + placed["light1"] + placed["light2"], 3) << stages << "/" << textures;
        EXPECT_EQ(placed["light0"], 1) << stages << "/" << textures;
        EXPECT_GE(placed["base"], 1) << stages << "/" << textures;
    }
}

TEST_F(DefaultShaders, AClippedProjectedLightFollowsItsNodeInWorldSpace)
{
    NiTextureEffect* light = AddEffect(NiTextureEffect::PROJECTED_LIGHT, NiTextureEffect::WORLD_PARALLEL, "light");
    light->SetClippingPlaneEnable(true);
    // In the light's own space the plane passes through the origin facing x. The translation by 2
    // moves it to x = 2 in the world, and Update() is what carries that translation over.
    light->SetModelClippingPlane(NiPlaneEq(NiPoint3::UNIT_X, NiPoint3::ZERO));
    light->SetTranslate(NiPoint3(2.0f, 0.0f, 0.0f));
    light->Update(0.0f);
    m_spTexturing->SetApplyMode(0);
    // The shader supplies this texture itself, so it needs a name here to be recognisable in the
    // lines.
    m_kNames[m_spClipTexture] = "clip";
    const Lines lines = Configure();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].rfind("  0 light: COLOROP=SELECTARG1", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("  1 clip: COLOROP=MODULATE COLORARG1=TEXTURE COLORARG2=CURRENT ALPHAOP=SELECTARG2", 0), 0u)
        << lines[2];
    const NiD3DRenderPass* pass = m_spShader->GetPass(0);

    // The renderer's camera looks down x with right z and up y; the light sits at x = 2.
    const D3DMATRIX& projection = pass->GetStage(0)->GetMatrix();
    // Rows are multiplied by a camera-space position (right, up, depth), which here is (z, y, x)
    // of the world. The result is the position relative to the light: the world point (5, 1, 3) is
    // (3, 1, 5) to the camera and comes out as (5 - 2, 1, 3) = (3, 1, 3).
    const float expected[4][3] = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {-2, 0, 0}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_FLOAT_EQ(projection.m[i][j], expected[i][j]) << i << "," << j;
    // u = 0.5 plus the distance in front of the plane x = 2.
    const D3DMATRIX& clip = pass->GetStage(1)->GetMatrix();
    // Only the depth counts, so u = x - 1.5: it is 0 at x = 1.5, 0.5 on the plane and 1 at x =
    // 2.5.
    const float column[4] = {0, 0, 1, -1.5f};
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(clip.m[i][0], column[i]) << i;
}

TEST_F(DefaultShaders, ADrawOfABaseMapOnTheDevice)
{
    AddMap(NiTexturingProperty::BASE_INDEX, "base");
    NiPlacement world;
    world.m_kTranslate = NiPoint3(1.0f, 2.0f, 3.0f);
    const NiBoundSphere bound;
    // Forgets the calls made during setup, so the golden file holds only the drawing sequence.
    m_kRenderer.TakeTranscript();
    NiD3DShaderInterface& shader = *m_spShader;
    // A return of 0 means the object is to be drawn; pre-processing comes once, before the passes
    // are configured.
    ASSERT_EQ(shader.PreProcessPipeline(m_spShape, nullptr, &m_kData, m_spProperties, m_spEffects, world, bound), 0u);
    shader.ConfigurePipeline(m_spShape, nullptr, &m_kData, m_spProperties, m_spEffects, world, bound);
    // FirstPass() and AdvancePass() return how many passes are left, so 0 ends the loop. The calls
    // in the body are repeated for each pass in this order, and FinishPipeline() follows once at
    // the end.
    for (std::uint32_t left = shader.FirstPass(); left; left = shader.AdvancePass())
    {
        shader.SetupRenderingPass(m_spShape, nullptr, &m_kData, m_spProperties, m_spEffects, world, bound);
        shader.SetupTransformations(m_spShape, nullptr, nullptr, &m_kData, m_spProperties, m_spEffects, world,
                                    bound);
        shader.PrepareGeometryBuffers(m_spShape, nullptr, &m_kData, m_spProperties);
        shader.SetupShaderPrograms(m_spShape, nullptr, nullptr, &m_kData, m_spProperties, m_spEffects, world,
                                   bound);
        shader.PostRender(m_spShape, nullptr, nullptr, &m_kData, m_spProperties, m_spEffects, world, bound);
    }
    shader.FinishPipeline(m_spShape, nullptr, &m_kData, m_spProperties, m_spEffects, world, bound);
    // The whole transcript is compared, so adding, dropping or reordering a device call fails the
    // test even if the picture would be the same.
    EXPECT_TRUE(testsupport::MatchesGolden("engine/shaders", "default_shader_base_map.txt",
                                           m_kRenderer.TakeTranscript()));
}
} // namespace
} // namespace nid3ddefaultshadertest
