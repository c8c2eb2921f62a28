#pragma once
// The save and open dialogs of the field list and the extract, through the platform's user
// seam: a proposed name in the data file's folder, and a default extension added to a name
// typed without one.

#include <string>

#include <QString>

class QWidget;

namespace tabrix {

// The chosen file's name as the file system's bytes, or empty for Cancel. A name without
// an extension gets the one of the filter chosen, or `defaultSuffix`.
std::string AskSaveFileName(QWidget* owner, const QString& caption, const std::string& proposed,
                            const QString& filter, const QString& defaultSuffix);
std::string AskOpenFileName(QWidget* owner, const QString& caption, const std::string& proposed,
                            const QString& filter);

// "Name (*.ext)" gives "ext"; empty when the filter names no single extension.
QString FilterSuffix(const QString& filter);

}  // namespace tabrix
