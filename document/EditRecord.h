#pragma once

#include "document/TazuForm.h"

#include <QStringList>
#include <memory>

// One primitive change of the design, kept with what it replaced so that it can be undone and
// done again: a value of the applet or of one button state, a button created or deleted, or the
// button order.
struct TEditRecord {
    enum class Kind : quint8 { AppletValue, ButtonValue, AddButton, RemoveButton, Order };

    // What a structural change needs besides the values: the button's state objects while they
    // are outside the design, or the two orders.
    struct Structure {
        TTazuForm::ButtonStates removed;
        QStringList orderBefore;
        QStringList orderAfter;
    };

    TEditRecord() = default;
    // A changed value; the members are set here at once, not cleared first.
    TEditRecord(Kind kind, int slot, int state, int property, TPropertyValue before, TPropertyValue after)
        : kind(kind), state(quint8(state)), property(quint8(property)), slot(qint8(slot)),
          before(std::move(before)), after(std::move(after))
    {
    }

    Kind kind = Kind::AppletValue;
    quint8 state = 0;     // ButtonValue: 1..3
    quint8 property = 0;  // TFormProperty or TPanelProperty
    qint8 slot = -1;      // ButtonValue, AddButton, RemoveButton
    qint16 position = -1; // AddButton, RemoveButton: the place in the button order
    TPropertyValue before;
    TPropertyValue after;
    std::shared_ptr<Structure> structure;
};

// Its members (numbers, an implicitly shared string, a shared pointer) move as bytes, so the list
// of a step's records grows without moving each record one by one.
Q_DECLARE_TYPEINFO(TEditRecord, Q_RELOCATABLE_TYPE);
