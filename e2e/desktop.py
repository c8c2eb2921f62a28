"""A desktop for one end-to-end test: a real X server (or a headless Wayland compositor)
started here, the suite's programs run on it with a settings folder of their own, real key
and mouse events through xdotool, and xclip as another program's clipboard.

Everything started here is ended when the test ends, and dies with this process if it is
killed (each child gets a parent-death signal).
"""

import ctypes
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

BIN = os.environ.get("FILETOOLS_BIN", "")
SKIP = 77  # ctest's SKIP_RETURN_CODE for these tests
WAIT = 20  # seconds a window, focus or file may take on a loaded machine before a test fails
WAYLAND_BACKGROUND = (0x20, 0x40, 0x60)

_libc = ctypes.CDLL(None, use_errno=True)
_PR_SET_PDEATHSIG = 1


def _die_with_parent():
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)
    os.setsid()


def program(name):
    return os.path.join(BIN, name)


def poll(condition, what, timeout=WAIT):
    """Calls condition until it returns something true; fails naming `what` after timeout."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.05)


class Desktop:
    """A started display with the processes run on it. Use as a context manager."""

    def __init__(self, wayland=False):
        self.wayland = wayland
        self.folder = tempfile.mkdtemp(prefix="filetools-e2e-")
        self.home = os.path.join(self.folder, "home")
        self.files = os.path.join(self.folder, "files")
        os.mkdir(self.home)
        os.mkdir(self.files)
        self.processes = []
        self.env = dict(os.environ)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "SESSION_MANAGER"):
            self.env.pop(name, None)
        self.env.update({
            "FILETOOLS_HOME": self.home,
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, "config"),
            "XDG_DATA_HOME": os.path.join(self.home, "data"),
            "XDG_RUNTIME_DIR": self.folder,
            "LC_ALL": "C.UTF-8",
            # For the sanitizer build: memory errors end a program here as anywhere, but leaks
            # are left to the unit tests, which run every library under the leak checker. At
            # exit Qt's D-Bus pieces (libdbus-1 and QtDBus's thread, for a session bus that
            # is not there) hold buffers of their own now and then, and the fast unwinder
            # cannot follow their stacks into those libraries to tell them from ours.
            "LSAN_OPTIONS": "detect_leaks=0",
        })
        os.chmod(self.folder, 0o700)

    def __enter__(self):
        try:
            if self.wayland:
                self._start_weston()
            else:
                self._start_xvfb()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *_):
        self.close()

    def _start_xvfb(self):
        read_end, write_end = os.pipe()
        fb = os.path.join(self.folder, "fb")
        os.mkdir(fb)
        self.framebuffer = os.path.join(fb, "Xvfb_screen0")
        server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-screen", "0",
             "1024x768x24", "-fbdir", fb],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=_die_with_parent)
        self.processes.append(server)
        os.close(write_end)
        with os.fdopen(read_end) as chosen:
            number = chosen.readline().strip()
        if not number:
            raise AssertionError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number
        self.env["QT_QPA_PLATFORM"] = "xcb"

    def _start_weston(self):
        """weston's headless backend with its desktop shell (windows get the shell's
        placement, and clients draw their own frames), no panel, one background colour."""
        config = os.path.join(self.folder, "weston.ini")
        with open(config, "w") as f:
            f.write("[core]\nidle-time=0\n[shell]\npanel-position=none\n"
                    "background-color=0xff%02x%02x%02x\n" % WAYLAND_BACKGROUND)
        self.env["WAYLAND_DISPLAY"] = "wayland-e2e"
        self.env["QT_QPA_PLATFORM"] = "wayland"
        log = open(os.path.join(self.folder, "weston.log"), "wb")
        # --debug lets weston-screenshooter take the screen.
        self.processes.append(subprocess.Popen(
            ["weston", "--config=" + config, "--backend=headless-backend.so", "--use-pixman",
             "--debug", "--socket=wayland-e2e", "--width=640", "--height=480"],
            env=self.env, stdout=log, stderr=log, preexec_fn=_die_with_parent))
        log.close()
        socket = os.path.join(self.folder, "wayland-e2e")
        poll(lambda: os.path.exists(socket), "weston's socket")

    def close(self):
        """Ends every process started here, the programs before the server; each is asked
        first (so that a server takes its socket and lock file away), then killed."""
        for process in reversed(self.processes):
            for ending in (signal.SIGTERM, signal.SIGKILL):
                if process.poll() is not None:
                    break
                try:
                    os.killpg(process.pid, ending)
                    process.wait(2)
                except (ProcessLookupError, subprocess.TimeoutExpired):
                    pass
            process.wait()
        self.processes.clear()
        shutil.rmtree(self.folder, ignore_errors=True)

    # --- programs -------------------------------------------------------------------

    def start(self, argv, cwd=None):
        """Runs a program on this display; its output goes to a log shown on failure."""
        log = open(os.path.join(self.folder, "log-%d" % len(self.processes)), "wb")
        process = subprocess.Popen(argv, env=self.env, cwd=cwd or self.files,
                                   stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                   preexec_fn=_die_with_parent)
        log.close()
        self.processes.append(process)
        return process

    def run(self, argv, timeout=WAIT, **kwargs):
        return subprocess.run(argv, env=self.env, timeout=timeout, check=True,
                              capture_output=True, **kwargs).stdout

    def file(self, name, data):
        """Writes a file in the test's files folder; name may be bytes."""
        path = os.path.join(os.fsencode(self.files), os.fsencode(name))
        with open(path, "wb") as f:
            f.write(data)
        return path

    def read(self, name):
        with open(os.path.join(os.fsencode(self.files), os.fsencode(name)), "rb") as f:
            return f.read()

    def written(self, name):
        """A file's bytes once it is there (a program writes it when it gets to it)."""
        def contents():
            try:
                return self.read(name)
            except FileNotFoundError:
                return None
        return poll(contents, "the file %r" % name)

    def logs(self):
        text = ""
        for name in sorted(os.listdir(self.folder)):
            if name.startswith("log-") or name == "weston.log":
                with open(os.path.join(self.folder, name), "rb") as f:
                    text += "--- %s\n%s" % (name, f.read().decode("utf-8", "replace"))
        return text

    # --- X: windows, keys, mouse, clipboard ------------------------------------------

    def xdotool(self, *args, timeout=WAIT):
        return self.run(["xdotool"] + [str(a) for a in args], timeout=timeout).decode()

    def _search(self, name, sync):
        """The shown windows whose whole name is `name` (a regular expression), or None when
        the search went wrong: a search that meets a window going away as it looks fails or
        hangs, and is asked again. With sync, waits up to two seconds for one to show."""
        try:
            found = subprocess.run(
                ["xdotool", "search"] + (["--sync"] if sync else []) +
                ["--onlyvisible", "--name", "^%s$" % name],
                env=self.env, capture_output=True, timeout=2)
        except subprocess.TimeoutExpired:
            return None
        if found.stderr.strip() or found.returncode not in (0, 1):
            return None
        return found.stdout.decode().split()

    def window(self, name, timeout=WAIT):
        """The first window named `name`, once it shows."""
        return poll(lambda: self._search(name, sync=True), "a window named %r" % name,
                    timeout)[0]

    def focused(self, window, timeout=WAIT):
        """Waits until `window` has the keyboard focus: keys sent before would go elsewhere."""
        poll(lambda: self.xdotool("getwindowfocus", "-f").strip() == window,
             "the focus in window %s" % window, timeout)

    def dialog(self, name, timeout=WAIT):
        """A window shown and given the focus (the program gives it a moment after it shows)."""
        window = self.window(name, timeout)
        self.focused(window, timeout)
        return window

    def click_to_focus(self, window, x, y):
        """With no window manager the focus stays put (at start, after a dialog closed): a
        click inside the window, somewhere harmless, gives it to the window."""
        self.click(x, y)
        self.focused(window)

    def gone(self, name, timeout=WAIT):
        poll(lambda: self._search(name, sync=False) == [], "window %r to close" % name, timeout)

    def geometry(self, window):
        """(x, y, width, height) of a window on the screen."""
        values = {}
        for line in self.xdotool("getwindowgeometry", "--shell", window).splitlines():
            key, _, value = line.partition("=")
            values[key] = int(value) if value.isdigit() else value
        return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]

    def key(self, *keys):
        self.xdotool("key", "--delay", "30", *keys)

    def type(self, text):
        self.xdotool("type", "--delay", "20", text)

    def click(self, x, y, modifiers=()):
        for modifier in modifiers:
            self.xdotool("keydown", modifier)
        self.xdotool("mousemove", x, y, "click", "1")
        for modifier in modifiers:
            self.xdotool("keyup", modifier)

    def set_clipboard(self, data):
        """Another program owns the clipboard: xclip serves `data` as text until replaced."""
        xclip = subprocess.Popen(["xclip", "-selection", "clipboard", "-i", "-quiet"],
                                 env=self.env, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL, preexec_fn=_die_with_parent)
        self.processes.append(xclip)
        xclip.stdin.write(data)
        xclip.stdin.close()
        poll(lambda: self.clipboard() == data, "xclip to own the clipboard")

    def clipboard(self):
        """The clipboard's text as bytes, or None when nobody offers text."""
        try:
            got = subprocess.run(["xclip", "-selection", "clipboard", "-o", "-t", "UTF8_STRING"],
                                 env=self.env, capture_output=True, timeout=2)
        except subprocess.TimeoutExpired:  # the owner did not answer: asked again
            return None
        return got.stdout if got.returncode == 0 else None

    def wait_clipboard(self, data, timeout=WAIT):
        try:
            poll(lambda: self.clipboard() == data, "the clipboard to hold %r" % data, timeout)
        except AssertionError:
            raise AssertionError("the clipboard holds %r, not %r"
                                 % (self.clipboard(), data)) from None

    # --- the screen ---------------------------------------------------------------------

    def screen(self):
        """The X screen now, as an Image (Xvfb keeps it in a file of the XWD format)."""
        with open(self.framebuffer, "rb") as f:
            data = f.read()
        h = struct.unpack(">25I", data[:100])
        header_size, width, height, bytes_per_line, colours = h[0], h[4], h[5], h[12], h[19]
        start = header_size + colours * 12
        return Image(width, height, bytes_per_line, 4, (2, 1, 0),
                     data[start:start + bytes_per_line * height])

    def wayland_screen(self):
        """The compositor's screen, taken by weston-screenshooter, as an Image."""
        shots = tempfile.mkdtemp(dir=self.folder)
        self.run(["weston-screenshooter"], cwd=shots)
        names = [n for n in os.listdir(shots) if n.endswith(".png")]
        if not names:
            raise AssertionError("weston-screenshooter wrote no picture")
        image = read_png(os.path.join(shots, names[0]))
        shutil.rmtree(shots)
        return image


class Image:
    """Pixels as rows of bytes; `order` names where red, green and blue sit in a pixel."""

    def __init__(self, width, height, stride, pixel, order, data):
        self.width, self.height = width, height
        self.stride, self.pixel, self.order, self.data = stride, pixel, order, data

    def rgb(self, x, y):
        at = y * self.stride + x * self.pixel
        return tuple(self.data[at + i] for i in self.order)

    def dark(self, x, y):
        return sum(self.rgb(x, y)) < 200

    def write_png(self, path):
        rows = b"".join(b"\0" + bytes(c for x in range(self.width) for c in self.rgb(x, y))
                        for y in range(self.height))

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body
                    + struct.pack(">I", zlib.crc32(kind + body)))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                    + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))

    def pixels_unlike(self, colour):
        """How many pixels are of another colour than `colour`."""
        pixel = bytearray([255] * self.pixel)  # an alpha byte is opaque
        for channel, value in zip(self.order, colour):
            pixel[channel] = value
        plain = bytes(pixel) * self.width  # a row all of that colour, compared at once
        count = 0
        for y in range(self.height):
            if self.data[y * self.stride:y * self.stride + len(plain)] != plain:
                count += sum(1 for x in range(self.width) if self.rgb(x, y) != colour)
        return count


def read_png(path):
    """An 8-bit RGB or RGBA PNG without interlacing, as weston-screenshooter writes it."""
    with open(path, "rb") as f:
        data = f.read()
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise AssertionError("unexpected PNG kind %r" % (header,))
    pixel = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * pixel
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        if kind == 2 and not any(row):  # the row above again, as in a plain background
            rows.append(bytes(previous))
            continue
        for i in range(stride):
            left = row[i - pixel] if i >= pixel else 0
            up = previous[i]
            corner = previous[i - pixel] if i >= pixel else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc
                                    else corner)) & 255
        rows.append(bytes(row))
        previous = row
    return Image(width, height, stride, pixel, (0, 1, 2), b"".join(rows))


class DesktopTest(unittest.TestCase):
    """A test with its own desktop; the programs' output is shown when it fails."""

    wayland = False

    def setUp(self):
        self.desktop = Desktop(self.wayland).__enter__()
        self.addCleanup(self.desktop.close)

    def run(self, result=None):
        result = result or self.defaultTestResult()
        self._problems_before = len(result.failures) + len(result.errors)
        self._logs = ""
        super().run(result)
        if len(result.failures) + len(result.errors) > self._problems_before and self._logs:
            sys.stderr.write(self._logs)
        return result

    def tearDown(self):
        self._logs = self.desktop.logs()
        if not self.wayland and self._failed():
            # The screen as it was, beside the test's output (ctest runs us in the build).
            name = "%s-screen.png" % self.id().split(".", 1)[-1]
            try:
                self.desktop.screen().write_png(name)
                self._logs += "--- the screen is in %s\n" % os.path.abspath(name)
            except OSError:
                pass

    def _failed(self):
        """Whether the test method failed: its result holds more problems than before."""
        result = self._outcome.result
        return len(result.failures) + len(result.errors) > self._problems_before


def main(tools=("Xvfb", "xdotool", "xclip")):
    """Runs the tests named on the command line (or all of them). A missing tool or a test
    skipped for a reason exits with SKIP, which ctest counts as skipped."""
    for tool in tools:
        if shutil.which(tool) is None:
            print("%s is not installed (./x setup installs it)" % tool)
            sys.exit(SKIP)
    loader, module = unittest.defaultTestLoader, sys.modules["__main__"]
    suite = (loader.loadTestsFromNames(sys.argv[1:], module) if len(sys.argv) > 1
             else loader.loadTestsFromModule(module))
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    if not result.wasSuccessful():
        sys.exit(1)
    if result.skipped and result.testsRun == len(result.skipped):
        sys.exit(SKIP)
