#!/usr/bin/env python3
"""A location's frame on OpenGL (llvmpipe) beside a plain program drawing the same frame. The
scenes are the 3D locations of the sample data, each started the way a developer start enters
it (its state and level in the start-up definition): the debug location ("debug", the
default), the public airport ("airport"), the lounge, the private airport
("privateairport"), the office, the meeting room ("meetingroom"), the avatar creation of a
new game ("avatar"), the world map ("worldmap"), the main menu over its location
("livingmenu") and the main menu alone ("mainmenu"); "--scene all" measures every 3D location
in turn.

Each round runs, pinned to the same cores and on the same X display (an Xvfb of its own
unless --display names one), 800 x 600, with llvmpipe's rasteriser threads set (--threads,
default 2):
  - the game on a copy of the build's data, started in the scene's state, once with the
    default quality preset ("Middle") and once with "Low" (its user settings seeded from
    the preset file, as a first start with that quality is); after the state is entered and
    a settling time, frames are counted by a perf probe on the frame limiter (one call a
    frame) over a window of seconds: frames a second and milliseconds a frame, and the CPU
    milliseconds a frame of the whole process (llvmpipe's threads are its own);
  - the floor, bench_DebugFrameFloor: a plain OpenGL 2.1 program that makes the draws of a
    captured frame of the game at the default quality (each draw's triangles and the pixels
    it left, in targets of the same sizes) with one plain textured program; its CPU
    milliseconds a frame are measured the same way, and each quality's ratio is its CPU
    milliseconds a frame over the floor's.
The capture is made once per scene before the rounds: the game traced with apitrace for a few
frames, replayed by glretrace counting the pixels each draw leaves; the two last whole
frames (the game alternates a frame with the mirror's pass and one without) make the
floor's frame, and its figures (wall and CPU milliseconds) are for one of them. A menu's
floor also binds a texture where the game binds one (a texture of its own for each of the
game's) and blends the draws the game blends, as a minimal drawer of its quads does; a frame-limited
scene (the main menus) compares CPU milliseconds a frame; with --pace FPS the floor also runs
on the game's schedule of frames, cold between them as the game's are. The floor checks that it leaves the
captured pixels. Needs root (perf probes), perf, apitrace, Xvfb.

  bench/debug_frame.py [--build build] [--cores 4,5] [--rounds 5] [--window 15] [--display :65]
                       [--threads 2] [--scene all|debug|airport|lounge|mainmenu|...] [--pace 50]
"""
import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# Each scene: the start state, settings of its own and the level it starts at (none: the
# state's own).
SCENES = {"debug": ("debug", {}, None), "livingmenu": ("mainmenu", {"livingmenu": "1"}, None),
          "airport": ("airport", {}, "airport_public"), "lounge": ("lounge", {}, "lounge"),
          "privateairport": ("airport_private", {}, "airport_private"), "office": ("room", {}, "office"),
          "meetingroom": ("meeting", {}, "meetingroom"), "avatar": ("newgame", {}, "avatar"),
          "worldmap": ("worldmap", {}, "worldmap"), "mainmenu": ("mainmenu", {}, None)}
LIMITER = "_ZN11Application14LimitFrameRateEv"
WRAPPER = "/usr/lib/x86_64-linux-gnu/apitrace/wrappers/glxtrace.so"
SETTLE = 4.0
QUALITIES = ("Middle", "Low")
THREADS = "2"
MENUS = ("mainmenu", "livingmenu")


class SceneFailed(Exception):
    """A scene that could not be measured; the others still are."""


def game_folder(build, root, quality, scene):
    """A copy of the build's data starting in the scene's state, and a home whose settings are
    the quality preset's lines (and the scene's own)."""
    data = os.path.join(root, "data-" + quality)
    home = os.path.join(root, "home-" + quality)
    shutil.rmtree(data, ignore_errors=True)
    shutil.rmtree(home, ignore_errors=True)
    shutil.copytree(os.path.join(build, "data"), data)
    definition = os.path.join(data, "skyroute.def")
    with open(definition) as f:
        text = re.sub(r"(?m)^startstate = .*$", "startstate = " + SCENES[scene][0], f.read())
        if SCENES[scene][2]:
            text = text.replace("startstate = " + SCENES[scene][0],
                                f"startstate = {SCENES[scene][0]}\nstartlevel = {SCENES[scene][2]}")
    with open(definition, "w") as f:
        f.write(text)
    settings = os.path.join(home, "Documents", "skyroute", "Settings")
    os.makedirs(settings)
    with open(os.path.join(data, "init", "config", quality.lower() + ".ini")) as f:
        lines = [line.replace(" = ", "=") for line in f if "=" in line and not line.startswith("//")]
    with open(os.path.join(settings, "config.ini"), "w") as f:
        f.writelines(lines + [f"graphicquality={quality}\n"] + [f"{k}={v}\n" for k, v in SCENES[scene][1].items()])
    return data, home


def start_game(program, data, home, cores, display, extra_env=None, prefix=()):
    env = dict(os.environ, HOME=home, DISPLAY=display, ALSOFT_DRIVERS="null", LP_NUM_THREADS=THREADS)
    env.pop("XDG_DOCUMENTS_DIR", None)
    env.pop("XDG_DATA_HOME", None)
    env.pop("SKYROUTE_HEADLESS", None)
    env.update(extra_env or {})
    return subprocess.Popen(["taskset", "-c", cores, *prefix, program], cwd=data, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def wait_entered(home, process, scene, limit=300.0):
    log = os.path.join(home, "Documents", "skyroute", "Log", "console.log")
    end = time.monotonic() + limit
    while time.monotonic() < end and process.poll() is None:
        try:
            with open(log, "rb") as f:
                if f"Perform state change to state {SCENES[scene][0]} succeed".encode() in f.read():
                    return True
        except FileNotFoundError:
            pass
        time.sleep(0.2)
    return False


def stop(process):
    process.terminate()
    try:
        process.wait(30)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class FrameProbe:
    """A perf uprobe on the frame limiter of the program."""

    def __init__(self, program):
        # Named after this run, so that runs side by side keep their own probes.
        name = f"debugframe{os.getpid()}"
        result = subprocess.run(["perf", "probe", "-q", "-x", program, "-a", f"{name}={LIMITER}"],
                                capture_output=True, text=True)
        if result.returncode != 0:
            sys.exit("no perf probe on the frame limiter: " + result.stderr.strip())
        self.name = name
        self.event = "probe_" + re.sub(r"[^A-Za-z0-9_]", "_", os.path.basename(program)) + ":" + name

    def measure(self, pid, seconds):
        """Frames and CPU milliseconds of pid over the seconds given."""
        result = subprocess.run(["perf", "stat", "-x", ",", "-e", f"{self.event},task-clock", "-p", str(pid), "--",
                                 "sleep", str(seconds)], capture_output=True, text=True)
        frames = cpu = None
        for line in result.stderr.splitlines():
            fields = line.split(",")
            if len(fields) > 2 and fields[0].replace(".", "").isdigit():
                if fields[2].endswith(":" + self.name):
                    frames = int(fields[0])
                elif fields[2] == "task-clock":
                    cpu = float(fields[0])
        return frames, cpu

    def close(self):
        subprocess.run(["perf", "probe", "-q", "-d", self.event], capture_output=True)


def capture_frame(program, build, root, cores, display, scene, frames_after=6):
    """The floor's frame: the two last whole frames of a trace of the game at the default
    quality, as "target W H" and "draw T P" lines."""
    data, home = game_folder(build, root, "Middle", scene)
    shim = os.path.join(root, "shim")
    os.makedirs(shim, exist_ok=True)
    # The device takes its OpenGL functions from libOpenGL.so.0 itself: the tracer stands in.
    link = os.path.join(shim, "libOpenGL.so.0")
    if not os.path.exists(link):
        os.symlink(WRAPPER, link)
    trace = os.path.join(root, "frame.trace")
    game = start_game(program, data, home, cores, display,
                      {"LD_LIBRARY_PATH": shim, "LD_PRELOAD": WRAPPER, "TRACE_FILE": trace})
    if not wait_entered(home, game, scene):
        stop(game)
        raise SceneFailed("the traced game did not enter the scene")
    time.sleep(frames_after)
    stop(game)
    profile = subprocess.run(["taskset", "-c", cores, "glretrace", "--ppd", trace], capture_output=True, text=True,
                             env=dict(os.environ, DISPLAY=display, LP_NUM_THREADS=THREADS)).stdout
    frames = [[]]
    for line in profile.splitlines():
        if line.startswith("frame_end"):
            frames.append([])
        elif line.startswith("call "):
            fields = line.split()
            frames[-1].append((int(fields[1]), int(fields[10])))
    whole = [f for f in frames if f][-3:-1]
    first, last = whole[0][0][0], whole[-1][-1][0]
    dump = subprocess.run(["apitrace", "dump", f"--calls={first}-{last}", trace], capture_output=True,
                          text=True).stdout
    pixels = {call: count for f in whole for call, count in f}
    # A menu is drawn as quads: its floor binds the textures it binds and blends where it blends.
    return frame_lines(dump, pixels, looks=scene in MENUS)


def frame_lines(dump, pixels, looks=False):
    lines, size, current = [], {}, None
    framebuffer = "0"
    unit, texture, blending = 0, {}, False
    for line in dump.splitlines():
        match = re.match(r"(\d+) (\w+)\((.*)\)", line)
        if not match:
            continue
        call, name, args = int(match.group(1)), match.group(2), match.group(3)
        if name == "glActiveTexture":
            unit = int(re.search(r"GL_TEXTURE(\d+)", args).group(1))
        elif name == "glBindTexture" and "GL_TEXTURE_2D" in args:
            texture[unit] = re.search(r"texture = (\d+)", args).group(1)
        elif name in ("glEnable", "glDisable") and "cap = GL_BLEND" in args:
            blending = name == "glEnable"
        elif name == "glBindFramebuffer":
            framebuffer = re.search(r"framebuffer = (\w+)", args).group(1)
        elif name == "glViewport":
            size[framebuffer] = tuple(int(v) for v in re.findall(r"(?:width|height) = (\d+)", args))
        elif name.startswith("glDraw") and pixels.get(call, -1) >= 0:
            mode = re.search(r"mode = (\w+)", args).group(1)
            count = int(re.search(r"count = (\d+)", args).group(1))
            triangles = count // 3 if mode == "GL_TRIANGLES" else max(count - 2, 0)
            if framebuffer != current:
                width, height = size.get(framebuffer, (800, 600))
                lines.append(f"target {width} {height}")
                current = framebuffer
            lines.append(f"draw {triangles} {pixels[call]}"
                         + (f" {texture.get(0, '0')} {int(blending)}" if looks else ""))
    return lines


def measure_scene(program, build, root, args, display, probe, scene):
    """The scene's rounds; the figures of each quality over them."""
    frame = capture_frame(program, build, root, args.cores, display, scene)
    frame_file = os.path.join(root, "frame.txt")
    with open(frame_file, "w") as f:
        f.write("\n".join(frame) + "\n")
    draws = sum(1 for line in frame if line.startswith("draw"))
    print(f"{scene}: captured frame pair: {draws} draws, "
          f"{sum(int(line.split()[1]) for line in frame if line.startswith('draw'))} triangles", flush=True)
    floor_program = os.path.join(build, "bench", "bench_DebugFrameFloor")
    figures = {quality: [] for quality in QUALITIES}
    floors = []
    for round_number in range(args.rounds):
        floor = subprocess.run(["taskset", "-c", args.cores, floor_program, frame_file, str(args.window)],
                               capture_output=True, text=True,
                               env=dict(os.environ, DISPLAY=display, LP_NUM_THREADS=THREADS))
        if floor.returncode != 0:
            raise SceneFailed(f"{scene}: the floor does not draw the captured frame: " + floor.stdout + floor.stderr)
        floor_ms = float(re.search(r"floor_ms=([\d.]+)", floor.stdout).group(1)) / 2.0
        floor_cpu = float(re.search(r"floor_cpu_ms=([\d.]+)", floor.stdout).group(1)) / 2.0
        floors.append(floor_cpu)
        row = [f"{scene} round {round_number + 1}: floor {floor_ms:.1f} ms (cpu {floor_cpu:.1f} ms)"]
        paced_cpu = None
        if args.pace:
            # The floor's file holds a pair of frames: pairs at half the game's rate.
            paced = subprocess.run(["taskset", "-c", args.cores, floor_program, frame_file, str(args.window),
                                    str(args.pace / 2.0)], capture_output=True, text=True,
                                   env=dict(os.environ, DISPLAY=display, LP_NUM_THREADS=THREADS))
            paced_cpu = float(re.search(r"floor_cpu_ms=([\d.]+)", paced.stdout).group(1)) / 2.0
            row.append(f"paced floor cpu {paced_cpu:.1f} ms")
        for quality in QUALITIES:
            data, home = game_folder(build, root, quality, scene)
            game = start_game(program, data, home, args.cores, display)
            if not wait_entered(home, game, scene):
                stop(game)
                raise SceneFailed(f"{scene}: the game at {quality} did not enter the scene")
            time.sleep(SETTLE)
            frames, cpu = probe.measure(game.pid, args.window)
            stop(game)
            if not frames:
                raise SceneFailed(f"{scene}: no frames counted")
            ms = args.window * 1000.0 / frames
            figures[quality].append((frames / args.window, cpu / frames, cpu / frames / floor_cpu))
            row.append(f"{quality} {ms:.1f} ms ({frames / args.window:.2f} fps, cpu {cpu / frames:.1f} ms) "
                       f"= {cpu / frames / floor_cpu:.2f}x floor"
                       + (f", {cpu / frames / paced_cpu:.2f}x paced" if paced_cpu else ""))
        print("; ".join(row), flush=True)
    summary = [f"{scene}: floor cpu {min(floors):.1f}-{max(floors):.1f} ms"]
    for quality in QUALITIES:
        fps, cpu, ratio = zip(*figures[quality])
        summary.append(f"{quality} {min(fps):.1f}-{max(fps):.1f} fps, cpu {min(cpu):.1f}-{max(cpu):.1f} ms, "
                       f"{min(ratio):.2f}-{max(ratio):.2f}x")
    return "; ".join(summary)


def main():
    global THREADS
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--cores", default="4,5")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--window", type=float, default=15.0)
    parser.add_argument("--threads", default="2")
    parser.add_argument("--display")
    parser.add_argument("--scene", choices=["all"] + sorted(SCENES), default="debug")
    parser.add_argument("--pace", type=float, default=0.0)
    args = parser.parse_args()
    if os.geteuid() != 0 or not shutil.which("perf") or not shutil.which("apitrace"):
        sys.exit("needs root, perf and apitrace")
    THREADS = args.threads
    # A stopped run still removes its probe and its Xvfb.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped"))
    build = os.path.abspath(args.build)
    root = tempfile.mkdtemp(prefix="debug_frame_")
    xvfb = None
    display = args.display
    if not display:
        display = f":{100 + os.getpid() % 500}"
        xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1024x768x24"], stderr=subprocess.DEVNULL)
        time.sleep(2)
    program = os.path.join(root, "skyroute")
    shutil.copy2(os.path.join(build, "skyroute"), program)
    probe = FrameProbe(program)
    scenes = [s for s in SCENES if s not in MENUS] if args.scene == "all" else [args.scene]
    try:
        summaries = []
        for scene in scenes:
            try:
                summaries.append(measure_scene(program, build, root, args, display, probe, scene))
            except SceneFailed as failure:
                print(failure, flush=True)
                summaries.append(f"{scene}: not measured ({failure})")
        print("\n".join(summaries))
    finally:
        probe.close()
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
