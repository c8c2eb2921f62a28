#!/usr/bin/env python3
"""clang-tidy over the sources that `./x lint` covers, a target's files in one run.

usage: lint.py BUILD_DIR JOBS

The sources are the tracked .cpp files of the programs and libraries that BUILD_DIR
compiles (the tests' own sources are left out). Files compiled with the same command (the
files of one target) are checked together: one generated file includes them all, so the
headers they share are parsed and matched once instead of once per file. What is checked
stays what a run per file checks:
  - the generated file is named UnifiedSource-*.cpp, which makes the static analyzer treat
    the .cpp files it includes as main files (it analyses functions of main files only),
    and the analyzer analyses every function on its own as well as where it is inlined;
  - a finding in one of the included .cpp files is reported whatever the header filter
    says, as it is when that file is the main file;
  - misc-unused-using-decls looks at using-declarations of the main file only: each file
    of a combined run that has one is checked for it alone;
  - when the files do not compile together (two files define the same file-local name),
    the files the errors are in are checked apart from the others, and so on until each
    part compiles, down to single files.
Any finding fails the run; the findings are printed once each, sorted.
"""
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import time

ROOT = os.getcwd()
TEST_CODE_PREFIXES = ("platform/testing/", "e2e/")
# Run by clang-tidy on a combined file: the analyzer's unified-source handling, and every
# function analysed as a top-level function too (by default a function already inlined
# into a caller of the same file is not analysed again on its own).
COMBINED_ARGS = ["--extra-arg=-Xclang", "--extra-arg=-analyzer-inlining-mode=all"]
# A using-declaration: `using` not followed by `namespace`, up to its `;` with no `=`
# (an alias) or brace in between. It may find more than there are; never fewer.
USING_DECL = re.compile(r"\busing\b(?!\s+namespace\b)[^;={}]*;")
FINDING = re.compile(r"^\S+:\d+:\d+: (warning|error): ")


def compile_groups(build_dir):
    """Lint sources grouped by their compile command (the source and outputs taken out)."""
    tracked = set(subprocess.run(["git", "ls-files", "*.cpp"], capture_output=True,
                                 text=True, check=True).stdout.split())
    groups = {}
    seen = set()
    for entry in json.load(open(os.path.join(build_dir, "compile_commands.json"))):
        path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        rel = os.path.relpath(path, ROOT)
        test_code = "/tests/" in rel or rel.startswith(TEST_CODE_PREFIXES)
        if rel not in tracked or rel in seen or test_code:
            continue
        seen.add(rel)
        args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        kept, skip, target = [], False, ""
        for i, arg in enumerate(args):
            if skip:
                skip = False
                continue
            if arg in ("-o", "-MF", "-MT", "-MQ"):
                if arg == "-o" and i + 1 < len(args):
                    target = args[i + 1]
                skip = True
                continue
            # The build's precompiled header is GCC's; clang would try to load it.
            if arg == "-include" and i + 1 < len(args) and "cmake_pch" in args[i + 1]:
                skip = True
                continue
            if arg in ("-c", "-Winvalid-pch", entry["file"], path):
                continue
            kept.append(arg)
        key = (entry["directory"], tuple(kept))
        match = re.search(r"CMakeFiles/([^/]+)\.dir/", target)
        name = match.group(1) if match else "files"
        groups.setdefault(key, (name, []))[1].append(path)
    return [(directory, list(args), name, sorted(files))
            for (directory, args), (name, files) in groups.items()]


def header_filter():
    config = subprocess.run(["clang-tidy", "--dump-config"], capture_output=True, text=True,
                            check=True).stdout
    match = re.search(r"^HeaderFilterRegex:\s*'(.*)'\s*$", config, re.M)
    return match.group(1).replace("''", "'") if match else ""


def regex_escape(path):
    return re.sub(r"([.^$|()\[\]{}*+?\\])", r"\\\1", path)


class Lint:
    def __init__(self, build_dir, jobs):
        self.out_dir = os.path.join(os.path.abspath(build_dir), "lint")
        os.makedirs(self.out_dir, exist_ok=True)
        for stale in os.listdir(self.out_dir):
            os.remove(os.path.join(self.out_dir, stale))
        self.jobs = jobs
        self.header_filter = header_filter()
        self.database = []
        self.counter = 0
        self.runs = 0
        self.findings = set()
        self.failures = []

    def add_unit(self, directory, args, source):
        self.database.append({"directory": directory, "file": source,
                              "arguments": args + ["-c", source]})

    def combined_unit(self, directory, args, name, files):
        self.counter += 1
        source = os.path.join(self.out_dir, "UnifiedSource-%03d-%s.cpp" % (self.counter, name))
        with open(source, "w") as out:
            out.write("// Generated by `./x lint`: the files of %s checked together.\n" % name)
            for f in files:
                out.write('#include "%s"  // NOLINT(bugprone-suspicious-include)\n' % f)
        self.add_unit(directory, args, source)
        return source

    def write_database(self):
        # Written whole under another name and renamed over: runs that are reading it meanwhile
        # see the old or the new one.
        path = os.path.join(self.out_dir, "compile_commands.json")
        with open(path + ".new", "w") as out:
            json.dump(self.database, out, indent=1)
        os.replace(path + ".new", path)

    def tidy(self, source, extra):
        started = time.monotonic()
        run = subprocess.run(["clang-tidy", "-p", self.out_dir, "--quiet"] + extra + [source],
                             capture_output=True, text=True)
        if os.environ.get("FILETOOLS_LINT_VERBOSE"):
            print("lint: %5.1fs %s" % (time.monotonic() - started, os.path.relpath(source, ROOT)),
                  file=sys.stderr)
        return run.returncode, run.stdout, run.stderr

    def plan(self, groups):
        """The first round of runs: (kind, source, files, extra)."""
        runs = []
        for directory, args, name, files in groups:
            if len(files) == 1:
                self.add_unit(directory, args, files[0])
                runs.append(("single", files[0], files, []))
                continue
            runs.extend(self.combined_runs(directory, args, name, files))
            for f in files:
                self.add_unit(directory, args, f)
                if USING_DECL.search(open(f, errors="replace").read()):
                    runs.append(("using", f, [f], ["--checks=-*,misc-unused-using-decls"]))
        return runs

    def combined_runs(self, directory, args, name, files):
        source = self.combined_unit(directory, args, name, files)
        files_filter = "|".join("^%s$" % regex_escape(f) for f in files)
        wanted = "|".join(r for r in (self.header_filter, files_filter) if r)
        extra = COMBINED_ARGS + ["--header-filter=" + wanted]
        return [("combined", source, files, extra, directory, args, name)]

    def run(self, groups):
        runs = self.plan(groups)
        self.write_database()
        with concurrent.futures.ThreadPoolExecutor(max_workers=self.jobs) as pool:
            pending = {}

            def submit(run):
                self.runs += 1
                pending[pool.submit(self.tidy, run[1], run[3])] = run

            # The largest sets first, so that the long runs do not come last.
            for run in sorted(runs, key=lambda r: -len(r[2])):
                submit(run)
            while pending:
                done, _ = concurrent.futures.wait(pending,
                                                  return_when=concurrent.futures.FIRST_COMPLETED)
                for future in done:
                    run = pending.pop(future)
                    rc, out, err = future.result()
                    for split in self.judge(run, rc, out, err):
                        self.write_database()
                        submit(split)

    def judge(self, run, rc, out, err):
        """Records what a run found; returns the runs that replace a combined run that did not
        compile."""
        kind, source, files = run[0], run[1], run[2]
        found = [line for line in out.splitlines() if FINDING.match(line)]
        if kind == "combined" and any("[clang-diagnostic-error" in f for f in found):
            directory, args, name = run[4], run[5], run[6]
            # The files the compiler's errors are in (the later of two that define the same
            # name) go apart from the others; failing that, the set is halved.
            erring = {f.split(":", 1)[0] for f in found if "[clang-diagnostic-error" in f}
            apart = [f for f in files if f in erring]
            if not apart or len(apart) == len(files):
                apart = files[len(files) // 2:]
            rest = [f for f in files if f not in apart]
            splits = []
            for part in (rest, apart):
                if len(part) == 1:
                    splits.append(("single", part[0], part, []))
                else:
                    splits.extend(self.combined_runs(directory, args, name, part))
            return splits
        self.findings.update(found)
        if rc != 0 and not found:
            self.failures.append("%s: clang-tidy exited with %d\n%s" % (source, rc, err[-4000:]))
        return []


def main():
    build_dir, jobs = sys.argv[1], int(sys.argv[2])
    lint = Lint(build_dir, jobs)
    groups = compile_groups(build_dir)
    lint.run(groups)
    for failure in lint.failures:
        print(failure, file=sys.stderr)
    for finding in sorted(lint.findings):
        print(finding, file=sys.stderr)
    files = sum(len(g[3]) for g in groups)
    print("lint: %d files in %d runs of clang-tidy, %d findings" %
          (files, lint.runs, len(lint.findings)))
    return 1 if lint.findings or lint.failures else 0


if __name__ == "__main__":
    sys.exit(main())
