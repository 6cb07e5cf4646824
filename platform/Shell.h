#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The platform shell: opening documents, folders and pages with their usual program, and
// starting programs. The program uses QDesktopServices and QProcess; tests install a recording
// shell so that nothing is started. Failures come back as false (start() says why); a program that
// started but stopped at once is told through setStartProblemReporter.
class TShell {
public:
    virtual ~TShell() = default;
    // Opens a document, page or folder with the desktop's default program.
    virtual bool open(const QString& path) = 0;
    // Starts `program` with `argument` (one argument, passed as it is; none when empty) in the
    // working folder `folder`.
    virtual bool run(const QString& program, const QString& argument, const QString& folder) = 0;
    // Opens a web address with the desktop's browser. A shell that only opens files opens file
    // addresses and refuses others.
    virtual bool openAddress(const QString& address);
    // Starts `program` with `arguments` in `folder`, detached; when it cannot, `error` says why.
    // A shell that only runs programs with one argument refuses more.
    virtual bool start(const QString& program, const QStringList& arguments, const QString& folder,
                       QString& error);
};

// What the desktop shell says when a program that start() started has ended within `withinMs`
// with a failing status (a browser that refuses to run, for instance): the program, its status and
// the end of what it wrote to its error output. Told in the event loop, once per start; a program
// still running then, or one that ended well (a browser that handed the page to one already
// open), is not told. Without a reporter, or without an event loop, nothing is watched.
using TStartProblemReporter = std::function<void(const QString& program, int status, const QString& said)>;
void setStartProblemReporter(TStartProblemReporter reporter, int withinMs = 2500);

TShell& shell();
// Installs `s` (not owned; nullptr restores the desktop shell).
void setShell(TShell* s);

// Starts a program, or opens a document or folder when `file` names no executable program.
bool ShellRun(const QString& file, const QString& parameters, const QString& folder);
