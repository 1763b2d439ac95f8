/*
 * Tests effect files and the shaders made from them, using a FakeEffect that records its calls in
 * place of a compiled effect. Load wraps such an effect in a file, which parses it into parameter
 * bindings, attributes and technique sets. Shader then gets an initialised shader from the file,
 * and Draw runs it through the pipeline steps. Tests compare the recorded calls and stored values
 * with what the semantics and annotations ask for. Because TakeCalls empties the record, Load and
 * Shader call it last, leaving a test with its own calls alone.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "FakeEffect.h"
#include "ShaderConstantTestSupport.h"
#include "ShaderPassTestSupport.h"
#include "engine/main/NiBoundSphere.h"
#include "engine/main/NiFloatExtraData.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiPropertySet.h"
#include "engine/main/NiSkinInstance.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/shaders/NSBAttributeList.h"
#include "engine/shaders/NiD3DMatrix.h"
#include "engine/shaders/NiD3DShaderFactory.h"
#include "engine/shaders/NiD3DXEffectFile.h"
#include "engine/shaders/NiD3DXEffectFileCache.h"
#include "engine/shaders/NiD3DXEffectParamBinding.h"
#include "engine/shaders/NiD3DXEffectShader.h"
#include "engine/shaders/NiD3DXEffectShaderLib.h"
#include "engine/shaders/NiD3DXEffectTechnique.h"
#include "engine/shaders/NiD3DXEffectTechniqueSet.h"

using shadertest::FakeEffect;

namespace
{
using Parameter = FakeEffect::Parameter;
using Technique = FakeEffect::Technique;

// Describes a matrix parameter, by default 4 x 4 and stored by rows. The storage order matters
// because it decides which predefined value a semantic is bound to.
Parameter Matrix(const char* name, const char* semantic, D3DXPARAMETER_CLASS order = D3DXPC_MATRIX_ROWS,
                 std::uint32_t rows = 4, std::uint32_t columns = 4)
{
    Parameter parameter;
    parameter.m_kName = name;
    parameter.m_kSemantic = semantic;
    parameter.m_eClass = order;
    parameter.m_uiRows = rows;
    parameter.m_uiColumns = columns;
    return parameter;
}

Parameter Scalar(const char* name, D3DXPARAMETER_TYPE type, std::vector<FakeEffect::Annotation> annotations = {},
                 const char* semantic = "")
{
    Parameter parameter;
    parameter.m_kName = name;
    parameter.m_kSemantic = semantic;
    parameter.m_eType = type;
    parameter.m_kAnnotations = std::move(annotations);
    return parameter;
}

// Reuses Scalar for name, type and annotations, then changes the class, since a texture is an
// object and not a number.
Parameter Texture(const char* name, std::vector<FakeEffect::Annotation> annotations)
{
    Parameter parameter = Scalar(name, D3DXPT_TEXTURE2D, std::move(annotations));
    parameter.m_eClass = D3DXPC_OBJECT;
    return parameter;
}

// A technique of passes that each run a vertex and a pixel shader.
Technique Passes(const char* name, std::uint32_t passes, std::vector<FakeEffect::Annotation> annotations = {})
{
    Technique technique;
    technique.m_kName = name;
    technique.m_kAnnotations = std::move(annotations);
    // Passes are named P0, P1 and so on. The two words are shader versions 2.0, 0xFFFE marking the
    // vertex and 0xFFFF the pixel shader.
    for (std::uint32_t i = 0; i < passes; ++i)
        technique.m_kPasses.push_back({"P" + std::to_string(i), 0xFFFE0200u, 0xFFFF0200u, {}});
    return technique;
}

// Keeps the calls that start with one of the prefixes, in their order. A short prefix catches
// longer names as well: "SetMatrix" also matches "SetMatrixTranspose".
std::vector<std::string> Only(const std::vector<std::string>& calls, const std::vector<std::string>& prefixes)
{
    std::vector<std::string> kept;
    for (const std::string& call : calls)
        for (const std::string& prefix : prefixes)
            if (call.rfind(prefix, 0) == 0)
            {
                // Leaving the inner loop here keeps a call that matches two prefixes from being
                // listed twice.
                kept.push_back(call);
                break;
            }
    return kept;
}

// Copies the 16 elements row by row, so index 12 is the first element of the fourth row.
std::vector<float> Floats(const D3DMATRIX& m)
{
    return std::vector<float>(&m.m[0][0], &m.m[0][0] + 16);
}

const std::vector<float> kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Owns the loaded files and the objects one draw needs: geometry, properties, world placement and
// bound.
class EffectShader : public shadertest::PassFixture
{
public:
    ~EffectShader() override
    {
        // The files go first, then the shared cache and the bone scratch, all while the renderer
        // of the base fixture still exists.
        m_kFiles.clear();
        NiD3DXEffectFileCache::Destroy();
        NiD3DXEffectParamBinding::FreeBoneScratch();
    }

    // A file holding a fake effect made for the device; the effect's calls so far dropped.
    NiD3DXEffectFile* Load(std::vector<Parameter> parameters, std::vector<Technique> techniques,
                           const char* path = "shaders\\water.fx")
    {
        // The file takes over this first reference, so m_pkEffect is a borrowed pointer. A test
        // that needs the effect after the file lets go has to add a reference.
        m_pkEffect = new FakeEffect(std::move(parameters), std::move(techniques));
        NiD3DXEffectFile* file = new NiD3DXEffectFile(path);
        m_kFiles.emplace_back(file);
        // True says the effect was made for the device, so the file counts as ready to draw and
        // does not have to compile its path.
        file->SetEffect(m_pkEffect, true);
        m_pkEffect->TakeCalls();
        return file;
    }
    NiD3DXEffectShader* Shader(NiD3DXEffectFile* file, const char* name, std::uint32_t implementation = 0)
    {
        NiD3DXEffectShader* shader = file->GetD3DShader(m_kRenderer.Get(), name, implementation);
        // A shader that was found but fails to initialise gives null, the same result as one that
        // was not found.
        if (shader && !shader->Initialize(m_kRenderer.Get()))
            return nullptr;
        m_pkEffect->TakeCalls();
        return shader;
    }
    // One draw through the renderer's pass loop; false when the object was skipped.
    bool Draw(NiD3DXEffectShader& shader, NiSkinInstance* skin = nullptr,
              NiSkinPartition::Partition* partition = nullptr)
    {
        // A nonzero result means the object is skipped, and the finish step is not run either.
        if (shader.PreProcessPipeline(m_spGeometry, skin, nullptr, m_spProperties, nullptr, m_kWorld, m_kBound))
            return false;
        // Guards the loop, which would otherwise run its body once for a shader without passes.
        if (shader.FirstPass())
            do
            {
                shader.SetupTransformations(m_spGeometry, skin, partition, nullptr, m_spProperties, nullptr, m_kWorld,
                                            m_kBound);
                shader.SetupShaderPrograms(m_spGeometry, skin, partition, nullptr, m_spProperties, nullptr, m_kWorld,
                                           m_kBound);
                shader.PostRender(m_spGeometry, skin, partition, nullptr, m_spProperties, nullptr, m_kWorld,
                                  m_kBound);
            } while (shader.AdvancePass());
        shader.FinishPipeline(m_spGeometry, skin, nullptr, m_spProperties, nullptr, m_kWorld, m_kBound);
        return true;
    }

    NiRefPtr<NiD3DShaderFactory> m_spFactory = new NiD3DShaderFactory;
    std::vector<NiRefPtr<NiD3DXEffectFile>> m_kFiles;
    // The effect of the latest Load; loading again points it to the new one.
    FakeEffect* m_pkEffect = nullptr;
    NiRefPtr<NiTriShape> m_spGeometry = new NiTriShape;
    NiRefPtr<NiPropertySet> m_spProperties = new NiPropertySet;
    NiPlacement m_kWorld;
    NiBoundSphere m_kBound;
};
} // namespace

TEST_F(EffectShader, SemanticsBindPredefinedValuesByStorageOrder)
{
    struct Case
    {
        const char* semantic;
        D3DXPARAMETER_CLASS order;
        std::uint32_t mapping;
    };
    // A matrix stored by columns is the transpose of the same matrix stored by rows. So WorldI by
    // columns and WorldIT by rows both map to 18, and the opposite pair maps to 6.
    // WorldViewProjection gives 11 in either order. The last rows cover inverse written before or
    // after the name, case, and the short form of transpose. "Transform" matches nothing and maps
    // to 0, which leaves a plain matrix parameter.
    const Case cases[] = {
        {"WorldViewProjection", D3DXPC_MATRIX_ROWS, 11},
        {"WorldViewProjection", D3DXPC_MATRIX_COLUMNS, 11},
        {"WorldI", D3DXPC_MATRIX_COLUMNS, 18},
        {"WorldI", D3DXPC_MATRIX_ROWS, 6},
        {"WorldIT", D3DXPC_MATRIX_COLUMNS, 6},
        {"WorldIT", D3DXPC_MATRIX_ROWS, 18},
        {"InvView", D3DXPC_MATRIX_COLUMNS, 4},
        {"ProjectionInverse", D3DXPC_MATRIX_ROWS, 2},
        {"ViewTranspose", D3DXPC_MATRIX_ROWS, 15},
        {"VIEWTRANS", D3DXPC_MATRIX_ROWS, 15},
        {"Transform", D3DXPC_MATRIX_ROWS, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.semantic << (c.order == D3DXPC_MATRIX_ROWS ? " rows" : " columns"));
        NiD3DXEffectFile* file = Load({Matrix("M", c.semantic, c.order)}, {Passes("T", 1)});
        const NiD3DXEffectParamBinding* binding = file->FindParameter("M");
        ASSERT_NE(binding, nullptr);
        EXPECT_EQ(binding->GetPredefinedMapping(), c.mapping);
        EXPECT_EQ(binding->GetKind(), c.mapping ? NiD3DXEffectParamBinding::KIND_PREDEFINED
                                                : NiD3DXEffectParamBinding::KIND_MATRIX);
    }
}

TEST_F(EffectShader, ParametersBecomeAttributesGlobalsOrEngineMaps)
{
    Parameter color = Scalar("Tint", D3DXPT_FLOAT, {FakeEffect::Text("UIWidget", "Color")});
    // A vector of three columns with a colour widget is read as a colour. It has no alpha, so the
    // expected result gets 1.0 as its fourth value.
    color.m_eClass = D3DXPC_VECTOR;
    color.m_uiColumns = 3;
    color.m_kValue = {0.5f, 0.25f, 1.0f};
    Parameter unused = Scalar("Spare", D3DXPT_FLOAT);
    // Its only user is a technique the effect does not have, so no binding is made.
    unused.m_kUsedBy = {"Nobody"};
    Parameter boneMatrices = Matrix("Bones", "BoneMatrix3", D3DXPC_MATRIX_ROWS, 4, 3);
    boneMatrices.m_uiElements = 30;
    Parameter damaged = Matrix("Palette", "SkinBoneMatrix4");
    // An element count of all ones must not turn into an allocation of that size; the binding
    // limits it to 0xFFFF.
    damaged.m_uiElements = 0xFFFFFFFFu;
    NiD3DXEffectFile* file = Load(
        {
            Scalar("Same", D3DXPT_INT, {FakeEffect::Int("min", 3), FakeEffect::Int("max", 3)}),
            Scalar("Negative", D3DXPT_INT, {FakeEffect::Int("min", -5), FakeEffect::Int("max", 0)}),
            Scalar("Ranged", D3DXPT_FLOAT,
                   {FakeEffect::Float("UIMin", {0.5f}), FakeEffect::Float("UIMax", {2.0f}),
                    FakeEffect::Text("UIHelp", "how wet"), FakeEffect::Bool("hidden", true)}),
            Scalar("Standard", D3DXPT_FLOAT, {}, "StandardsGlobal"),
            Scalar("Gain", D3DXPT_FLOAT, {}, "GLOBAL"),
            color,
            unused,
            boneMatrices,
            damaged,
            Texture("Glow", {FakeEffect::Text("NTM", "glow")}),
            Texture("Decal2", {FakeEffect::Text("NTM", "decal"), FakeEffect::Int("NTMIndex", 2)}),
            Texture("Ripples", {}),
            Texture("Foam", {}),
        },
        {Passes("T", 1)});

    const NSBAttributeList& attributes = file->GetAttributeList();
    ASSERT_NE(attributes.FindAttribute("Same"), nullptr);
    EXPECT_FALSE(attributes.FindAttribute("Same")->IsRanged()) << "equal bounds give no range";
    EXPECT_FALSE(attributes.FindAttribute("Negative")->IsRanged()) << "a maximum of 0 gives no range";
    const NSBAttributeDesc* ranged = attributes.FindAttribute("Ranged");
    ASSERT_NE(ranged, nullptr);
    EXPECT_TRUE(ranged->IsRanged());
    EXPECT_TRUE(ranged->IsHidden());
    EXPECT_STREQ(ranged->GetDescription(), "how wet");
    float rgba[4] = {};
    ASSERT_TRUE(attributes.FindAttribute("Tint")->GetColorValue(rgba));
    EXPECT_EQ(std::vector<float>(rgba, rgba + 4), (std::vector<float>{0.5f, 0.25f, 1.0f, 1.0f}));

    // The semantic ends in "Global" but is a different one: it gives neither a binding nor a
    // global constant.
    EXPECT_EQ(file->FindParameter("Standard"), nullptr);
    EXPECT_EQ(file->FindParameter("Spare"), nullptr) << "no technique reads it";
    // A GLOBAL parameter is registered with the factory, here with the 4 bytes of one float, and
    // is not published as an attribute.
    EXPECT_EQ(attributes.FindAttribute("Gain"), nullptr);
    ASSERT_NE(NiD3DShaderFactory::FindGlobalShaderConstant("Gain"), nullptr);
    EXPECT_EQ(NiD3DShaderFactory::FindGlobalShaderConstant("Gain")->GetDataSize(), 4u);
    EXPECT_EQ(file->FindParameter("Bones")->GetArrayCount(), 30u);
    EXPECT_EQ(file->FindParameter("Palette")->GetArrayCount(), 0xFFFFu) << "no palette is longer";

    EXPECT_EQ(file->FindParameter("Glow")->GetEngineMap(), 0x600000u);
    EXPECT_EQ(attributes.FindAttribute("Glow"), nullptr) << "an engine map publishes nothing";
    // The kind of map sits in the high digits and the index in the low ones: 0x1000000 for decal
    // maps plus index 2.
    EXPECT_EQ(file->FindParameter("Decal2")->GetEngineMap(), 0x1000002u);
    // Shader maps without an index are numbered in file order and published.
    EXPECT_EQ(file->FindParameter("Ripples")->GetEngineMap(), 0x2000000u);
    EXPECT_EQ(file->FindParameter("Foam")->GetEngineMap(), 0x2000001u);
    std::uint32_t slot = 0;
    const char* defaultFile = nullptr;
    ASSERT_TRUE(attributes.FindAttribute("Foam")->GetTextureValue(slot, defaultFile));
    // The published slot is the bare index without the kind, so 0x2000001 becomes 1.
    EXPECT_EQ(slot, 1u);
    // Global constants outlive the file that registered them, so the test drops its own.
    NiD3DShaderFactory::DropGlobalShaderConstant("Gain");
}

// The limit is the index of the last pass to run, not a number of passes: 0 still runs one pass,
// and 1 runs both.
TEST_F(EffectShader, PassLimitEndsTheEffectAfterTheLimitedPass)
{
    struct Case
    {
        std::uint32_t limit;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {0, {"SetTechnique Water", "Begin 7", "BeginPass 0", "CommitChanges", "EndPass", "End"}},
        {1,
         {"SetTechnique Water", "Begin 7", "BeginPass 0", "CommitChanges", "EndPass", "BeginPass 1", "CommitChanges",
          "EndPass", "End"}},
        {0xFFFFFFFFu,
         {"SetTechnique Water", "Begin 7", "BeginPass 0", "CommitChanges", "EndPass", "BeginPass 1", "CommitChanges",
          "EndPass", "End"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.limit);
        NiD3DXEffectShader* shader = Shader(Load({}, {Passes("Water", 2)}), "Water");
        ASSERT_NE(shader, nullptr);
        // Initialising resets the limit, so it has to be set after that, as the next line does.
        EXPECT_EQ(shader->GetPassLimit(), 0xFFFFFFFFu) << "initialisation lifts the limit";
        shader->SetPassLimit(c.limit);
        // The stored limit is capped at the number of passes: 0xFFFFFFFF reads back as 2 for this
        // technique.
        EXPECT_EQ(shader->GetPassLimit(), std::min(c.limit, 2u));
        ASSERT_TRUE(Draw(*shader));
        // The whole sequence is compared. With limit 0, End follows the first EndPass directly and
        // pass 1 is not begun.
        EXPECT_EQ(m_pkEffect->TakeCalls(), c.calls);
    }
}

TEST_F(EffectShader, PredefinedValuesComeFromTheDraw)
{
    // A translation makes the world matrix recognisable: its x value of 1 has to appear as element
    // 12.
    m_kWorld.m_kTranslate = NiPoint3(1.0f, 2.0f, 3.0f);
    NiTexturingProperty* texturing = new NiTexturingProperty;
    texturing->SetMap(NiTexturingProperty::BASE_INDEX, new NiTexturingProperty::Map(nullptr, 0, 0, 0, nullptr));
    m_spProperties->SetProperty(texturing);
    NiRefPtr<NiTexture> glow = new shadertest::PlainTexture;
    // Map 4 is the one the "glow" annotation reads. No gloss map is set, so GlossMap has nothing
    // to bind.
    texturing->SetMap(4, new NiTexturingProperty::Map(glow, 0, 0, 0, nullptr));
    NiD3DXEffectFile* file = Load(
        {Texture("GlowMap", {FakeEffect::Text("NTM", "glow")}), Texture("GlossMap", {FakeEffect::Text("NTM", "gloss")}),
         Matrix("WVP", "WorldViewProjection"), Matrix("Dark", "TexTransformDark"),
         Matrix("WorldT", "WorldTranspose", D3DXPC_MATRIX_COLUMNS), Scalar("Sin", D3DXPT_FLOAT, {}, "TaylorSin"),
         Scalar("Cos", D3DXPT_FLOAT, {}, "TaylorCos"), Scalar("Clock", D3DXPT_FLOAT, {}, "time")},
        {Passes("Water", 1)});
    NiD3DXEffectShader* shader = Shader(file, "Water");
    ASSERT_NE(shader, nullptr);
    ASSERT_TRUE(Draw(*shader)) << "a time value without its record does not stop the draw";

    NiDX9Renderer& renderer = *m_kRenderer.Get();
    float product[16];
    // Builds world times view times projection in that order, using product as both source and
    // target. The result is compared exactly, so a different order of multiplication would show.
    std::memcpy(product, renderer.GetWorldMatrix().m, sizeof product);
    NiD3DMatrix::Multiply(product, product, &renderer.GetViewMatrix().m[0][0]);
    NiD3DMatrix::Multiply(product, product, &renderer.GetProjectionMatrix().m[0][0]);
    EXPECT_EQ(m_pkEffect->ValueOf("WVP"), std::vector<float>(product, product + 16));
    EXPECT_EQ(Floats(renderer.GetWorldMatrix())[12], 1.0f) << "the draw's world transform is current";
    // TexTransformDark asks for the transform of a map that is not there and gets the identity
    // instead of being left unset.
    EXPECT_EQ(m_pkEffect->ValueOf("Dark"), kIdentity) << "no dark map";

    const std::vector<std::string> calls = m_pkEffect->TakeCalls();
    EXPECT_EQ(Only(calls, {"SetTexture"}), (std::vector<std::string>{"SetTexture GlowMap texture"}))
        << "the renderer's device texture of the glow map; no gloss map, nothing set";
    EXPECT_NE(DeviceTexture(glow), nullptr);
    // Three calls, WVP, Dark and WorldT, because the prefix also catches the transposed one
    // checked next.
    EXPECT_EQ(Only(calls, {"SetMatrix"}).size(), 3u);
    EXPECT_EQ(Only(calls, {"SetMatrixTranspose WorldT"}).size(), 1u) << "a transposed form is set transposed";
    EXPECT_TRUE(Only(calls, {"SetFloat Clock"}).empty());
    // Compares bit patterns, so a constant that is off in its last digit is noticed. The vector is
    // brought to four words to match the expected lists.
    auto bits = [&](const char* name) {
        std::vector<std::uint32_t> words;
        for (float value : m_pkEffect->ValueOf(name))
            words.push_back(std::bit_cast<std::uint32_t>(value));
        words.resize(4);
        return words;
    };
    // The series hold coefficients only: the sine's starts at 1.0 (0x3F800000), and the cosine's
    // at -0.5 (0xBF000000), leaving out its leading 1.
    EXPECT_EQ(bits("Sin"), (std::vector<std::uint32_t>{0x3F800000u, 0xBE2AAAABu, 0x3C088865u, 0xB9500C47u}));
    EXPECT_EQ(bits("Cos"), (std::vector<std::uint32_t>{0xBF000000u, 0x3D2AAAABu, 0xBAB60B61u, 0x37D00D01u}));

    // Set up for the shader, the geometry gets the controller that keeps the time record.
    ASSERT_TRUE(shader->SetupGeometry(m_spGeometry));
    NiExtraData* record = m_spGeometry->FindExtraData(NiD3DShaderConstantMap::kUpdateTimeName);
    ASSERT_TRUE(NiIsOfClass(NiFloatExtraData::ms_kClassInfo, record));
    // Written by hand in place of a controller update. The next draw must pass this 2.0 on to
    // Clock, which the first draw left unset.
    static_cast<NiFloatExtraData*>(record)->SetValue(2.0f);
    ASSERT_TRUE(Draw(*shader));
    EXPECT_EQ(Only(m_pkEffect->TakeCalls(), {"SetFloat Clock"}), (std::vector<std::string>{"SetFloat Clock 2"}));
}

TEST_F(EffectShader, GlobalMatricesAreWidenedAndShortOnesRefused)
{
    // The game registered a 3 x 3 (three rows of four) before the effect's 4 x 4 parameter.
    const float rows[12] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0};
    // Twelve floats make 48 bytes. The draw has to add the fourth row 0, 0, 0, 1 to fill the 4 x 4
    // parameter.
    ASSERT_TRUE(NiD3DShaderFactory::AddGlobalShaderConstant("Tilt", 8, 48, rows));
    // 32 bytes are eight floats, two rows of four, which is too little even for a 3 x 3.
    ASSERT_TRUE(NiD3DShaderFactory::AddGlobalShaderConstant("Short", 8, 32, rows));
    // Two whole matrices go over as an array.
    std::vector<float> pair(32);
    // Gives the 32 elements different values, so a swapped or transposed one would show. Together
    // they fill the 128 bytes registered below.
    for (std::size_t i = 0; i < pair.size(); ++i)
        pair[i] = static_cast<float>(i);
    ASSERT_TRUE(NiD3DShaderFactory::AddGlobalShaderConstant("Pair", 9, 128, pair.data()));
    // The parameters carry the names already registered, so the game's data has to win over the
    // effect's own default.
    NiD3DXEffectFile* file = Load({Matrix("Tilt", "GLOBAL"), Matrix("Short", "GLOBAL"), Matrix("Pair", "GLOBAL")},
                                  {Passes("Water", 1)});
    NiD3DXEffectShader* shader = Shader(file, "Water");
    ASSERT_NE(shader, nullptr);
    // The draw succeeds although Short cannot be set: an unusable global is left out and does not
    // stop the object.
    ASSERT_TRUE(Draw(*shader));
    EXPECT_EQ(m_pkEffect->ValueOf("Tilt"), (std::vector<float>{1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0, 1}));
    EXPECT_EQ(m_pkEffect->ValueOf("Pair"), pair);
    EXPECT_TRUE(Only(m_pkEffect->TakeCalls(), {"SetMatrix Short"}).empty()) << "32 bytes hold no matrix";
    NiD3DShaderFactory::DropGlobalShaderConstant("Tilt");
    NiD3DShaderFactory::DropGlobalShaderConstant("Pair");
    NiD3DShaderFactory::DropGlobalShaderConstant("Short");
}

TEST_F(EffectShader, StagesAboveTheEffectsHighestAreUnbound)
{
    NiRefPtr<NiTexture> engineTexture = new shadertest::PlainTexture;
    bool created = false;
    bool mipmapped = false;
    // Goes through the renderer's hook to obtain a device texture, since the state cache holds
    // those and not engine textures.
    IDirect3DBaseTexture9* earlier =
        NiD3DRendererHooks::Get().m_pfnPrepareTexture(m_kRenderer.Get(), engineTexture, created, mipmapped);
    for (std::uint32_t stage = 0; stage < 4; ++stage)
        Cache().SetTexture(stage, earlier);
    Technique technique = Passes("Water", 1);
    // The list is indexed by stage: nothing at 0, the texture at 1, so stage 1 is the highest the
    // effect uses.
    technique.m_kPasses[0].m_kTextures = {nullptr, earlier};
    NiD3DXEffectShader* shader = Shader(Load({}, {technique}), "Water");
    ASSERT_NE(shader, nullptr);
    ASSERT_TRUE(Draw(*shader));
    EXPECT_EQ(Cache().GetTexture(1), earlier) << "bound by the effect";
    // Stages 2 and 3 were filled beforehand, so finding them empty shows that leftovers of an
    // earlier object were cleared.
    for (std::uint32_t stage = 2; stage < NiD3DRenderPass::GetMaxSamplers(); ++stage)
        EXPECT_EQ(Cache().GetTexture(stage), nullptr) << stage;
}

TEST_F(EffectShader, BonePalettesLongerThanTheParameterAreCutToIt)
{
    Parameter bones = Matrix("Bones", "BoneMatrix3", D3DXPC_MATRIX_ROWS, 4, 3);
    // The parameter has room for two matrices, while the partition below uses four bones.
    bones.m_uiElements = 2;
    NiD3DXEffectFile* file = Load({bones}, {Passes("Skin", 1)});
    NiD3DXEffectParamBinding* binding = file->FindParameter("Bones");
    ASSERT_NE(binding, nullptr);

    // Four bones, listed backwards by the partition, so using a palette position as a bone number
    // would give wrong values.
    shadertest::ThreeRowBones palette(4, {3, 2, 1, 0});
    NiD3DShaderConstantMap::DrawState draw;
    draw.m_pkSkin = palette.skin;
    draw.m_pkPartition = &palette.partition;

    // Calls the binding directly, without a shader or a draw, to test its return value.
    ASSERT_TRUE(binding->SetValue(m_pkEffect, draw, m_kRenderer.Get()));
    EXPECT_GE(NiD3DXEffectParamBinding::GetBoneScratchSize(), 4u) << "the whole palette fits the scratch";
    const std::vector<float> set = m_pkEffect->ValueOf("Bones");
    ASSERT_EQ(Only(m_pkEffect->TakeCalls(), {"SetMatrixTransposeArray"}).size(), 1u);
    std::vector<float> expected;
    // The first two palette entries are bones 3 and 2. Each gives twelve floats holding its number
    // plus the row 0, 0, 0, 1, so 32 floats are expected.
    for (float bone : {3.0f, 2.0f})
    {
        for (int i = 0; i < 12; ++i)
            expected.push_back(bone);
        expected.insert(expected.end(), {0, 0, 0, 1});
    }
    EXPECT_EQ(set, expected) << "two matrices handed over, no more";

    // The changed entry lies within the two that are handed over. Bone 9 does not exist in a skin
    // of four, so nothing may be read for it.
    palette.partition.m_pusBones[1] = 9;
    EXPECT_FALSE(binding->SetValue(m_pkEffect, draw, m_kRenderer.Get())) << "a bone past the skin's matrices";
}

TEST_F(EffectShader, AReleasedEffectIsMadeAgainOrItsObjectsAreSkipped)
{
    shadertest::ReportRegistry reports;
    NiD3DXEffectFile* file = Load({}, {Passes("Water", 1)}, "missing\\water.fx");
    NiD3DXEffectShader* shader = Shader(file, "Water");
    ASSERT_NE(shader, nullptr);
    // Releasing the effect also takes the shaders made from it out of their initialised state.
    file->ReleaseEffect();
    EXPECT_FALSE(shader->IsInitialized());
    // The draw tries to make the effect again from its path, fails, and skips the object.
    EXPECT_EQ(shader->PreProcessPipeline(m_spGeometry, nullptr, nullptr, m_spProperties, nullptr, m_kWorld, m_kBound),
              NiD3DShaderInterface::kSkipObject);
    EXPECT_FALSE(reports.Take().empty()) << "the missing file is reported";

    // Made again, the effect is taken up at the next draw and routes its states as before.
    auto* again = new FakeEffect({}, {Passes("Water", 1)});
    // The shader object stays the same and is not initialised by hand; the next draw has to do
    // that.
    file->SetEffect(again, true);
    m_pkEffect = again;
    ASSERT_TRUE(Draw(*shader));
    EXPECT_TRUE(shader->IsInitialized());
    const std::vector<std::string> calls = again->TakeCalls();
    ASSERT_GE(calls.size(), 2u);
    // The router has to be installed before the technique is used, or the effect's states would go
    // past the state cache.
    EXPECT_EQ(calls[0], "SetStateManager router");
    EXPECT_EQ(calls[1], "SetTechnique Water");
}

TEST_F(EffectShader, TheLibraryServesShadersByShaderName)
{
    // WaterHigh publishes itself as "Water" with implementation 1. Sky has no annotations and goes
    // by its technique name and 0.
    NiD3DXEffectFile* file =
        Load({}, {Passes("WaterHigh", 1, {FakeEffect::Text("shadername", "Water"), FakeEffect::Int("implementation", 1)}),
                  Passes("Sky", 1)});
    NiD3DXEffectShaderLib library(m_kRenderer.Get());
    ASSERT_TRUE(library.InsertEffectFile(file));
    EXPECT_FALSE(library.InsertEffectFile(file)) << "already held";

    NiShader* water = library.GetShader(m_kRenderer.Get(), "Water", 1);
    ASSERT_NE(water, nullptr);
    EXPECT_STREQ(water->GetName(), "Water");
    EXPECT_EQ(water->GetImplementation(), 1u);
    // Once a shader name is given, the technique name no longer finds the shader.
    EXPECT_EQ(library.GetShader(m_kRenderer.Get(), "WaterHigh", 1), nullptr);
    EXPECT_NE(library.GetShader(m_kRenderer.Get(), "Sky", 0), nullptr);
    EXPECT_EQ(library.GetShader(m_kRenderer.Get(), "Lake", 0), nullptr);
    // An implementation that does not exist gets the best one, marked as such.
    NiShader* best = library.GetShader(m_kRenderer.Get(), "Water", 7);
    EXPECT_EQ(best, water);
    // The request returned the same object and changed its number, so water reports 0xFFFFFFFF
    // from here on. That is why its number was checked earlier.
    EXPECT_EQ(best->GetImplementation(), 0xFFFFFFFFu);
    ASSERT_NE(library.GetLibraryInfo(), nullptr);
    EXPECT_EQ(library.GetLibraryInfo()->GetShaderCount(), 2u);
}

TEST_F(EffectShader, ImplementationNumbersBeyondAnyTableAreRefused)
{
    NiD3DXEffectFile* file =
        Load({}, {Passes("Huge", 1, {FakeEffect::Int("implementation", -1)}), Passes("Fine", 1)});
    EXPECT_EQ(file->FindTechniqueSet("Huge"), nullptr);
    ASSERT_NE(file->FindTechniqueSet("Fine"), nullptr);
}

TEST_F(EffectShader, TheCacheTellsEachEffectOfALossOnceAndReleasesThemForANewRenderer)
{
    NiD3DXEffectFile* file = Load({}, {Passes("Water", 1)});
    NiD3DXEffectShader* shader = Shader(file, "Water");
    ASSERT_NE(shader, nullptr);
    NiD3DXEffectFileCache* cache = NiD3DXEffectFileCache::GetInstance(false);
    ASSERT_NE(cache, nullptr) << "made when the first shader was asked for";
    EXPECT_EQ(cache->GetRenderer(), m_kRenderer.Get());
    cache->Add(file);
    EXPECT_EQ(cache->Find("shaders\\water.fx"), file);

    // Shaders of one file share an effect, so the second report of the same loss must not reach it
    // again.
    shader->OnDeviceLost();
    shader->OnDeviceLost();
    shader->OnDeviceReset();
    EXPECT_EQ(m_pkEffect->TakeCalls(), (std::vector<std::string>{"OnLostDevice", "OnResetDevice"}));

    // Effects belong to their device: another renderer releases them, router first.
    m_pkEffect->AddRef();
    cache->SetRenderer(nullptr);
    EXPECT_FALSE(file->IsEffectValid());
    EXPECT_FALSE(shader->IsInitialized());
    // The router is taken off before the file gives up its reference, since the effect may live on
    // in other hands.
    EXPECT_EQ(m_pkEffect->TakeCalls(), (std::vector<std::string>{"SetStateManager null"}));
    EXPECT_EQ(m_pkEffect->GetRefCount(), 1u) << "only the test's own reference is left";
    m_pkEffect->Release();
}

TEST_F(EffectShader, AnEffectDescribedWithoutADeviceGivesShadersOnlyOnceMadeForOne)
{
    // Load is not used because it marks its effect as made for the device, and this test needs the
    // opposite.
    m_pkEffect = new FakeEffect({Scalar("Gain", D3DXPT_FLOAT)}, {Passes("Water", 1)});
    NiD3DXEffectFile* file = new NiD3DXEffectFile("shaders\\water.fx");
    m_kFiles.emplace_back(file);
    // False publishes the techniques and attributes but leaves the file without an effect to draw
    // with.
    file->SetEffect(m_pkEffect, false);
    EXPECT_FALSE(file->IsEffectValid());
    ASSERT_NE(file->FindTechniqueSet("Water"), nullptr) << "the description is published";
    EXPECT_NE(file->GetAttributeList().FindAttribute("Gain"), nullptr);
    {
        shadertest::ReportRegistry reports;
        // Asking for a shader makes the file try to compile its path for the device, and the
        // failure gives null.
        EXPECT_EQ(file->GetD3DShader(m_kRenderer.Get(), "Water", 0), nullptr) << "the file cannot be compiled here";
    }

    file->SetEffect(new FakeEffect({Scalar("Gain", D3DXPT_FLOAT)}, {Passes("Water", 1)}), true);
    EXPECT_TRUE(file->IsEffectValid());
    EXPECT_NE(file->GetD3DShader(m_kRenderer.Get(), "Water", 0), nullptr);
    // The second effect describes the same parameter. Adding it again would make the count 2.
    EXPECT_EQ(file->GetParameterCount(), 1u) << "parsed once";
}
