#pragma once

#include "document/NewApplet.h"

#include <memory>

// The design the file benchmarks read and write: 99 buttons whose three states each have a
// two-line caption, a hint, a link and a colour of their own.
inline std::unique_ptr<TTazuForm> bigDesign()
{
    auto form = NewAppletDocument();
    for (int i = 0; i < TTazuForm::MaxButtons; ++i) {
        const int slot = form->CreateMenuItem();
        for (int s = 1; s <= 3; ++s) {
            TTazuPanel* p = form->panel(s, slot);
            p->SetCaption(QStringLiteral("Button %1\r\nstate %2").arg(i + 1).arg(s));
            p->SethintText(QStringLiteral("Go to page %1").arg(i));
            p->Setlink(QStringLiteral("page%1.html").arg(i));
            p->SetbkColor(0x00400000 + TColor(i));
        }
    }
    return form;
}
