#pragma once
// The head-up display's test ground: the game windows' fixture (the GUI's fakes at 1024 x 768,
// a temporary folder of layouts, data and texts, the records captured), a scripted pump for
// the modal loops, a recording host for what the windows ask of the game, notice settings, and
// speech over OpenAL's null output from sound files of a few seconds.
#include "../frontend/FrontendFixture.h"

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../../base/application/audio/AudioTestSupport.h"
#include "../../base/gui/GuiDataFixture.h"
#include "../../support/DamageSweep.h"
#include "base/application/audio/AudioHost.h"
#include "base/application/audio/AudioSystem.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Manager.h"
#include "base/gui/MessageBoxW.h"
#include "base/utils/EventData.h"
#include "game/events/NoticeSystem.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/HudHost.h"

namespace hudtest
{
using frontendtest::Sys;
using frontendtest::W;
using apptest::RecordCapture;

// Every call the windows make upward, as "name argument".
class RecordingHudHost : public HudHost
{
public:
    void TakeScreenshot() override { calls.push_back("screenshot"); }
    bool SaveUser() override
    {
        calls.push_back("save");
        return saveAllowed;
    }
    bool LoadUser() override
    {
        calls.push_back("load");
        return true;
    }
    void SetStateAndLocation(const String& state, const WString&) override
    {
        calls.push_back("state " + std::string(state.c_str()));
    }
    bool IsGameStateName(const String&) override { return gameState; }
    bool IsMeetingPresenting() override { return meetingPresenting; }

    std::vector<std::string> calls;
    bool saveAllowed = true;
    bool gameState = true;
    bool meetingPresenting = false;
};

class HudFixture : public frontendtest::FrontendFixture, public guitest::ModalScript
{
protected:
    void SetUp() override
    {
        FrontendFixture::SetUp();
        HudHost::Install(&hud);
        manager->SetMessageCallback(NewCallback<MethodCallback<HudFixture, bool>>(this, &HudFixture::Pump));
        manager->SetFrameCallback(NewCallback<MethodCallback<HudFixture>>(this, &HudFixture::Frame));
    }
    void TearDown() override
    {
        HudHost::Remove(&hud);
        ClearWindowAccessors();
        if (AudioSystem::Exists())
        {
            AudioSystem::Instance()->Destroy();
            AudioSystem::GetAudioFolderList().clear();
            AudioSystem::SetWindowHandle(nullptr);
            AudioHost::Remove(&m_listener);
            SpeechVolumePercent = 0;
        }
        testsupport::TearDownSingletons();
        FrontendFixture::TearDown();
    }
    // A table of rows "Type|Name|Texture|x|y|w|h" (pixels of the 1024 x 768 screen), its header
    // added. A row marked "@" is written as fractions of the screen: a button placed in pixels
    // gets its picture laid out over the whole screen, so toggles, hit on their pictures, are
    // placed as the sample layouts place them (choose values that the fractions hold exactly).
    void Layout(const std::string& name, const std::string& rows)
    {
        std::string table = "Type|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY|Parent|UVPosX|UVPosY|UVSizeX|"
                            "UVSizeY\n";
        std::istringstream lines(rows);
        for (std::string line; std::getline(lines, line);)
        {
            if (line.empty() || line[0] != '@')
            {
                table += line + "\n";
                continue;
            }
            std::vector<std::string> cells;
            std::istringstream parts(line.substr(1));
            for (std::string cell; std::getline(parts, cell, '|');)
                cells.push_back(cell);
            const double size[4] = {1024.0, 768.0, 1024.0, 768.0};
            std::string uv;
            for (int i = 0; i < 4; ++i)
                uv += "|" + std::to_string(std::stod(cells[3 + i]) / size[i]);
            table += cells[0] + "|" + cells[1] + "|" + cells[2] + "|||||" + uv + "\n";
        }
        Table(name, table);
    }
    // Rows "folder\tlabel\ttextual\thint\taudio".
    void Language(const std::string& rows)
    {
        std::string bytes{'\xFF', '\xFE'};
        for (char c : "folder\tlabel\ttextual\thint\taudio\n" + rows)
            bytes += {c, '\0'};
        WriteRaw("text/en.txt", bytes);
        ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {Sys(m_folder + "/text")}, false));
    }
    NoticeSettings& Settings(const char* key, float fadeOut)
    {
        NoticeSettings settings;
        settings.m_sName = key;
        settings.m_fAutoFadeOut = fadeOut;
        NOTICESYSTEM()->m_settings.push_back(settings);
        return NOTICESYSTEM()->m_settings.back();
    }
    // Audio on the null output; the files "speech\<name>.wav" play two seconds each.
    void StartAudio(const std::vector<std::string>& speeches)
    {
        audiotest::UseNullOutput();
        audiotest::WavSpec spec;
        const std::string wav = audiotest::WavFile(spec, audiotest::CountingData(spec.rate * 4));
        for (const std::string& name : speeches)
            WriteRaw("audio/speech/" + name + ".wav", wav);
        AudioSystem::GetAudioFolderList().push_back(Sys(m_folder + "/audio"));
        AudioSystem::SetWindowHandle(reinterpret_cast<win32::WindowObject*>(&m_audioWindow));
        SpeechVolumePercent = 100;
        // A listener placed: sounds play rather than wait for a camera.
        AudioHost::Install(&m_listener);
        ASSERT_TRUE(AUDIOSYSTEM()->Initialize());
    }
    // The next question's answer, pressed during its loop: the showing box's button at index.
    void ScriptAnswer(int index)
    {
        script.push_back([this, index] {
            for (auto it = manager->GetMessageBoxes().rbegin(); it != manager->GetMessageBoxes().rend(); ++it)
                if ((*it)->IsOpen() || (*it)->IsOpening())
                {
                    (*it)->GetButton(index)->FireEvent(gui::evtClicked);
                    return;
                }
            ADD_FAILURE() << "no box shows";
        });
    }
    // One tick of the GUI: every visible window updates.
    void Tick(int32 count = 1)
    {
        for (int32 i = 0; i < count; ++i)
            manager->UpdateGui(Event(evtTimer));
    }
    // The sample layouts of the source's data, its built cast and the icon table, for the
    // benchmarks that run windows on this fixture by hand.
    void UseSampleMenusAndIcons()
    {
        application.menu = FileIndex(u"");
        application.menu.SetFolders({frontendtest::Sys(SKYROUTE_SOURCE_DIR "/data/init/menu")});
        application.menu.Build();
        application.cast = {frontendtest::Sys(SKYROUTE_BINARY_DIR "/data/cast")};
        LoadGameIcons();
    }
    // The handler of that name registered with the GUI's host, run once.
    bool RunHandler(const std::string& name)
    {
        for (auto it = host.handlers.rbegin(); it != host.handlers.rend(); ++it)
            if (it->name == name)
                return (*it->callback)(Event(evtTimer));
        ADD_FAILURE() << "no handler " << name;
        return false;
    }
    void Click(int32 x, int32 y)
    {
        MoveTo(x, y);
        manager->KeyPress(Event(evtKeyPress, kInputMouseLeft));
        manager->KeyRelease(Event(evtKeyRelease, kInputMouseLeft));
    }
    void Key(int32 key)
    {
        manager->KeyPress(Event(evtKeyPress, key));
        manager->KeyRelease(Event(evtKeyRelease, key));
    }
    const guitest::FakeHost::Handler* Handler(const std::string& name) const
    {
        for (auto it = host.handlers.rbegin(); it != host.handlers.rend(); ++it)
            if (it->name == name)
                return &*it;
        return nullptr;
    }

    RecordingHudHost hud;

private:
    struct ListenerHost : AudioHost
    {
        bool GetMasterCamera(NiPoint3& position, NiPoint3& direction, NiPoint3& up) override
        {
            position = NiPoint3(0.0f, 0.0f, 0.0f);
            direction = NiPoint3(0.0f, 1.0f, 0.0f);
            up = NiPoint3(0.0f, 0.0f, 1.0f);
            return true;
        }
    };
    bool Pump() { return RunNextStep(); }
    void Frame() { TickFrame(manager); }
    int m_audioWindow = 0;
    ListenerHost m_listener;
};
} // namespace hudtest
