// The colour dialog's red bar moved 256 times with "Fog" checked: each notification writes the
// fog colour, turns the master light from the angle bars and applies every light, against
// 256 applications of the lights alone. The light system is the sample data's.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "base/graphics/LightSystemImpl.h"
#include "base/utils/DataImpl.h"
#include "bench/BenchDataRoot.h"
#include "game/editor/CColorDialog.h"
#include "game/editor/DialogSystem.h"
#include "platform/dialogs/DialogTestApi.h"

namespace
{
using namespace dialogs;
constexpr int kMoves = 256;

bool StartLights()
{
    static const bool started = [] {
        UtilsHost::Install(DataObjectFillHost());
        DataImpl* data = DATA();
        data->SetRootFolder(ToWString16(win32::FromFileSystemPath(std::string(SKYROUTE_SOURCE_DIR) + "/data")));
        data->m_scanPaths = {u"init"};
        data->m_typePaths = {u"init"};
        return data->Init() && LIGHTSYSTEM()->Initialize() && LIGHTSYSTEM()->GetMasterLightObject();
    }();
    return started;
}

void BM_ColorBarMoves(benchmark::State& state)
{
    if (!StartLights())
    {
        state.SkipWithError("no sample light");
        return;
    }
    ResetLayer();
    UseFakeClock(true);
    DIALOGSYSTEM()->InitCommonControls();
    DIALOGSYSTEM()->ToggleDialog(DialogSystem::kColor);
    const HDLG dialog = DIALOGSYSTEM()->m_apDialogs[DialogSystem::kColor]->m_hWnd;
    UserClick(dialog, 1054); // "Fog"
    PeekDialogMessage();
    for (auto _ : state)
        for (int move = 0; move < kMoves; ++move)
        {
            UserDrag(dialog, CColorDialog::kRed, move);
            PeekDialogMessage();
        }
    DIALOGSYSTEM()->ToggleDialog(DialogSystem::kColor);
    ResetLayer();
}
BENCHMARK(BM_ColorBarMoves)->Unit(benchmark::kMicrosecond);

void BM_ApplyAllLights(benchmark::State& state)
{
    if (!StartLights())
    {
        state.SkipWithError("no sample light");
        return;
    }
    for (auto _ : state)
        for (int move = 0; move < kMoves; ++move)
            LIGHTSYSTEM()->ApplyAllLights();
}
BENCHMARK(BM_ApplyAllLights)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
