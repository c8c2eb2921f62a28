"""The shell host's context menu run as each file manager runs it, from the entries that
`filetools-shell integrate` writes, for files whose names look like options, hold spaces
and shell syntax, or are not UTF-8: the menu shows, Concatenate Files joins exactly the
selected files in their order, so every name reached the host whole."""

import configparser
import os
import re
import shlex
import shutil
import xml.etree.ElementTree as ElementTree

import desktop

NAMES = [b"-x", b"--", b"--list", b"a b", b"$(x)", b"bad\xff name"]


def key_file_exec(path, group):
    """The Exec key of a key file's group with the key file's own escapes undone."""
    parser = configparser.RawConfigParser(interpolation=None, strict=False)
    parser.optionxform = str
    parser.read(path, encoding="utf-8")
    value = parser[group]["Exec"]
    return re.sub(r"\\(.)", lambda m: {"s": " ", "n": "\n", "t": "\t", "r": "\r"}.get(
        m.group(1), m.group(1)), value)


def desktop_entry_words(command):
    """An Exec value split as the desktop entry rules say: words apart by spaces, a double-
    quoted word with \\", \\`, \\$ and \\\\ inside it."""
    words, word, quoted, i, started = [], "", False, 0, False
    while i < len(command):
        c = command[i]
        if quoted and c == "\\" and i + 1 < len(command):
            word += command[i + 1]
            i += 1
        elif c == '"':
            quoted, started = not quoted, True
        elif c == " " and not quoted:
            if started or word:
                words.append(word)
            word, started = "", False
        else:
            word += c
        i += 1
    if started or word:
        words.append(word)
    return words


def expand_field_codes(words, paths):
    """%F becomes one argument per path; %% is a percent sign."""
    out = []
    for word in words:
        if word == "%F":
            out.extend(paths)
        else:
            out.append(word.replace("%%", "%"))
    return out


class ShellMenu(desktop.DesktopTest):
    def setUp(self):
        super().setUp()
        d = self.desktop
        host = desktop.program("filetools-shell")
        # The host runs from a folder whose name needs quoting and holds a %, except for
        # Nemo: it leaves %% as it is and expands nothing after a % that is not one of its
        # codes, so no way of writing such a folder into its action works there.
        if self._testMethodName != "test_nemo":
            folder = os.path.join(d.folder, "file tools 100%")
            os.mkdir(folder)
            host = shutil.copy2(host, folder)
        d.run([host, "setup", os.environ["JOINDER_INF"]])
        d.run([host, "integrate"])
        self.data = os.path.join(d.home, "data")
        self.config = os.path.join(d.home, "config")
        self.expected = b""
        for i, name in enumerate(NAMES):
            contents = b"<%d:%s>" % (i, name)
            d.file(name, contents)
            self.expected += contents
        self.paths = [os.fsdecode(os.path.join(os.fsencode(d.files), n)) for n in NAMES]

    def join_through_the_menu(self, argv, cwd=None):
        """Runs a file manager's command line; the menu shows, F chooses Concatenate
        Files, the dialog gets a target name beside the files and OK."""
        d = self.desktop
        host = d.start(argv, cwd=cwd)
        try:
            d.xdotool("search", "--sync", "--onlyvisible", "--classname", "filetools-shell")
        except Exception:
            raise AssertionError("no menu for %r: %s" % (argv, d.logs())) from None
        # The menu takes the keyboard a moment after it shows: F until the dialog comes.
        for _ in range(10):
            d.key("f")
            try:
                d.window("Concatenate Files", timeout=1)
                break
            except AssertionError:
                pass
        d.dialog("Concatenate Files")
        d.key("ctrl+a")
        d.type("joined")
        d.key("Return")
        self.assertEqual(host.wait(desktop.WAIT), 0, d.logs())
        self.assertEqual(d.read("joined"), self.expected)

    def test_dolphin(self):
        entry = os.path.join(self.data, "kio", "servicemenus", "filetools-shell-menu.desktop")
        command = key_file_exec(entry, "Desktop Action openContextMenu")
        # Dolphin passes each selected file's path as one argument in place of %F.
        self.join_through_the_menu(expand_field_codes(desktop_entry_words(command),
                                                      self.paths))

    def test_nautilus(self):
        script = os.path.join(self.data, "nautilus", "scripts", "Open the context menu")
        # Nautilus runs a script in the folder shown, with the selected names as they are.
        self.join_through_the_menu([script] + [os.fsdecode(n) for n in NAMES],
                                   cwd=self.desktop.files)

    def test_nemo(self):
        action = os.path.join(self.data, "nemo", "actions", "filetools-shell-menu.nemo_action")
        command = key_file_exec(action, "Nemo Action")
        # Quote=double: Nemo puts each path in double quotes in place of %F, then splits
        # the line as a shell would, without expanding anything.
        quoted = " ".join('"%s"' % p.replace("\\", "\\\\").replace('"', '\\"')
                          for p in self.paths)
        self.join_through_the_menu(shlex.split(command.replace("%F", quoted)))

    def test_thunar(self):
        actions = ElementTree.parse(os.path.join(self.config, "Thunar", "uca.xml"))
        command = [a.findtext("command") for a in actions.getroot().iter("action")
                   if a.findtext("unique-id") == "filetools-shell-menu"][0]
        # Thunar puts the paths, each quoted for the shell, in place of %F and a % in place
        # of %%, and runs the line with sh -c.
        quoted = " ".join(shlex.quote(p) for p in self.paths)
        line = re.sub("%.", lambda m: {"%F": quoted, "%%": "%"}.get(m.group(0), ""), command)
        self.join_through_the_menu(["/bin/sh", "-c", line])

if __name__ == "__main__":
    desktop.main()
