#include "writers.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

#include "joinder/core/boot_deletion.h"
#include "joinder/core/join.h"
#include "joinder/core/registration.h"
#include "newlar/core/program.h"
#include "octiva/core/document_rewrite.h"
#include "octiva/core/piece_file.h"
#include "plat/paths.h"
#include "plat/profile.h"
#include "plat/registry.h"
#include "plat/shell/inf_setup.h"
#include "tabrix/core/extract_file.h"
#include "tabrix/core/extract_list.h"
#include "tabrix/core/record_commands.h"
#include "tabrix/core/viewer_state.h"
#include "twincal/core/difference_parser.h"
#include "twincal/core/display_state.h"
#include "twincal/core/file_loading.h"
#include "twincal/core/file_side.h"
#include "twincal/core/merged_output.h"
#include "twincal/core/messages.h"
#include "twincal/core/selection.h"

namespace crash_tests {

namespace fs = std::filesystem;

namespace {

void put(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Bytes that are not all alike, `size` of them, with line feeds.
std::string text_of(std::size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) {
    seed = seed * 1103515245U + 12345U;
    const unsigned pick = (seed >> 16) % 64;
    bytes[i] = pick == 0 ? '\n' : static_cast<char>('0' + pick);
  }
  return bytes;
}

// A folder of its own, emptied.
fs::path fresh_folder(const fs::path& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

using Files = std::vector<std::pair<std::string, std::string>>;

// A writer whose files are in `folder`; `watched` names them there. Its "before" state:
// the folder holding exactly `files`.
Writer in_folder(std::string name, const fs::path& folder, const std::vector<std::string>& watched,
                 Files files) {
  Writer w;
  w.name = std::move(name);
  w.folders = {folder};
  for (const std::string& file : watched) w.watched.push_back(folder / file);
  w.prepare = [folder, files = std::move(files)] {
    fresh_folder(folder);
    for (const auto& [file, bytes] : files) put(folder / file, bytes);
  };
  return w;
}

// octiva's document opened the way its editor opens one: for writing, shared with nobody.
// Opening it is also where octiva looks for what a killed save left.
bool open_document(octiva::CPieceFile& file, const fs::path& path) {
  return file.Open(path.string(), octiva::CFile::modeReadWrite | octiva::CFile::shareExclusive);
}

Writer newlar_writer(const fs::path& scratch) {
  const fs::path folder = scratch / "newlar";
  // Several of the copy's blocks, so it makes several data writes.
  Writer w = in_folder("newlar", folder, {"out.txt"},
                       {{"in.txt", text_of(3'000'000, 1)}, {"out.txt", text_of(150'000, 2)}});
  w.write = [folder] {
    const std::string in = (folder / "in.txt").string();
    const std::string out = (folder / "out.txt").string();
    const char* argv[] = {"newlar", in.c_str(), out.c_str()};
    std::FILE* quiet = std::fopen("/dev/null", "w");
    const int status = newlar::run_newlar(3, argv, stdin, quiet);
    std::fclose(quiet);
    return status == 0;
  };
  return w;
}

Writer joinder_writer(const fs::path& scratch) {
  const fs::path folder = scratch / "joinder";
  Writer w = in_folder("joinder", folder, {"a.bin"},
                       {{"a.bin", text_of(300'000, 3)},
                        {"b.bin", text_of(200'000, 4)},
                        {"c.bin", text_of(1000, 5)}});
  // Into the first file, the dialog's default target.
  w.write = [folder] {
    return joinder::join_into(folder / "a.bin",
                              {folder / "a.bin", folder / "b.bin", folder / "c.bin"})
               .kind == joinder::JoinOutcome::Kind::Joined;
  };
  // Joining again would join the joined file: the next join goes into a new target.
  w.next = [folder] { (void)joinder::join_into(folder / "d.bin", {folder / "c.bin"}); };
  return w;
}

Writer octiva_rewrite_writer(const fs::path& scratch) {
  const fs::path folder = scratch / "octiva-rewrite";
  Writer w = in_folder("octiva rewrite", folder, {"data.bin"}, {{"data.bin", text_of(200'000, 6)}});
  // Bytes inserted at several places: a rewrite with memory and file pieces in turn.
  w.write = [folder] {
    try {
      octiva::CPieceFile file;
      if (!open_document(file, folder / "data.bin")) return false;
      for (int at : {10, 70'000, 150'000}) {
        file.Seek(at, octiva::CFile::begin);
        file.InsertBytes(3, 0xCC);
      }
      file.Flush();
      return true;
    } catch (const octiva::CFileException&) {
      return false;
    }
  };
  w.next = [folder] {
    octiva::CPieceFile file;
    (void)open_document(file, folder / "data.bin");
  };
  return w;
}

Writer octiva_save_as_writer(const fs::path& scratch) {
  const fs::path folder = scratch / "octiva-save-as";
  Writer w = in_folder("octiva save as", folder, {"copy.bin"},
                       {{"data.bin", text_of(200'000, 7)}, {"copy.bin", text_of(1000, 8)}});
  w.write = [folder] {
    try {
      octiva::CPieceFile file;
      if (!open_document(file, folder / "data.bin")) return false;
      file.Seek(100, octiva::CFile::begin);
      file.InsertBytes(5, 0xEE);
      const std::string target = (folder / "copy.bin").string();
      (void)octiva::replace_with_document(file, target, octiva::replacement_mode(target));
      return true;
    } catch (const octiva::CFileException&) {
      return false;
    }
  };
  w.next = [folder] {
    octiva::CPieceFile file;
    (void)open_document(file, folder / "copy.bin");
  };
  return w;
}

// twincal's Write after a comparison that found one changed line, taken from file 1: the
// merged text is written over out.c, and the old out.c is kept as out.bak.
Writer twincal_writer(const fs::path& scratch, bool with_backup) {
  const fs::path folder = scratch / (with_backup ? "twincal-bak" : "twincal");
  constexpr int kLines = 20'000;
  std::string text;
  for (int i = 1; i < kLines; ++i) text += "line " + std::to_string(i) + "\n";
  Files files{
      {"one.c", text + "left\n"}, {"two.c", text + "right\n"}, {"out.c", text_of(50'000, 10)}};
  if (with_backup) files.emplace_back("out.bak", text_of(20'000, 11));
  Writer w = in_folder(with_backup ? "twincal over an existing backup" : "twincal", folder,
                       {"out.c", "out.bak"}, std::move(files));
  w.prepare = [files = w.prepare, folder] {
    files();
    twincal::set_message_sink([](std::string_view, twincal::message_kind) {});
    twincal::reset_sides();
    twincal::reset_display_state();
    (void)twincal::load_file_into_side(twincal::pane::left, (folder / "one.c").string());
    (void)twincal::load_file_into_side(twincal::pane::right, (folder / "two.c").string());
    const std::string change = std::to_string(kLines) + "c" + std::to_string(kLines) + "\n";
    twincal::parse_result parsed = twincal::parse_difference_text(change);
    twincal::clear_blocks();
    twincal::left_side.line_ranges = std::move(parsed.lists.left_line_ranges);
    twincal::left_side.filler_ranges = std::move(parsed.lists.left_filler_ranges);
    twincal::right_side.line_ranges = std::move(parsed.lists.right_line_ranges);
    twincal::right_side.filler_ranges = std::move(parsed.lists.right_filler_ranges);
    twincal::not_compared = 0;
    twincal::count_total_rows();
    twincal::select_all_from(twincal::pane::left);
  };
  w.write = [folder] { return twincal::write_merged((folder / "out.c").string()); };
  return w;
}

Writer tabrix_field_list_writer(const fs::path& scratch) {
  const fs::path folder = scratch / "tabrix-list";
  Writer w = in_folder("tabrix field list", folder, {"fields.tbx"},
                       {{"fields.tbx", "**FIELD**\r\nOLD\r\n0\r\n4\r\nT\r\nB\r\n0\r\n"}});
  w.write = [folder] {
    tabrix::ExtractFieldList list;
    for (std::int32_t i = 0; i < 40; ++i) {
      list.Add({tabrix::DefaultFieldName(static_cast<std::size_t>(i) + 1), i * 2, 2, 'T', 'B', 0});
    }
    try {
      tabrix::SaveFieldList(list, folder / "fields.tbx", -1);
      return true;
    } catch (const tabrix::EInOutError&) {
      return false;
    }
  };
  return w;
}

Writer tabrix_extract_writer(const fs::path& scratch) {
  const fs::path folder = scratch / "tabrix-extract";
  auto state = std::make_shared<tabrix::ViewerState>();
  Writer w = in_folder("tabrix extract", folder, {"extract.csv"},
                       {{"data.bin", text_of(400'000, 12)}, {"extract.csv", "'OLD'\r\n"}});
  w.prepare = [files = w.prepare, folder, state] {
    files();
    *state = tabrix::ViewerState();
    state->LRECL = 40;
    (void)tabrix::OpenDataFile(*state, (folder / "data.bin").string());
  };
  w.write = [folder, state] {
    tabrix::ExtractFieldList list;
    list.Add({"A", 0, 10, 'T', 'B', 0});
    list.Add({"B", 10, 30, 'T', 'B', 0});
    try {
      tabrix::WriteExtractFile(*state, list, folder / "extract.csv", tabrix::CharacterSet::ASCII,
                               {});
      return true;
    } catch (const tabrix::EInOutError&) {
      return false;
    }
  };
  return w;
}

Writer profile_writer(const fs::path& scratch) {
  const fs::path folder = scratch / "profile";
  Writer w = in_folder("profile", folder, {"tool.ini"},
                       {{"tool.ini", "[Settings]\nOld=1\n" + std::string(20'000, ';') + "\n"}});
  w.write = [folder] {
    std::error_code error;
    return plat::profile_write_string("Settings", "New", "2", folder / "tool.ini", error);
  };
  return w;
}

Writer registry_writer() {
  const fs::path file = plat::registry_file(plat::RegistryRoot::CurrentUser);
  Writer w;
  w.name = "registry store";
  w.folders = {file.parent_path()};
  w.watched = {file};
  w.prepare = [file] {
    fs::create_directories(file.parent_path());
    std::error_code error;
    fs::remove(file, error);
    auto key = plat::RegistryKey::create(plat::RegistryRoot::CurrentUser, "Software\\Old", error);
    if (key) (void)key->set_string("Value", "old", error);
  };
  w.write = [] {
    std::error_code error;
    auto key = plat::RegistryKey::open(plat::RegistryRoot::CurrentUser, "Software\\Old");
    return key && key->set_many({{"One", plat::RegistryValue::from_string("1")},
                                 {"Two", plat::RegistryValue::from_dword(2)}},
                                error);
  };
  return w;
}

constexpr const char* kSetupInf = R"([Version]
Signature="$CHICAGO$"

[DefaultInstall]
CopyFiles=Crash.Files
AddReg=Crash.Reg

[DestinationDirs]
Crash.Files=11,Crash Ext

[Crash.Files]
crash.so
crash.txt

[Crash.Reg]
HKCR,CLSID\%Class%\InprocServer32,,,"%11%/Crash Ext/crash.so"
HKCR,CLSID\%Class%\InprocServer32,ThreadingModel,,"Apartment"
HKCR,*\shellex\ContextMenuHandlers\%Class%,,,"%Class%"
HKLM,Software\Microsoft\Windows\CurrentVersion\Uninstall\Crash,DisplayName,,"Crash"
HKLM,Software\Microsoft\Windows\CurrentVersion\Uninstall\Crash,UninstallString,,"true"

[Strings]
Class="{0C0C0C0C-1111-2222-3333-444444444444}"
)";

// filetools-shell setup: the files copied into the system folder, each registry root's
// entries.
Writer setup_writer(const fs::path& scratch) {
  const fs::path source = scratch / "setup-source";
  const fs::path installed = plat::system_directory() / "Crash Ext";
  Writer w;
  w.name = "shell setup";
  w.several_files = true;
  w.folders = {installed, plat::registry_directory()};
  w.watched = {installed / "crash.so", installed / "crash.txt",
               plat::registry_file(plat::RegistryRoot::ClassesRoot),
               plat::registry_file(plat::RegistryRoot::LocalMachine)};
  w.prepare = [source, installed] {
    fresh_folder(source);
    put(source / "crash.inf", kSetupInf);
    put(source / "crash.so", text_of(400'000, 13));
    put(source / "crash.txt", "notes\n");
    fs::remove_all(installed);
    fs::remove_all(plat::registry_directory());
  };
  w.write = [source] {
    std::string error;
    return plat::shell::run_setup(source / "crash.inf", error);
  };
  return w;
}

// What remove runs for Joinder: its uninstall leaves WININIT.INI for the next start and
// takes its registry entries away (the boxes it shows the user left out).
Writer remove_writer() {
  Writer w;
  w.name = "shell remove";
  w.several_files = true;
  w.folders = {plat::registry_directory(), plat::windows_directory()};
  w.watched = {plat::registry_file(plat::RegistryRoot::ClassesRoot),
               plat::registry_file(plat::RegistryRoot::LocalMachine),
               plat::windows_directory() / "WININIT.INI"};
  w.prepare = [] {
    fs::remove_all(plat::registry_directory());
    fs::remove_all(plat::windows_directory());
    fs::create_directories(plat::windows_directory());
    std::error_code error;
    for (const char* key : {joinder::class_key, joinder::file_handler_key,
                            joinder::folder_handler_key, "CLSID\\{other}"}) {
      (void)plat::RegistryKey::create(plat::RegistryRoot::ClassesRoot, key, error);
    }
    (void)plat::RegistryKey::create(plat::RegistryRoot::LocalMachine, joinder::uninstall_key,
                                    error);
  };
  w.write = [] {
    joinder::BootDeletion deletion;
    std::error_code error;
    if (!joinder::write_boot_deletion(deletion, error)) return false;
    joinder::remove_registration();
    return !plat::RegistryKey::open(plat::RegistryRoot::ClassesRoot, joinder::class_key);
  };
  // The next start runs boot, which reads WININIT.INI and removes it (here the file only
  // goes); the registry's next change in each root.
  w.next = [] {
    std::error_code error;
    fs::remove(plat::windows_directory() / "WININIT.INI", error);
    for (const auto root : {plat::RegistryRoot::ClassesRoot, plat::RegistryRoot::LocalMachine}) {
      (void)plat::RegistryKey::create(root, "Next", error);
      (void)plat::delete_registry_key(root, "Next", error);
    }
  };
  return w;
}

}  // namespace

std::vector<Writer> all_writers(const fs::path& scratch) {
  std::vector<Writer> writers{newlar_writer(scratch),
                              joinder_writer(scratch),
                              octiva_rewrite_writer(scratch),
                              octiva_save_as_writer(scratch),
                              twincal_writer(scratch, false),
                              twincal_writer(scratch, true),
                              tabrix_field_list_writer(scratch),
                              tabrix_extract_writer(scratch),
                              profile_writer(scratch),
                              registry_writer(),
                              setup_writer(scratch),
                              remove_writer()};
  for (Writer& w : writers) {
    if (!w.next) {
      w.next = [write = w.write] { (void)write(); };
    }
  }
  return writers;
}

std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

bool is_hidden_replacement_name(const std::string& name) {
  if (name.size() < 8 || name.front() != '.' || !name.ends_with(".tmp")) return false;
  const std::string stem = name.substr(0, name.size() - 4);
  const std::size_t dot = stem.rfind('.');
  if (dot == std::string::npos || dot < 2) return false;
  const std::string number = stem.substr(dot + 1);
  return !number.empty() && number.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

std::set<std::string> names_of(const Writer& writer) {
  std::set<std::string> names;
  for (const fs::path& folder : writer.folders) {
    for (const std::string& name : names_in(folder)) {
      names.insert(folder.filename().string() + "/" + name);
    }
  }
  return names;
}

FileState state_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::map<fs::path, FileState> states_of(const Writer& writer) {
  std::map<fs::path, FileState> states;
  for (const fs::path& file : writer.watched) states[file] = state_of(file);
  return states;
}

}  // namespace crash_tests
