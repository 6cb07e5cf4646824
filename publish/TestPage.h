#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The test page around the HTML fragment: three opening lines, every fragment line after six
// blanks, three closing lines.
QStringList testPageLines(const QStringList& fragment);

// Writes the page to `path`, replacing an earlier one, with CR LF line ends and the project
// file's encoding rule (Windows-1252, or UTF-8 with the byte-order mark). Returns the error
// naming the file, empty on success.
QString writeTestPage(const QString& path, const QStringList& fragment);

// Writes `bytes` to `path`, replacing an earlier file only once they are all written. Returns
// the error naming the file, empty on success.
QString writePage(const QString& path, const QByteArray& bytes);
