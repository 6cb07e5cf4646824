/*
 * Declares the functions the command-line table runs; each takes the arguments after its option
 * and returns the exit status.
 */
#pragma once

#include <QStringList>

// Command-line commands (see CommandLine.cpp for the table).
int runHtmlCommand(const QStringList& args);
int runRenderCommand(const QStringList& args);
int runPublishCommand(const QStringList& args);
int runFindCommand(const QStringList& args);
int runListBrowsersCommand(const QStringList& args);
int runImportCommand(const QStringList& args);
int runReviveCommand(const QStringList& args);
