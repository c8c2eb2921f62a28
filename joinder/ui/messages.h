#pragma once
// The texts the extension shows the user.

#include <QString>

namespace joinder {

inline QString joinder_caption() {
  return QStringLiteral("Joinder");
}

constexpr const char* overwrite_question =
    "The file already exists.\n\nDo you want to overwrite it?";
constexpr const char* read_only_message =
    "The file you have specified is read-only, or in use by another program.";
constexpr const char* temp_not_created_message =
    "Failed to create temporary file.\n\nThe directory path may be invalid, you may not have "
    "access to that directory, or the disk may be full.";
constexpr const char* concat_failed_caption = "Failed to Concatenate File";
// The text of that box: the file the join stopped at, then the target and the system's
// reason, so a full disk is not taken for a fault of the source.
inline QString concat_failed_text(const QString& file, const QString& target,
                                  const QString& reason) {
  return QStringLiteral("%1\n\nThe files could not be joined into %2.\n%3")
      .arg(file, target, reason);
}
constexpr const char* rename_failed_message =
    "Failed to rename temporary file to required name. The temporary file still exists";
constexpr const char* wininit_failed_message = "Failed to create WININIT.INI";

}  // namespace joinder
