/*
 * Runs whole frames through a camera and hands back the device calls they made as text. A test
 * calls Make for the renderer, Look to aim a camera at its scene, then Frame; the order matters,
 * because Look gives the renderer to the camera and Frame draws with that camera. Reports raised
 * on the way join the same transcript through a shared device pointer.
 */
#pragma once
// Scenes drawn by a camera on the recording device, shared by the renderer's and the
// shader libraries' scene transcripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RendererTestSupport.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiImageProcessor.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPlaceholderTextures.h"
#include "engine/main/NiShaderRegistry.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiViewFrustum.h"
#include "engine/shaders/NiD3DShaderFramework.h"
#include "platform/d3d9/D3DTranscript.h"
#include "support/TestSupport.h"
#include "tests/engine/main/ReportingEngineHost.h"
#include "tools/scenegen/SceneBuilders.h"

namespace scenedraw
{
// Not owned. Make sets it and TearDown clears it before the renderer goes, so a report raised
// during set-up or shutdown is dropped instead of reaching a device that is not there.
inline RecordingDevice* g_pkNotes = nullptr;

// Shader-system reports go into the transcript where they happen.
inline int NoteReport(const char* message, std::uint32_t, bool)
{
    if (g_pkNotes)
    {
        std::string text = message;
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        g_pkNotes->AddNote("report: " + text);
    }
    return 0;
}

// Scenes drawn by a camera on the recording device: the view, the scene, the draws, the
// end and the present, as a frame runs them.
class SceneDraw : public testing::Test
{
protected:
    // Relative file names resolve in the temporary folder from here on, so a scene finds the
    // checker texture by its bare name. The text mode is set as the default before a test makes
    // its device.
    void SetUp() override
    {
        m_kPreviousFolder = std::filesystem::current_path();
        const std::string folder = testsupport::MakeTempFolder("scenes");
        const std::vector<std::uint8_t> checker = scenegen::MakeCheckerTga();
        testsupport::WriteFile(folder + "/" + scenegen::kCheckerFileName,
                               std::string(checker.begin(), checker.end()));
        std::filesystem::current_path(folder);
        NiImageHandler::SetCurrent(new NiImageProcessor);
        NiD3DShaderFramework::Startup();
        d3d9::SetDefaultTranscriptMode(D3DTranscript::Mode::Text);
    }
    // The camera was given the renderer, so it is released first. The profile, transcript mode,
    // image handler and current folder are process-wide and are put back for the next test.
    void TearDown() override
    {
        g_pkNotes = nullptr;
        m_spCamera = nullptr;
        m_spRenderer = nullptr;
        NiD3DShaderFramework::Shutdown();
        d3d9::SetDefaultTranscriptMode(D3DTranscript::Mode::Counting);
        rendertest::UseProfile(d3d9::ShaderModel3Profile());
        NiImageHandler::SetCurrent(nullptr);
        NiPlaceholderTextures::ReleaseAll();
        std::filesystem::current_path(m_kPreviousFolder);
    }

    RecordingDevice& Make(const D3DCapabilityProfile& profile)
    {
        rendertest::UseProfile(profile);
        rendertest::Arguments arguments;
        arguments.width = 640;
        arguments.height = 480;
        m_spRenderer = rendertest::Create(arguments);
        EXPECT_NE(m_spRenderer, nullptr) << NiDX9Renderer::GetLastErrorString();
        g_pkNotes = &rendertest::DeviceOf(*m_spRenderer);
        return *g_pkNotes;
    }

    // A camera at the eye (by default (-6, 0, 0)) looking at the origin, z up.
    void Look(NiAVObject* scene, const NiPoint3& eye = NiPoint3(-6.0f, 0.0f, 0.0f),
              const NiViewFrustum& frustum = NiViewFrustum(-0.5f, 0.5f, 0.375f, -0.375f, 1.0f, 100.0f, false))
    {
        scene->Update(0.0f);
        scene->RefreshProperties();
        scene->RefreshEffects();
        m_spCamera = new NiCamera;
        m_spCamera->SetViewFrustum(frustum);
        m_spCamera->SetTranslate(eye);
        // The first update brings the camera's world position up to date before it is aimed; the
        // one after LookAtWorldPoint carries the new rotation into the world transform.
        m_spCamera->Update(0.0f);
        m_spCamera->LookAtWorldPoint(NiPoint3(0.0f, 0.0f, 0.0f), NiPoint3(0.0f, 0.0f, 1.0f));
        m_spCamera->Update(0.0f);
        m_spCamera->SetRenderer(m_spRenderer);
        m_spCamera->SetScene(scene);
    }

    // One frame; the transcript holds only the frame.
    const std::vector<std::string>& Frame(RecordingDevice& device)
    {
        device.Transcript().Clear();
        m_spCamera->Click();
        m_spCamera->PresentFrame();
        return device.GetTranscript();
    }

    NiRefPtr<NiDX9Renderer> m_spRenderer;
    NiRefPtr<NiCamera> m_spCamera;
    testsupport::ReportingEngineHost<> m_kReports{&NoteReport};
    std::filesystem::path m_kPreviousFolder;
};

// Looks through the direct children in order and does not descend into nested nodes. An empty slot
// or another type fails the cast and is skipped.
inline NiTriShape* FirstShape(NiNode* root)
{
    for (std::uint32_t i = 0; i < root->GetChildCount(); ++i)
        if (auto* shape = dynamic_cast<NiTriShape*>(root->GetAt(i)))
            return shape;
    return nullptr;
}
} // namespace scenedraw
