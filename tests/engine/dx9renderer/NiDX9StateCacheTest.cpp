/*
 * Checks which calls a state cache passes on to a Direct3D 9 device, using a renderer that records
 * device calls as lines of text. The larger tests are tables: a row runs a lambda against one
 * shared cache, then the recorded lines are taken and compared, which also empties the record for
 * the next row. Because the cache remembers what earlier rows set, the order of rows is part of
 * what is being tested. The remaining tests read the cache's own getters, a golden file or the log
 * on stderr.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/dx9renderer/NiD3DMaterialState.h"
#include "engine/dx9renderer/NiDX9StateCache.h"
#include "engine/dx9renderer/RecordingRendererSupport.h"
#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiFogProperty.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiPropertySet.h"
#include "engine/main/NiStencilProperty.h"
#include "engine/main/NiZBufferProperty.h"
#include "engine/shaders/NiD3DConstantRegisterCache.h"
#include "support/GoldenFile.h"

namespace nidx9statecachetest
{
using testsupport::RecordingRenderer;
using Lines = std::vector<std::string>;

namespace
{
// A cache on a fresh renderer, its defaults set, its transcript empty.
struct Fixture
{
    explicit Fixture(const D3DCapabilityProfile& profile = d3d9::ShaderModel3Profile(),
                     std::uint32_t deviceType = NiDX9Renderer::DEVDESC_PURE, bool sixteenBitDepth = false)
        : renderer(profile, deviceType),
          cache(new NiDX9StateCache(renderer.Get(), renderer.Caps(), true, true, sixteenBitDepth, false))
    {
        // InitDefaults sends calls of its own, so the transcript is emptied after it. The first
        // Take of a test then shows nothing but what that test caused.
        cache->InitDefaults();
        renderer.TakeTranscript();
    }
    ~Fixture() { cache = nullptr; }

    // Taking hands over the lines and leaves the transcript empty, so two calls in a row never
    // report the same line twice.
    Lines Take() { return renderer.TakeTranscript(); }

    // Stands before the cache because members are built in this order, and the cache's constructor
    // is given this renderer and its capabilities.
    RecordingRenderer renderer;
    NiRefPtr<NiDX9StateCache> cache;
};

// The name the device gave the object the last call made.
std::string MadeName(const Lines& lines)
{
    // The conditional gives a temporary string, either empty or a copy of the last line, and
    // binding it to a const reference keeps it alive to the end of the function.
    const std::string& last = lines.empty() ? std::string() : lines.back();
    // The search runs from the end, and the name starts three characters after the arrow's
    // position: a line ending in "-> X" gives "X". Without an arrow the result is an empty string.
    const std::size_t arrow = last.rfind("-> ");
    return arrow == std::string::npos ? std::string() : last.substr(arrow + 3);
}

// Counts line ends, so a record must be written as exactly one line that ends in a newline.
int LogRecords(const std::string& captured)
{
    return static_cast<int>(std::count(captured.begin(), captured.end(), '\n'));
}
} // namespace

TEST(NiDX9StateCache, DefaultsReachTheDeviceInOrder)
{
    RecordingRenderer renderer(d3d9::ShaderModel3Profile());
    NiRefPtr<NiDX9StateCache> cache = new NiDX9StateCache(renderer.Get(), renderer.Caps(), true, true, false, false);
    // Read before InitDefaults, so these flags come from the constructor alone. The comparison is
    // for equality, so one flag too many fails as well as one missing.
    EXPECT_EQ(cache->GetFlags(), NiD3DStateCache::TABLE_FOG | NiD3DStateCache::CREATED |
                                     NiD3DStateCache::DEPTH_BUFFER | NiD3DStateCache::BORDER_ADDRESSING);
    EXPECT_EQ(cache->GetStageCount(), 8u);
    // Calls made while constructing are thrown away here. The golden file therefore holds the
    // calls of InitDefaults and their order, nothing else.
    renderer.TakeTranscript();
    cache->InitDefaults();
    EXPECT_TRUE(testsupport::MatchesGolden("engine/dx9renderer", "state_cache_defaults.txt", renderer.TakeTranscript()));
    // The defaults choose no vertex format: both the FVF and the declaration stay empty until a
    // caller sets one.
    EXPECT_EQ(cache->GetFVF(), 0u);
    EXPECT_EQ(cache->GetVertexDeclaration(), nullptr);
    cache = nullptr;
}

TEST(NiDX9StateCache, SetsReachTheDeviceOnlyWhenTheyChangeSomething)
{
    Fixture f;
    IDirect3DTexture9* texture = nullptr;
    // Made on the device directly, not through the cache. The name the device gives it appears in
    // the transcript, and MadeName fetches it for the expected lines below.
    ASSERT_EQ(f.renderer.Get()->GetD3DDevice()->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture,
                                                              nullptr),
              D3D_OK);
    d3d9::UniquePtr<IDirect3DTexture9> textureOwner(texture);
    const std::string textureName = MadeName(f.Take());
    IDirect3DVertexDeclaration9* declaration = nullptr;
    const D3DVERTEXELEMENT9 elements[] = {{0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
                                          D3DDECL_END()};
    ASSERT_EQ(f.renderer.Get()->GetD3DDevice()->CreateVertexDeclaration(elements, &declaration), D3D_OK);
    d3d9::UniquePtr<IDirect3DVertexDeclaration9> declarationOwner(declaration);
    const std::string declarationName = MadeName(f.Take());

    NiDX9StateCache& c = *f.cache;
    // Rows build on each other. The first leaves ZFUNC at LESS (2), which is why the later restore
    // sends 2 and why saving and setting LESS again sends nothing. The last row needs FVF 0x12,
    // left by the declaration row, to be current; clearing it leaves the device on 0x2, positions
    // alone.
    const struct
    {
        const char* what;
        std::function<void()> run;
        // The exact calls expected, in order. An empty list means the row must not reach the
        // device at all.
        Lines device;
    } cases[] = {
        {"a render state set twice", [&] { c.SetRenderState(D3DRS_ZFUNC, D3DCMP_LESS); c.SetRenderState(D3DRS_ZFUNC, D3DCMP_LESS); },
         {"SetRenderState ZFUNC 2"}},
        {"a default value again", [&] { c.SetRenderState(D3DRS_LIGHTING, 1); }, {}},
        {"a stage state set twice",
         [&] { c.SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_ADD); c.SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_ADD); },
         {"SetTextureStageState 1 COLOROP 7"}},
        {"a sampler state set twice, by its engine number",
         [&] { c.SetSamplerState(2, 4, D3DTEXF_LINEAR); c.SetSamplerState(2, 4, D3DTEXF_LINEAR); },
         {"SetSamplerState 2 MAGFILTER 2"}},
        {"a sampler number without a device state is only kept", [&] { c.SetSamplerState(0, 14, 5); }, {}},
        {"a texture set twice, then removed",
         [&] { c.SetTexture(3, texture); c.SetTexture(3, texture); c.RemoveTexture(texture); },
         {"SetTexture 3 " + textureName, "SetTexture 3 null"}},
        {"save and restore a render state",
         [&] { c.SetRenderState(D3DRS_ZFUNC, D3DCMP_NEVER, true); c.RestoreRenderState(D3DRS_ZFUNC); },
         {"SetRenderState ZFUNC 1", "SetRenderState ZFUNC 2"}},
        {"save and restore of an unchanged state",
         [&] { c.SetRenderState(D3DRS_ZFUNC, D3DCMP_LESS, true); c.RestoreRenderState(D3DRS_ZFUNC); }, {}},
        {"save and restore of all stage states",
         [&] {
             // Neither state was touched by an earlier row, so the restore must bring back the
             // default values, 4 for COLOROP and 1 for ADDRESSU. The expected lines also fix the
             // order: stage states are restored before sampler states.
             c.SaveStageStates();
             c.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
             c.SetSamplerState(0, 0, D3DTADDRESS_CLAMP);
             c.RestoreAllStageStates();
         },
         {"SetTextureStageState 0 COLOROP 3", "SetSamplerState 0 ADDRESSU 3", "SetTextureStageState 0 COLOROP 4",
          "SetSamplerState 0 ADDRESSU 1"}},
        {"an FVF after a declaration with the same FVF as before",
         [&] {
             // D3DFVF_XYZ is 0x2 and D3DFVF_NORMAL is 0x10, hence the 0x12 in the expected lines.
             // The repeated call must stay silent.
             c.SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL);
             c.SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL);
             c.SetVertexDeclaration(declaration);
             c.SetVertexDeclaration(declaration);
             // An FVF and a declaration replace each other on the device, so setting one clears
             // the other in the cache. If the old FVF were still remembered here, the next SetFVF
             // would look unchanged and the device would keep using the declaration.
             EXPECT_EQ(c.GetFVF(), 0u);
             c.SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL);
             EXPECT_EQ(c.GetVertexDeclaration(), nullptr);
         },
         {"SetFVF 0x12", "SetVertexDeclaration " + declarationName, "SetFVF 0x12"}},
        {"FVF 0 and a null declaration are ignored", [&] { c.SetFVF(0); c.SetVertexDeclaration(nullptr); }, {}},
        {"clearing the current FVF", [&] { c.ClearFVF(D3DFVF_XYZ | D3DFVF_NORMAL); }, {"SetFVF 0x2"}},
    };
    for (const auto& test : cases)
    {
        test.run();
        // Take empties the transcript even when the comparison fails, so one failing row does not
        // add its lines to the next.
        EXPECT_EQ(f.Take(), test.device) << test.what;
    }
    // Sampler number 14 sent nothing to the device, yet the value written in the table above can
    // be read back from the cache.
    EXPECT_EQ(c.GetSamplerState(0, 14), 5u);
    // The owners were declared after the fixture and so release their objects before the cache
    // goes. The cache is made to let go of both first, and the calls this causes are discarded.
    c.RemoveTexture(texture);
    c.ClearVertexDeclaration(declaration);
    f.Take();
}

// What was set on the device outside the cache between two scenes (a GUI pass turning z
// writing on, a stage left multiplying) is known at the next scene: setting the value the
// cache had reaches the device again. Entries never set stay unknown.
TEST(NiDX9StateCache, ASceneStartsFromWhatTheDeviceHolds)
{
    testsupport::RecordingRenderer renderer(d3d9::ShaderModel3Profile());
    NiDX9Renderer& r = *renderer.Get();
    // Uses the renderer's own cache rather than one made by the fixture, since it is the
    // renderer's BeginScene that brings the cache up to date.
    NiD3DStateCache& cache = *r.GetRenderState();
    IDirect3DDevice9* device = r.GetD3DDevice();
    cache.SetRenderState(D3DRS_ZWRITEENABLE, 0);
    cache.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    cache.SetSamplerState(0, 0, D3DTADDRESS_WRAP);
    // Shows that this entry starts out unknown, which the check inside the second scene depends
    // on.
    ASSERT_EQ(cache.GetTextureStageState(0, D3DTSS_CONSTANT), NiD3DStateCache::kUnknown);
    r.BeginScene();
    r.EndScene();
    // These four calls go straight to the device, so the cache still remembers 0, MODULATE and
    // WRAP while the device now holds something else.
    device->SetRenderState(D3DRS_ZWRITEENABLE, 1);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MULTIPLYADD);
    device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    device->SetTextureStageState(0, D3DTSS_CONSTANT, 5);
    renderer.TakeTranscript();

    r.BeginScene();
    // The device holds 5 here, but the cache never set this entry and so does not pick the value
    // up.
    EXPECT_EQ(cache.GetTextureStageState(0, D3DTSS_CONSTANT), NiD3DStateCache::kUnknown);
    // The same three values as before the first scene. A cache that trusted its memory would drop
    // them as unchanged, and the device would go on with the values set behind its back.
    cache.SetRenderState(D3DRS_ZWRITEENABLE, 0);
    cache.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    cache.SetSamplerState(0, 0, D3DTADDRESS_WRAP);
    r.EndScene();
    // The whole scene is compared, so BeginScene may record nothing beyond the cooperative level
    // test and the call itself.
    EXPECT_EQ(renderer.TakeTranscript(),
              (Lines{"TestCooperativeLevel", "BeginScene", "SetRenderState ZWRITEENABLE 0",
                     "SetTextureStageState 0 COLOROP 4", "SetSamplerState 0 ADDRESSU 1", "EndScene"}));
}

TEST(NiDX9StateCache, IndicesOutsideTheTablesAreRefusedWithOneRecordEach)
{
    Fixture f;
    NiDX9StateCache& c = *f.cache;
    const struct
    {
        const char* what;
        std::function<void()> run;
    } cases[] = {
        {"render state 256", [&] { c.SetRenderState(static_cast<D3DRENDERSTATETYPE>(256), 1); }},
        {"restore of render state 4000", [&] { c.RestoreRenderState(static_cast<D3DRENDERSTATETYPE>(4000)); }},
        {"stage 16", [&] { c.SetTextureStageState(16, D3DTSS_COLOROP, 1); }},
        {"stage state 33", [&] { c.SetTextureStageState(0, static_cast<D3DTEXTURESTAGESTATETYPE>(33), 1); }},
        {"sampler 16", [&] { c.SetSamplerState(16, 0, 1); }},
        {"sampler state 17", [&] { c.SetSamplerState(0, 17, 1); }},
        {"texture stage 16", [&] { c.SetTexture(16, nullptr); }},
        {"5 bones per vertex", [&] { c.SetVertexBlend(5); }},
        {"blend factor 12", [&] {
             NiRefPtr<NiAlphaProperty> alpha = new NiAlphaProperty;
             // Bit 0 switches blending on, the field from bit 1 holds 12 and the field from bit 5
             // holds 9, giving 1 + 24 + 288 = 313. The 12 is refused, while the 9 still arrives as
             // DESTBLEND 8.
             alpha->SetFlags(1 | (12 << 1) | (9 << 5));
             c.ApplyAlphaProperty(alpha);
         }},
        {"stencil action 6", [&] {
             NiRefPtr<NiStencilProperty> stencil = new NiStencilProperty;
             stencil->SetStencilOn(true);
             stencil->SetStencilFunction(7);
             // The fail action 6 is the value refused in this row. The pass action set next is in
             // range and must still reach the device, as STENCILPASS 2.
             stencil->SetStencilFailAction(6);
             stencil->SetStencilPassAction(NiStencilProperty::ACTION_ZERO);
             c.ApplyStencilProperty(stencil);
         }},
    };
    for (const auto& test : cases)
    {
        // Capturing starts anew for each row, so the count below belongs to that row alone.
        testing::internal::CaptureStderr();
        test.run();
        const std::string log = testing::internal::GetCapturedStderr();
        // Exactly one record: a refused index must be reported, but not once per layer it passes
        // through. The captured text is printed when the count is wrong.
        EXPECT_EQ(LogRecords(log), 1) << test.what << ": " << log;
        EXPECT_NE(log.find("outside its table"), std::string::npos) << test.what;
    }
    // What was in range still went through; nothing else did.
    EXPECT_EQ(f.Take(), (Lines{"SetRenderState ALPHABLENDENABLE 1", "SetRenderState DESTBLEND 8",
                               "SetRenderState STENCILENABLE 1", "SetRenderState STENCILPASS 2"}));
    // Reading outside the table is answered with the unknown value, the same one that marks an
    // entry never set.
    EXPECT_EQ(c.GetRenderState(static_cast<D3DRENDERSTATETYPE>(256)), NiD3DStateCache::kUnknown);
}

TEST(NiDX9StateCache, PropertiesBecomeDeviceStates)
{
    Fixture f;
    NiDX9StateCache& c = *f.cache;
    // Near 1 and far 101 make a depth range of 100, of which the fog depth 0.5 takes 50. Fog
    // therefore starts at 101 - 50 = 51 with density 1 / 50 = 0.02. The end at 151 puts linear fog
    // at the far plane at (101 - 51) / (151 - 51) = 0.5, the far fog amount set here.
    c.SetCameraNearAndFar(1.0f, 101.0f);
    c.SetFarFogAmount(0.5f);

    NiRefPtr<NiFogProperty> fog = new NiFogProperty;
    fog->SetFog(true);
    fog->SetDepth(0.5f);
    // Sent as 4294934272, which is 0xFFFF7F00: full alpha, red 255, green 127 because 0.5 * 255 =
    // 127.5 is cut down, and blue 0.
    fog->SetFogColor(NiColor(1.0f, 0.5f, 0.0f));
    NiRefPtr<NiZBufferProperty> depth = new NiZBufferProperty;
    NiRefPtr<NiStencilProperty> stencil = new NiStencilProperty;

    const struct
    {
        const char* what;
        std::function<void()> run;
        Lines device;
    } cases[] = {
        {"range fog 50 before the far plane, table fog linear",
         [&] { c.ApplyFogProperty(fog); },
         {"SetRenderState FOGENABLE 1", "SetRenderState FOGDENSITY 0.0199999996", "SetRenderState FOGSTART 51",
          "SetRenderState FOGEND 151", "SetRenderState FOGVERTEXMODE 0", "SetRenderState FOGCOLOR 4294934272"}},
        {"the same fog again", [&] { c.ApplyFogProperty(fog); }, {}},
        {"fog function 1 is range fog", [&] {
             // Linear mode, 3, moves from the table to the vertices. Start, end and colour stay as
             // they were, so they are not sent again.
             fog->SetFogFunction(NiFogProperty::FOG_RANGE_SQ);
             c.ApplyFogProperty(fog);
         },
         {"SetRenderState FOGTABLEMODE 0", "SetRenderState FOGVERTEXMODE 3", "SetRenderState RANGEFOGENABLE 1"}},
        {"fog function 2 switches fog off", [&] {
             // The property still says fog is on; it is the function that makes the cache switch
             // it off, with a single call.
             fog->SetFogFunction(NiFogProperty::FOG_VERTEX_ALPHA);
             c.ApplyFogProperty(fog);
         },
         {"SetRenderState FOGENABLE 0"}},
        {"depth test with writes", [&] { c.ApplyZBufferProperty(depth); },
         {"SetRenderState ZFUNC 4", "SetRenderState ZWRITEENABLE 1"}},
        {"a w-buffer asked of a device without one", [&] {
             // No call follows because the depth states are unchanged. The check of ZENABLE after
             // the loop confirms that the plain z-buffer stayed in use.
             c.SetUseWBuffer(true);
             c.ApplyZBufferProperty(depth);
         },
         {}},
        {"stencil draw mode 3 culls nothing", [&] {
             stencil->SetDrawMode(NiStencilProperty::DRAW_BOTH);
             c.ApplyStencilProperty(stencil);
         },
         {"SetRenderState CULLMODE 1"}},
        {"... with the winding swapped too", [&] {
             // The swap stays on into the next row. With nothing culled there is no side to
             // exchange, so this row sends nothing.
             c.SetWindingSwap(true);
             c.ApplyStencilProperty(stencil);
         },
         {}},
        {"stencil draw mode 2, swapped", [&] {
             stencil->SetDrawMode(NiStencilProperty::DRAW_CW);
             c.ApplyStencilProperty(stencil);
         },
         {"SetRenderState CULLMODE 2"}},
        {"stencil draw mode 2", [&] {
             // Turning the swap off sends nothing by itself; the new cull mode, 3 instead of 2,
             // goes out when the property is applied.
             c.SetWindingSwap(false);
             c.ApplyStencilProperty(stencil);
         },
         {"SetRenderState CULLMODE 3"}},
        {"a unit scale needs no normalising", [&] { c.ApplyModelScale(NiPlacement()); },
         {"SetRenderState NORMALIZENORMALS 0"}},
        {"scale 1.5", [&] {
             NiPlacement scaled;
             scaled.m_fScale = 1.5f;
             c.ApplyModelScale(scaled);
         },
         {"SetRenderState NORMALIZENORMALS 1"}},
        {"the renormalise mark", [&] {
             // Applying the unit scale first brings the state back to 0 after the row before. With
             // the mark set, the same unit scale then asks for normalising, so both calls appear.
             c.ApplyModelScale(NiPlacement());
             c.SetRenormaliseMark(true);
             c.ApplyModelScale(NiPlacement());
             c.SetRenormaliseMark(false);
         },
         {"SetRenderState NORMALIZENORMALS 0", "SetRenderState NORMALIZENORMALS 1"}},
    };
    for (const auto& test : cases)
    {
        test.run();
        EXPECT_EQ(f.Take(), test.device) << test.what;
    }
    EXPECT_EQ(c.GetRenderState(D3DRS_ZENABLE), D3DZB_TRUE);
    // An amount of zero is not kept as zero: it reads back as 0.00001.
    c.SetFarFogAmount(0.0f);
    EXPECT_EQ(c.GetFarFogAmount(), 0.00001f);
}

TEST(NiDX9StateCache, WBufferDevicesPreferItForSixteenBitDepth)
{
    NiRefPtr<NiZBufferProperty> depth = new NiZBufferProperty;
    const struct
    {
        const char* what;
        bool sixteenBitDepth;
        // The expected ZENABLE at two moments: right after InitDefaults, and after the w-buffer
        // was asked for and a depth property applied.
        std::uint32_t defaultZ, propertyZ;
    } cases[] = {
        {"16-bit depth", true, D3DZB_USEW, D3DZB_USEW},
        {"32-bit depth", false, D3DZB_TRUE, D3DZB_USEW},
    };
    for (const auto& test : cases)
    {
        // A fixture of its own for each row, because the depth size is a constructor argument and
        // already affects the defaults.
        Fixture f(d3d9::ShaderModel1Profile(), NiDX9Renderer::DEVDESC_HAL_HWVERTEX, test.sixteenBitDepth);
        EXPECT_EQ(f.cache->GetRenderState(D3DRS_ZENABLE), test.defaultZ) << test.what;
        // The request counts for both depth sizes, so the 32-bit row moves from D3DZB_TRUE to
        // D3DZB_USEW here.
        f.cache->SetUseWBuffer(true);
        f.cache->ApplyZBufferProperty(depth);
        EXPECT_EQ(f.cache->GetRenderState(D3DRS_ZENABLE), test.propertyZ) << test.what;
    }
}

TEST(NiDX9StateCache, MaterialsAreSetOncePerChange)
{
    Fixture f;
    NiDX9StateCache& c = *f.cache;
    NiRefPtr<NiMaterialProperty> first = new NiMaterialProperty;
    NiRefPtr<NiMaterialProperty> second = new NiMaterialProperty;
    first->SetDiffuseColor(NiColor(1.0f, 0.0f, 0.0f));
    // Counts lines that begin with SetMaterial; rfind with position 0 is a prefix test. It looks
    // at the transcript without emptying it, so the loop has to call Take after each count.
    const auto setMaterials = [&] { return std::count_if(f.renderer.Device().GetTranscript().begin(), f.renderer.Device().GetTranscript().end(), [](const std::string& line) { return line.rfind("SetMaterial", 0) == 0; }); };

    const struct
    {
        const char* what;
        std::function<void()> run;
        long calls;
    } cases[] = {
        {"the same property twice", [&] { c.ApplyMaterialProperty(first); c.ApplyMaterialProperty(first); }, 1},
        {"another, then the first again", [&] { c.ApplyMaterialProperty(second); c.ApplyMaterialProperty(first); }, 2},
        {"a changed colour", [&] { first->SetAmbientColor(NiColor(0.0f, 1.0f, 0.0f)); c.ApplyMaterialProperty(first); }, 1},
        {"the current one dropped, then applied", [&] { c.DropMaterial(first); c.ApplyMaterialProperty(first); }, 1},
    };
    for (const auto& test : cases)
    {
        test.run();
        EXPECT_EQ(setMaterials(), test.calls) << test.what;
        f.Take();
    }
    // The last row applied the first material, so the current record must be that one, with the
    // red diffuse from the start and the green ambient from the third row.
    const NiD3DMaterialState::Record* record = c.GetMaterialState().GetCurrent();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_kMaterial.Diffuse.r, 1.0f);
    EXPECT_EQ(record->m_kMaterial.Ambient.g, 1.0f);
    // The record carries the revision it was filled from. Matching the property's present revision
    // shows that it is not out of date after the colour change.
    EXPECT_EQ(record->m_uiRevision, first->GetRevisionID());
    // Dropping also takes the renderer's data off the property, which the last check confirms for
    // the first one.
    c.DropMaterial(first);
    c.DropMaterial(second);
    EXPECT_EQ(first->GetRendererData(), nullptr);
}

TEST(NiDX9StateCache, OnlyAMixedDeviceSwitchesSoftwareProcessing)
{
    Fixture mixed(d3d9::MixedVertexProcessingProfile(), NiDX9Renderer::DEVDESC_HAL_MIXEDVERTEX);
    EXPECT_FALSE(mixed.cache->GetSoftwareVertexProcessing());
    mixed.cache->SetSoftwareVertexProcessing(true);
    mixed.cache->SetSoftwareVertexProcessing(true);
    EXPECT_TRUE(mixed.cache->GetSoftwareVertexProcessing());
    // Two requests give one switch, and the switch also clears the vertex shader.
    EXPECT_EQ(mixed.Take(), (Lines{"SetSoftwareVertexProcessing 1", "SetVertexShader null"}));

    Fixture pure;
    pure.cache->SetSoftwareVertexProcessing(true);
    // A pure device ignores the request: the getter still answers false and no call is made.
    EXPECT_FALSE(pure.cache->GetSoftwareVertexProcessing());
    EXPECT_TRUE(pure.Take().empty());

    Fixture software(d3d9::FixedFunctionProfile(), NiDX9Renderer::DEVDESC_HAL_SWVERTEX);
    // This device processes vertices in software from the start, so the getter is true without
    // anyone asking.
    EXPECT_TRUE(software.cache->GetSoftwareVertexProcessing());
}
} // namespace nidx9statecachetest
