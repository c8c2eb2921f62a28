// The library's version block, read back by the About box through the library's file.

#include "plat/com/version_info.h"

namespace joinder {

FILETOOLS_VERSION_BLOCK const char version_block[] =
    "\\VarFileInfo\\Translation\0"
    "080904b0\0"
    "\\StringFileInfo\\080904b0\\CompanyName\0"
    "The file tools developers\0"
    "\\StringFileInfo\\080904b0\\FileDescription\0"
    "Concatenate Context Menu Extension\0"
    "\\StringFileInfo\\080904b0\\FileVersion\0"
    "1, 0, 0, 1\0"
    "\\StringFileInfo\\080904b0\\InternalName\0"
    "Joinder\0"
    "\\StringFileInfo\\080904b0\\LegalCopyright\0"
    "Copyright \xa9 2026 The file tools developers\0"
    "\\StringFileInfo\\080904b0\\OriginalFilename\0"
    "Joinder.dll\0"
    "\\StringFileInfo\\080904b0\\ProductName\0"
    "File tools suite\0"
    "\\StringFileInfo\\080904b0\\ProductVersion\0"
    "1, 0, 0, 1\0";

}  // namespace joinder
