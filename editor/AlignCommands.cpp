/*
 * Implements the three layout commands on the selected buttons: aligning to an outermost edge,
 * matching the reference button's size, and spacing evenly. Each command reads positions from the
 * state-1 objects that selectedButtons collects, computes new coordinates, and writes them back
 * through the document inside a TDocument::Scope named after the command. Each returns the slots
 * the document reported as changed.
 */
#include "editor/AlignCommands.h"

#include <algorithm>

namespace {

// The state object's own Left, Top, Width and Height as one rectangle, edited and handed back to
// setBounds.
QRect boundsOf(const TTazuPanel& p)
{
    return QRect(p.Left(), p.Top(), p.Width(), p.Height());
}

// The selected buttons' "On Load" states, in button order.
QList<const TTazuPanel*> selectedButtons(const TTazuForm& form)
{
    QList<const TTazuPanel*> selected;
    // buttonOrder holds slot numbers as text; each is parsed with toInt and looked up in state 1,
    // and missing or unselected panels are skipped, so the result keeps button order.
    for (const QString& entry : std::as_const(form.buttonOrder))
        if (const TTazuPanel* p = form.panel(1, entry.toInt()); p && p->selected())
            selected << p;
    return selected;
}

} // namespace

QList<int> alignButtons(TDocument& document, TAlignEdge edge)
{
    const TTazuForm& form = document.form();
    QList<int> moved;
    // With no buttons at all there is nothing to align, and no scope is opened.
    if (form.buttonOrder.isEmpty())
        return moved;
    const bool lowest = edge == TAlignEdge::LeftSides || edge == TAlignEdge::Tops;
    // Left and top edges take the smallest coordinate, right and bottom the largest, so the
    // reference starts at the opposite extreme and any selected button inside that range replaces
    // it; lefts 40, 12 and 25 give 12.
    int reference = lowest ? 32767 : -32767;
    const QList<const TTazuPanel*> selected = selectedButtons(form);
    for (const TTazuPanel* p : selected) {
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
    // Indexed by the enum's value, so the order here must match TAlignEdge's declaration order.
    static const char* const names[] = {"Align Left Sides", "Align Right Sides", "Align Tops",
                                        "Align Bottoms"};
    TDocument::Scope scope(document, {QString::fromLatin1(names[int(edge)])});
    for (const TTazuPanel* p : std::as_const(selected)) {
        const bool across = edge == TAlignEdge::LeftSides || edge == TAlignEdge::RightSides;
        int place = reference;
        // A right or bottom edge is placed by subtracting the button's own size: reference 200 and
        // width 50 give Left 150.
        if (edge == TAlignEdge::RightSides)
            place = reference - p->Width();
        else if (edge == TAlignEdge::Bottoms)
            place = reference - p->Height();
        const int slot = p->Tag();
        bool any = false;
        // States 1 to 3 all receive the same coordinate; keeping `any` after the || makes
        // setButton run for every state, where putting it first would skip the later states once
        // one had changed.
        for (int s = 1; s <= 3; ++s)
            any = document.setButton(slot, s, across ? TPanelProperty::Left : TPanelProperty::Top,
                                     TPropertyValue::of(place)) ||
                  any;
        // Only slots where at least one state actually changed are reported.
        if (any)
            moved << slot;
    }
    return moved;
}

QList<int> matchSizes(TDocument& document, TSizeMatch match)
{
    QList<int> changed;
    const int reference = document.reference();
    const TTazuPanel* ref = reference < 0 ? nullptr : document.panel(1, reference);
    // A negative reference or a missing state-1 object for it leaves nothing to match, and no
    // scope is opened.
    if (!ref)
        return changed;
    static const char* const names[] = {"Make Same Width", "Make Same Height", "Make Same Size"};
    TDocument::Scope scope(document, {QString::fromLatin1(names[int(match)])});
    for (const TTazuPanel* p : selectedButtons(document.form())) {
        QRect r = boundsOf(*p);
        // Both takes both branches, Width skips the height and Height skips the width; setWidth
        // and setHeight keep the top-left corner.
        if (match != TSizeMatch::Height)
            r.setWidth(ref->Width());
        if (match != TSizeMatch::Width)
            r.setHeight(ref->Height());
        if (document.setBounds(p->Tag(), r))
            changed << p->Tag();
    }
    return changed;
}

QList<int> spaceEvenly(TDocument& document, TSpacing spacing)
{
    QList<int> changed;
    QList<const TTazuPanel*> selected = selectedButtons(document.form());
    // With fewer than three buttons there is no inner button to move.
    if (selected.size() < 3)
        return changed;
    const bool across = spacing == TSpacing::Across;
    auto start = [across](const TTazuPanel* p) { return across ? p->Left() : p->Top(); };
    auto length = [across](const TTazuPanel* p) { return across ? p->Width() : p->Height(); };
    // Sorting by start (stable, so ties keep button order) makes the first and last entries the
    // outermost along the axis.
    std::stable_sort(selected.begin(), selected.end(),
                     [&](const TTazuPanel* a, const TTazuPanel* b) { return start(a) < start(b); });
    // The room between the first's start and the last's end, less the buttons themselves, shared
    // out in equal gaps; rounding is spread so that the last one stays where it is.
    const int first = start(selected.first());
    const int end = start(selected.last()) + length(selected.last());
    qint64 lengths = 0;
    for (const TTazuPanel* p : std::as_const(selected))
        lengths += length(p);
    // The free space may be negative when buttons overlap; the lengths are summed in qint64 so
    // many large buttons cannot overflow int.
    const qint64 gaps = qint64(end - first) - lengths;
    const qsizetype count = selected.size() - 1;
    TDocument::Scope scope(document,
                           {QString::fromLatin1(across ? "Space Evenly Across" : "Space Evenly Down")});
    qint64 run = 0;
    for (qsizetype i = 0; i < selected.size(); ++i) {
        const TTazuPanel* p = selected[i];
        // Each button goes after the lengths of those before it plus i/count of the free space,
        // dividing last so that at i == count the whole gap is used and the last button stays put.
        // Starts 0, 30, 100 with lengths 20 each give end 120, gaps 60, count 2, places 0, 50,
        // 100.
        const int place = int(first + run + gaps * i / count);
        run += length(p);
        QRect r = boundsOf(*p);
        if (across)
            r.moveLeft(place);
        else
            r.moveTop(place);
        if (document.setBounds(p->Tag(), r))
            changed << p->Tag();
    }
    return changed;
}
