"""The hex editor's save of a 1 GiB file with one byte inserted at 0, timed through its
window: from the Ctrl+S key to the new file under the document's name, against
`cp FILE COPY && sync COPY` of the same file in the same round (the file in the page cache
for both). Prints one "window_ms cp_ms" line per round.

Usage: window_save.py FILE ROUNDS (FILETOOLS_BIN names the folder with octiva)."""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "e2e"))
import desktop  # noqa: E402


def warm(path):
    subprocess.run(["cat", path], stdout=subprocess.DEVNULL, check=True)


def cp_and_sync_ms(path, copy):
    warm(path)
    start = time.monotonic()
    subprocess.run(["sh", "-c", 'cp "$1" "$2" && sync "$2"', "sh", path, copy], check=True)
    elapsed = (time.monotonic() - start) * 1000
    os.unlink(copy)
    return elapsed


def save_through_window_ms(d, name):
    path = os.path.join(d.files, name)
    process = d.start([desktop.program("octiva"), name])
    window = d.window(r"Octiva - \[%s\]" % name.replace(".", r"\."))
    x, y, width, height = d.geometry(window)
    status_bar = (x + width // 2, y + height - 8)
    d.click_to_focus(window, *status_bar)
    d.key("Insert")  # one byte of 0 at the caret, offset 0
    d.dialog("Insert")
    d.key("Return")
    d.gone("Insert")
    d.click_to_focus(window, *status_bar)
    before = os.stat(path)
    warm(path)
    start = time.monotonic()
    d.xdotool("key", "ctrl+s")
    # Looked at every millisecond: desktop.poll's steps would blur the time.
    while os.stat(path).st_ino == before.st_ino:
        if time.monotonic() - start > desktop.WAIT:
            raise AssertionError("timed out waiting for the saved file")
        time.sleep(0.001)
    elapsed = (time.monotonic() - start) * 1000
    if os.path.getsize(path) != before.st_size + 1:
        raise AssertionError("the saved file has %d bytes" % os.path.getsize(path))
    process.kill()
    process.wait()
    return elapsed


def main():
    source, rounds = sys.argv[1], int(sys.argv[2])
    with desktop.Desktop() as d:
        name = "big.bin"
        path = os.path.join(d.files, name)
        shutil.copyfile(source, path)
        for _ in range(rounds):
            window_ms = save_through_window_ms(d, name)
            # The killed editor's last close frees the replaced file's blocks: let it end.
            time.sleep(1)
            cp_ms = cp_and_sync_ms(path, os.path.join(d.files, "copy.bin"))
            print("%.3f %.3f" % (window_ms, cp_ms), flush=True)


if __name__ == "__main__":
    main()
