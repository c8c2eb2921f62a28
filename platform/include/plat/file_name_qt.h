#pragma once
// File names are bytes; Qt's strings are UTF-16. A name that is valid UTF-8 becomes its
// characters. Each byte of a name that is not valid UTF-8 becomes the lone code unit
// U+DC00 + byte, which no valid UTF-8 produces, so that the name turns back into exactly
// its bytes. Such a string is for keeping and comparing a name; shown_file_name() is what
// a window shows of it. QFile::decodeName would put U+FFFD there and lose the bytes.

#include <QByteArray>
#include <QString>

namespace plat {

QString file_name_from_bytes(const QByteArray& bytes);
QByteArray file_name_to_bytes(const QString& name);
// The name for the screen: each byte that is not UTF-8 shows as U+FFFD.
QString shown_file_name(const QString& name);

}  // namespace plat
