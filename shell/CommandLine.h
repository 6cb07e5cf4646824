#pragma once

#include <QStringList>

// The command-line options that run without a window. Each command takes the arguments that
// follow its option and returns the exit status.
struct TCommand {
    const char* option;
    const char* usage;       // shown by --help, after the option
    const char* description; // one line
    bool needsGui;           // needs QGuiApplication (fonts, images); otherwise QCoreApplication
    int (*run)(const QStringList& args);
};

// The table of commands; nullptr when `option` names none.
const TCommand* findCommand(const QString& option);

// Runs the command line when its first argument is an option; returns -1 when the program
// should start the designer instead.
int runCommandLine(int argc, char** argv);

// Prints the usage text to `out` (stdout for --help, stderr for a bad call).
void printUsage(bool toStderr);
