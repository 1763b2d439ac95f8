/*
 * Builds throwaway cast folders on disk for the graphic tests and collects what the error service
 * sends to the console. A CastTree makes a temporary folder named after the running test, empties
 * one shared record list and hooks the console listener, which it unhooks when destroyed. Files
 * pass through Write(), which makes parent folders; Save() calls it before the scene stream opens
 * the path, and the walker, language and arrow helpers build on those two. AddFocusData() instead
 * sets up the shared data service, which outlives the tree until DropFocusData() destroys it.
 */
#include "GraphicDataTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "base/gameobject/DataObjectFill.h"
#include "base/utils/Callback.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "engine/animation/NiAnimation.h"
#include "engine/animation/NiControllerSequence.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSceneStream.h"
#include "engine/particles/NiParticle.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"
#include "tools/scenegen/SceneBuilders.h"

namespace graphicdatatest
{
namespace
{
// The listener is a free function without an object to reach, so the records live in one static
// list. Trees alive at the same time share it, and making a second one empties what the first has
// gathered.
std::vector<std::string>& ConsoleRecords()
{
    static std::vector<std::string> s_records;
    return s_records;
}

void CaptureConsole(const WString& record)
{
    ConsoleRecords().push_back(std::string(ToNarrow(record)));
}

std::string SystemPath(const std::string& fsPath)
{
    return win32::WideToNarrow(win32::FromFileSystemPath(fsPath));
}

// The comma expression runs both registrations while this file's statics are initialised, so
// scenes and particles can be streamed by the time a test body runs.
[[maybe_unused]] const bool g_libraries = (NiAnimation::RegisterLibrary(), NiParticle::RegisterLibrary(), true);
} // namespace

CastTree::CastTree()
{
    // GoogleTest gives a null test info when no test is running, so a tree must be made inside a
    // test or as a fixture member, not as a global.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    m_sRoot = testsupport::MakeTempFolder(std::string(test->test_suite_name()) + "_" + test->name());
    ConsoleRecords().clear();
    ERROR()->SetConsoleListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&CaptureConsole));
}

CastTree::~CastTree()
{
    ERROR()->SetConsoleListener(nullptr);
}

WString CastTree::Folder(const std::string& cast) const
{
    const std::string path = m_sRoot + "/" + cast;
    std::filesystem::create_directories(path);
    return ToWide(SystemPath(path));
}

void CastTree::Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const
{
    // The range constructor keeps zero bytes, and the std::string argument selects the other
    // overload.
    Write(relative, std::string(bytes.begin(), bytes.end()));
}

void CastTree::Write(const std::string& relative, const std::string& bytes) const
{
    const std::string fsPath = m_sRoot + "/" + relative;
    std::filesystem::create_directories(std::filesystem::path(fsPath).parent_path());
    const WString path = ToWide(SystemPath(fsPath));
    // A failed ASSERT leaves only this function: the failure is recorded, but the calling test
    // runs on.
    ASSERT_TRUE(win32::WriteFileReplace(path, bytes.data(), bytes.size())) << relative;
}

void CastTree::Save(const std::string& relative, NiObject* object) const
{
    // Writing an empty file first makes the parent folders, so the stream has a place to save to.
    Write(relative, std::string());
    NiSceneStream stream;
    stream.AddTopLevelObject(object);
    ASSERT_TRUE(stream.Save(SystemPath(m_sRoot + "/" + relative).c_str())) << relative;
}

void CastTree::WriteWalker(const std::string& castFolder) const
{
    for (const scenegen::Sample& sample : scenegen::GetSamples())
        if (std::string(sample.m_pcFileName) == "walker.nif")
            Save(castFolder + "/walker.nif", sample.m_pfnBuild());
    for (const scenegen::Clip& clip : scenegen::GetClips())
        Save(castFolder + "/" + clip.m_pcFileName, clip.m_pfnBuild());
    Write(castFolder + "/walker.kfm", scenegen::BuildWalkerTextKfm());
}

void CastTree::Declare(const std::vector<std::pair<std::string, std::string>>& labels) const
{
    // The literal is split after the byte order mark because a hex escape takes every hex digit
    // that follows: unsplit, the "f" of "folder" would become part of the escape.
    std::u16string text = u"\xFEFF" u"folder\tlabel\ttextual\n";
    // The label doubles as its own text: the pair pics, sign gives the row "pics", "sign", "sign".
    for (const auto& [folder, label] : labels)
        text += ToWide(folder + "\t" + label + "\t" + label + "\n");
    // The length is passed in bytes, two for each UTF-16 unit, because ASCII characters leave zero
    // bytes that would end a C string early.
    Write("text/en.txt", std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2));
    ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {ToWide(SystemPath(m_sRoot + "/text"))}, false));
}

const std::vector<std::string>& CastTree::Console() const
{
    return ConsoleRecords();
}

bool CastTree::Logged(const std::string& part) const
{
    for (const std::string& record : ConsoleRecords())
        if (record.find(part) != std::string::npos)
            return true;
    return false;
}

const std::vector<std::uint8_t>& SmallPng()
{
    static const std::vector<std::uint8_t> s_png = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
        0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d,
        0x24, 0x00, 0x00, 0x00, 0x14, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xe0, 0x12, 0x91, 0xfb,
        0xaf, 0x61, 0x64, 0xd3, 0xc0, 0x00, 0x63, 0x00, 0x00, 0x26, 0x5d, 0x04, 0xa3, 0xb3, 0x8c, 0x97,
        0xe1, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    return s_png;
}

std::vector<std::uint8_t> GreyTga(std::uint16_t width, std::uint16_t height)
{
    std::vector<std::uint8_t> file = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (const std::uint16_t value : {width, height})
    {
        // Low byte first: a width of 300 (0x012C) is written as 2C 01.
        file.push_back(static_cast<std::uint8_t>(value & 0xFF));
        file.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    file.push_back(24);
    file.push_back(0x20);
    // Three bytes for each pixel follow the 18 header bytes, so an 8 x 8 image is 18 + 192 = 210
    // bytes. Starting from size_t{3} keeps the product out of int, which two large 16-bit sides
    // would overflow.
    file.resize(file.size() + std::size_t{3} * width * height, 128);
    return file;
}
void AddFocusData(const std::string& root)
{
    testsupport::WriteFile(root + "/focusdata/datatypes.ini",
                           "objectsperlength = float\nspeedfactor = float\nheightoffset = float\n"
                           "selectioncolor = vec3float\nhighlightcolor = vec3float\nisenabled = bool\n");
    testsupport::WriteFile(root + "/focusdata/focus.ini",
                           "objectsperlength = 0.001\nspeedfactor = 1000\nheightoffset = 100\n");
    // The deep-sea volumes' settings, off.
    testsupport::WriteFile(root + "/focusdata/deepseavolumes.ini", "isenabled = 0\n");
    DataImpl* data = DATA();
    // A service that already has scan paths keeps its root folder; only a fresh one is pointed at
    // root.
    if (data->m_scanPaths.empty())
        data->SetRootFolder(ToWide(SystemPath(root)));
    // The folder joins each list once, so calling this again adds no duplicate.
    for (auto* paths : {&data->m_scanPaths, &data->m_typePaths})
        if (std::find(paths->begin(), paths->end(), u"focusdata") == paths->end())
            paths->push_back(u"focusdata");
    UtilsHost::Install(DataObjectFillHost());
    EXPECT_TRUE(data->Init());
}

void WriteFocusArrow(const CastTree& tree, const std::string& cast)
{
    tree.Save(cast + "/arrow.nif", scenegen::BuildArrow());
}

void ProvideFocusMarks(const CastTree& tree, const std::string& cast)
{
    AddFocusData(tree.FsPath("data"));
    WriteFocusArrow(tree, cast);
}

void DropFocusData()
{
    // Asking first lets a test call this even when the data service was never started.
    if (DataImpl::Exists())
        DATA()->Destroy();
}
} // namespace graphicdatatest
