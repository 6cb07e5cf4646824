#pragma once

#include <QString>
#include <QStringList>

// Splits a caption at its line breaks (CR LF, or a lone LF or CR); a caption that ends with a
// break gives one more, empty, line, and an empty caption one empty line.
QStringList captionLines(const QString& caption);

// Joins lines with CR LF, the caption's own line break.
QString joinCaptionLines(const QStringList& lines);
