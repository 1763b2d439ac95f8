#pragma once
// A free game under way, for the sweeps that feed damaged files to a running game: the game
// on its own copy of the sample data and a test clock, headless, begun from the main menu as
// a player begins one and played for a few frames, then its clock stopped. No error box is
// installed when the test watches the error log itself beforehand; the game is shut down and
// every singleton gone at the end.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/frontend/GuiAvatarCreate.h"
#include "game/frontend/GuiAvatarIntro.h"
#include "game/frontend/GuiFreeplaySelection.h"
#include "game/frontend/GuiMainMenu.h"
#include "game/users/UserManager.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"
#include "tests/game/app/SampleDataFolder.h"
#include "tests/game/app/TestClockGame.h"

namespace apptest
{
class RunningFreeGame
{
public:
    explicit RunningFreeGame(const std::string& folder) : m_data(folder, std::string(), SampleDataFolder::Home::kOwn, SampleDataFolder::Windows::kGame) {}
    ~RunningFreeGame()
    {
        m_game.Shutdown();
        m_owned.reset();
        testsupport::TearDownSingletons();
    }
    RunningFreeGame(const RunningFreeGame&) = delete;
    RunningFreeGame& operator=(const RunningFreeGame&) = delete;

    // Main menu, free play with the presets, the first airport; false (with a failure) when
    // a step is not reached.
    bool Start()
    {
        setenv("SKYROUTE_HEADLESS", "1", 1);
        if (!m_game.Initialize())
            return Failed("the game did not start");
        m_game.m_bRunning = true;
        if (!RunUntilState("mainmenu"))
            return Failed("no main menu");
        GUIMAINMENU()->OnFreeplay();
        if (!RunUntilState("newgame"))
            return Failed("no avatar choice");
        GUIAVATARCREATE()->OnContinue();
        for (int32 page = 0; page < 20 && GUIAVATARINTRO()->IsShown(); ++page)
            GUIAVATARINTRO()->ShowNextPage();
        if (!(GUIFREEPLAYSELECTION()->IsOpening() || GUIFREEPLAYSELECTION()->IsOpen()))
            return Failed("no free play selection");
        GUIFREEPLAYSELECTION()->StartFreePlay();
        if (!RunUntilState("airport"))
            return Failed("no airport");
        // Passengers come, airplanes are serviced: a game under way.
        RunFrames(200);
        Pause();
        if (!USERMANAGER()->GetSaveFolder(m_saves))
            return Failed("no save folder");
        return true;
    }

    void Frame()
    {
        if (!m_game.PumpOneMessage())
            m_game.Tick();
    }
    void RunFrames(int32 frames)
    {
        for (int32 i = 0; i < frames; ++i)
            Frame();
    }
    bool RunUntilState(const char* state, int32 frames = 400)
    {
        for (int32 i = 0; i < frames && m_game.GetCurrentState() != state; ++i)
            Frame();
        return m_game.GetCurrentState() == state;
    }
    // The clock stands between the loads and saves of a round trip; Play runs it for frames.
    void Pause() { m_game.SetTimeScale(0.0f); }
    void Play(int32 frames)
    {
        m_game.SetTimeScale(1.0f);
        RunFrames(frames);
        Pause();
    }

    // A save of the user's save folder by its title, and its bytes.
    WString SavePath(const WString& title) const { return m_saves + title + u".qv2"; }
    std::vector<std::uint8_t> ReadSave(const WString& title) const
    {
        const std::string text = testsupport::ReadFile(win32::ToFileSystemPath(SavePath(title)));
        return std::vector<std::uint8_t>(text.begin(), text.end());
    }
    // The running game saved under the title, and its bytes (none when the save failed).
    std::vector<std::uint8_t> Save(const WString& title)
    {
        if (!USERMANAGER()->SaveGameAs(title))
            return {};
        return ReadSave(title);
    }

    const SampleDataFolder m_data;

private:
    std::unique_ptr<TestClockGame> m_owned = std::make_unique<TestClockGame>();

public:
    TestClockGame& m_game = *m_owned;
    // The user's save folder, with its closing backslash.
    WString m_saves;

private:
    static bool Failed(const char* what)
    {
        ADD_FAILURE() << what;
        return false;
    }
};
} // namespace apptest
