// The colour dialog's red bar moved 256 times with "Fog" checked, inside the game on the debug
// location (its lights, recording device): each notification writes the fog colour, turns
// the master light from the angle bars and applies every light; against 256 applications of
// the lights alone, in the same run. Counters: each side's time per call and the ratio.
#include <benchmark/benchmark.h>

#include <memory>

#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/LightSystemImpl.h"
#include "bench/BenchClock.h"
#include "bench/RunningGame.h"
#include "game/editor/CColorDialog.h"
#include "game/editor/DialogSystem.h"
#include "platform/dialogs/DialogTestApi.h"

namespace
{
using bench::Clock;
using bench::Seconds;
using namespace dialogs;

constexpr const char* kRootVariable = "SKYROUTE_COLORDIALOGBENCH_ROOT";
constexpr int kMoves = 256;

std::unique_ptr<bench::RunningGame> s_running;

// The debug location with its camera and lights; false when the game got nowhere.
bool InDebugLocation()
{
    if (!s_running)
        s_running = std::make_unique<bench::RunningGame>(kRootVariable);
    if (!s_running->ready)
        return false;
    Game& game = *s_running->game;
    if (game.GetCurrentState() != "debug")
    {
        game.SetStateAndLocation("debug", WString());
        game.StringStateMachine::Update();
        for (int pass = 0; pass < 400 && !CAMERASYSTEM()->GetMasterCamera(); ++pass)
            if (!game.PumpOneMessage())
                game.Tick();
    }
    return CAMERASYSTEM()->GetMasterCamera() != nullptr && LIGHTSYSTEM()->GetMasterLightObject();
}

void BM_ColorBarVsApplyAllLights(benchmark::State& state)
{
    if (!InDebugLocation())
    {
        state.SkipWithError("the game did not reach the debug location with its lights");
        return;
    }
    UseFakeClock(true);
    DIALOGSYSTEM()->InitCommonControls();
    DIALOGSYSTEM()->ToggleDialog(DialogSystem::kColor);
    const HDLG dialog = DIALOGSYSTEM()->m_apDialogs[DialogSystem::kColor]->m_hWnd;
    UserClick(dialog, 1054); // "Fog"
    PeekDialogMessage();
    double moves = 0.0;
    double applies = 0.0;
    for (auto _ : state)
    {
        auto start = Clock::now();
        for (int move = 0; move < kMoves; ++move)
        {
            UserDrag(dialog, CColorDialog::kRed, move);
            PeekDialogMessage();
        }
        moves += Seconds(start);
        start = Clock::now();
        for (int move = 0; move < kMoves; ++move)
            LIGHTSYSTEM()->ApplyAllLights();
        applies += Seconds(start);
    }
    DIALOGSYSTEM()->ToggleDialog(DialogSystem::kColor);
    UseFakeClock(false);
    const double calls = static_cast<double>(state.iterations()) * kMoves;
    state.counters["move_ns"] = moves / calls * 1e9;
    state.counters["apply_ns"] = applies / calls * 1e9;
    state.counters["move_vs_apply"] = applies > 0.0 ? moves / applies : 0.0;
}
BENCHMARK(BM_ColorBarVsApplyAllLights)->Unit(benchmark::kMicrosecond)->Iterations(200);
} // namespace

int main(int argc, char** argv)
{
    return bench::RunInDataCopy(argc, argv, kRootVariable, "colordialogbench", [] { s_running.reset(); });
}
