#pragma once

#include "document/TazuForm.h"

#include <array>
#include <bitset>

// What one change of the document touched, as the document announces it to the windows.
struct TChange {
    enum Flag : quint8 {
        Replaced = 1, // a new design in place of the old one: everything changed
        Applet = 2,   // applet properties (see `appletProperties`)
        Buttons = 4,  // properties of the buttons in `buttons`, in the states of `states`
        Added = 8,    // buttons in `buttons` were created
        Removed = 16, // buttons in `buttons` were deleted
        Order = 32,   // the button order changed
    };

    quint8 flags = 0;
    std::bitset<TTazuForm::SlotCount> buttons;
    std::array<bool, 3> states{};
    std::bitset<PanelPropertyCount> buttonProperties;
    std::bitset<FormPropertyCount> appletProperties;

    bool has(Flag flag) const { return (flags & flag) != 0; }
    bool replaced() const { return has(Replaced); }
    bool isEmpty() const { return flags == 0; }
    // The buttons that exist or vanished changed: views and list rows must be made again.
    bool structural() const { return (flags & (Replaced | Added | Removed | Order)) != 0; }
    bool touches(int slot) const
    {
        return replaced() || (slot >= 0 && slot < TTazuForm::SlotCount && buttons[size_t(slot)]);
    }
    bool touches(TPanelProperty property) const { return replaced() || buttonProperties[size_t(property)]; }
    bool touches(TFormProperty property) const { return replaced() || appletProperties[size_t(property)]; }
    void merge(const TChange& other)
    {
        flags |= other.flags;
        buttons |= other.buttons;
        for (int s = 0; s < 3; ++s)
            states[s] = states[s] || other.states[s];
        buttonProperties |= other.buttonProperties;
        appletProperties |= other.appletProperties;
    }
};
