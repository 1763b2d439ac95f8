#!/usr/bin/env python3
"""The game's start-up and idle main menu, headless, beside the start-up floor in the same run.

Each round starts bench_StartupFloor (SDL2's window and OpenAL's null device, nothing of ours)
and then the game on a copy of the build's data, both pinned to the same cores, and measures:
  - start-up: from the start of the process to the floor's "ready" line, and to the game's
    main-menu record in its console log; the game's first start on fresh data and home, and
    after the idle window a later start on what the first left behind (its caches);
  - peak memory of both (the floor's own figure, the game's VmHWM at the main menu);
  - the idle main menu: the game's CPU time (all threads, from the scheduler's nanosecond
    counts in /proc/<pid>/task/*/schedstat) over a window of seconds, per frame, and the frames
    a second. Frames are counted by a probe on the frame limiter when perf can place one (as
    root), over a few seconds right after the CPU window (its trap at every frame would weigh
    on the CPU measured), else by the main thread's sleeps in the window, which the limiter
    takes once a frame; each thread's share is shown beside it;
  - the sleep-loop floor: bench_IdleFloor, a bare loop waking fifty times a second, its CPU per
    wake over the same window (what waking alone costs on this machine).
The harness itself runs on other cores than the programs it measures.

The idle floor runs during the game's idle window, on the same cores, so that both see the same
machine. With --against, each round also runs another build of the game (e.g. one of the commit
before a change) on the same data and cores, idling through the same window, and the idle rows
compare the two.

  bench/startup_idle.py [--build build] [--cores 2,3] [--rounds 5] [--idle 10] [--against program]
"""
import argparse
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ENTERED = b"Perform state change to state mainmenu succeed"
LIMITER = "_ZN11Application14LimitFrameRateEv"
# Seconds over which the frames are counted, after the CPU window.
FRAME_WINDOW = 3.0


def pin_elsewhere(cores):
    """Moves this harness off the measured cores."""
    measured = set()
    for part in cores.split(","):
        first, _, last = part.partition("-")
        measured.update(range(int(first), int(last or first) + 1))
    rest = os.sched_getaffinity(0) - measured
    if rest:
        os.sched_setaffinity(0, rest)


def thread_cpu_seconds(pid):
    """CPU seconds of each of pid's threads by thread id, from the scheduler's own count in
    nanoseconds (the clock ticks of /proc/<pid>/stat are too coarse for a fraction of a
    millisecond a frame); each with its name, the main thread named "main"."""
    threads = {}
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
                seconds = int(stat.read().split()[0]) / 1e9
            with open(f"/proc/{pid}/task/{task}/comm") as comm:
                name = "main" if task == str(pid) else comm.read().strip()
        except (FileNotFoundError, ProcessLookupError):
            continue
        threads[int(task)] = (name, seconds)
    return threads


def cpu_seconds(pid):
    return sum(seconds for _, seconds in thread_cpu_seconds(pid).values())


def peak_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return 0.0


def sleeps(pid):
    with open(f"/proc/{pid}/task/{pid}/status") as status:
        for line in status:
            if line.startswith("voluntary_ctxt_switches:"):
                return int(line.split()[1])
    return 0


class FrameProbe:
    """A perf uprobe on the frame limiter of one program file (every hard link shares it)."""

    def __init__(self, program, name="skyframe"):
        self.event = None
        if os.geteuid() != 0 or not shutil.which("perf"):
            return
        result = subprocess.run(["perf", "probe", "-q", "-x", program, "-a", f"{name}={LIMITER}"],
                                capture_output=True, text=True)
        if result.returncode == 0:
            self.event = "probe_" + re.sub(r"[^A-Za-z0-9_]", "_", os.path.basename(program)) + ":" + name
        self.name = name

    def start(self, pid, seconds):
        """Starts counting the frames of pid for the seconds given; None without a probe."""
        if not self.event:
            return None
        return subprocess.Popen(["perf", "stat", "-x", ",", "-e", self.event, "-p", str(pid), "--", "sleep",
                                 str(seconds)], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)

    def rate(self, counting, seconds):
        """Frames a second of a count started with start, over its own seconds."""
        _, errors = counting.communicate()
        for line in errors.splitlines():
            fields = line.split(",")
            if len(fields) > 2 and fields[2].endswith(":" + self.name) and fields[0].isdigit():
                return int(fields[0]) / seconds
        return None

    def close(self):
        if self.event:
            subprocess.run(["perf", "probe", "-q", "-d", self.event], capture_output=True)


def run_floor(floor, cores, env):
    start = time.perf_counter()
    process = subprocess.Popen(["taskset", "-c", cores, floor], stdout=subprocess.PIPE, env=env)
    line = process.stdout.readline()
    elapsed = time.perf_counter() - start
    process.wait()
    match = re.search(rb"peak ([0-9.]+) MB", line)
    if not line.startswith(b"ready") or not match:
        sys.exit(f"the floor did not get ready: {line!r}")
    return elapsed, float(match.group(1))


def start_idle_floor(floor, cores):
    """Starts bench_IdleFloor, a bare loop waking fifty times a second."""
    process = subprocess.Popen(["taskset", "-c", cores, floor], stdout=subprocess.PIPE)
    if process.stdout.readline() != b"ready\n":
        process.kill()
        sys.exit("the idle floor did not start")
    return process


def start_game(program, data, cores, env, scratch, folder=None):
    """Starts the game on a copy of data and waits for its main menu; answers the process,
    its folder, the seconds to the menu and the peak memory there. Given the folder of a run
    that ended, it starts again on that run's data and home, as every start after the first."""
    if folder is None:
        folder = tempfile.mkdtemp(dir=scratch)
        os.makedirs(os.path.join(folder, "home"))
        shutil.copytree(data, os.path.join(folder, "data"), symlinks=True)
        os.link(program, os.path.join(folder, "data", os.path.basename(program)))
    exe = os.path.join(folder, "data", os.path.basename(program))
    home = os.path.join(folder, "home")
    # The user folder is named after the start-up definition's application name.
    log = os.path.join(home, "Documents", "Skyroute", "Log", "console.log")
    # The last run's record must not count for this one.
    if os.path.exists(log):
        os.remove(log)
    env = dict(env, HOME=home)
    start = time.perf_counter()
    process = subprocess.Popen(["taskset", "-c", cores, exe], cwd=os.path.join(folder, "data"), env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # The program reaches the menu through taskset's exec: the pid stays the program's.
    entered = None
    while entered is None and process.poll() is None and time.perf_counter() - start < 60:
        try:
            with open(log, "rb") as text:
                if ENTERED in text.read():
                    entered = time.perf_counter() - start
        except FileNotFoundError:
            pass
        if entered is None:
            time.sleep(0.001)
    if entered is None:
        process.kill()
        sys.exit("the game did not reach the main menu")
    return process, folder, entered, peak_mb(process.pid)


def stop_game(process, folder, keep=False):
    process.send_signal(signal.SIGTERM)
    process.wait()
    if not keep:
        shutil.rmtree(folder, ignore_errors=True)


def idle_window(games, floor, idle):
    """Measures the games (process and frame probe each) and the idle floor over one window,
    so that whatever else the machine does weighs on all of them alike, then counts the games'
    frames just after it. Answers per game its CPU per frame, frames a second and threads, and
    the floor's CPU per wake."""
    # The menu fades in first; the window starts after it.
    time.sleep(2.0)
    floor0 = cpu_seconds(floor.pid)
    before = [(thread_cpu_seconds(process.pid), sleeps(process.pid)) for process, _ in games]
    wall0 = time.perf_counter()
    time.sleep(idle)
    wall = time.perf_counter() - wall0
    after = [(thread_cpu_seconds(process.pid), sleeps(process.pid)) for process, _ in games]
    floor1 = cpu_seconds(floor.pid)
    # The probe traps into the kernel at every frame, about 0.02 ms of CPU a frame on a virtual
    # machine: the frames are counted over a window of their own right after.
    counted = min(idle, FRAME_WINDOW)
    counting = [probe.start(process.pid, counted) for process, probe in games]
    results = []
    for (process, probe), count, (threads0, sleeps0), (threads1, sleeps1) in zip(games, counting, before, after):
        fps = probe.rate(count, counted) if count else None
        if fps is None:
            fps = (sleeps1 - sleeps0) / wall
        frames = wall * max(fps, 1e-9)
        # A thread that started or ended inside the window counts with what it ran inside it.
        threads = [(f"{name} {tid}", (seconds - threads0.get(tid, (name, 0.0))[1]) / frames * 1000.0)
                   for tid, (name, seconds) in threads1.items()]
        threads = [(name, ms) for name, ms in threads if ms > 0.0005]
        results.append((sum(ms for _, ms in threads), fps, threads))
    return results, (floor1 - floor0) / (wall * 50.0) * 1000.0


def thread_text(threads):
    return ", ".join(f"{name} {ms:.3f}" for name, ms in sorted(threads, key=lambda item: -item[1]))


def summary(name, values, unit):
    return f"{name:28s} fastest {min(values):8.3f} {unit:3s} median {statistics.median(values):8.3f} {unit}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--cores", default="2,3")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--idle", type=float, default=10.0, help="seconds of idle main menu measured")
    parser.add_argument("--against", help="another build's program, measured in the same rounds")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    floor = os.path.join(build, "bench", "bench_StartupFloor")
    idle_floor = os.path.join(build, "bench", "bench_IdleFloor")
    program = os.path.join(build, "skyroute")
    data = os.path.join(build, "data")
    pin_elsewhere(args.cores)
    # A terminated run still takes its probes away (they are the machine's, not the run's).
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))
    env = dict(os.environ, SKYROUTE_HEADLESS="1", ALSOFT_DRIVERS="null")
    for name in ("XDG_DOCUMENTS_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "DISPLAY", "WAYLAND_DISPLAY"):
        env.pop(name, None)
    scratch = tempfile.mkdtemp(prefix="startup_idle_")
    # One copy of the program for every round, so that one probe covers all of them.
    copy = os.path.join(scratch, os.path.basename(program))
    shutil.copy2(program, copy)
    probe = FrameProbe(copy)
    other = other_probe = None
    if args.against:
        # The program keeps its name, which it may look for its files by.
        os.makedirs(os.path.join(scratch, "against"))
        other = os.path.join(scratch, "against", os.path.basename(program))
        shutil.copy2(args.against, other)
        other_probe = FrameProbe(other, "skyframe_against")
    rows = []
    against = []
    try:
        print(f"cores {args.cores}, {args.rounds} rounds, idle window {args.idle:g} s, frames by "
              f"{'the limiter probe' if probe.event else 'main-thread sleeps'}")
        for round_ in range(args.rounds):
            floor_s, floor_mb = run_floor(floor, args.cores, env)
            sleeper = start_idle_floor(idle_floor, args.cores)
            running = []
            if other:
                process, folder, _, _ = start_game(other, data, args.cores, env, scratch)
                running.append((process, folder, other_probe))
            process, folder, game_s, game_mb = start_game(copy, data, args.cores, env, scratch)
            running.insert(0, (process, folder, probe))
            results, wake_ms = idle_window([(process, probe) for process, _, probe in running], sleeper, args.idle)
            for other_process, other_folder, _ in running[1:]:
                stop_game(other_process, other_folder)
            sleeper.kill()
            sleeper.wait()
            # Then a later start on what the first left behind (its caches and settings).
            stop_game(process, folder, keep=True)
            process, folder, later_s, _ = start_game(copy, data, args.cores, env, scratch, folder)
            stop_game(process, folder)
            cpu_ms, fps, threads = results[0]
            rows.append((floor_s * 1000, game_s * 1000, game_s / floor_s, floor_mb, game_mb, cpu_ms, fps, wake_ms,
                         later_s * 1000, later_s / floor_s))
            print(f"round {round_ + 1}: start-up floor {floor_s * 1000:7.1f} ms game {game_s * 1000:7.1f} ms "
                  f"({game_s / floor_s:.2f}x), later start {later_s * 1000:7.1f} ms ({later_s / floor_s:.2f}x), "
                  f"peak floor {floor_mb:.1f} MB game {game_mb:.1f} MB, "
                  f"idle {cpu_ms:.3f} ms CPU/frame at {fps:.2f} frames/s, sleep-loop floor {wake_ms:.3f} ms/wake",
                  flush=True)
            print("  threads (ms CPU/frame): " + thread_text(threads), flush=True)
            if other:
                other_ms, other_fps, other_threads = results[1]
                against.append((other_ms, other_fps, cpu_ms / other_ms))
                print(f"  against: idle {other_ms:.3f} ms CPU/frame at {other_fps:.2f} frames/s "
                      f"(this / against {cpu_ms / other_ms:.2f}); threads " + thread_text(other_threads), flush=True)
    finally:
        probe.close()
        if other_probe:
            other_probe.close()
        shutil.rmtree(scratch, ignore_errors=True)
    columns = list(zip(*rows))
    print(summary("start-up floor", columns[0], "ms"))
    print(summary("start-up game", columns[1], "ms"))
    print(summary("start-up game / floor", columns[2], "x"))
    print(f"{'start-up fastest / fastest':28s} {min(columns[1]) / min(columns[0]):8.3f} x")
    print(summary("later start game", columns[8], "ms"))
    print(summary("later start game / floor", columns[9], "x"))
    print(summary("peak memory floor", columns[3], "MB"))
    print(summary("peak memory game", columns[4], "MB"))
    print(summary("idle CPU per frame", columns[5], "ms"))
    print(summary("idle frames a second", columns[6], "/s"))
    print(summary("sleep-loop floor per wake", columns[7], "ms"))
    if against:
        columns = list(zip(*against))
        print(summary("idle CPU per frame against", columns[0], "ms"))
        print(summary("idle frames a second against", columns[1], "/s"))
        print(summary("idle this / against", columns[2], "x"))


if __name__ == "__main__":
    main()
