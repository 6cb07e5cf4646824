#pragma once

#include "document/TazuForm.h"

#include <QString>

// Lets the user choose the applet's background image. On a choice the old image's copies in the
// working folders are removed, `imageName` becomes the file name and `imagePath` the whole path;
// returns false (changing nothing) when the dialog is cancelled.
bool ExecutePictureDialog(TTazuForm& form);

// Removes the copies that publishing left of image `name` in "Applet Temp" and "Required Files".
void removeImageWorkingCopies(const QString& name);

inline constexpr const char* PictureDialogTitle = "Open Image";
inline constexpr const char* PictureDialogFilter =
    "All Compatible Image Files (*.jpg *.gif);;JPEG Image Files (*.jpg);;GIF Image Files (*.gif)";
