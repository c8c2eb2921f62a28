#pragma once
// The Browse dialog of the Options' text editor. Its filters keep their familiar labels,
// but on this platform programs have no extension: "All Executable Files" and
// "Executable Files" list the files with execute permission (and folders), "Batch Files"
// the shell scripts (*.sh), "All Files" everything.

#include <QFileInfo>
#include <QString>
#include <QStringList>

class QWidget;

namespace octiva {

enum class EditorFilter { AllExecutables, Executables, BatchFiles, AllFiles };

// The filter labels as the dialog shows them, in the order of EditorFilter.
QStringList editor_filter_labels();
bool editor_filter_accepts(EditorFilter filter, const QFileInfo& entry);

// The chosen program's full path, or an empty string for Cancel.
QString browse_for_editor(QWidget* owner, const QString& current);

}  // namespace octiva
