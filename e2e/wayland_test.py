"""Each GUI tool and the shell host's menu under a headless Wayland compositor, as most
desktops now start their sessions: the window (or the menu) shows on the screen."""

import os

import desktop


class Wayland(desktop.DesktopTest):
    wayland = True

    def shows(self, argv, least, most=None):
        """Runs argv and waits until at least `least` pixels of the screen are not the
        background any more (and, for a menu, no more than `most`)."""
        d = self.desktop
        drawn = lambda: d.wayland_screen().pixels_unlike(desktop.WAYLAND_BACKGROUND)
        desktop.poll(lambda: drawn() == 0, "the empty desktop")  # the shell fades it in
        d.start(argv)
        shown = desktop.poll(lambda: (n := drawn()) >= least and n,
                             os.path.basename(argv[0]) + " on the screen")
        if most is not None:
            self.assertLessEqual(shown, most)

    def test_octiva(self):
        self.desktop.file("data.bin", bytes(range(256)))
        self.shows([desktop.program("octiva"), "data.bin"], 60000)

    def test_tabrix(self):
        self.desktop.file("data.dat", b"AAAA0001BBBB0002")
        self.shows([desktop.program("tabrix"), "--lrecl", "8", "data.dat"], 60000)

    def test_twincal(self):
        self.desktop.file("left.txt", b"one\nleft\n")
        self.desktop.file("right.txt", b"one\nright\n")
        self.shows([desktop.program("twincal"), "left.txt", "right.txt"], 60000)

    def test_shell_menu(self):
        d = self.desktop
        host = desktop.program("filetools-shell")
        d.run([host, "setup", os.environ["JOINDER_INF"]])
        d.file("a", b"a")
        d.file("b", b"b")
        self.shows([host, "menu", "--", "a", "b"], 1000, 20000)  # one item, no window


if __name__ == "__main__":
    desktop.main(("weston", "weston-screenshooter"))
