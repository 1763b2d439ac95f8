#pragma once
// A headless game on the benchmark's copy of the sample data, driven frame by frame from its
// main menu into a free game at the airport, as a player's first clicks would take it.
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

#include "base/utils/FileFunctions.h"
#include "base/utils/SingletonRegistry.h"
#include "bench/SampleDataCopy.h"
#include "game/frontend/GuiAvatarCreate.h"
#include "game/frontend/GuiAvatarIntro.h"
#include "game/frontend/GuiFreeplaySelection.h"
#include "game/frontend/GuiMainMenu.h"
#include "tests/game/app/TestClockGame.h"

namespace bench
{
inline void PlayFrame(apptest::TestClockGame& game)
{
    if (!game.PumpOneMessage())
        game.Tick();
}

inline bool RunUntilState(apptest::TestClockGame& game, const char* state)
{
    for (int32 pass = 0; pass < 400 && game.GetCurrentState() != state; ++pass)
        PlayFrame(game);
    return game.GetCurrentState() == state;
}

// As the main menu, the avatar creation, its intro and the free-play selection go on.
inline bool StartFreeGame(apptest::TestClockGame& game)
{
    GUIMAINMENU()->OnFreeplay();
    if (!RunUntilState(game, "newgame"))
        return false;
    GUIAVATARCREATE()->OnContinue();
    for (int32 page = 0; page < 20 && GUIAVATARINTRO()->IsShown(); ++page)
        GUIAVATARINTRO()->ShowNextPage();
    GUIFREEPLAYSELECTION()->StartFreePlay();
    return RunUntilState(game, "airport");
}

// The game at its main menu; the boxes keep their headless default answer without a layout.
// What a benchmark holds of the game is released in its own destructor, before this one
// shuts the game down.
struct HeadlessFreeGame
{
    explicit HeadlessFreeGame(const char* name)
        : root(std::filesystem::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid())))
    {
        EnterSampleDataCopy(root);
        for (const char* box : {"messagebox", "texteditdialog", "loadsavemenu"})
            std::filesystem::remove(root / "data" / "init" / "menu" / (std::string(box) + ".txt"));
        EnterApplicationFolder();
        game = std::make_unique<apptest::TestClockGame>();
        ready = game->Initialize();
        game->m_bRunning = ready;
        ready = ready && RunUntilState("mainmenu");
    }
    ~HeadlessFreeGame()
    {
        if (game)
            game->Shutdown();
        game.reset();
        SingletonRegistry::DestroyAll();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    HeadlessFreeGame(const HeadlessFreeGame&) = delete;
    HeadlessFreeGame& operator=(const HeadlessFreeGame&) = delete;

    void Frame() { PlayFrame(*game); }
    bool RunUntilState(const char* state) { return bench::RunUntilState(*game, state); }

    std::filesystem::path root;
    std::unique_ptr<apptest::TestClockGame> game;
    bool ready = false;
};
} // namespace bench
