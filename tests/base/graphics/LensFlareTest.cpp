// The lens flare: its seven quads on the GUI's screen, their textures and blending, and
// where each tick puts them for the sun's place on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GraphicDataTestSupport.h"
#include "base/graphics/CLensFlareImpl.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/GuiGraphicSystemImpl.h"
#include "base/graphics/LightSystemImpl.h"
#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiScreenGeometry.h"
#include "engine/main/NiScreenSpaceCamera.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "support/TestSupport.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"
#include "tests/engine/main/RecordingRenderer.h"
#include "tools/scenegen/SceneBuilders.h"

namespace lensflaretest
{
namespace
{
constexpr float kPositions[7] = {1.0f, 0.75f, 0.58f, 0.33f, 0.25f, 0.125f, 0.05f};
constexpr float kScales[7] = {2.0f, 1.0f, 0.66f, 1.5f, 1.0f, 0.5f, 0.5f};

// Flare textures in the cast (less those skipped), the GUI's screen, a camera at the origin
// looking along +x with a renderer of its own, and the sun's light.
class LensFlare : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        GraphicsHost::Install(&m_host);
        GUIGRAPHICSYSTEM()->Initialize();
        m_spRenderer = new RecordingRenderer;
        m_spCamera = new NiCamera;
        m_spCamera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 1000.0f, false));
        m_spCamera->LookAtWorldPoint(NiPoint3(1.0f, 0.0f, 0.0f), NiPoint3(0.0f, 0.0f, 1.0f));
        m_spCamera->SetRenderer(m_spRenderer);
        NiRefPtr<NiNode> node = new NiNode;
        node->AttachChild(m_spCamera);
        node->Update(0.0f);
        CAMERASYSTEM()->m_kCameras.SetAt(5, node);
        CAMERASYSTEM()->SetMaster(5);
    }
    void TearDown() override
    {
        if (CLensFlareImpl::Exists())
            LENSFLARE()->Destroy();
        if (GuiGraphicSystemImpl::Exists())
            GUIGRAPHICSYSTEM()->Destroy();
        if (CameraSystemImpl::Exists())
            CAMERASYSTEM()->Destroy();
        if (GraphicData::Exists())
            GRAPHICDATA()->Destroy();
        GraphicsHost::Install(nullptr);
        m_spCamera = nullptr;
        m_spRenderer = nullptr;
        DataTreeTest::TearDown();
    }

    void Start(const std::vector<int>& textures = {0, 1, 2})
    {
        const std::vector<std::uint8_t> bytes = scenegen::MakeCheckerTga();
        for (int k : textures)
            testsupport::WriteFile(m_root + "/cast/environment/Flare" + std::to_string(k) + ".tga",
                                   std::string(bytes.begin(), bytes.end()));
        testsupport::WriteFile(m_root + "/cast/environment/keep.txt", "");
        StartData();
        GraphicData& data = *GRAPHICDATA();
        data.m_CastFolders = {Sys(m_root + "/cast")};
        data.m_TextureQuality.clear();
        ASSERT_TRUE(data.Initialize(false));
        ASSERT_TRUE(LENSFLARE()->Initialize());
    }

    // The sun in the direction (x, y, z) from the camera.
    static void Sun(float x, float y, float z) { LIGHTSYSTEM()->m_kMasterDirection = NiPoint3(-x, -y, -z); }

    static bool AllHidden()
    {
        for (int i = 0; i < CLensFlareImpl::kFlareCount; ++i)
            if (!LENSFLARE()->GetFlare(i)->GetAppCulled())
                return false;
        return true;
    }

    graphicdatatest::RecordingHost m_host;
    NiRefPtr<RecordingRenderer> m_spRenderer;
    NiRefPtr<NiCamera> m_spCamera;
};

TEST_F(LensFlare, FlaresHangOnTheScreenWithTheirTexturesAndAdditiveBlending)
{
    // Texture 1 missing: flares 1, 3 and 5 go without a texture but with the material.
    Start({0, 2});
    CLensFlareImpl& flare = *LENSFLARE();
    EXPECT_TRUE(flare.IsInitialized());
    EXPECT_TRUE(flare.m_bVisible);
    EXPECT_EQ(m_host.registered, std::vector<std::string>{"CLensFlareImpl::Update/1"});
    EXPECT_EQ(flare.GetMaterial()->GetEmittance(), NiColor(0.5f, 0.5f, 0.5f));
    NiNode* screen = GUIGRAPHICSYSTEM()->m_spScreenCamera->GetScreenRoot();
    const int textures[7] = {0, -1, 2, -1, 2, -1, 2};
    for (int i = 0; i < CLensFlareImpl::kFlareCount; ++i)
    {
        NiScreenGeometry* quad = flare.GetFlare(i);
        ASSERT_NE(quad, nullptr);
        EXPECT_EQ(quad->GetParent(), screen) << i;
        auto* alpha = static_cast<NiAlphaProperty*>(quad->GetProperty(NiProperty::ALPHA));
        ASSERT_NE(alpha, nullptr);
        EXPECT_EQ(alpha->GetFlags(), 0x0001);
        EXPECT_EQ(quad->GetProperty(NiProperty::MATERIAL), flare.GetMaterial());
        auto* texturing = static_cast<NiTexturingProperty*>(quad->GetProperty(NiProperty::TEXTURING));
        if (textures[i] < 0)
        {
            EXPECT_EQ(texturing, nullptr) << i;
            continue;
        }
        ASSERT_NE(texturing, nullptr) << i;
        const WString name = WString(u"Flare") + static_cast<char16_t>(u'0' + textures[i]);
        EXPECT_EQ(texturing->GetBaseMap()->GetTexture(),
                  GRAPHICDATA()->FindEntry(u"environment", name)->m_Texture.Get())
            << i;
    }

    // Switching off takes the quads off the screen; on again makes them anew.
    flare.SetEnabled(false);
    EXPECT_FALSE(flare.IsInitialized());
    EXPECT_EQ(flare.GetFlare(0), nullptr);
    EXPECT_EQ(screen->GetChildCount(), 0u);
    EXPECT_EQ(m_host.unregistered, std::vector<std::string>{"CLensFlareImpl::Update"});
    flare.SetEnabled(true);
    EXPECT_EQ(flare.GetFlare(6)->GetParent(), screen);
    EXPECT_EQ(screen->GetChildCount(), 7u);
}

// Each shown case: flare i sits at t_i m + (1 - t_i) p with m the sun pixel p mirrored
// through the centre c, scaled |2 a_i|; the brightness is (R - |p - c|) / R.
TEST_F(LensFlare, SunOnTheScreenPlacesAndBrightensTheFlares)
{
    Start();
    struct Case
    {
        NiPoint3 sun;
        uint32 width, height;
        bool shown;
        float brightness; // < 0: only the relations are checked
    };
    const Case cases[] = {
        // Straight ahead: stacked at the centre, D under one pixel.
        {{1.0f, 0.0f, 0.0f}, 640, 480, true, 1.0f - std::sqrt(0.5f) / 400.0f},
        {{1.0f, 0.2f, 0.1f}, 640, 480, true, -1.0f},
        {{1.0f, -0.3f, -0.2f}, 800, 600, true, -1.0f},
        // Behind the camera, beside the view, or on a target without pixels: hidden.
        {{-1.0f, 0.0f, 0.0f}, 640, 480, false, 0.0f},
        {{0.2f, 1.0f, 0.0f}, 640, 480, false, 0.0f},
        {{1.0f, 0.0f, 0.0f}, 0, 0, false, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.sun.x << " " << c.sun.y << " " << c.sun.z << " " << c.width);
        m_spRenderer->m_uiWidth = c.width;
        m_spRenderer->m_uiHeight = c.height;
        Sun(c.sun.x, c.sun.y, c.sun.z);
        LENSFLARE()->Update(EventData{});
        if (!c.shown)
        {
            EXPECT_TRUE(AllHidden());
            continue;
        }
        const float cx = static_cast<float>(c.width) / 2.0f;
        const float cy = static_cast<float>(c.height) / 2.0f;
        const float r = std::sqrt(cx * cx + cy * cy);
        const NiPoint3 mirror = LENSFLARE()->GetFlare(0)->GetTranslate();
        const float d = std::sqrt((mirror.x - cx) * (mirror.x - cx) + (mirror.y - cy) * (mirror.y - cy));
        const float brightness = LENSFLARE()->GetMaterial()->GetEmittance().r;
        EXPECT_NEAR(brightness, (r - d) / r, 1e-5f);
        if (c.brightness >= 0.0f)
        {
            EXPECT_NEAR(brightness, c.brightness, 1e-5f);
        }
        const float px = 2.0f * cx - mirror.x;
        const float py = 2.0f * cy - mirror.y;
        for (int i = 0; i < CLensFlareImpl::kFlareCount; ++i)
        {
            NiScreenGeometry* quad = LENSFLARE()->GetFlare(i);
            EXPECT_FALSE(quad->GetAppCulled()) << i;
            const float t = kPositions[i];
            EXPECT_NEAR(quad->GetTranslate().x, t * mirror.x + (1.0f - t) * px, 1e-3f) << i;
            EXPECT_NEAR(quad->GetTranslate().y, t * mirror.y + (1.0f - t) * py, 1e-3f) << i;
            EXPECT_FLOAT_EQ(quad->GetTranslate().z, 0.3f) << i;
            EXPECT_FLOAT_EQ(quad->GetScale(), kScales[i]) << i;
        }
    }

    // Straight ahead the sun pixel of a 640 x 480 target is (319.5, 239.5).
    m_spRenderer->m_uiWidth = 640;
    m_spRenderer->m_uiHeight = 480;
    Sun(1.0f, 0.0f, 0.0f);
    LENSFLARE()->Update(EventData{});
    EXPECT_NEAR(LENSFLARE()->GetFlare(0)->GetTranslate().x, 320.5f, 1e-3f);
    EXPECT_NEAR(LENSFLARE()->GetFlare(0)->GetTranslate().y, 240.5f, 1e-3f);

    // The sky or the weather switched the flare off, or there is no camera: hidden.
    LENSFLARE()->m_bVisible = false;
    LENSFLARE()->Update(EventData{});
    EXPECT_TRUE(AllHidden());
    LENSFLARE()->m_bVisible = true;
    CAMERASYSTEM()->SetMaster(0);
    LENSFLARE()->Update(EventData{});
    EXPECT_TRUE(AllHidden());
}
} // namespace
} // namespace lensflaretest
