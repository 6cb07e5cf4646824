#pragma once

#include <QString>

// The line that points browsers without Java at the HTML5 menu script installed beside the
// class file. While the program-wide setting is on (the default), BuildHtml appends it after
// "</APPLET>"; with it off the fragment is the applet's alone.
inline constexpr const char* MenuScriptFile = "tazubutton.js";
inline constexpr const char* MenuScriptLine = "<SCRIPT SRC=\"tazubutton.js\"></SCRIPT>";

// Where the setting is kept in the settings store: the integer value "appendScriptLine" (1 on,
// 0 off) in the advanced window's key.
inline constexpr const char* ScriptLineWindow = "advancedWindow";
inline constexpr const char* ScriptLineValue = "appendScriptLine";

// The setting. Until it is set in this run, the first call reads it from the settings store
// (TSettingsStore's default file); a missing or unreadable value means on.
bool appendScriptLine();
// Sets it for this run and writes it to the settings store.
void setAppendScriptLine(bool on);
// Sets it for this run only (tests, and callers that persist it themselves).
void overrideAppendScriptLine(bool on);
// Forgets the value of this run, so that the next call reads the store again.
void resetAppendScriptLine();

// The script as installed beside the program.
QString menuScriptSource();
// Copies the script into `folder` (with or without a trailing separator) beside the class file,
// never replacing a file of that name there. Returns true when the folder now holds the script;
// else `error`, when given, says why it could not be copied (empty when none is installed).
bool copyMenuScript(const QString& folder, QString* error = nullptr);
