#pragma once

#include "document/TazuForm.h"

#include <QString>

class TTestPageServer;

// The publishing commands of the main window's HTML tab. They tell the user nothing themselves:
// what went wrong comes back for the window to show.

struct TBrowserTestResult {
    enum class Status {
        Opened,     // the browser was started with the page
        NoBrowser,  // no usable browser chosen; the page is written
        Failed,     // the test folder or the page could not be written
        NotStarted, // the browser could not be started; the page is written
    };
    Status status = Status::Failed;
    QString message; // for the user; empty when opened
    QString address; // the page's address handed to the browser, once the page is written
};

// "Test in Browser": rebuilds the fragment, fills "Applet Temp" with the class file, the menu
// script, the document's images and sounds and the test page, then opens the page. `browser` is
// the choice of the browser list: "default" (the desktop's browser), the path of a program, or
// the path of a desktop entry file, whose Exec line is run with its field codes replaced. The
// page's address is its loopback address when `server` is given (so that the page may fetch its
// sounds) and its file address otherwise; the program gets it as its one argument.
TBrowserTestResult TestInBrowser(const TTazuForm& form, const QString& browser,
                                 TTestPageServer* server = nullptr);

// What the user is told when the browser started for the test ended at once with a failing
// status (see setStartProblemReporter): the program, its status and what it said.
QString browserStoppedMessage(const QString& program, int status, const QString& said);

// The "tazubutton.class" link: copies of the class file and the menu script in "Tazubutton",
// whose folder is opened. Returns the error that stopped it, empty on success.
QString OpenClassFileFolder();

// The "images and sounds" link: fresh copies of the document's files in "Required Files", whose
// folder is opened. Returns the error that stopped it, empty on success.
QString OpenRequiredFilesFolder(const TTazuForm& form);

inline constexpr const char* NoBrowserMessage = "You must select a browser before testing the Applet.";
