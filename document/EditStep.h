#pragma once

#include "document/EditRecord.h"

#include <QList>
#include <QString>

// What the Edit menu calls a step, and whether the next step may join it: the steps of one burst
// (typing into one field, nudging with the arrow keys) carry the same merge key.
struct TStepInfo {
    QString name;
    int mergeKey = -1;
};

// One step of editing: everything one command, one drag or one keystroke changed, oldest first.
struct TEditStep {
    QString name;
    int mergeKey = -1;
    QList<TEditRecord> records;
};

// A name for a step from what it changed ("Move Buttons", "Change Background Color").
QString describeStep(const QList<TEditRecord>& records);
// The name a user sees for a property ("Background Color", "Caption").
QString propertyLabel(TPanelProperty property);
QString propertyLabel(TFormProperty property);
