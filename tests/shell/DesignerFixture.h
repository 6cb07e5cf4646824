#pragma once

#include "editor/PreviewWindow.h"
#include "platform/ScriptedPrompts.h"
#include "shell/Application.h"
#include "shell/DocumentHost.h"
#include "shell/MainWindow.h"
#include "tests/support/Controls.h"

#include <QAction>
#include <QMenu>
#include <QStringList>
#include <gtest/gtest.h>

// The designer as it starts without arguments: four buttons in slots 0..3 on a 105 x 130
// applet, with scripted prompts.
class DesignerFixture : public ::testing::Test {
public:
    void SetUp() override { app.startUp({}); }

    TmainWindow& main() { return app.mainWindow(); }
    TDocument& document() { return main().document(); }
    const TTazuForm& form() { return main().document().form(); }
    TPreviewWindow& preview() { return main().host().preview(); }
    // Set-up that is not an edit: a state as a loaded file would give it.
    TTazuPanel& setUp(int slot, int state = 1) { return *document().paintTarget(state, slot); }

    TScriptedPrompts prompts;
    TApplication app;
};

// The captions of the File > Reopen menu, filled as when it opens.
inline QStringList reopenCaptions(const TmainWindow& main)
{
    emit main.reopenMenu->aboutToShow();
    QStringList captions;
    for (QAction* a : main.reopenMenu->actions())
        captions << a->text();
    return captions;
}
