#pragma once

#include <QStringList>
#include <memory>

class TmainWindow;

// Start-up and the run of the designer: the windows in their order, the first document, the
// grid settings, then the message loop.
class TApplication {
public:
    TApplication();
    ~TApplication();

    // Creates the windows and the first document: the project or web page named by `arguments`
    // (joined with single blanks), or, without one or when it cannot be opened, four new buttons
    // on a 105 x 130 applet. Needs a QApplication.
    void startUp(const QStringList& arguments);
    // Shows the windows and runs the message loop; with `quitWhenShown` the program ends as soon as
    // the main window has been painted.
    int run(bool quitWhenShown);

    TmainWindow& mainWindow() const { return *m_main; }

private:
    std::unique_ptr<TmainWindow> m_main;
};

// The program's entry when no command-line option is given.
int runDesigner(int argc, char** argv);
