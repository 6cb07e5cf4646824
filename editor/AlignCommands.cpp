#include "editor/AlignCommands.h"

#include "platform/AppGlobals.h"

#include <algorithm>

QList<int> alignButtons(TTazuForm& form, TAlignEdge edge)
{
    QList<int> moved;
    if (updatingControls || form.buttonOrder.isEmpty())
        return moved;
    const bool lowest = edge == TAlignEdge::LeftSides || edge == TAlignEdge::Tops;
    int reference = lowest ? 32767 : -32767;
    QList<TTazuPanel*> selected;
    for (const QString& entry : std::as_const(form.buttonOrder)) {
        TTazuPanel* p = form.panel(1, entry.toInt());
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
    for (TTazuPanel* p : std::as_const(selected)) {
        const int before =
            edge == TAlignEdge::LeftSides || edge == TAlignEdge::RightSides ? p->Left() : p->Top();
        switch (edge) {
        case TAlignEdge::LeftSides:
            p->SetLeft(reference);
            break;
        case TAlignEdge::RightSides:
            p->SetLeft(reference - p->Width());
            break;
        case TAlignEdge::Tops:
            p->SetTop(reference);
            break;
        case TAlignEdge::Bottoms:
            p->SetTop(reference - p->Height());
            break;
        }
        const int after =
            edge == TAlignEdge::LeftSides || edge == TAlignEdge::RightSides ? p->Left() : p->Top();
        if (after != before)
            moved << p->Tag();
    }
    return moved;
}
