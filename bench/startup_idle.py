#!/usr/bin/env python3
"""The game's start-up and idle main menu, headless, beside the start-up floor in the same run.

Each round starts bench_StartupFloor (SDL2's window and OpenAL's null device, nothing of ours)
and then the game on a copy of the build's data, both pinned to the same cores, and measures:
  - start-up: from the start of the process to the floor's "ready" line, and to the game's
    main-menu record in its console log;
  - peak memory of both (the floor's own figure, the game's VmHWM at the main menu);
  - the idle main menu: the game's CPU time (user + system, all threads, from /proc/<pid>/stat)
    over a window of seconds, per frame, and the frames a second. Frames are counted by a
    probe on the frame limiter when perf can place one (as root), else by the main thread's
    sleeps, which the limiter takes once a frame.
The harness itself runs on other cores than the programs it measures.

  bench/startup_idle.py [--build build] [--cores 2,3] [--rounds 5] [--idle 10]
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


def pin_elsewhere(cores):
    """Moves this harness off the measured cores."""
    measured = set()
    for part in cores.split(","):
        first, _, last = part.partition("-")
        measured.update(range(int(first), int(last or first) + 1))
    rest = os.sched_getaffinity(0) - measured
    if rest:
        os.sched_setaffinity(0, rest)


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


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

    def __init__(self, program):
        self.event = None
        if os.geteuid() != 0 or not shutil.which("perf"):
            return
        result = subprocess.run(["perf", "probe", "-q", "-x", program, "-a", f"skyframe={LIMITER}"],
                                capture_output=True, text=True)
        if result.returncode == 0:
            self.event = "probe_" + re.sub(r"[^A-Za-z0-9_]", "_", os.path.basename(program)) + ":skyframe"

    def start(self, pid, seconds):
        """Starts counting the frames of pid for the seconds given; None without a probe."""
        if not self.event:
            return None
        return subprocess.Popen(["perf", "stat", "-x", ",", "-e", self.event, "-p", str(pid), "--", "sleep",
                                 str(seconds)], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)

    @staticmethod
    def rate(counting, seconds):
        """Frames a second of a count started with start, over its own seconds."""
        _, errors = counting.communicate()
        for line in errors.splitlines():
            fields = line.split(",")
            if len(fields) > 2 and fields[2].endswith(":skyframe") and fields[0].isdigit():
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


def run_game(program, data, cores, env, idle, probe, scratch):
    folder = tempfile.mkdtemp(dir=scratch)
    home = os.path.join(folder, "home")
    os.makedirs(home)
    shutil.copytree(data, os.path.join(folder, "data"), symlinks=True)
    exe = os.path.join(folder, "data", os.path.basename(program))
    os.link(program, exe)
    env = dict(env, HOME=home)
    log = os.path.join(home, "Documents", "skyroute", "Log", "console.log")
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
    peak = peak_mb(process.pid)
    # The menu fades in first; the idle window starts after it. The frames are counted over
    # a window of their own that holds the CPU time's.
    time.sleep(2.0)
    counting = probe.start(process.pid, idle + 1.0)
    time.sleep(0.5)
    cpu0, sleeps0, wall0 = cpu_seconds(process.pid), sleeps(process.pid), time.perf_counter()
    time.sleep(idle)
    cpu1, sleeps1, wall1 = cpu_seconds(process.pid), sleeps(process.pid), time.perf_counter()
    wall = wall1 - wall0
    fps = probe.rate(counting, idle + 1.0) if counting else None
    if fps is None:
        fps = (sleeps1 - sleeps0) / wall
    process.send_signal(signal.SIGTERM)
    process.wait()
    shutil.rmtree(folder, ignore_errors=True)
    return entered, peak, (cpu1 - cpu0) / wall / max(fps, 1e-9) * 1000.0, fps


def summary(name, values, unit):
    return f"{name:28s} fastest {min(values):8.3f} {unit:3s} median {statistics.median(values):8.3f} {unit}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--cores", default="2,3")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--idle", type=float, default=10.0, help="seconds of idle main menu measured")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    floor = os.path.join(build, "bench", "bench_StartupFloor")
    program = os.path.join(build, "skyroute")
    data = os.path.join(build, "data")
    pin_elsewhere(args.cores)
    env = dict(os.environ, SKYROUTE_HEADLESS="1", ALSOFT_DRIVERS="null")
    for name in ("XDG_DOCUMENTS_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "DISPLAY", "WAYLAND_DISPLAY"):
        env.pop(name, None)
    scratch = tempfile.mkdtemp(prefix="startup_idle_")
    # One copy of the program for every round, so that one probe covers all of them.
    copy = os.path.join(scratch, os.path.basename(program))
    shutil.copy2(program, copy)
    probe = FrameProbe(copy)
    rows = []
    try:
        print(f"cores {args.cores}, {args.rounds} rounds, idle window {args.idle:g} s, frames by "
              f"{'the limiter probe' if probe.event else 'main-thread sleeps'}")
        for round_ in range(args.rounds):
            floor_s, floor_mb = run_floor(floor, args.cores, env)
            game_s, game_mb, cpu_ms, fps = run_game(copy, data, args.cores, env, args.idle, probe, scratch)
            rows.append((floor_s * 1000, game_s * 1000, game_s / floor_s, floor_mb, game_mb, cpu_ms, fps))
            print(f"round {round_ + 1}: start-up floor {floor_s * 1000:7.1f} ms game {game_s * 1000:7.1f} ms "
                  f"({game_s / floor_s:.2f}x), peak floor {floor_mb:.1f} MB game {game_mb:.1f} MB, "
                  f"idle {cpu_ms:.3f} ms CPU/frame at {fps:.2f} frames/s", flush=True)
    finally:
        probe.close()
        shutil.rmtree(scratch, ignore_errors=True)
    columns = list(zip(*rows))
    print(summary("start-up floor", columns[0], "ms"))
    print(summary("start-up game", columns[1], "ms"))
    print(summary("start-up game / floor", columns[2], "x"))
    print(f"{'start-up fastest / fastest':28s} {min(columns[1]) / min(columns[0]):8.3f} x")
    print(summary("peak memory floor", columns[3], "MB"))
    print(summary("peak memory game", columns[4], "MB"))
    print(summary("idle CPU per frame", columns[5], "ms"))
    print(summary("idle frames a second", columns[6], "/s"))


if __name__ == "__main__":
    main()
