#!/usr/bin/env bash
# Start-up and memory of the window against qdirstat (a Qt desktop program of the same kind),
# under a virtual X display with the openbox window manager (tools/with-window-manager.sh).
# The two are started alternately, each from a fresh home of its own (Tidvex with its
# onboarding done, qdirstat reading an empty folder), and measured from the moment the
# process is started:
#
#   mapped       the program's first top-level window (found by _NET_WM_PID, larger than
#                100 x 100) is viewable;
#   first frame  that window's pixels, read back from the X server every few milliseconds,
#                show drawn content (at least 16 distinct colours among ~30,000 sampled
#                pixels; before its first frame a window shows the plain root behind it);
#   memory       VmRSS of the process after it has been left alone for 12 s past its first
#                frame (Tidvex's decorative motion has come to rest by then).
#
# Prints every run, then the medians and the ratios Tidvex / qdirstat.
# Targets: mapped <= 0.75x, first frame <= 1x, memory at rest <= 1x.
#
#   bench/startup_vs_peer.sh [runs]      (default 5 runs each)
#
# TIDVEX_BUILD_DIR chooses the build folder (default build/). The graphics backend is left
# to each program (QT_QUICK_BACKEND and QSG_RHI_BACKEND are cleared).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${TIDVEX_BUILD_DIR:-$ROOT/build}"
RUNS="${1:-5}"

source "$ROOT/bench/common.sh"
bench_install qdirstat=qdirstat
bench_build "$BUILD" "$ROOT" tidvex tidvex-window

FIXTURE="$BUILD/bench-data/startup"
bench_fresh_folder "$FIXTURE"

echo "window manager: openbox, load before: $(cut -d' ' -f1-3 /proc/loadavg)"
bench_with_window_manager python3 - "$RUNS" "$FIXTURE" "$BUILD/bin/tidvex" "$(command -v qdirstat)" <<'PY'
import ctypes, ctypes.util, os, signal, statistics, subprocess, sys, time

runs, fixture, tidvex, qdirstat = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
x = ctypes.CDLL(ctypes.util.find_library("X11"))
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                         ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                         ctypes.POINTER(ctypes.c_uint)]
x.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
                                 ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
x.XFree.argtypes = [ctypes.c_void_p]

class Attributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]

class Image(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]

x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(Attributes)]
x.XGetImage.restype = ctypes.POINTER(Image)
x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                        ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
ignore_errors = ERROR_HANDLER(lambda d, e: 0)  # windows come and go while they are looked at
x.XSetErrorHandler(ignore_errors)

dpy = x.XOpenDisplay(None)
if not dpy:
    sys.exit("error: cannot open the display")
root = x.XDefaultRootWindow(dpy)
NET_WM_PID = x.XInternAtom(dpy, b"_NET_WM_PID", 0)
CARDINAL = 6

def children(window):
    r, p = ctypes.c_ulong(), ctypes.c_ulong()
    kids, n = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    if not x.XQueryTree(dpy, window, ctypes.byref(r), ctypes.byref(p), ctypes.byref(kids), ctypes.byref(n)):
        return []
    result = [kids[i] for i in range(n.value)]
    if kids:
        x.XFree(kids)
    return result

def pid_of(window):
    t, f, n, after, data = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
    if x.XGetWindowProperty(dpy, window, NET_WM_PID, 0, 1, 0, CARDINAL, ctypes.byref(t), ctypes.byref(f),
                            ctypes.byref(n), ctypes.byref(after), ctypes.byref(data)) != 0 or not data:
        return None
    pid = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0] if n.value else None
    x.XFree(data)
    return pid

def viewable_window(pid):
    # Top-level windows are children of the root, or of a frame of the window manager.
    for top in children(root):
        for window in [top] + children(top):
            if pid_of(window) != pid:
                continue
            a = Attributes()
            if x.XGetWindowAttributes(dpy, window, ctypes.byref(a)) and a.map_state == 2 \
                    and a.width > 100 and a.height > 100:
                return window, a.width, a.height
    return None

def drawn(window, width, height):
    image = x.XGetImage(dpy, window, 0, 0, width, height, 0xFFFFFFFF, 2)
    if not image:
        return False
    img = image.contents
    pixels = ctypes.string_at(img.data, img.bytes_per_line * img.height)
    # What XDestroyImage does for an image of XGetImage (it is a macro, not a symbol).
    x.XFree(ctypes.c_void_p(img.data))
    x.XFree(image)
    samples = memoryview(pixels).cast("I")[::97]
    return len(set(samples)) >= 16

def rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0

def launch(name, command, home):
    os.makedirs(home, exist_ok=True)
    env = {k: v for k, v in os.environ.items() if k not in ("QT_QUICK_BACKEND", "QSG_RHI_BACKEND", "QT_QPA_PLATFORM")}
    env.update(HOME=home, XDG_CONFIG_HOME=home + "/.config", XDG_CACHE_HOME=home + "/.cache",
               XDG_RUNTIME_DIR=home + "/runtime")
    os.makedirs(home + "/runtime", mode=0o700, exist_ok=True)
    start = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped = frame = None
    found = None
    while time.monotonic() - start < 30:
        if found is None:
            found = viewable_window(process.pid)
            if found:
                mapped = time.monotonic() - start
        if found and drawn(*found):
            frame = time.monotonic() - start
            break
        time.sleep(0.002)
    if frame is None:
        process.kill()
        process.wait()
        sys.exit(f"error: {name} showed no drawn window within 30 s")
    time.sleep(12)
    rss = rss_kb(process.pid) / 1024
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
    return mapped * 1000, frame * 1000, rss

results = {"tidvex": [], "qdirstat": []}
empty = os.path.join(fixture, "empty-folder")
os.makedirs(empty, exist_ok=True)
for run in range(runs):
    order = ["tidvex", "qdirstat"] if run % 2 == 0 else ["qdirstat", "tidvex"]
    for name in order:
        home = os.path.join(fixture, f"{name}-home-{run}")
        if name == "tidvex":
            os.makedirs(home + "/.config/tidvex", exist_ok=True)
            with open(home + "/.config/tidvex/defaults.json", "w") as f:
                f.write('{"Tidvex.OnboardingComplete": {"type": "bool", "value": true}}\n')
            command = [tidvex]
        else:
            command = [qdirstat, empty]
        m, fr, rss = launch(name, command, home)
        results[name].append((m, fr, rss))
        print(f"run {run + 1} {name:9s} mapped {m:7.1f} ms  first frame {fr:7.1f} ms  memory at rest {rss:6.1f} MB",
              flush=True)

def med(name, i):
    return statistics.median(r[i] for r in results[name])

print()
print(f"{'median':9s} {'mapped ms':>10s} {'frame ms':>10s} {'memory MB':>10s}")
for name in ("tidvex", "qdirstat"):
    print(f"{name:9s} {med(name, 0):10.1f} {med(name, 1):10.1f} {med(name, 2):10.1f}")
ratios = [med("tidvex", i) / med("qdirstat", i) for i in range(3)]
print(f"{'ratio':9s} {ratios[0]:9.2f}x {ratios[1]:9.2f}x {ratios[2]:9.2f}x   (targets 0.75x, 1x, 1x)")
PY
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
