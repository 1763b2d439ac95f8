#pragma once
// The GUI fixture with a temporary data folder: layout tables (UTF-16) in its menu
// folders, texture files in its cast folder and language tables, written as a test needs
// them and indexed as a start of the program would.
#include <algorithm>
#include <filesystem>

#include "../../support/TestSupport.h"
#include "GuiTestSupport.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "platform/win32/Win32.h"

namespace guitest
{
inline WString SysPath(const std::string& path)
{
    return ToWString16(win32::FromFileSystemPath(path));
}

// ASCII text as UTF-16LE with its byte-order mark.
inline std::string Utf16Text(const std::string& text)
{
    std::string bytes{'\xFF', '\xFE'};
    for (char c : text)
    {
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    return bytes;
}

class MenuTableFixture : public GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        m_folder = testsupport::MakeTempFolder("menutables");
        application.cast = {SysPath(m_folder + "/cast")};
        IndexMenus();
    }
    void TearDown() override
    {
        if (LanguageImpl::Exists())
            LANGUAGE()->Destroy();
        GuiFixture::TearDown();
    }
    void IndexMenus()
    {
        application.menu = FileIndex(u"");
        application.menu.SetFolders({SysPath(m_folder + "/init/menu")});
        application.menu.Build();
    }
    void Write(const std::string& relative, const std::string& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(m_folder + "/" + relative).parent_path());
        testsupport::WriteFile(m_folder + "/" + relative, bytes);
    }
    // init/menu/<layout>.txt
    void Table(const std::string& layout, const std::string& text)
    {
        Write("init/menu/" + layout + ".txt", Utf16Text(text));
        IndexMenus();
    }
    // A texture file the fake texture manager loads (64 x 64), under cast/menu/; the path
    // as the layout loader asks for it.
    std::string Texture(const std::string& relative)
    {
        Write("cast/menu/" + relative, std::string(1, '\0'));
        WString path = application.cast.front() + u"\\menu\\" + ToWide(relative);
        std::replace(path.begin(), path.end(), u'/', u'\\');
        textures.files.push_back(Narrow(path));
        return Narrow(path);
    }
    // Language rows "folder\tlabel\ttext" under the header, loaded as language "en".
    void Language(const std::string& rows)
    {
        Write("text/en.txt", Utf16Text("folder\tlabel\ttextual\n" + rows));
        LANGUAGE()->LoadLanguage(u"en", {SysPath(m_folder + "/text")}, false);
    }

    // Debug records written while fn runs.
    template <class Fn>
    static std::vector<std::string> DebugRecords(Fn fn)
    {
        static std::vector<std::string> records;
        records.clear();
        ErrorImpl* error = ERROR();
        const bool debugOn = error->m_bDebugLog;
        error->m_bDebugLog = true;
        error->SetDebugListener(NewCallback<FunctionCallback1Param<void, const WString&>>(
            +[](const WString& text) { records.push_back(Narrow(text)); }));
        fn();
        error->SetDebugListener(nullptr);
        error->m_bDebugLog = debugOn;
        return records;
    }

    std::string m_folder;
};
} // namespace guitest
