#!/usr/bin/env python3
"""Drives the built program in a real X server, as a learner would.

Starts its own Xvfb, starts the program, checks that the main window shows none of
its layout and that the about box comes without any activation (there is no window
manager), closes the about box, opens and closes the information pages (a dialog of the
main window) and runs a whole construction through real X input events
(xdotool): the settings menu (fast speed), "Ausgangszustand",
"Gesamtkraft", "Teilkräfte", "Kräfteparallelogramme", "Kräfte verschieben", every
force button with a drag of its figure onto the bridge, "Messlinien", then
"Extras" > "Bogen vorführen", which moves every figure to its place in a closed
arch and ticks each arch piece, and "Ende".
After each step it reads the screen from Xvfb's frame buffer file and checks the
colours that the program draws where the construction puts them, then that the
program ended with status 0.

With --scale 2 the program runs with QT_SCALE_FACTOR=2: every check then looks at
the 2 x 2 device pixels of each logical pixel (most of which show its colour), and
two more checks look at the rendering: the drawn figures are sharp (drawn at device
resolution in their own colours, not grown into blocks)
and the photograph is drawn smoothly at device resolution. With --zoom 200 the
program magnifies its window to 200 % ("Vergrößerung"): each drawing pixel has
2 x 2 device pixels (4 x 4 with --scale 2), and the drags work in drawing pixels.

Menu entries are found on the screen, not by fixed places: the menu bar's text is
split into its ten entries at the nine widest gaps between dark columns, and an
open menu's rows likewise. So the same run works in either language: with
--lang en the program runs in English (its --lang option) and the entries, of
other widths, are found where the English captions put them. The last entry
must be the quit entry, wider than the overflow button that the menu bar would
show in its place.

The program keeps its preferences in the run's own folder, never the user's.

Usage: construction.py PROGRAM [--scale N] [--zoom 100|200] [--lang de|en] [--failure-dir DIR] [--screenshot PNG]

Exit status 0 when every check passed. On a failure it prints what it expected
where and what it found, the program's output, and the path of a folder that keeps
every screenshot of the run (PNG, named after the step).
"""

import argparse
import ctypes
import mmap
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

# Colours the program draws (red, green, blue).
BLUE = (0, 0, 255)
BLACK = (0, 0, 0)
SILVER = (192, 192, 192)
TICK = (0, 128, 0)                      # the ticks on fitting arch pieces

# The drawing area, in logical client pixels below the menu bar.
STAGE_W, STAGE_H = 792, 554
STATUS_TOP = 537

# The construction with the start settings: 7 loads, pole distance 60.
LOADS = 7
LOAD_LENGTH = 41
LOAD_SPACING = 68
POLE_DISTANCE = 60
HOME_LEFT, HOME_TOP = 530, 13           # force images at home
LOAD_TOP = 99                           # top of the load line, force-image coordinates
POLE_Y = 243                            # the drawn pole's height, force-image coordinates
POLE_MIDDLE_TWICE = 2 * LOAD_TOP + LOADS * LOAD_LENGTH   # twice the exact pole's height: 2 x 242.5
LOAD_LINE_X = HOME_LEFT + 5 + POLE_DISTANCE       # 595
POLE = (HOME_LEFT + 5 + 2 * POLE_DISTANCE, HOME_TOP + POLE_Y)   # (655, 256)
ARROW_TOP = 301                         # top of the load arrows on the bridge
BUTTON_LEFT, BUTTON_W, BUTTON_H = 744, 33, 17
PHOTO = (16, 60, 481, 355)              # bridgePhoto: left, top, width, height
TRAIN_TOP, TRAIN_BOTTOM = 251, 300
OVERLAY = (16, 60, 481, 245)            # measuringLines, the measuring overlay
SPACING = 30                            # the spacing field's start text
ABOUT_SIZE = (555, 279)
ABOUT_OK = (208, 232, 137, 33)          # the about box's OK button

MENU_ENTRIES = ["Informationen", "Einstellungen", "Ausgangszustand", "Gesamtkraft",
                "Teilkräfte", "Kräfteparallelogramme", "Kräfte verschieben",
                "Messlinien", "Extras", "Ende"]
ABOUT_TITLES = {"de": "Info", "en": "About"}
ENDE_MIN_WIDTH = 16                     # "Ende" on the menu bar; its overflow button is narrower
# The entries written in black when the menu opens after "Messlinien": "Bogen vorführen",
# "Rückmeldung beim Verschieben", "Kräfte und Maße", "Bogen zeigen", "Lastfall …",
# "Rückgängig", "Neu beginnen", "Lasten und Pol …", "Übung …", "Stunde öffnen …",
# "Stunde speichern …", "Vergrößerung", "Tafel", "Bild speichern …", "Arbeitsblatt …",
# "Drucken …", "Sprache" ("Wiederholen" is grey: nothing has been undone)
EXTRAS_ROWS = 17
DECK_CLEARANCE = 15                     # the demonstrated arch's lowest suspension point above the deck
SETTINGS_ROWS = 9                       # 7/9/11 Kräfte, three pole distances, three speeds
INFO_ROWS = 3                           # Brückenbeispiele, zum Programm, Info ...
INFO_SIZE = (773, 529)                  # the information pages window, inside its frame
SPEED_MEDIUM, SPEED_FAST = 8, 9         # rows, counted from 1
START_CHECKS = {1, 4, SPEED_MEDIUM}

# Generous, for a loaded 2-core machine and sanitizer builds: every wait polls and
# ends as soon as the expected pixels are there.
STEP_TIMEOUT = 120.0
SHORT_TIMEOUT = 30.0


def bridge_x(n):
    """Client x of load n's arrow shaft and line of action on the bridge (n from 1, left)."""
    return 64 + (n - 1) * LOAD_SPACING


def row_top(i):
    """Client y of P0, the upper end of load row i on the load line, image at home."""
    return HOME_TOP + LOAD_TOP + (i - 1) * LOAD_LENGTH


def corner_p3(i):
    """Client place of P3, the parallelogram's far corner of row i, image at home."""
    load_top = LOAD_TOP + (i - 1) * LOAD_LENGTH
    return (HOME_LEFT + 5, HOME_TOP + load_top + (load_top + LOAD_LENGTH) - POLE_Y)


def arch_tops(apex_y):
    """Client y of P0 for each load n (1 = left) on the bridge, so that the facing
    components of neighbouring loads lie on one line: going one load to the left
    from load n (row i = LOADS + 1 - n) the arch drops by (P1 of row i - pole
    height) x spacing / pole distance. The highest point is put at apex_y."""
    y = {LOADS: 0.0}
    for n in range(LOADS, 1, -1):
        i = LOADS + 1 - n
        load_tip = LOAD_TOP + i * LOAD_LENGTH
        y[n - 1] = y[n] + (load_tip - POLE_MIDDLE_TWICE / 2) * LOAD_SPACING / POLE_DISTANCE
    top = min(y.values())
    return {n: round(apex_y + v - top) for n, v in y.items()}


def demonstration_tops():
    """Client y of P0 for each load n on the bridge after "Bogen vorführen": each
    piece n rises by spacing x (exact pole height - joint) / pole distance to the
    nearest pixel (halves away from zero), where the joint of loads n and n + 1 is the top of
    row LOADS + 1 - n; the lowest point lies DECK_CLEARANCE above the deck."""
    def rounded(num, den):
        magnitude = (2 * abs(num) + den) // (2 * den)
        return -magnitude if num < 0 else magnitude
    y = {1: 0}
    for n in range(1, LOADS):
        joint = LOAD_TOP + (LOADS - n) * LOAD_LENGTH
        y[n + 1] = y[n] + rounded(LOAD_SPACING * (POLE_MIDDLE_TWICE - 2 * joint), 2 * POLE_DISTANCE)
    shift = ARROW_TOP - DECK_CLEARANCE - max(y.values())
    return {n: v + shift for n, v in y.items()}


class Failure(Exception):
    pass


# ----------------------------------------------------------------------------
# The screen: Xvfb keeps its frame buffer in an XWD file (-fbdir), which is read
# directly; no screenshot tool in between.

class Frame:
    """A copy of the screen, 32-bit pixels, blue-green-red-unused in memory."""

    def __init__(self, data, width, height, stride):
        self.data, self.width, self.height, self.stride = data, width, height, stride

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            return None
        o = y * self.stride + 4 * x
        d = self.data
        return (d[o + 2], d[o + 1], d[o])

    def png(self, left=0, top=0, width=None, height=None):
        width = self.width - left if width is None else width
        height = self.height - top if height is None else height
        rows = bytearray()
        for y in range(top, top + height):
            o = y * self.stride + 4 * left
            bgrx = self.data[o:o + 4 * width]
            rgb = bytearray(3 * width)
            rgb[0::3] = bgrx[2::4]
            rgb[1::3] = bgrx[1::4]
            rgb[2::3] = bgrx[0::4]
            rows += b"\x00" + rgb

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body
                    + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
        header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b""))


class Screen:
    def __init__(self, path):
        self._file = open(path, "rb")
        self._map = mmap.mmap(self._file.fileno(), 0, access=mmap.ACCESS_READ)
        fields = struct.unpack(">25I", self._map[:100])
        header_size, depth, self.width, self.height = fields[0], fields[3], fields[4], fields[5]
        byte_order, bits_per_pixel, self.stride, ncolors = fields[7], fields[11], fields[12], fields[19]
        if depth != 24 or bits_per_pixel != 32 or byte_order != 0:
            raise Failure(f"unexpected frame buffer format: depth {depth}, {bits_per_pixel} bits, "
                          f"byte order {byte_order}")
        self._offset = header_size + 12 * ncolors

    def grab(self):
        size = self.stride * self.height
        return Frame(self._map[self._offset:self._offset + size], self.width, self.height, self.stride)

    def close(self):
        self._map.close()
        self._file.close()


# ----------------------------------------------------------------------------
# Segmenting text on the screen into entries

def is_dark(rgb):
    # Text and check marks; not the grey frames, separators or the blue highlight.
    return max(rgb) < 110


def split_runs(positions, count, what):
    """Splits sorted positions into `count` groups at the count - 1 widest gaps.
    Returns [(first, last)]; fails when the groups are not clearly separated."""
    if not positions:
        raise Failure(f"{what}: no text found")
    gaps = sorted(((positions[k + 1] - positions[k], k) for k in range(len(positions) - 1)
                   if positions[k + 1] - positions[k] > 1), reverse=True)
    if len(gaps) < count - 1:
        raise Failure(f"{what}: expected {count} entries, found only {len(gaps) + 1} text groups")
    chosen = gaps[:count - 1]
    if len(gaps) >= count and gaps[count - 1][0] >= chosen[-1][0]:
        raise Failure(f"{what}: the {count} entries are not clearly separated "
                      f"(gaps {[g for g, _ in gaps[:count + 1]]})")
    cuts = sorted(k for _, k in chosen)
    groups, start = [], 0
    for k in cuts:
        groups.append((positions[start], positions[k]))
        start = k + 1
    groups.append((positions[start], positions[-1]))
    return groups


# ----------------------------------------------------------------------------

class Session:
    def __init__(self, program, scale, failure_dir, lang=None, zoom=100):
        self.program = program
        self.scale = scale      # QT_SCALE_FACTOR: device pixels per logical pixel
        self.lang = lang        # the program's --lang, or None for its own choice
        self.zoom = zoom        # the program's own magnification, percent
        self.px = scale * zoom // 100   # device pixels per drawing pixel
        self.failure_dir = failure_dir
        self.work = tempfile.mkdtemp(prefix="woelbkraft-e2e-")
        self.shots = []          # (name, Frame)
        self.xvfb = None
        self.proc = None
        self.screen = None
        self.env = None
        self.window = None       # (id, x, y, width, height) of the main window
        self.menubar_h = 0
        self.menu_x = []         # screen x of the menu bar entries' centres

    # -- processes ---------------------------------------------------------

    @staticmethod
    def _die_with_parent():
        # If the test runner kills this script, the X server and program go too.
        try:
            ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG
        except OSError:
            pass

    def start_xserver(self):
        fbdir = os.path.join(self.work, "fb")
        os.mkdir(fbdir)
        w, h = (1024 * self.px, 768 * self.px)
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{w}x{h}x24",
             "-fbdir", fbdir, "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdin=subprocess.DEVNULL,
            stdout=open(os.path.join(self.work, "xvfb.log"), "w"), stderr=subprocess.STDOUT,
            preexec_fn=self._die_with_parent)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                byte = pipe.read(1)
                if not byte:
                    break
                number += byte
        if not number.strip():
            raise Failure("Xvfb did not start: " + self._read(os.path.join(self.work, "xvfb.log")))
        runtime = os.path.join(self.work, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith("QT_") and k not in ("WAYLAND_DISPLAY", "XAUTHORITY")}
        config = os.path.join(self.work, "config")
        os.mkdir(config)
        # Remembered preferences stay in the run's own folder.
        self.env.update(DISPLAY=":" + number.decode().strip(), QT_QPA_PLATFORM="xcb",
                        XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=config)
        if self.scale != 1:
            self.env["QT_SCALE_FACTOR"] = str(self.scale)
        self.screen = Screen(os.path.join(fbdir, "Xvfb_screen0"))

    def start_program(self):
        self.log_path = os.path.join(self.work, "program.log")
        command = [self.program] + (["--lang", self.lang] if self.lang else [])
        if self.zoom != 100:
            command += ["--zoom", str(self.zoom)]
        self.proc = subprocess.Popen(command, env=self.env, stdin=subprocess.DEVNULL,
                                     stdout=open(self.log_path, "w"), stderr=subprocess.STDOUT,
                                     preexec_fn=self._die_with_parent)

    def close(self):
        for p in (self.proc, self.xvfb):
            if p and p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        if self.screen:
            self.screen.close()
        shutil.rmtree(self.work, ignore_errors=True)

    @staticmethod
    def _read(path):
        try:
            with open(path, errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def program_output(self):
        return self._read(self.log_path) if self.proc else ""

    def xdotool(self, *args):
        result = subprocess.run(["xdotool", *map(str, args)], env=self.env, stdin=subprocess.DEVNULL,
                                capture_output=True, text=True, timeout=30)
        return result.stdout

    def check_alive(self):
        if self.proc.poll() is not None:
            raise Failure(f"the program ended early with status {self.proc.returncode}")

    # -- windows -------------------------------------------------------------

    def visible_windows(self):
        """The program's mapped top-level windows: [(id, x, y, width, height)]."""
        windows = []
        for wid in self.xdotool("search", "--onlyvisible", "--pid", self.proc.pid).split():
            values = dict(line.split("=", 1) for line in
                          self.xdotool("getwindowgeometry", "--shell", wid).split() if "=" in line)
            try:
                windows.append((wid, int(values["X"]), int(values["Y"]),
                                int(values["WIDTH"]), int(values["HEIGHT"])))
            except KeyError:
                pass        # unmapped in the meantime
        return windows

    def wait_window(self, what, accept, timeout=SHORT_TIMEOUT):
        deadline = time.monotonic() + timeout
        while True:
            self.check_alive()
            found = [w for w in self.visible_windows() if accept(w)]
            if found:
                return found[0]
            if time.monotonic() > deadline:
                raise Failure(f"{what} did not appear; the program's windows: {self.visible_windows()}")
            time.sleep(0.05)

    def wait_no_window(self, what, accept, timeout=SHORT_TIMEOUT):
        deadline = time.monotonic() + timeout
        while any(accept(w) for w in self.visible_windows()):
            self.check_alive()
            if time.monotonic() > deadline:
                raise Failure(f"{what} did not close")
            time.sleep(0.05)

    def is_main(self, w):
        return w[3] == STAGE_W * self.px and w[4] > STAGE_H * self.px

    def is_about(self, w):
        # The about box is magnified with the main window.
        return (w[3], w[4]) == (ABOUT_SIZE[0] * self.px, ABOUT_SIZE[1] * self.px)

    def is_info(self, w):
        return (w[3], w[4]) == (INFO_SIZE[0] * self.px, INFO_SIZE[1] * self.px)

    def is_popup(self, w):
        return not self.is_main(w) and not self.is_about(w) and not self.is_info(w)

    def window_property(self, wid, name):
        result = subprocess.run(["xprop", "-id", str(wid), name], env=self.env, stdin=subprocess.DEVNULL,
                                capture_output=True, text=True, timeout=30)
        return result.stdout.strip()

    # -- coordinates ---------------------------------------------------------

    def at(self, x, y):
        """Screen place of the client point (x, y): its top-left device pixel."""
        return (self.window[1] + x * self.px,
                self.window[2] + self.menubar_h + y * self.px)

    def block(self, frame, x, y):
        """The device pixels of the client pixel (x, y)."""
        sx, sy = self.at(x, y)
        return [frame.pixel(sx + dx, sy + dy) for dy in range(self.px) for dx in range(self.px)]

    # -- input ---------------------------------------------------------------

    # One xdotool process per gesture: the X server turns its requests into input
    # events in order. (No --sync: it waits for a pointer move that never comes
    # when the pointer is already in place.)

    def click_screen(self, sx, sy):
        self.xdotool("mousemove", sx, sy, "click", "1")

    def click(self, x, y):
        self.click_screen(*self.at(x, y))

    def drag(self, start, end, steps=24):
        """A left-button drag between two client points through `steps` moves."""
        gesture = ["mousemove", *self.at(*start), "mousedown", "1"]
        for k in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * k // steps
            y = start[1] + (end[1] - start[1]) * k // steps
            gesture += ["sleep", "0.02", "mousemove", *self.at(x, y)]
        self.xdotool(*gesture, "sleep", "0.02", "mouseup", "1")

    def park_mouse(self):
        # Off the window, so that no menu entry or button shows highlighted.
        self.xdotool("mousemove", 0, self.screen.height - 1)

    # -- waiting for pixels --------------------------------------------------

    def wait_for(self, step, check, timeout=STEP_TIMEOUT):
        """Polls the screen until check(frame) reports no problem. Keeps the last
        frame as the step's screenshot; fails with the problems after timeout."""
        started = time.monotonic()
        deadline = started + timeout
        while True:
            frame = self.screen.grab()
            problems = check(frame)
            if not problems:
                self.shots.append((step, frame))
                print(f"{step}: as expected after {time.monotonic() - started:.1f} s", flush=True)
                return frame
            if self.proc.poll() is not None or time.monotonic() > deadline:
                self.shots.append((step, frame))
                alive = "" if self.proc.poll() is None else \
                    f" (the program ended with status {self.proc.returncode})"
                shown = problems[:12] + ([f"... and {len(problems) - 12} more"] if len(problems) > 12 else [])
                raise Failure(f"step '{step}'{alive}: after {time.monotonic() - started:.0f} s\n    "
                              + "\n    ".join(shown))
            time.sleep(0.1)

    def shows(self, block, colour):
        """A client pixel's device pixels show `colour`: at scale 1 its one pixel,
        above at least half of them (drawn at device resolution, a neighbouring
        line's pen may reach a device pixel into the block)."""
        return 2 * sum(p == colour for p in block) >= len(block)

    def expect(self, frame, points, colour, what):
        """Each client point shows `colour`."""
        problems = []
        for x, y in points:
            found = self.block(frame, x, y)
            if not self.shows(found, colour):
                problems.append(f"{what}: expected {colour} at client ({x}, {y}), found {found[0]}"
                                + ("" if len(set(found)) == 1 else f" (block {sorted(set(found), key=str)})"))
        return problems

    def expect_not(self, frame, points, colour, what):
        return [f"{what}: expected no {colour} at client ({x}, {y})"
                for x, y in points if colour in self.block(frame, x, y)]

    def expect_near(self, frame, points, colour, what, radius=1):
        """A client pixel showing `colour` lies within `radius` of each point (lines
        drawn between two points pass within one pixel of the exact segment)."""
        problems = []
        for x, y in points:
            if not any(self.shows(self.block(frame, x + dx, y + dy), colour)
                       for dx in range(-radius, radius + 1) for dy in range(-radius, radius + 1)):
                problems.append(f"{what}: expected {colour} within {radius} px of client ({x}, {y}), "
                                f"found {self.block(frame, x, y)[0]}")
        return problems

    def differs(self, frame, reference, rect, what):
        """Some pixel of the client rectangle differs from the reference frame."""
        left, top, width, height = rect
        for y in range(top, top + height):
            for x in range(left, left + width):
                if self.block(frame, x, y) != self.block(reference, x, y):
                    return []
        return [f"{what}: nothing shows in client rectangle {rect}"]

    def same(self, frame, reference, rect, what):
        left, top, width, height = rect
        for y in range(top, top + height):
            for x in range(left, left + width):
                if self.block(frame, x, y) != self.block(reference, x, y):
                    return [f"{what}: client rectangle {rect} changed at ({x}, {y})"]
        return []

    # -- menus ---------------------------------------------------------------

    def find_menu_entries(self, frame):
        wid, wx, wy, ww, wh = self.window
        columns = [x for x in range(wx, wx + ww)
                   if any(is_dark(frame.pixel(x, y)) for y in range(wy, wy + self.menubar_h))]
        groups = split_runs(columns, len(MENU_ENTRIES), "menu bar")
        self.menu_x = [(a + b) // 2 for a, b in groups]
        # Were the bar too narrow, "Ende" would give way to the overflow button's
        # narrow chevron at the right edge.
        last_width = (groups[-1][1] - groups[-1][0] + 1) // self.scale
        if last_width < ENDE_MIN_WIDTH:
            raise Failure(f"menu bar: the last entry is {last_width} px wide, the overflow button rather "
                          f"than 'Ende' (at least {ENDE_MIN_WIDTH} px)")

    def click_menu(self, name):
        x = self.menu_x[MENU_ENTRIES.index(name)]
        self.click_screen(x, self.window[2] + self.menubar_h // 2)

    def open_menu(self, name, row_count=SETTINGS_ROWS):
        """Opens a menu bar submenu; returns its popup window and its rows as
        (top, bottom, checked) in screen pixels, found on the screen."""
        self.click_menu(name)
        popup = self.wait_window(f"the menu '{name}'", self.is_popup)
        _, px, py, pw, ph = popup

        def rows_of(frame):
            lines = []
            for y in range(py + 1, py + ph - 1):
                dark = [x for x in range(px + 1, px + pw - 1) if is_dark(frame.pixel(x, y))]
                if dark:
                    lines.append((y, dark[0]))
            if not lines:
                return []
            groups = split_runs([y for y, _ in lines], row_count, f"menu '{name}'")
            firsts = [min(x for y, x in lines if a <= y <= b) for a, b in groups]
            # The text starts at one x in every row; a check mark lies left of it,
            # and fewer than half of the rows carry one.
            text_left = sorted(firsts)[len(firsts) // 2]
            return [(a, b, first < text_left - 2) for (a, b), first in zip(groups, firsts)]

        rows = []

        def drawn(frame):
            nonlocal rows
            try:
                rows = rows_of(frame)
            except Failure as e:
                return [str(e)]
            return [] if rows else [f"menu '{name}' shows no rows"]
        self.wait_for(f"menu {name}", drawn, SHORT_TIMEOUT)
        return popup, rows

    def close_menu(self, name):
        self.click_menu(name)
        self.wait_no_window(f"the menu '{name}'", self.is_popup)

    # -- the run ---------------------------------------------------------------

    def start(self):
        self.start_xserver()
        self.park_mouse()       # the pointer is part of the frame buffer
        self.start_program()
        self.window = self.wait_window("the main window", self.is_main)
        wid, wx, wy, ww, wh = self.window
        self.menubar_h = wh - STAGE_H * self.px
        if not 0 < self.menubar_h < 80 * self.px:
            raise Failure(f"main window {ww} x {wh}: no room for a menu bar above a "
                          f"{STAGE_W} x {STAGE_H} drawing area at {self.px} device pixels per drawing pixel")

        # No window manager, so nothing activates the window: the about box comes
        # anyway. Until it does, every frame shows no part of the construction's
        # layout (photograph, train, buttons, spacing field): at most two colours,
        # the background and what lay there before the first paint.
        deadline = time.monotonic() + SHORT_TIMEOUT
        about = None
        while about is None:
            self.check_alive()
            frame = self.screen.grab()
            # Asked after the grab: an about box on the frame is among them.
            found = [w for w in self.visible_windows() if self.is_about(w)]

            def covered(x, y):
                sx, sy = self.at(x, y)
                return any(w[1] <= sx < w[1] + w[3] and w[2] <= sy < w[2] + w[4] for w in found)
            colours = {self.block(frame, x, y)[0] for y in range(0, STATUS_TOP, 7) for x in range(0, STAGE_W, 7)
                       if not covered(x, y)}
            if len(colours) > 2:
                self.shots.append(("before the about box", frame))
                raise Failure(f"before the about box the drawing area shows {len(colours)} colours: "
                              "the layout is painted before the start-up")
            if found:
                about = found[0]
            elif time.monotonic() > deadline:
                raise Failure(f"the about box did not appear without an activation; the program's windows: "
                              f"{self.visible_windows()}")
            else:
                time.sleep(0.05)
        self.wait_for("about box", lambda f: [] if self.about_drawn(f, about) else ["the about box is not drawn"],
                      SHORT_TIMEOUT)
        # The language shows in the about box's title, which the window system holds.
        title = self.xdotool("getwindowname", about[0]).strip()
        expected = ABOUT_TITLES.get(self.lang)
        if expected and title != expected:
            raise Failure(f"about box titled '{title}', expected '{expected}' with --lang {self.lang}")
        ok_x = about[1] + (ABOUT_OK[0] + ABOUT_OK[2] // 2) * self.px
        ok_y = about[2] + (ABOUT_OK[1] + ABOUT_OK[3] // 2) * self.px
        self.click_screen(ok_x, ok_y)
        self.wait_no_window("the about box", self.is_about)
        self.park_mouse()

        # After the about box the drawing area is empty: one colour everywhere above
        # the status bar.
        def empty(frame):
            background = self.block(frame, 2, 2)[0]
            return [f"empty drawing area: expected {background} at client ({x}, {y}), "
                    f"found {self.block(frame, x, y)[0]}"
                    for y in range(0, STATUS_TOP, 7) for x in range(0, STAGE_W, 7)
                    if self.block(frame, x, y)[0] != background]
        self.blank = self.wait_for("start", empty, SHORT_TIMEOUT)
        self.find_menu_entries(self.blank)

    def about_drawn(self, frame, about):
        _, ax, ay, aw, ah = about
        # The about box's background is silver; it is there once painted.
        return frame.pixel(ax + 4, ay + 4) == SILVER

    def open_info_pages(self):
        """'Brückenbeispiele' opens the information pages as a dialog of the main
        window: transient for it (so no taskbar entry of its own), of the dialog
        type; 'zurück' closes them."""
        popup, rows = self.open_menu("Informationen", INFO_ROWS)
        top, bottom, _ = rows[0]
        self.click_screen(popup[1] + popup[3] // 2, (top + bottom) // 2)
        info = self.wait_window("the information pages", self.is_info)
        transient = self.window_property(info[0], "WM_TRANSIENT_FOR")
        main_id = int(self.window[0])
        if not transient.endswith("# " + hex(main_id)):
            raise Failure(f"information pages: expected WM_TRANSIENT_FOR the main window {hex(main_id)}, "
                          f"found '{transient}'")
        kind = self.window_property(info[0], "_NET_WM_WINDOW_TYPE")
        if "_NET_WM_WINDOW_TYPE_DIALOG" not in kind:
            raise Failure(f"information pages: expected the dialog window type, found '{kind}'")
        print(f"information pages: transient for the main window, {kind.split('= ')[-1]}", flush=True)
        # "zurück", the first entry of the window's own menu bar.
        self.click_screen(info[1] + 25 * self.scale, info[2] + 9 * self.scale)
        self.wait_no_window("the information pages", self.is_info)
        self.park_mouse()

    def choose_fast_speed(self):
        _, rows = self.open_menu("Einstellungen")
        checked = {k + 1 for k, row in enumerate(rows) if row[2]}
        if checked != START_CHECKS:
            raise Failure(f"Einstellungen: expected check marks on rows {sorted(START_CHECKS)}, "
                          f"found {sorted(checked)}")
        top, bottom, _ = rows[SPEED_FAST - 1]
        popup = [w for w in self.visible_windows() if self.is_popup(w)][0]
        self.click_screen(popup[1] + popup[3] // 2, (top + bottom) // 2)
        self.wait_no_window("the menu 'Einstellungen'", self.is_popup)

        _, rows = self.open_menu("Einstellungen")
        checked = {k + 1 for k, row in enumerate(rows) if row[2]}
        expected = (START_CHECKS - {SPEED_MEDIUM}) | {SPEED_FAST}
        if checked != expected:
            raise Failure(f"Einstellungen after choosing fast: expected check marks on rows "
                          f"{sorted(expected)}, found {sorted(checked)}")
        self.close_menu("Einstellungen")
        self.park_mouse()

    def construct(self, screenshot):
        shaft = [(bridge_x(n), y) for n in range(1, LOADS + 1)
                 for y in range(ARROW_TOP + 2, ARROW_TOP + LOAD_LENGTH - 6, 4)]
        action_lines = [(bridge_x(n), y) for n in range(1, LOADS + 1) for y in range(64, TRAIN_TOP - 4, 12)]
        # Inside each row, clear of its ends, where rays and arrow heads meet the line.
        load_line = [(LOAD_LINE_X, y) for i in range(1, LOADS + 1)
                     for y in range(row_top(i) + 4, row_top(i) + LOAD_LENGTH - 6, 6)]

        self.click_menu("Ausgangszustand")
        self.park_mouse()
        self.wait_for("Ausgangszustand", lambda f:
                      self.expect(f, shaft, BLUE, "load arrow on the bridge")
                      + self.expect(f, action_lines, SILVER, "line of action")
                      + self.expect_not(f, load_line, BLUE, "load line before Gesamtkraft"))

        self.click_menu("Gesamtkraft")
        self.park_mouse()
        self.wait_for("Gesamtkraft", lambda f:
                      self.expect(f, load_line, BLUE, "stacked load line")
                      + self.expect_not(f, shaft, BLUE, "bridge after the arrows left"))

        rays = []
        for i in range(1, LOADS + 1):
            p1 = (LOAD_LINE_X, row_top(i) + LOAD_LENGTH)
            rays += [(p1[0] + (POLE[0] - p1[0]) * t // 4, p1[1] + (POLE[1] - p1[1]) * t // 4) for t in (1, 2, 3)]
        top_ray = [(LOAD_LINE_X + (POLE[0] - LOAD_LINE_X) * t // 4,
                    row_top(1) + (POLE[1] - row_top(1)) * t // 4) for t in (1, 2, 3)]
        self.click_menu("Teilkräfte")
        self.park_mouse()
        self.wait_for("Teilkräfte", lambda f:
                      self.expect(f, [POLE], BLACK, "pole")
                      + self.expect_near(f, rays + top_ray, BLACK, "ray to the pole")
                      + self.expect(f, load_line, BLUE, "loads on the force images"))

        sides = []
        for i in range(1, LOADS + 1):
            p0, p3 = (LOAD_LINE_X, row_top(i)), corner_p3(i)
            sides += [(p0[0] + (p3[0] - p0[0]) * t // 4, p0[1] + (p3[1] - p0[1]) * t // 4) for t in (1, 2, 3)]
        sides = [p for p in sides if p[1] >= HOME_TOP + 1]
        bottom_ray_mid = ((LOAD_LINE_X + POLE[0]) // 2, (row_top(LOADS) + LOAD_LENGTH + POLE[1]) // 2)
        self.click_menu("Kräfteparallelogramme")
        self.park_mouse()
        frame = self.wait_for("Kräfteparallelogramme", lambda f:
                              self.expect_near(f, sides, BLACK, "parallelogram side P0 P3")
                              + self.expect_near(f, [bottom_ray_mid], SILVER, "silver bottom ray", 2)
                              + self.expect(f, load_line, BLUE, "loads on the force images"))
        if self.px > 1:
            self.check_rendering(frame)

        before_buttons = frame
        button_tops = {j: row_top(j) + (LOAD_LENGTH - BUTTON_H) // 2 for j in range(1, LOADS + 1)}
        self.click_menu("Kräfte verschieben")
        self.park_mouse()
        self.wait_for("Kräfte verschieben", lambda f: sum(
            (self.differs(f, before_buttons, (BUTTON_LEFT, top, BUTTON_W, BUTTON_H), f"force button {j}")
             for j, top in button_tops.items()), []))

        # Every figure onto the bridge, F4 first: its button brings it to the front,
        # then it is dragged by its load from the load line to its line of action.
        tops = arch_tops(apex_y=70)
        for j in [4, 1, 2, 3, 5, 6, 7]:
            n = LOADS + 1 - j
            self.click(BUTTON_LEFT + BUTTON_W // 2, button_tops[j] + BUTTON_H // 2)
            self.park_mouse()
            grab = 20
            self.drag((LOAD_LINE_X, row_top(j) + grab), (bridge_x(n), tops[n] + grab))
            self.park_mouse()
            moved = [(bridge_x(n), y) for y in range(tops[n] + 4, tops[n] + LOAD_LENGTH - 6, 3)]
            left_home = [(LOAD_LINE_X, y) for y in range(row_top(j) + 3, row_top(j) + LOAD_LENGTH - 6, 3)]
            self.wait_for(f"F{n} dragged", lambda f:
                          self.expect(f, moved, BLUE, f"load F{n} on the bridge")
                          + self.expect_not(f, [(bridge_x(n), tops[n] - 3)], BLUE,
                                            f"load F{n} starts at y {tops[n]}")
                          + self.expect_not(f, left_home, BLUE, f"load F{n} left the load line")
                          + self.differs(f, self.blank, (BUTTON_LEFT, button_tops[j], BUTTON_W, BUTTON_H),
                                         f"force button {j} stays"), SHORT_TIMEOUT)

        line_rows = list(range(OVERLAY[1] + 1, OVERLAY[1] + OVERLAY[3] - 2, SPACING))
        measuring = [(x, y) for y in line_rows for x in range(OVERLAY[0], OVERLAY[0] + OVERLAY[2], 9)]
        between = [(bridge_x(n), y) for n in range(1, LOADS + 1) for y in (tops[n] + 6, tops[n] + 7)
                   if (y - OVERLAY[1] - 1) % SPACING != 0]
        self.click_menu("Messlinien")
        self.park_mouse()
        final = self.wait_for("Messlinien", lambda f:
                              self.expect(f, measuring, SILVER, "measuring line")
                              + self.expect(f, between, BLUE, "dragged load under the overlay")
                              + self.same(f, self.blank, (BUTTON_LEFT, row_top(1), BUTTON_W, 300),
                                          "force buttons hidden")
                              + self.differs(f, self.blank, (504, 8, 33, 21), "spacing field"))
        if len(line_rows) != 9:
            raise Failure(f"expected nine measuring lines, computed {len(line_rows)}")

        if screenshot:
            _, wx, wy, ww, wh = self.window
            with open(screenshot, "wb") as f:
                f.write(final.png(wx, wy, ww, wh))

        self.demonstrate()

        self.click_menu("Ende")
        try:
            status = self.proc.wait(SHORT_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure("'Ende' did not end the program") from None
        if status != 0:
            raise Failure(f"the program ended with status {status} after 'Ende'")

    def demonstrate(self):
        """"Extras" > "Bogen vorführen" over the figures placed by hand: every load
        ends on its line of action in the closed arch, and a tick shows above the
        middle of every piece."""
        popup, rows = self.open_menu("Extras", EXTRAS_ROWS)
        top, bottom, _ = rows[0]
        self.click_screen(popup[1] + popup[3] // 2, (top + bottom) // 2)
        self.wait_no_window("the menu 'Extras'", self.is_popup)
        self.park_mouse()
        tops = demonstration_tops()
        loads = [(bridge_x(n), y) for n in range(1, LOADS + 1)
                 for y in range(tops[n] + 4, tops[n] + LOAD_LENGTH - 6, 3)]
        ticks = [((bridge_x(n) + bridge_x(n + 1)) // 2 - 1, (tops[n] + tops[n + 1]) // 2 - 12)
                 for n in range(1, LOADS)]
        home = [(LOAD_LINE_X, y) for i in range(1, LOADS + 1)
                for y in range(row_top(i) + 4, row_top(i) + LOAD_LENGTH - 6, 6)]
        self.wait_for("Bogen vorführen", lambda f:
                      self.expect(f, loads, BLUE, "load in the demonstrated arch")
                      + self.expect_near(f, ticks, TICK, "tick above an arch piece")
                      + self.expect_not(f, [(bridge_x(n), tops[n] - 3) for n in range(1, LOADS + 1)], BLUE,
                                        "load above its suspension point")
                      + self.expect_not(f, home, BLUE, "load left at home"))

    def check_rendering(self, frame):
        """At a scale above 1: the force figures (drawn surfaces) are drawn sharp, at
        device resolution: every device pixel is one of the colours the figures are
        drawn in or the background (nothing smoothed), and the sloping lines are
        not logical pixels grown into blocks, so many blocks hold more than one
        colour; the photograph is smooth, scaled at device resolution, so its blocks
        are not all uniform."""
        s = self.px
        problems, drawn, mixed = [], 0, 0
        background = self.block(frame, HOME_LEFT - 25, STATUS_TOP - 2)[0]
        colours = {BLACK, BLUE, SILVER, background}
        for y in range(HOME_TOP, STATUS_TOP - 1):
            for x in range(HOME_LEFT - 25, HOME_LEFT + 210):
                block = self.block(frame, x, y)
                odd = [p for p in block if p not in colours]
                if odd:
                    problems.append(f"sharp figures: client pixel ({x}, {y}) holds {odd[0]}, "
                                    f"no colour of the figures at scale {s}")
                if len(set(block)) != 1:
                    mixed += 1
                elif block[0] in (BLACK, BLUE):
                    drawn += 1
        if drawn < 500:
            problems.append(f"sharp figures: only {drawn} drawn pixels found in the force figures")
        if mixed < 100:
            problems.append(f"sharp figures: only {mixed} client pixels show detail below one logical pixel "
                            f"at scale {s}: the figures look grown into blocks")
        blocks = smooth = 0
        for y in range(PHOTO[1] + 2, TRAIN_TOP - 2, 3):
            for x in range(PHOTO[0] + 2, PHOTO[0] + PHOTO[2] - 2, 3):
                if any(abs(x - bridge_x(n)) <= 2 for n in range(1, LOADS + 1)):
                    continue    # lines of action lie on top
                blocks += 1
                smooth += len(set(self.block(frame, x, y))) > 1
        if smooth * 20 < blocks:
            problems.append(f"smooth photograph: only {smooth} of {blocks} sampled pixels show detail "
                            f"below one logical pixel at scale {s}")
        if problems:
            self.shots.append(("rendering", frame))
            raise Failure("rendering at %d device pixels per drawing pixel:\n    " % s + "\n    ".join(problems[:12]))

    # -- failure output --------------------------------------------------------

    def keep_screenshots(self):
        os.makedirs(self.failure_dir, exist_ok=True)
        if self.screen and (not self.shots or self.shots[-1][0] != "last"):
            self.shots.append(("last", self.screen.grab()))
        for k, (name, frame) in enumerate(self.shots, 1):
            safe = "".join(c if c.isascii() and c.isalnum() else "-" for c in name)
            with open(os.path.join(self.failure_dir, f"{k:02d}-{safe}.png"), "wb") as f:
                f.write(frame.png())


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program")
    parser.add_argument("--scale", type=int, default=1, choices=(1, 2, 3))
    parser.add_argument("--lang", choices=("de", "en"), help="the program's language for this run")
    parser.add_argument("--zoom", type=int, default=100, choices=(100, 200))
    parser.add_argument("--failure-dir", default="e2e-failure")
    parser.add_argument("--screenshot", help="write the finished construction's window as PNG")
    args = parser.parse_args()

    failure_dir = os.path.abspath(args.failure_dir)
    shutil.rmtree(failure_dir, ignore_errors=True)
    # A plain command name (a desktop entry's Exec line) is looked up on PATH.
    program = shutil.which(args.program) if os.sep not in args.program else os.path.abspath(args.program)
    if not program:
        print(f"FAILED: no program '{args.program}' on PATH", file=sys.stderr)
        return 1
    session = Session(program, args.scale, failure_dir, args.lang, args.zoom)
    try:
        session.start()
        session.open_info_pages()
        session.choose_fast_speed()
        session.construct(args.screenshot)
    except (Failure, OSError, subprocess.TimeoutExpired) as error:
        print(f"FAILED: {error}", file=sys.stderr)
        output = session.program_output()
        if output.strip():
            print("program output:\n" + output, file=sys.stderr)
        try:
            session.keep_screenshots()
            print(f"screenshots: {failure_dir}", file=sys.stderr)
        except Exception as e:          # the report above matters more
            print(f"could not keep the screenshots: {e}", file=sys.stderr)
        return 1
    finally:
        session.close()
    language = f" in {args.lang}" if args.lang else ""
    print(f"construction at scale {args.scale}, zoom {args.zoom} %{language}: every step as expected; "
          "'Ende' ended the program with status 0")
    return 0


if __name__ == "__main__":
    sys.exit(main())
