#pragma once
// An application for the frame's tests: no game, a clock and a sleep that the test
// drives, and a capture of the log records by their text.
#include <string>
#include <vector>

#include "base/GuiDX/GuiHostDX.h"
#include "base/application/Application.h"
#include "base/application/ApplicationState.h"
#include "base/gui/Manager.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/FileIndex.h"
#include "base/utils/StringConversion.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"

namespace apptest
{
// The texts of the console, error and debug records written while it lives, and the
// records whole.
class RecordCapture
{
public:
    RecordCapture()
    {
        Texts().clear();
        Records().clear();
        ERROR()->SetConsoleLog(true);
        ERROR()->SetDebugLog(true);
        for (auto set :
             {&ErrorImpl::SetConsoleListener, &ErrorImpl::SetErrorListener, &ErrorImpl::SetDebugListener})
            (ERROR()->*set)(NewCallback<FunctionCallback1Param<void, const WString&>>(&Add));
    }
    ~RecordCapture()
    {
        if (!ErrorImpl::Exists())
            return;
        ERROR()->SetConsoleListener(nullptr);
        ERROR()->SetErrorListener(nullptr);
        ERROR()->SetDebugListener(nullptr);
        ERROR()->SetDebugLog(false);
    }
    RecordCapture(const RecordCapture&) = delete;
    RecordCapture& operator=(const RecordCapture&) = delete;

    static std::vector<std::string>& Texts()
    {
        static std::vector<std::string> texts;
        return texts;
    }
    static std::vector<std::string>& Records()
    {
        static std::vector<std::string> records;
        return records;
    }
    static bool Has(const std::string& part)
    {
        for (const std::string& text : Texts())
            if (text.find(part) != std::string::npos)
                return true;
        return false;
    }

private:
    // Keeps the COMMENT part of a record.
    // Debugger output the application keeps in its console log is not the records under test.
    static void Add(const WString& record)
    {
        const String narrow = ToNarrow(record);
        if (narrow.find("FILE: \"Debugger\"") != String::npos)
            return;
        const std::size_t at = narrow.find("COMMENT: \"");
        std::string text(narrow.c_str());
        Records().push_back(text);
        if (at != String::npos)
            text = text.substr(at + 10);
        if (!text.empty() && text.back() == '"')
            text.pop_back();
        Texts().push_back(text);
    }
};

class TestApplication : public Application
{
public:
    TestApplication() : Application(u"Skyroute test") {}

    void SetupGameCallbacks() override {}
    bool InitializeGame() override { return m_bInitializeGame; }
    void ShutdownGame() override {}
    WString GetVersion() override { return u"test"; }
    void ReadGameSpecialFlags(IniFile&) override {}
    bool Render() override
    {
        ++m_iRenders;
        m_fClock += m_fFrameSeconds;
        return true;
    }
    bool GetTestLevelName(WString&) override { return false; }
    void AddApplicationStates() override {}
    void SaveGame() override { ++m_iSaves; }
    bool HasGameToSave() override { return m_bGameToSave; }
    bool ReloadShaders(bool) override
    {
        ++m_iShaderReloads;
        return true;
    }

    void AddState(const std::string& name, ApplicationState* state)
    {
        m_states[String(name.c_str())] = state;
    }

    // The clock stands still unless the test moves it; each slept millisecond moves it
    // by m_fSecondsPerSleptMs, and each waited second by a thousand times that.
    float ReadClock() override
    {
        m_reads.push_back(m_fClock);
        return m_fClock;
    }
    void SleepFor(uint32 milliseconds) override
    {
        m_sleeps.push_back(milliseconds);
        m_fClock += static_cast<float>(milliseconds) * m_fSecondsPerSleptMs;
    }
    void WaitFor(float seconds) override
    {
        m_waits.push_back(seconds);
        m_fClock += seconds * 1000.0f * m_fSecondsPerSleptMs;
    }

    // No display unless the test sets one: every mode fits.
    void GetDisplaySize(uint32& width, uint32& height) override
    {
        width = m_uDisplayWidth;
        height = m_uDisplayHeight;
    }

    // One of the level editor's dialogs is open while set.
    bool IsDialogActive() override { return m_bDialogActive; }

    bool m_bInitializeGame = true;
    bool m_bDialogActive = false;
    uint32 m_uDisplayWidth = 0;
    uint32 m_uDisplayHeight = 0;
    int m_iRenders = 0;
    int m_iSaves = 0;
    bool m_bGameToSave = true;
    int m_iShaderReloads = 0;
    float m_fClock = 0.0f;
    // The time each drawn frame takes on the clock.
    float m_fFrameSeconds = 0.0f;
    float m_fSecondsPerSleptMs = 0.001f;
    std::vector<uint32> m_sleeps;
    std::vector<float> m_waits;
    std::vector<float> m_reads;
};

// A "loadscreen" layout of bare parts, installed as the GUI's only menu folder for tests
// that never start the application: the load bar is built and opens and closes as in the
// program. Made after the application, it stands in for the application's GUI host.
class LoadScreenLayout final : public GuiHostDX
{
public:
    LoadScreenLayout()
    {
        const std::string folder = testsupport::MakeTempFolder("loadscreen");
        std::string table{'\xFF', '\xFE'};
        for (char c :
             std::string("Type|Parent|Name|Texture\nPicture||loadscreenbar|\nPicture||initial_right|\n"
                         "Picture||initial_left|\nPicture||loadingtext|\nPicture||versiontext|\n"
                         "Text||loadingtext|\nText||versiontext|\n"))
            table += {c, '\0'};
        testsupport::WriteFile(folder + "/loadscreen.txt", table);
        m_menu.SetFolders({ToWString16(win32::FromFileSystemPath(folder))});
        m_menu.Build();
        gui::GuiHost::Install(this);
    }
    ~LoadScreenLayout() override
    {
        gui::GuiHost::Remove(this);
    }
    LoadScreenLayout(const LoadScreenLayout&) = delete;
    LoadScreenLayout& operator=(const LoadScreenLayout&) = delete;

    int32 GetScreenWidth() const override { return 800; }
    int32 GetScreenHeight() const override { return 600; }
    const FileIndex& GetMenuFolders() const override { return m_menu; }
    const WStringList& GetCastFolders() const override { return m_cast; }

private:
    FileIndex m_menu{u""};
    WStringList m_cast;
};

// A state that writes what happens to it, with the load bar as it finds it.
class RecordingState : public ApplicationState
{
public:
    RecordingState(std::string name, std::vector<std::string>& log, int32 enterSteps = 2,
                   int32 leaveSteps = 1)
        : m_name(std::move(name)), m_log(log), m_iEnterSteps(enterSteps), m_iLeaveSteps(leaveSteps)
    {
    }

    void Tick() override { m_log.push_back("tick " + m_name); }
    void OnStateEnter(const String& previous) override
    {
        m_log.push_back("enter " + m_name + " from " + std::string(previous.c_str()) + Bar());
    }
    void OnStateLeave(const String& next) override
    {
        m_log.push_back("leave " + m_name + " to " + std::string(next.c_str()) + Bar());
    }
    int32 GetEnterSteps() override { return m_iEnterSteps; }
    int32 GetLeaveSteps() override { return m_iLeaveSteps; }
    void Shutdown() override { m_log.push_back("shutdown " + m_name); }
    void SetLocation(const WString& location) override
    {
        m_log.push_back("location " + m_name + " " + std::string(ToNarrow(location).c_str()));
    }

private:
    std::string Bar() const
    {
        gui::LoadBar* bar = GUIMANAGER()->GetLoadBar();
        if (!bar)
            return ", no bar";
        return bar->IsOpen() ? ", bar of " + std::to_string(bar->GetStepCount()) : ", bar closed";
    }

    std::string m_name;
    std::vector<std::string>& m_log;
    int32 m_iEnterSteps;
    int32 m_iLeaveSteps;
};
} // namespace apptest
