"""octiva through a real X server: selections by mouse and by keys, the clipboard's
shortcuts without a menu opened first, another program's clipboard, Delete's question and
a save, checked in the file's bytes."""

import os
import string

import desktop

DATA = (string.ascii_lowercase + string.ascii_uppercase + string.digits).encode()


def hex_cells(screen, frame, count):
    """The screen point of each byte's high digit, found from the hex pane's text: a row
    starts with an 8-digit address, two spaces, then three columns per byte. None until
    the rows are painted."""
    x0, y0, width, height = frame
    bands, band = [], None
    for y in range(y0, y0 + height):
        inked = {x for x in range(x0, x0 + width) if screen.dark(x, y)}
        if inked and band is None:
            band = [y, y, inked]
        elif inked:
            band[1] = y
            band[2] |= inked
        elif band is not None:
            bands.append(band)
            band = None
    rows = []
    for top, bottom, inked in bands:
        left = right = min(inked)
        while any(right + step in inked for step in (1, 2, 3)):
            right += 1
        if left - x0 < 8 and right - left > 40:  # an address, not the menu bar
            rows.append((top, bottom, inked, left, right))
    if not rows:
        return None
    _, _, inked, left, right = rows[0]
    char = round((right - left + 2) / 8)

    def column_inked(column):
        start = left + column * char
        return any(x in inked for x in range(start, start + char - 1))

    per_row = 0
    while column_inked(10 + 3 * per_row):
        per_row += 1
    cells = [(left + (10 + 3 * c) * char + char // 2, (top + bottom) // 2)
             for top, bottom, *_ in rows for c in range(per_row)]
    return cells[:count] if len(cells) >= count else None


class Octiva(desktop.DesktopTest):
    def test_keys_mouse_and_clipboard_reach_the_file(self):
        d = self.desktop
        path = d.file("data.bin", DATA)
        d.start([desktop.program("octiva"), "data.bin"])
        window = d.window(r"Octiva - \[data\.bin\]")
        frame = d.geometry(window)
        cells = desktop.poll(lambda: hex_cells(d.screen(), frame, len(DATA)), "the hex rows")
        self.assertEqual(len(cells), len(DATA))
        expected = bytearray(DATA)

        def click(offset, shift=False):
            d.click(*cells[offset], modifiers=("shift",) if shift else ())

        # A byte clicked and another shift-clicked, then Ctrl+C: no menu was opened.
        click(2)
        d.focused(window)
        click(6, shift=True)
        d.key("ctrl+c")
        d.wait_clipboard(b"cdef")
        # Shift+arrows from a click (a step per hex digit), then Ctrl+Insert.
        click(20)
        d.key(*["shift+Right"] * 6)
        d.key("ctrl+Insert")
        d.wait_clipboard(b"uvw")
        # Our own copy pastes over the bytes at the caret.
        click(40)
        d.key("ctrl+v")
        expected[40:43] = b"uvw"
        # Another program's clipboard, pasted with Shift+Insert and Ctrl+V.
        d.set_clipboard(b"XYZ")
        click(30)
        d.key("shift+Insert")
        expected[30:33] = b"XYZ"
        d.set_clipboard(b"12")
        click(50)
        d.key("ctrl+v")
        expected[50:52] = b"12"
        # The Delete key asks first; OK deletes the two selected bytes.
        click(0)
        click(2, shift=True)
        d.key("Delete")
        d.dialog("Octiva")
        d.key("Return")
        d.gone("Octiva")
        del expected[0:2]
        x, y, width, height = frame
        d.click_to_focus(window, x + width // 2, y + height - 8)  # on the status bar
        d.key("ctrl+s")
        desktop.poll(lambda: d.read(path) == bytes(expected), "the saved bytes")

    def test_a_name_that_is_not_utf8_opens_and_saves(self):
        d = self.desktop
        path = d.file(b"bad\xff.bin", DATA)
        d.start([desktop.program("octiva"), os.fsdecode(path)])
        window = d.window(r"Octiva - \[bad.*\.bin\]")
        frame = d.geometry(window)
        cells = desktop.poll(lambda: hex_cells(d.screen(), frame, len(DATA)), "the hex rows")
        d.set_clipboard(b"OK")
        d.click(*cells[0])
        d.focused(window)
        d.key("alt+e", "p", "alt+f", "s")  # Edit > Paste, File > Save
        desktop.poll(lambda: d.read(path) == b"OK" + DATA[2:], "the saved bytes")


if __name__ == "__main__":
    desktop.main()
