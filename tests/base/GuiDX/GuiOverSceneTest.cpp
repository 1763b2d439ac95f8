// A window drawn over the 3D scene leaves nothing behind: the engine's renderer draws the
// next frame as it drew the one before, on the OpenGL device.
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/GuiDX/GuiRendererDX.h"
#include "base/GuiDX/GuiTextureManager.h"
#include "base/gui/IGuiTexture.h"
#include "engine/dx9renderer/SceneDrawFixture.h"
#include "engine/main/NiFogProperty.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiZBufferProperty.h"
#include "platform/d3d9/DeviceChoice.h"
#include "tests/base/GuiDX/GuiDXTestSupport.h"

namespace
{
constexpr std::uint32_t kSide = 96;
// Half the edge of the sample cube.
constexpr float kHalfEdge = 0.5f;
// The probes fall on the checker's dark squares, whose blue is 40 (a 0 to 255 scale): more
// blue than that comes from the fog.
const NiColor kFog(0.0f, 0.0f, 1.0f);
using Rgb = std::array<int, 3>;

class GuiOverScene : public scenedraw::SceneDraw
{
protected:
    void SetUp() override
    {
        SceneDraw::SetUp();
        gui::GuiHost::Install(&m_application);
        std::string why;
        if (!rendertest::UseOpenGLDevice(why))
            GTEST_SKIP() << "no OpenGL 2.1 context: " << why;
        m_bOpenGL = true;
        rendertest::Arguments arguments;
        arguments.width = arguments.height = kSide;
        m_spRenderer = rendertest::Create(arguments);
        ASSERT_TRUE(m_spRenderer);
        IDirect3DDevice9* device = m_spRenderer->GetD3DDevice();
        GUIDEVICE()->SetDevice(device);
        ASSERT_TRUE(GUIRENDERERDX()->Initialize(device, u"DejaVu Sans Mono", 12));
        m_pPanel = GUITEXTUREMANAGER()->AddColourTexture(16, 16, gui::GuiColor{0.8f, 0.7f, 0.6f, 0.75f});
        ASSERT_NE(m_pPanel, nullptr);
        // Above and beside the cube, so that three faces show; fog runs from the near to the
        // far plane, a little behind the cube.
        Look(Scene(), NiPoint3(-3.0f, -1.75f, 1.5f),
             NiViewFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 10.0f, false));
    }
    void TearDown() override
    {
        // The GUI lets go of its device objects before the renderer's device goes.
        guidxtest::DestroySingletons();
        m_spCamera = nullptr;
        m_spRenderer = nullptr;
        if (m_bOpenGL)
            d3d9::UseRecordingDevice();
        gui::GuiHost::Install(nullptr);
        SceneDraw::TearDown();
    }

    // The sample lit cube (a sun, a material, the checker map) drawn by the fixed-function
    // path, fogged, with its back faces culled and no depth test: culling alone hides the far
    // faces, so a cull mode left behind shows.
    static NiRefPtr<NiNode> Scene()
    {
        NiRefPtr<NiNode> root = scenegen::BuildLitCube();
        auto* cube = static_cast<NiGeometry*>(root->GetAt(0));
        cube->SetShader(nullptr);
        auto* depth = static_cast<NiZBufferProperty*>(cube->GetProperty(NiProperty::ZBUFFER));
        depth->SetZBufferTest(false);
        depth->SetZBufferWrite(false);
        auto* fog = new NiFogProperty;
        fog->SetFog(true);
        fog->SetFogColor(kFog);
        fog->SetDepth(1.0f);
        cube->AddProperty(fog);
        return root;
    }

    // One frame: cleared, the scene, then the window when asked, presented; the probes are
    // read back before the present.
    std::vector<Rgb> Frame(bool window, const std::vector<std::array<std::uint32_t, 2>>& probes)
    {
        m_spRenderer->SetClearColor(NiColor(0.0f, 0.0f, 0.0f));
        m_spRenderer->ClearTarget(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
        m_spCamera->Click();
        if (window)
        {
            m_spRenderer->BeginScene();
            DrawWindow();
            m_spRenderer->EndScene();
        }
        std::vector<Rgb> read;
        NiRefPtr<NiPixelData> pixels = m_spRenderer->CaptureFrameBufferPixels(nullptr);
        EXPECT_TRUE(pixels && pixels->GetLayout().GetBytesPerPixel() == 4);
        for (const auto& [x, y] : probes)
            read.push_back(pixels ? PixelOf(*pixels, x, y) : Rgb{-1, -1, -1});
        m_spRenderer->PresentFrame();
        return read;
    }

    // A window as the GUI draws one: a tinted panel, a caption, an outline and a rule.
    void DrawWindow()
    {
        GuiRendererDX* gui = GUIRENDERERDX();
        gui->BeginPass();
        gui::GuiTransform record;
        m_pPanel->ComputeStretchTransform(record, 4.0f, 4.0f, 70.0f, 50.0f);
        gui->DrawTexturedQuad(record, m_pPanel, gui::GuiColor{1.0f, 1.0f, 1.0f, 1.0f},
                              gui::GuiColor{0.1f, 0.0f, 0.2f, 0.0f}, nullptr);
        const char16_t caption[] = u"Hangar";
        gui->DrawText(gui::GuiRect{8, 8, 70, 30}, gui::GuiColor{0.0f, 0.0f, 0.0f, 1.0f}, 0, caption, 6);
        gui->DrawRectangle(4.0f, 4.0f, 70.0f, 50.0f, gui::GuiColor{1.0f, 1.0f, 0.0f, 1.0f}, 2.0f);
        const gui::GuiPoint rule[2] = {{8.0f, 32.0f}, {66.0f, 32.0f}};
        gui->DrawLineStrip(rule, 2, gui::GuiColor{1.0f, 0.0f, 0.0f, 1.0f}, 1.0f);
        gui->EndPass();
    }

    static Rgb PixelOf(const NiPixelData& pixels, std::uint32_t x, std::uint32_t y)
    {
        std::uint32_t value = 0;
        std::memcpy(&value, pixels.GetPixels(0) + (std::size_t(y) * pixels.GetWidth() + x) * 4, 4);
        Rgb out{};
        for (unsigned channel = 0; channel < 3; ++channel)
        {
            std::uint32_t mask = pixels.GetLayout().GetMask(channel);
            std::uint32_t shifted = value & mask;
            while (mask && !(mask & 1))
                mask >>= 1, shifted >>= 1;
            out[channel] = static_cast<int>(shifted);
        }
        return out;
    }

    // The pixel a point of the world falls on.
    std::array<std::uint32_t, 2> PixelAt(const NiPoint3& point) const
    {
        float x = 0.0f, y = 0.0f;
        EXPECT_TRUE(m_spCamera->WorldPtToScreenPt(point, x, y));
        return {static_cast<std::uint32_t>(x * kSide), static_cast<std::uint32_t>((1.0f - y) * kSide)};
    }

    guidxtest::FakeApplication m_application;
    gui::IGuiTexture* m_pPanel = nullptr;
    bool m_bOpenGL = false;
};

TEST_F(GuiOverScene, TheSceneAfterAWindowIsDrawnAsBefore)
{
    // Probes on the three faces the camera sees, amid the checker's dark squares (the same
    // four on each face), and one on the background.
    struct Face
    {
        NiPoint3 normal, across, up;
    };
    const Face faces[] = {{{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                          {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                          {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}};
    std::vector<std::array<std::uint32_t, 2>> probes;
    for (const Face& face : faces)
        for (const float a : {-0.625f, 0.375f})
            for (const float b : {-0.625f, 0.375f})
                probes.push_back(PixelAt((face.normal + face.across * a + face.up * b) * kHalfEdge));
    probes.push_back({1, kSide - 2});

    const std::vector<Rgb> before = Frame(false, probes);
    Frame(true, probes);
    const std::vector<Rgb> after = Frame(false, probes);

    ASSERT_EQ(before.size(), probes.size());
    for (std::size_t i = 0; i + 1 < probes.size(); ++i)
    {
        EXPECT_GT(before[i][2], 60) << "probe " << i << " is fogged";
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(after[i][c], before[i][c], 2)
                << "probe " << i << " at " << probes[i][0] << ", " << probes[i][1] << " channel " << c;
    }
    // The faces are lit each their own way: the light reaches them at three angles, and the
    // first probe of each face is on the same texel.
    EXPECT_GT(std::abs(before[0][0] - before[4][0]) + std::abs(before[4][0] - before[8][0]), 20);
    EXPECT_EQ(after.back(), before.back()) << "the background";
}
} // namespace
