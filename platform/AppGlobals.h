#pragma once

#include <QString>

// Raised while the program itself writes into controls; every change handler returns at once
// while it is set.
extern bool updatingControls;

// Scoped raise of updatingControls that restores the previous value.
class UpdatingControlsGuard {
public:
    UpdatingControlsGuard() : m_previous(updatingControls) { updatingControls = true; }
    ~UpdatingControlsGuard() { updatingControls = m_previous; }
    UpdatingControlsGuard(const UpdatingControlsGuard&) = delete;
    UpdatingControlsGuard& operator=(const UpdatingControlsGuard&) = delete;

private:
    bool m_previous;
};

// Folder of the program file with a trailing separator; templates, help pages and the applet
// class file are found there.
QString programFolder();
void setProgramFolder(const QString& folder);
