#pragma once
// A GUI fixture with a temporary data folder: layout tables in init/menu, style records
// under data/, language tables in text/, and a scripted message pump for modal loops.
#include <deque>
#include <filesystem>
#include <functional>

#include "../../support/TestSupport.h"
#include "GuiTestSupport.h"
#include "base/gameobject/DataObjectFill.h"
#include "base/gui/StdValues.h"
#include "base/utils/DataImpl.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "platform/win32/Win32.h"

namespace guitest
{
// The message box's buttons and texts, beneath a background row of the test's own.
inline const char* const kMessageBoxRows = "Button||button1||10|150|100|30\n"
                                           "Text|button1|button1text||10|150|100|30\n"
                                           "Button||button2||150|150|100|30\n"
                                           "Text|button2|button2text||150|150|100|30\n"
                                           "Button||button3||290|150|100|30\n"
                                           "Text|button3|button3text||290|150|100|30\n"
                                           "Button||exit||370|0|30|30\n"
                                           "Text||captiontext||10|10|380|20\n"
                                           "Text||text||10|40|380|60\n";

// The steps a test's modal loops run: each call of the pump runs the next step; the frame
// ticks the GUI, and a loop that runs out of steps and frames is ended so that a failing
// test cannot hang.
struct ModalScript
{
    bool RunNextStep()
    {
        if (script.empty())
            return false;
        auto step = std::move(script.front());
        script.pop_front();
        step();
        return true;
    }
    void TickFrame(gui::Manager* manager)
    {
        EventData tick;
        tick.type = evtTimer;
        manager->UpdateGui(tick);
        if (++frames > 2000)
        {
            ADD_FAILURE() << "a modal loop did not end";
            manager->ResetModalState();
        }
    }

    std::deque<std::function<void()>> script;
    int32 frames = 0;
};

class GuiDataFixture : public GuiFixture, public ModalScript
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        m_folder = testsupport::MakeTempFolder("guidata");
        application.cast = {Sys(m_folder + "/cast")};
        IndexMenus();
        manager->SetMessageCallback(NewCallback<MethodCallback<GuiDataFixture, bool>>(this, &GuiDataFixture::Pump));
        manager->SetFrameCallback(NewCallback<MethodCallback<GuiDataFixture>>(this, &GuiDataFixture::Frame));
    }
    void TearDown() override
    {
        if (DataImpl::Exists())
            DATA()->Destroy();
        gui::StdValues::Instance()->Destroy();
        if (LanguageImpl::Exists())
            LANGUAGE()->Destroy();
        GuiFixture::TearDown();
    }
    static WString Sys(const std::string& path) { return ToWString16(win32::FromFileSystemPath(path)); }
    static WString W(const std::string& text) { return WString(text.begin(), text.end()); }
    // ASCII as UTF-16LE with its byte-order mark.
    void WriteUtf16(const std::string& relative, const std::string& text)
    {
        std::string bytes = "\xFF\xFE";
        for (char c : text)
            bytes += std::string{c, '\0'};
        Write(relative, bytes);
    }
    void Write(const std::string& relative, const std::string& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(m_folder + "/" + relative).parent_path());
        testsupport::WriteFile(m_folder + "/" + relative, bytes);
    }
    void IndexMenus()
    {
        application.menu = FileIndex(u"");
        application.menu.SetFolders({Sys(m_folder + "/init/menu")});
        application.menu.Build();
    }
    void Table(const std::string& layout, const std::string& rows)
    {
        WriteUtf16("init/menu/" + layout + ".txt",
                   "Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY\n" + rows);
        IndexMenus();
    }
    // Rows "folder\tlabel\ttextual\thint\taudio".
    void Language(const std::string& rows)
    {
        WriteUtf16("text/en.txt", "folder\tlabel\ttextual\thint\taudio\n" + rows);
        ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {Sys(m_folder + "/text")}, false));
    }
    // The sample data's parameter types with the given records ("folder/name.ini", text).
    void Data(const std::vector<std::pair<std::string, std::string>>& records)
    {
        Write("data/datatypes.ini",
              testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/datatypes.ini"));
        for (const auto& [relative, text] : records)
            Write("data/" + relative, text);
        UtilsHost::Install(DataObjectFillHost());
        DataImpl* data = DATA();
        data->SetRootFolder(Sys(m_folder));
        data->m_scanPaths.push_back(u"data");
        data->m_typePaths.push_back(u"data");
        ASSERT_TRUE(data->Init());
    }
    void Key(int32 key)
    {
        manager->KeyPress(Event(evtKeyPress, key));
        manager->KeyRelease(Event(evtKeyRelease, key));
    }
    void Character(char16_t character) { manager->KeyPressChar(Event(evtChar, 0, character)); }
    void Click(int32 x, int32 y)
    {
        MoveTo(x, y);
        manager->KeyPress(Event(evtKeyPress, kInputMouseLeft));
        manager->KeyRelease(Event(evtKeyRelease, kInputMouseLeft));
    }

    std::string m_folder;

private:
    bool Pump() { return RunNextStep(); }
    void Frame() { TickFrame(manager); }
};
} // namespace guitest
