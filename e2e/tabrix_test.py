"""tabrix through a real X server: a file from the command line, an analysis from the
menu (its results read back through the clipboard), and an extract from a loaded field
list, checked in the CSV's bytes."""

import desktop

RECORDS = b"AAAA0001BBBB0002CCCC0003"  # three records of 8 bytes
FIELDS = (b"**FIELD**\r\nNAME\r\n0\r\n4\r\nT\r\nB\r\n0\r\n"
          b"**FIELD**\r\nCODE\r\n4\r\n4\r\nT\r\nB\r\n0\r\n")


class Tabrix(desktop.DesktopTest):
    def test_analysis_and_extract_from_the_menus(self):
        d = self.desktop
        d.file("data.dat", RECORDS)
        fields = d.file("fields.tbx", FIELDS)
        d.start([desktop.program("tabrix"), "--lrecl", "8", "data.dat"])
        window = d.window("Orvane Tabrix V2.0 - .*/data.dat")
        x, y, width, height = d.geometry(window)
        d.click_to_focus(window, x + width // 2, y + height - 8)  # on the status bar
        d.key("alt+d", "d")  # Data > Redundant Data...
        d.dialog("Redundant Data Analysis")
        d.key("alt+a")
        d.gone("Redundant Data Analysis")
        d.click_to_focus(window, x + width // 2, y + height // 2)  # into the results
        d.key("ctrl+a", "ctrl+c")
        results = desktop.poll(d.clipboard, "the results on the clipboard")
        self.assertIn(b"\nString at Byte     5 for     3 bytes always contains All '0'\n",
                      results)

        d.key("alt+e", "l")  # Extract > Load Field List...
        d.dialog("Load Extract Field List")
        d.type(fields.decode())
        d.key("Return")
        d.dialog("Extract File List")
        d.key("alt+e")
        d.dialog("Tabrix Extract Destination")
        d.type(d.files + "/out.csv")
        d.key("Return")
        d.gone("Extract File List")
        self.assertEqual(d.written("out.csv"),
                         b"'NAME','CODE'\n'AAAA','0001'\n'BBBB','0002'\n'CCCC','0003'\n")


if __name__ == "__main__":
    desktop.main()
