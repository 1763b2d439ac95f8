// Quest commands of the mission flow and the airlines against the services they call,
// done directly, in the same run; each row reports both times ("path_us", "plain_us") and
// their ratio.
//  - LockUnlockRoute: the route-lock command ("lockall" true, one pair opened) on a network
//    of 1,000 pairs (50 airports, each linked to its 20 successors on a ring), against
//    setting the same flags in a loop over the network and finding the pair in a second one.
//
// Pin to the measuring cores (taskset -c 0-1) and compare the "min" rows of
// --benchmark_repetitions=5.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/BenchClock.h"
#include "bench/BenchDataRoot.h"
#include "bench/BenchReport.h"
#include "game/airline/RouteManager.h"
#include "game/quests/LockUnlockRoute.h"

namespace
{
constexpr int kPorts = 50;
constexpr int kLinks = 20;

std::string PortName(int i)
{
    return "p" + std::to_string(i % kPorts);
}

// The ring's airports in a data folder of the benchmark's own; the network built from it.
RouteManager* RingNetwork()
{
    static RouteManager* routes = [] {
        const std::filesystem::path root = std::filesystem::temp_directory_path() / "missioncommandbench";
        std::filesystem::create_directories(root / "data" / "port");
        std::ofstream(root / "data" / "datatypes.ini")
            << "port = bool\nglobeposition = vec3float\ntargetportnamelist = string_vector\n";
        for (int i = 0; i < kPorts; ++i)
        {
            std::ofstream file(root / "data" / "port" / (PortName(i) + ".ini"));
            file << "port = 1\nglobeposition = " << (i % 10) * 5 << ", " << (i / 10) * 30 << ", 0\ntargetportnamelist = ";
            for (int k = 1; k <= kLinks; ++k)
                file << (k > 1 ? ", " : "") << PortName(i + k);
            file << "\n";
        }
        bench::OpenDataRoot(root);
        RouteManager* made = ROUTEMANAGER();
        made->InitRouteNetwork();
        return made;
    }();
    return routes;
}

void BM_LockUnlockRouteAgainstFlagLoop(benchmark::State& state)
{
    RouteManager* routes = RingNetwork();
    if (routes->GetNetwork().size() != kPorts * kLinks)
    {
        state.SkipWithError("the ring did not make 1,000 pairs");
        return;
    }
    LockUnlockRoute command;
    command.m_bLockAll = true;
    command.m_bLock = false;
    command.m_sStartPort = PortName(37);
    command.m_sTargetPort = PortName(23);
    double path = 0.0, plain = 0.0;
    for (auto _ : state)
    {
        auto start = bench::Clock::now();
        benchmark::DoNotOptimize(command.Execute());
        path += bench::Seconds(start);

        start = bench::Clock::now();
        STDvector<RouteManager::MainRoute_t>& network = routes->GetNetwork();
        for (RouteManager::MainRoute_t& pair : network)
            pair.locked = true;
        for (RouteManager::MainRoute_t& pair : network)
            if ((pair.startport == command.m_sStartPort && pair.targetport == command.m_sTargetPort) ||
                (pair.startport == command.m_sTargetPort && pair.targetport == command.m_sStartPort))
            {
                pair.locked = false;
                break;
            }
        benchmark::ClobberMemory();
        plain += bench::Seconds(start);
    }
    bench::ReportAgainst(state, path, plain, 1e6, "path_us", "plain_us");
}
BENCHMARK(BM_LockUnlockRouteAgainstFlagLoop)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
