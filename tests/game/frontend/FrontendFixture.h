#pragma once
// The game windows' test ground: the GUI's fakes at 1024 x 768, an application whose data
// folders are the icon roots, layout tables and data records written into a temporary
// folder, and the console and debug records captured.
#include "../../base/application/TestApplication.h"
#include "../../base/gui/GuiTestSupport.h"

#include <filesystem>
#include <functional>

#include "../../support/DamageSweep.h"
#include "../../support/TestSupport.h"
#include "base/gameobject/DataObjectFill.h"
#include "base/gui/StdValues.h"
#include "base/utils/DataImpl.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "platform/win32/Win32.h"

namespace frontendtest
{
inline WString Sys(const std::string& path)
{
    return ToWString16(win32::FromFileSystemPath(path));
}

inline WString W(const std::string& text)
{
    return WString(text.begin(), text.end());
}

class FrontendFixture : public guitest::GuiFixture
{
protected:
    void SetUp() override
    {
        application.width = 1024;
        application.height = 768;
        GuiFixture::SetUp();
        m_folder = testsupport::MakeTempFolder("frontend");
        application.cast = {Sys(m_folder + "/cast")};
        IndexMenus();
        m_app.m_initFolders = {Sys(m_folder + "/d1"), Sys(m_folder + "/d2")};
    }
    void TearDown() override
    {
        if (DataImpl::Exists())
            DATA()->Destroy();
        if (LanguageImpl::Exists())
            LANGUAGE()->Destroy();
        GuiFixture::TearDown();
    }
    void IndexMenus()
    {
        application.menu = FileIndex(u"");
        application.menu.SetFolders({Sys(m_folder + "/init/menu"), Sys(m_folder + "/init/menu/1024x768")});
        application.menu.Build();
    }
    void WriteRaw(const std::string& relative, const std::string& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(m_folder + "/" + relative).parent_path());
        testsupport::WriteFile(m_folder + "/" + relative, bytes);
    }
    // A layout table as UTF-16LE with its byte-order mark, then the menu folders indexed again.
    void Table(const std::string& layout, const std::string& text)
    {
        std::string bytes{'\xFF', '\xFE'};
        for (char c : text)
            bytes += {c, '\0'};
        WriteRaw("init/menu/" + layout + ".txt", bytes);
        IndexMenus();
    }
    // The sample data's layout tables of the windows, as the game reads them.
    void SampleTables(const std::vector<std::string>& layouts)
    {
        for (const std::string& layout : layouts)
            WriteRaw("init/menu/" + layout + ".txt",
                     testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menu/" + layout + ".txt"));
        IndexMenus();
    }
    // The sample layout's damaged copies (truncated and byte-changed, seeded), each written and
    // indexed in turn for use(), which builds and runs its window on it and answers whether it
    // was built: more than ten copies, and one at least, build. The sample is written back after.
    void SweepSampleLayout(const std::string& layout, std::uint32_t seed, const std::function<bool()>& use)
    {
        testsupport::SweepSampleText(
            std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menu/" + layout + ".txt", seed,
            [&](const std::string& damaged) {
                WriteRaw("init/menu/" + layout + ".txt", damaged);
                IndexMenus();
            },
            use);
        SampleTables({layout});
    }
    // Data records ("menucontrollers/date.ini" = text) under the sample data's types.
    void UseData(const std::vector<std::pair<std::string, std::string>>& entries)
    {
        WriteRaw("data/datatypes.ini",
                 testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/datatypes.ini"));
        for (const auto& [relative, text] : entries)
            WriteRaw("data/" + relative, text);
        UtilsHost::Install(DataObjectFillHost());
        DataImpl* data = DATA();
        data->SetRootFolder(Sys(m_folder));
        data->m_scanPaths.push_back(u"data");
        data->m_typePaths.push_back(u"data");
        ASSERT_TRUE(data->Init());
    }
    // The icon path below data folder d1 or d2, as the texture store is asked for it.
    std::string IconPath(const std::string& root, const std::string& rest) const
    {
        std::string path = guitest::Narrow(Sys(m_folder + "/" + root)) + "\\menu\\icon\\" + rest;
        std::replace(path.begin(), path.end(), '/', '\\');
        return path;
    }

    apptest::RecordCapture records;
    apptest::TestApplication m_app;
    std::string m_folder;
};
} // namespace frontendtest
