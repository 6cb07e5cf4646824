#pragma once

#include "document/TazuForm.h"

#include <QString>
#include <optional>

// A picture the user chose for the applet's background: the bare file name and the whole path.
struct TPictureChoice {
    QString name;
    QString path;
};

// Lets the user choose the applet's background image, starting where the current one was
// chosen; nothing when the dialog is cancelled.
std::optional<TPictureChoice> ExecutePictureDialog(const TTazuForm& form);

// Removes the copies that publishing left of image `name` in "Applet Temp" and "Required Files".
void removeImageWorkingCopies(const QString& name);

inline constexpr const char* PictureDialogTitle = "Open Image";
inline constexpr const char* PictureDialogFilter =
    "All Compatible Image Files (*.jpg *.gif);;JPEG Image Files (*.jpg);;GIF Image Files (*.gif)";
