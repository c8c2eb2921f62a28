"""twincal through a real X server: two files from the command line, Diff, the keys that
move between blocks, a block taken by a click, From Left and From Right, and Write, checked
in the merged file's bytes."""

import os

import desktop

GREEN = (0, 255, 0)  # the colour of a difference block's rows


def lines(*texts):
    return b"".join(t + b"\n" for t in texts)


def blocks(screen, x, top, bottom):
    """The difference blocks shown at column x, as (first, last) screen rows."""
    found = []
    for y in range(top, bottom):
        if screen.rgb(x, y) != GREEN:
            continue
        if found and found[-1][1] == y - 1:
            found[-1][1] = y
        else:
            found.append([y, y])
    return found


class Twincal(desktop.DesktopTest):
    def start(self, left, right):
        d = self.desktop
        d.file("left.txt", left)
        d.file("right.txt", right)
        d.start([desktop.program("twincal"), "left.txt", "right.txt"])
        self.window = d.window(r"Twincal v.*")
        self.frame = d.geometry(self.window)
        self.focus()

    def focus(self):
        """No window manager gives the window the focus (at start, after a dialog): a click
        on the empty end of its menu bar does."""
        x, y, width, _ = self.frame
        self.desktop.click_to_focus(self.window, x + width - 20, y + 8)

    def write(self, name):
        d = self.desktop
        d.key("ctrl+w")
        d.dialog("Save As")
        d.type(d.files + "/" + name)
        d.key("Return")
        d.gone("Save As")
        self.focus()
        return d.written(name)

    def test_blocks_taken_by_click_and_from_left_are_written(self):
        d = self.desktop
        common = [[b"same %d.%d" % (part, i) for i in range(n)] for part, n in
                  enumerate((6, 20, 20))]  # 48 rows: more than a pane shows
        left = lines(*common[0], b"left A", *common[1], b"left B", *common[2])
        right = lines(*common[0], b"right A", *common[1], b"right B", *common[2])
        self.start(left, lines(*common[0], b"right A", *common[1], b"left B", *common[2]))
        x, y, width, height = self.frame
        pane_x = x + width * 3 // 4  # inside the right pane
        shown = lambda: blocks(d.screen(), pane_x, y, y + height)
        desktop.poll(lambda: len(shown()) == 1, "one block on the screen")
        # Diff again after file 2 changed: the second block shows.
        d.file("right.txt", right)
        d.key("ctrl+d")
        desktop.poll(lambda: len(shown()) == 2, "two blocks on the screen")
        # To the end, then back to the last block, which comes to the panes' top row (the
        # first block starts 6 rows further down).
        d.key("ctrl+Next", "ctrl+p")
        top = desktop.poll(lambda: [b for b in shown() if b[0] < y + 60], "the block at the top")
        d.click(pane_x, sum(top[0]) // 2)  # the right side of that block
        d.key("alt+e", "l")  # Select > From Left: every block not decided yet
        merged = self.write("merged.txt")
        self.assertEqual(merged, lines(*common[0], b"left A", *common[1], b"right B", *common[2]))
        d.key("alt+e", "u", "alt+e", "r")  # Unselect All, then From Right
        self.assertEqual(self.write("right copy.txt"), right)

    def test_every_byte_of_a_side_is_written(self):
        """Lines end at LF; a CR before it belongs to the line end, every other byte (a lone
        CR, 0x1A, NUL) is text; a last line without a line end stays so."""
        d = self.desktop
        left = b"same\r\nleft \x1a one\r\nc\rd\nsame\nlast \x00 left"
        right = b"same\r\nright one\n\x1a\nsame\nlast right\r\n"
        self.start(left, right)
        x, y, width, height = self.frame
        desktop.poll(lambda: blocks(d.screen(), x + width * 3 // 4, y, y + height),
                     "the blocks on the screen")
        d.key("alt+e", "l")
        self.assertEqual(self.write("left copy.txt"), left)
        d.key("alt+e", "u", "alt+e", "r")
        self.assertEqual(self.write("right copy.txt"), right)

    def test_names_that_are_not_utf8_open_and_write(self):
        d = self.desktop
        left, right = lines(b"one", b"left"), lines(b"one", b"right")
        names = [d.file(b"left\xff.txt", left), d.file(b"right\xff.txt", right)]
        d.start([desktop.program("twincal")] + [os.fsdecode(n) for n in names])
        self.window = d.window(r"Twincal v.*")
        self.frame = d.geometry(self.window)
        self.focus()
        x, y, width, height = self.frame
        desktop.poll(lambda: blocks(d.screen(), x + width * 3 // 4, y, y + height),
                     "the block on the screen")
        d.key("alt+e", "r")
        self.assertEqual(self.write("merged.txt"), right)


if __name__ == "__main__":
    desktop.main()
