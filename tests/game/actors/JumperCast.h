#pragma once
// A cast folder with one actor graphic, "actors\jumper", whose jump (404) holds its root at a
// given point for a given time: the motion path the transition and landing tests stand on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicDataEntry.h"
#include "base/utils/StringConversion.h"
#include "engine/animation/NiAnimation.h"
#include "engine/animation/NiCharacterAnimator.h"
#include "engine/animation/NiControllerSequence.h"
#include "engine/animation/NiKfmDocument.h"
#include "engine/main/Engine.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSceneStream.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"
#include "tests/game/objects/RootMotionClip.h"

namespace jumpercast
{
// Once per suite, around the loads.
inline void StartEngine()
{
    NiAnimation::RegisterLibrary();
    EngineStartup();
}
inline void StopEngine()
{
    EngineShutdown();
}

inline void Load(const NiPoint3& end, float length)
{
    const std::string cast = testsupport::MakeTempFolder("motionpath");
    const std::string folder = cast + "/actors";
    std::filesystem::create_directories(folder);
    NiRefPtr<NiNode> model = new NiNode;
    model->SetName("Root");
    NiSceneStream modelFile;
    modelFile.AddTopLevelObject(model);
    ASSERT_TRUE(modelFile.Save((folder + "/jumper.nif").c_str()));

    NiRefPtr<NiControllerSequence> clip = rootmotiontest::HoldingClip("jump", "Root", end, length);
    NiSceneStream clipFile;
    clipFile.AddTopLevelObject(clip);
    ASSERT_TRUE(clipFile.Save((folder + "/jump.kf").c_str()));
    // The scan files the description by name; the test builds its animator itself.
    std::ofstream(folder + "/jumper.kfm") << "x";

    GRAPHICDATA()->m_CastFolders = {ToWide(win32::WideToNarrow(win32::FromFileSystemPath(cast)))};
    ASSERT_TRUE(GRAPHICDATA()->Initialize(false));
    GraphicDataEntry* entry = GRAPHICDATA()->FindEntry(u"actors", u"jumper");
    ASSERT_NE(entry, nullptr);
    NiRefPtr<NiKfmDocument> document = new NiKfmDocument;
    document->SetModel("jumper.nif", "Root");
    document->DefineSequence(404, "jump", "jump.kf", 0);
    entry->m_ActorManager =
        NiCharacterAnimator::CreateFromDocument(document, (folder + "/jumper.kfm").c_str(), false, false, nullptr);
    ASSERT_NE(entry->m_ActorManager, nullptr);
    entry->m_RootMotionNode = "Root";
    ASSERT_TRUE(entry->BuildRootMotionPath(404));
}

inline void Unload()
{
    GRAPHICDATA()->Clear();
    GRAPHICDATA()->m_CastFolders.clear();
}
// A fixture Base with the cast loaded around each test; the jump's end and length are set in
// the derived fixture's constructor.
template <class Base>
class WithJumper : public Base
{
protected:
    static void SetUpTestSuite() { StartEngine(); }
    static void TearDownTestSuite() { StopEngine(); }
    void SetUp() override
    {
        Base::SetUp();
        Load(m_jumpEnd, m_jumpLength);
    }
    void TearDown() override
    {
        Unload();
        Base::TearDown();
    }

    NiPoint3 m_jumpEnd = NiPoint3(0.0f, 0.0f, 0.0f);
    float m_jumpLength = 1.0f;
};
} // namespace jumpercast
