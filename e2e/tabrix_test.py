"""tabrix through a real X server: a file from the command line, an analysis from the
menu (its results read back through the clipboard), an extract from a loaded field list,
and an EBCDIC extract through an imported copybook in a chosen code page, each checked in
the CSV's bytes."""

import desktop

RECORDS = b"AAAA0001BBBB0002CCCC0003"  # three records of 8 bytes
FIELDS = (b"**FIELD**\r\nNAME\r\n0\r\n4\r\nT\r\nB\r\n0\r\n"
          b"**FIELD**\r\nCODE\r\n4\r\n4\r\nT\r\nB\r\n0\r\n")


class Tabrix(desktop.DesktopTest):
    def extract_from_the_field_list(self, name):
        """Extract in the Extract File List dialog, into `name` in the files folder."""
        d = self.desktop
        d.dialog("Extract File List")
        d.key("alt+e")
        d.dialog("Tabrix Extract Destination")
        d.type(d.files + "/" + name)
        d.key("Return")
        d.gone("Extract File List")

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
        self.extract_from_the_field_list("out.csv")
        self.assertEqual(d.written("out.csv"),
                         b"'NAME','CODE'\n'AAAA','0001'\n'BBBB','0002'\n'CCCC','0003'\n")

    def test_ebcdic_extract_through_a_copybook_in_its_code_page(self):
        d = self.desktop
        # Two records of 11 bytes: NAME PIC X(4), AMOUNT PIC S9(3)V99 COMP-3, QTY PIC S9(3)
        # SIGN LEADING SEPARATE. In code page 1141 0x4A is Ä, 0x5A is Ü and 0x9F is €.
        d.file("data.ebc", b"\x4A\xC1\x9F\x5A" b"\x12\x34\x5D" b"\x60\xF0\xF4\xF2"
                           b"\xC1\xC2\xC3\xC4" b"\x00\x10\x0C" b"\x4E\xF0\xF0\xF7")
        copybook = d.file("layout.cpy",
                          b"       01  REC.\n"
                          b"           05  NAME     PIC X(4).\n"
                          b"           05  AMOUNT   PIC S9(3)V99 COMP-3.\n"
                          b"           05  QTY      PIC S9(3) SIGN LEADING SEPARATE.\n")
        d.start([desktop.program("tabrix"), "--lrecl", "11", "data.ebc"])
        window = d.window("Orvane Tabrix V2.0 - .*/data.ebc")
        x, y, width, height = d.geometry(window)
        d.click_to_focus(window, x + width // 2, y + height - 8)  # on the status bar
        d.key("F3")  # View > Character Set > EBCDIC
        # Options > EBCDIC Code Page > 1141, the fourteenth page in the list.
        d.key("alt+o", "p", *(["Down"] * 13), "Return")
        d.key("alt+e", "i")  # Extract > Import Copybook...
        d.dialog("Import Copybook")
        d.type(copybook.decode())
        d.key("Return")
        d.dialog("Import Copybook")  # the options: record offset 0, FILLER kept
        d.key("Return")
        self.extract_from_the_field_list("out.csv")
        self.assertEqual(d.written("out.csv"),
                         "'NAME','AMOUNT','QTY'\n'ÄA€Ü',-123.45,-42\n'ABCD',1.00,7\n"
                         .encode())


if __name__ == "__main__":
    desktop.main()
