#pragma once

#include "editor/PreviewWindow.h"
#include "platform/AppGlobals.h"
#include "platform/ScriptedPrompts.h"
#include "shell/Application.h"
#include "shell/DocumentHost.h"
#include "shell/MainWindow.h"

#include <QAction>
#include <QMenu>
#include <QStringList>
#include <gtest/gtest.h>

// The designer as it starts without arguments: four buttons in slots 0..3 on a 105 x 130
// applet, with scripted prompts.
class DesignerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        updatingControls = false;
        app.startUp({});
    }
    void TearDown() override { updatingControls = false; }

    TmainWindow& main() { return app.mainWindow(); }
    TTazuForm& form() { return main().host().form(); }
    TPreviewWindow& preview() { return main().host().preview(); }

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
