#pragma once

#include <QString>

// The working folders beside the program ("Applet Temp", "Required Files", "Tazubutton"), or in
// the user's data folder when the program folder is not writable.

inline constexpr const char* AppletTempFolder = "Applet Temp";
inline constexpr const char* RequiredFilesFolder = "Required Files";
inline constexpr const char* TazubuttonFolder = "Tazubutton";
inline constexpr const char* TestPageName = "Applet Temp.html";

// The folder that holds the working folders, with a trailing separator.
QString workingRoot();
// One working folder by name, with a trailing separator.
QString workingFolder(const char* name);

// The applet class file installed beside the program.
QString classFileSource();

// `folder` + `name` when `name` is a plain file name; empty otherwise. Names come from project
// files and are not trusted: a name with a folder part ("../x", "/etc/x"), "." or "..", or
// only blanks names no working copy.
QString workingCopyPath(const QString& folder, const QString& name);

// Deletes the copies of `name` in "Applet Temp" and "Required Files", where they exist. Called
// before an image or sound gets a new file, so that the next copy (which never replaces) does
// not find a stale file of the same name.
void DeleteWorkingCopies(const QString& name);
