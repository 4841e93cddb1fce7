#!/usr/bin/env python3
"""Start-up timings as a player meets them: launch to the menu's first frame, and the menu's
Play button to the first driving frame, each in a first start (a fresh profile and a fresh
driver shader cache, as on a new machine) and a second start (the same profile and cache).

Each start is a windowed run: under a display when DISPLAY is set, else through SDL's
offscreen driver. Two forms: "script" (`lintas --window --script`, the map page opened and
Play pressed) and "plain" (`lintas --frames 30`, the menu only, as a player opening the game
and looking). The game logs both timings with its main thread's CPU time; this script also
times, from outside, launch to the menu's log line. It prints every run and the medians, and
the ratio of second to first start.

usage: start_times.py LINTAS [--runs N] [--form script|plain]
"""
import argparse
import os
import re
import statistics
import subprocess
import tempfile
import time

MENU = re.compile(r"menu's first frame came ([\d.]+) s after launch \(([\d.]+) s of main-thread CPU\)")
ROAD = re.compile(r"first driving frame came ([\d.]+) s after Play was asked for \(([\d.]+) s of main-thread CPU\)")

# The menu settles, the map page opens, its Play button starts the stored trip.
SCRIPT = "\n".join([
    '{"op":"frames","n":20}',
    '{"op":"click","path":"Menu/Canvas/CanvasHome/Map"}',
    '{"op":"frames","n":3}',
    '{"op":"click","path":"Menu/Canvas/CanvasMap/Play"}',
    '{"op":"seconds","s":8}',  # the loading screen goes down 2 to 4 s after Play
    '{"op":"quit"}',
]) + "\n"


def start(lintas, script, data, env):
    command = [lintas, "--frames", "30"] if script is None else [lintas, "--window", "--script", script]
    launched = time.monotonic()
    child = subprocess.Popen(command + ["--data", data],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env, text=True)
    outside = menu = road = None
    for line in child.stdout:
        if menu is None and (m := MENU.search(line)):
            outside = time.monotonic() - launched
            menu = (float(m[1]), float(m[2]))
        if road is None and (m := ROAD.search(line)):
            road = (float(m[1]), float(m[2]))
    child.wait()
    if child.returncode != 0 or menu is None or (script is not None and road is None):
        raise SystemExit(f"lintas exited {child.returncode} without its start-up lines")
    road = road or (float("nan"), float("nan"))
    return {"outside": outside, "menu": menu[0], "menuCpu": menu[1], "road": road[0],
            "roadCpu": road[1]}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("lintas")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--form", choices=("script", "plain"), default="script")
    args = parser.parse_args()
    if "DISPLAY" not in os.environ:
        os.environ.setdefault("SDL_VIDEODRIVER", "offscreen")
    os.environ.setdefault("ALSOFT_DRIVERS", "null")
    print(f"load: {os.getloadavg()[0]:.2f} {os.getloadavg()[1]:.2f} {os.getloadavg()[2]:.2f}")
    runs = {"first": [], "second": []}
    with tempfile.TemporaryDirectory(prefix="lintas-start-") as root:
        script = None
        if args.form == "script":
            script = os.path.join(root, "play.jsonl")
            with open(script, "w") as f:
                f.write(SCRIPT)
        for i in range(args.runs):
            env = dict(os.environ)
            # A fresh user's cache: the driver's own shader cache starts empty too.
            env["XDG_CACHE_HOME"] = os.path.join(root, f"cache{i}")
            env.pop("MESA_SHADER_CACHE_DIR", None)
            data = os.path.join(root, f"profile{i}")
            for kind in ("first", "second"):
                r = start(args.lintas, script, data, env)
                runs[kind].append(r)
                print(f"run {i} {kind:6}: menu {r['menu']:.3f} s (cpu {r['menuCpu']:.3f}, "
                      f"outside {r['outside']:.3f}), Play to road {r['road']:.3f} s "
                      f"(cpu {r['roadCpu']:.3f})")
    med = {k: {f: statistics.median(r[f] for r in v) for f in v[0]} for k, v in runs.items()}
    for kind, m in med.items():
        print(f"median {kind:6}: menu {m['menu']:.3f} s (cpu {m['menuCpu']:.3f}, outside "
              f"{m['outside']:.3f}), Play to road {m['road']:.3f} s (cpu {m['roadCpu']:.3f})")
    print(f"second / first start, launch to menu: {med['second']['menu'] / med['first']['menu']:.2f} "
          f"(main-thread CPU {med['second']['menuCpu'] / med['first']['menuCpu']:.2f}, "
          f"outside {med['second']['outside'] / med['first']['outside']:.2f})")
    print(f"load: {os.getloadavg()[0]:.2f}")


if __name__ == "__main__":
    main()
