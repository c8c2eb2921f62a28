#pragma once
// The names under which the extension is known: its class identifier, the registry keys
// the setup writes and Uninstall removes, and the files it installs.

namespace joinder {

constexpr const char* class_id_text = "{B2D4ADE0-0C85-11cf-872F-444553540000}";

constexpr const char* class_key = "CLSID\\{B2D4ADE0-0C85-11cf-872F-444553540000}";
constexpr const char* file_handler_key =
    "*\\shellex\\ContextMenuHandlers\\{B2D4ADE0-0C85-11cf-872F-444553540000}";
constexpr const char* folder_handler_key =
    "Folder\\shellex\\ContextMenuHandlers\\{B2D4ADE0-0C85-11cf-872F-444553540000}";
constexpr const char* uninstall_key =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\UlvJoinder";

// The folder under the system directory that holds the installed files.
constexpr const char* install_folder = "ShellExt";
constexpr const char* installed_files[] = {"Joinder.dll", "Joinder.inf"};

}  // namespace joinder
