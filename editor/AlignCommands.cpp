#include "editor/AlignCommands.h"

#include <algorithm>

QList<int> alignButtons(TDocument& document, TAlignEdge edge)
{
    const TTazuForm& form = document.form();
    QList<int> moved;
    if (form.buttonOrder.isEmpty())
        return moved;
    const bool lowest = edge == TAlignEdge::LeftSides || edge == TAlignEdge::Tops;
    int reference = lowest ? 32767 : -32767;
    QList<const TTazuPanel*> selected;
    for (const QString& entry : std::as_const(form.buttonOrder)) {
        const TTazuPanel* p = form.panel(1, entry.toInt());
        if (!p || !p->selected())
            continue;
        selected << p;
        switch (edge) {
        case TAlignEdge::LeftSides:
            reference = std::min(reference, p->Left());
            break;
        case TAlignEdge::RightSides:
            reference = std::max(reference, p->Left() + p->Width());
            break;
        case TAlignEdge::Tops:
            reference = std::min(reference, p->Top());
            break;
        case TAlignEdge::Bottoms:
            reference = std::max(reference, p->Top() + p->Height());
            break;
        }
    }
    TDocument::Scope scope(document);
    for (const TTazuPanel* p : std::as_const(selected)) {
        const bool across = edge == TAlignEdge::LeftSides || edge == TAlignEdge::RightSides;
        int place = reference;
        if (edge == TAlignEdge::RightSides)
            place = reference - p->Width();
        else if (edge == TAlignEdge::Bottoms)
            place = reference - p->Height();
        const int slot = p->Tag();
        bool any = false;
        for (int s = 1; s <= 3; ++s)
            any = document.setButton(slot, s, across ? TPanelProperty::Left : TPanelProperty::Top,
                                     TPropertyValue::of(place)) ||
                  any;
        if (any)
            moved << slot;
    }
    return moved;
}
