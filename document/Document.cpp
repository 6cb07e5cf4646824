/*
 * Owns the design (TTazuForm) and makes every edit of it. Each real change is appended to the
 * current step as a TEditRecord, and its TChange is merged into m_pending. When the outermost
 * scope closes, the accumulated change is emitted once through changed, and the step is emitted
 * through stepRecorded unless a beginStep is still open. Steps whose values all return to where
 * they started are dropped instead. undo and redo replay given records backward or forward through
 * apply, announce the result once and record nothing.
 */
#include "document/Document.h"

#include "document/NewApplet.h"

#include <QHash>
#include <utility>

namespace {

TChange appletChange(TFormProperty property)
{
    TChange c;
    c.flags = TChange::Applet;
    c.appletProperties.set(size_t(property));
    return c;
}

TChange buttonChange(int slot, int state, TPanelProperty property)
{
    TChange c;
    c.flags = TChange::Buttons;
    c.buttons.set(size_t(slot));
    c.states[size_t(state - 1)] = true;
    c.buttonProperties.set(size_t(property));
    return c;
}

TChange structureChange(TChange::Flag flag, int slot)
{
    TChange c;
    c.flags = flag;
    if (slot >= 0)
        c.buttons.set(size_t(slot));
    c.states = {true, true, true};
    return c;
}

// Packs kind, slot, state and property into one key for grouping records of the same value. Slot
// -1 becomes 255 through quint8. Slot 3, state 2, property 5 gives kind<<24 | 0x030205.
quint32 valueKey(const TEditRecord& r)
{
    return quint32(r.kind) << 24 | quint32(quint8(r.slot)) << 16 | quint32(r.state) << 8 | r.property;
}

// True when the records end where they started: every value is back and nothing was created or
// deleted.
bool endsWhereItStarted(const QList<TEditRecord>& records)
{
    for (const TEditRecord& r : records)
        if (r.kind == TEditRecord::Kind::AddButton || r.kind == TEditRecord::Kind::RemoveButton)
            return false;
    struct Span {
        const TEditRecord* first;
        const TEditRecord* last;
    };
    QHash<quint32, Span> spans;
    // Only the first and last record of each value matter: the first holds its starting value and
    // the last its final one.
    for (const TEditRecord& r : records) {
        auto it = spans.find(valueKey(r));
        if (it == spans.end())
            spans.insert(valueKey(r), Span{&r, &r});
        else
            it->last = &r;
    }
    for (const Span& span : std::as_const(spans)) {
        // Order records share one key, so the first order before the step is compared with the
        // last order after it.
        const bool same = span.first->kind == TEditRecord::Kind::Order
                              ? span.first->structure->orderBefore == span.last->structure->orderAfter
                              : span.first->before == span.last->after;
        if (!same)
            return false;
    }
    return true;
}

} // namespace

TDocument::TDocument(QObject* parent) : TDocument(NewAppletDocument(), parent) {}

// A null form is replaced by a new applet, so m_form is never null.
TDocument::TDocument(std::unique_ptr<TTazuForm> form, QObject* parent)
    : QObject(parent), m_form(form ? std::move(form) : NewAppletDocument())
{
}

TDocument::~TDocument() = default;

void TDocument::replace(std::unique_ptr<TTazuForm> form)
{
    if (!form)
        return;
    // The grid settings belong to the editor rather than the design, so they are carried over to
    // the new form.
    form->Setgrid(m_form->grid());
    form->SetgridX(m_form->gridX());
    form->SetgridY(m_form->gridY());
    form->Setmodif(true);
    // The old design lives until every listener has let go of it.
    std::unique_ptr<TTazuForm> old = std::exchange(m_form, std::move(form));
    // The pending change and open step refer to the old design, so both are dropped. The Replaced
    // change then tells every listener to rebuild.
    m_pending = {};
    m_step.clear();
    m_stepDepth = 0;
    TChange c;
    c.flags = TChange::Replaced;
    c.states = {true, true, true};
    emit changed(c);
    emit modifiedChanged(m_form->modified());
    emit fileNameChanged(m_form->fileName);
}

void TDocument::openScope(const TStepInfo& info)
{
    // Only the outermost scope resets the per-scope flag, and it starts a step only if no
    // beginStep already opened one.
    if (m_scopeDepth++ == 0) {
        m_recordedInScope = false;
        if (m_stepDepth == 0)
            startStep(info);
    }
}

void TDocument::closeScope()
{
    if (--m_scopeDepth > 0)
        return;
    // The modified flag is set once per outermost scope, and only if something was recorded.
    if (m_recordedInScope)
        setModified(true);
    if (!m_pending.isEmpty()) {
        const TChange change = std::exchange(m_pending, TChange{});
        emit changed(change);
    }
    // An open beginStep keeps collecting records across scopes until endStep finishes the step.
    if (m_stepDepth == 0)
        finishStep();
}

void TDocument::beginStep(const TStepInfo& info)
{
    // A step begun inside an open scope is not restarted; it stays part of the scope's step.
    if (m_stepDepth++ == 0 && m_scopeDepth == 0)
        startStep(info);
}

int TDocument::burstKey(const QString& control) const
{
    // The control name, the selection and the edit states are hashed together, so repeated edits
    // of one control on the same buttons get the same key.
    size_t h = qHashMulti(qHash(control), m_form->selectionList, m_form->editStates[0], m_form->editStates[1],
                          m_form->editStates[2]);
    // Any number but -1, which means "never merge".
    return int(h & 0x3FFFFFFF);
}

void TDocument::endStep()
{
    if (m_stepDepth == 0)
        return;
    // An unmatched endStep at depth zero is ignored instead of making the depth negative.
    if (--m_stepDepth == 0 && m_scopeDepth == 0)
        finishStep();
}

void TDocument::startStep(const TStepInfo& info)
{
    m_step.clear();
    m_stepInfo = info;
    m_touched.reset();
    m_touchedTwice = false;
    // Kept so that a step which undoes itself can put the modified flag back.
    m_modifiedAtStep = modified();
}

void TDocument::finishStep()
{
    if (m_step.isEmpty())
        return;
    // Every record is a real change: a step that changed each value once cannot end where it
    // started.
    if (m_touchedTwice && endsWhereItStarted(m_step)) {
        setModified(m_modifiedAtStep);
    } else {
        // Without a given name, the step is named by describeStep from its records.
        TEditStep step{m_stepInfo.name.isEmpty() ? describeStep(m_step) : m_stepInfo.name,
                       m_stepInfo.mergeKey, std::move(m_step)};
        emit stepRecorded(step);
    }
    m_step = {};
}

void TDocument::noteTouched(const TEditRecord& r)
{
    // Each button value (slot, state, property) and each applet property gets its own bit. With
    // slot 2, state 3, property 4, the key is (2*3+2)*PanelPropertyCount+4. Applet bits follow all
    // button bits. Other kinds keep ValueKeys, which is out of range and marks nothing.
    size_t key = ValueKeys;
    if (r.kind == TEditRecord::Kind::ButtonValue)
        key = (size_t(r.slot) * 3 + size_t(r.state - 1)) * PanelPropertyCount + r.property;
    else if (r.kind == TEditRecord::Kind::AppletValue)
        key = size_t(TTazuForm::SlotCount) * 3 * PanelPropertyCount + r.property;
    else if (r.kind == TEditRecord::Kind::Order)
        m_touchedTwice = true; // orders are compared as a whole
    if (key < ValueKeys) {
        m_touchedTwice = m_touchedTwice || m_touched.test(key);
        m_touched.set(key);
    }
    m_recordedInScope = true;
}

void TDocument::record(TEditRecord r, const TChange& change)
{
    // record merges its change itself; recordValue leaves the merge to its caller.
    noteTouched(r);
    m_step.append(std::move(r));
    m_pending.merge(change);
}

void TDocument::recordValue(TEditRecord::Kind kind, int slot, int state, int property,
                            TPropertyValue&& before, TPropertyValue&& after)
{
    noteTouched(m_step.emplaceBack(kind, slot, state, property, std::move(before), std::move(after)));
}

bool TDocument::setApplet(TFormProperty property, const TPropertyValue& value)
{
    TPropertyValue before = m_form->value(property);
    // The value is read back after setValue because the form may store something other than what
    // it was given. Only a real difference is recorded.
    if (before == value)
        return false;
    m_form->setValue(property, value);
    TPropertyValue after = m_form->value(property);
    if (after == before)
        return false;
    Scope scope(*this);
    m_pending.merge(appletChange(property));
    recordValue(TEditRecord::Kind::AppletValue, -1, 0, int(property), std::move(before), std::move(after));
    return true;
}

bool TDocument::setClientSize(int width, int height)
{
    Scope scope(*this);
    // Both sides are set inside one scope, so they form one change and one step.
    const bool w = setApplet(TFormProperty::ClientWidth, TPropertyValue::of(width));
    const bool h = setApplet(TFormProperty::ClientHeight, TPropertyValue::of(height));
    return w || h;
}

bool TDocument::setButton(int slot, int state, TPanelProperty property, const TPropertyValue& value)
{
    TTazuPanel* p = m_form->panel(state, slot);
    // A missing panel for this state and slot yields false with nothing recorded.
    if (!p)
        return false;
    TPropertyValue before = p->value(property);
    if (before == value)
        return false;
    p->setValue(property, value);
    TPropertyValue after = p->value(property);
    if (after == before)
        return false;
    Scope scope(*this);
    m_pending.flags |= TChange::Buttons;
    m_pending.buttons.set(size_t(slot));
    // state runs from 1 to 3, so state 1 marks states[0].
    m_pending.states[size_t(state - 1)] = true;
    m_pending.buttonProperties.set(size_t(property));
    recordValue(TEditRecord::Kind::ButtonValue, slot, state, int(property), std::move(before),
                std::move(after));
    return true;
}

bool TDocument::setBounds(int slot, const QRect& bounds)
{
    Scope scope(*this);
    bool any = false;
    for (int s = 1; s <= 3; ++s) {
        // setButton is called before `|| any`, so short-circuiting never skips a call.
        any = setButton(slot, s, TPanelProperty::Width, TPropertyValue::of(bounds.width())) || any;
        any = setButton(slot, s, TPanelProperty::Height, TPropertyValue::of(bounds.height())) || any;
        any = setButton(slot, s, TPanelProperty::Left, TPropertyValue::of(bounds.x())) || any;
        any = setButton(slot, s, TPanelProperty::Top, TPropertyValue::of(bounds.y())) || any;
    }
    return any;
}

int TDocument::createButton()
{
    // A full design returns -1 without recording.
    if (m_form->buttonCount() >= TTazuForm::MaxButtons)
        return -1;
    Scope scope(*this);
    // The modified flag is this path's to set, with its announcement.
    const bool wasModified = m_form->modified();
    const int slot = m_form->CreateMenuItem();
    m_form->Setmodified(wasModified);
    if (slot < 0)
        return -1;
    TEditRecord r;
    r.kind = TEditRecord::Kind::AddButton;
    r.slot = qint8(slot);
    // A new button is placed last in the order.
    r.position = qint16(m_form->buttonCount() - 1);
    r.structure = std::make_shared<TEditRecord::Structure>();
    record(std::move(r), structureChange(TChange::Added, slot));
    return slot;
}

bool TDocument::deleteButton(int slot)
{
    if (!m_form->slotUsed(slot))
        return false;
    Scope scope(*this);
    // Links on state-1 panels that pointed at the deleted slot are reset to -1 through setButton,
    // so they are recorded and undone with the deletion.
    for (int other = 0; other < TTazuForm::SlotCount; ++other)
        if (const TTazuPanel* p = m_form->panel(1, other); p && other != slot && p->itemLink() == slot)
            setButton(other, 1, TPanelProperty::itemLink, TPropertyValue::of(-1));
    const QString name = QString::number(slot);
    if (m_form->selectionList.contains(name)) {
        QStringList selection = m_form->selectionList;
        selection.removeAll(name);
        setSelection(selection);
    }
    m_form->menuList.removeAll(name);
    for (auto& group : m_form->menuGroups)
        group.removeAll(name);
    TEditRecord r;
    r.kind = TEditRecord::Kind::RemoveButton;
    r.slot = qint8(slot);
    r.position = qint16(m_form->positionOf(slot));
    r.structure = std::make_shared<TEditRecord::Structure>();
    r.structure->removed = m_form->takeButton(slot);
    // Kept for undo: the design values and pictures, not the caches of their painting.
    for (auto& p : r.structure->removed)
        p->paintCache = QImage();
    record(std::move(r), structureChange(TChange::Removed, slot));
    return true;
}

QList<int> TDocument::addButtons(std::vector<TTazuForm::ButtonStates> buttons)
{
    QList<int> added;
    Scope scope(*this);
    for (auto& states : buttons) {
        // The loop stops at the first incomplete state set or when the design is full. Later
        // buttons are not added.
        if (m_form->buttonCount() >= TTazuForm::MaxButtons || !states[0] || !states[1] || !states[2])
            break;
        int slot = 0;
        // Each button takes the lowest free slot, and its three panels are tagged with that slot
        // and numbered states 1 to 3.
        while (slot < TTazuForm::SlotCount && m_form->slotUsed(slot))
            ++slot;
        for (int s = 0; s < 3; ++s) {
            states[s]->SetTag(slot);
            states[s]->Setstate(quint8(s + 1));
            states[s]->Setselected(false);
            states[s]->Setmodified(true);
        }
        m_form->insertButton(slot, m_form->buttonCount(), std::move(states));
        TEditRecord r;
        r.kind = TEditRecord::Kind::AddButton;
        r.slot = qint8(slot);
        r.position = qint16(m_form->buttonCount() - 1);
        r.structure = std::make_shared<TEditRecord::Structure>();
        record(std::move(r), structureChange(TChange::Added, slot));
        added << slot;
    }
    return added;
}

bool TDocument::setButtonOrder(const QStringList& order)
{
    if (order == m_form->buttonOrder)
        return false;
    // The same buttons, only in another order.
    QStringList sortedNew = order;
    QStringList sortedOld = m_form->buttonOrder;
    // After sorting, both lists must match exactly, so the new order must hold the same names with
    // the same counts.
    sortedNew.sort();
    sortedOld.sort();
    if (sortedNew != sortedOld)
        return false;
    Scope scope(*this);
    TEditRecord r;
    r.kind = TEditRecord::Kind::Order;
    r.structure = std::make_shared<TEditRecord::Structure>();
    r.structure->orderBefore = m_form->buttonOrder;
    r.structure->orderAfter = order;
    m_form->buttonOrder = order;
    record(std::move(r), structureChange(TChange::Order, -1));
    return true;
}

void TDocument::apply(const TEditRecord& r, bool forward)
{
    switch (r.kind) {
    case TEditRecord::Kind::AppletValue:
        m_form->setValue(TFormProperty(r.property), forward ? r.after : r.before);
        m_pending.merge(appletChange(TFormProperty(r.property)));
        break;
    case TEditRecord::Kind::ButtonValue:
        if (TTazuPanel* p = m_form->panel(r.state, r.slot)) {
            p->setValue(TPanelProperty(r.property), forward ? r.after : r.before);
            m_pending.merge(buttonChange(r.slot, r.state, TPanelProperty(r.property)));
        }
        break;
    case TEditRecord::Kind::AddButton:
    case TEditRecord::Kind::RemoveButton: {
        // A record inserts when it is an AddButton replayed forward or a RemoveButton replayed
        // backward. Otherwise it takes the button out.
        const bool insert = (r.kind == TEditRecord::Kind::AddButton) == forward;
        if (insert) {
            for (auto& p : r.structure->removed)
                if (p) {
                    p->Setselected(false);
                    p->Setmodified(true);
                }
            // The panels move out of the shared structure. A later removal stores them back there
            // for the next replay.
            m_form->insertButton(r.slot, r.position, std::move(r.structure->removed));
            r.structure->removed = {};
            m_pending.merge(structureChange(TChange::Added, r.slot));
        } else {
            const QString name = QString::number(r.slot);
            if (m_form->selectionList.contains(name)) {
                QStringList selection = m_form->selectionList;
                selection.removeAll(name);
                setSelection(selection);
            }
            // Removal keeps the panels in the record, so replaying the other way can insert them
            // again.
            r.structure->removed = m_form->takeButton(r.slot);
            for (auto& p : r.structure->removed)
                p->paintCache = QImage();
            m_pending.merge(structureChange(TChange::Removed, r.slot));
        }
        break;
    }
    case TEditRecord::Kind::Order:
        m_form->buttonOrder = forward ? r.structure->orderAfter : r.structure->orderBefore;
        m_pending.merge(structureChange(TChange::Order, -1));
        break;
    }
}

void TDocument::undo(const QList<TEditRecord>& records)
{
    if (records.isEmpty())
        return;
    // The depth is raised so that any scope opened while replaying does not start or finish a step
    // or announce early. The whole replay is announced once below.
    ++m_scopeDepth;
    // Records are undone newest first, so each one meets the state it left behind.
    for (qsizetype i = records.size() - 1; i >= 0; --i)
        apply(records.at(i), false);
    --m_scopeDepth;
    if (!m_pending.isEmpty())
        emit changed(std::exchange(m_pending, TChange{}));
}

void TDocument::redo(const QList<TEditRecord>& records)
{
    if (records.isEmpty())
        return;
    ++m_scopeDepth;
    for (const TEditRecord& r : records)
        apply(r, true);
    --m_scopeDepth;
    if (!m_pending.isEmpty())
        emit changed(std::exchange(m_pending, TChange{}));
}

void TDocument::setSelection(const QStringList& selection)
{
    QStringList wanted;
    // Unused slots and repeated entries are dropped. The selection is not part of any step.
    for (const QString& entry : selection)
        if (m_form->slotUsed(entry.toInt()) && !wanted.contains(entry))
            wanted << entry;
    if (wanted == m_form->selectionList)
        return;
    auto mark = [this](const QString& entry, bool selected) {
        // Each selected button is marked in all three of its states.
        for (int s = 1; s <= 3; ++s)
            if (TTazuPanel* p = m_form->panel(s, entry.toInt())) {
                p->Setselected(selected);
                p->Setmodified(true);
            }
    };
    for (const QString& entry : std::as_const(m_form->selectionList))
        if (!wanted.contains(entry))
            mark(entry, false);
    for (const QString& entry : std::as_const(wanted))
        if (!m_form->selectionList.contains(entry))
            mark(entry, true);
    m_form->selectionList = wanted;
    emit selectionChanged();
}

void TDocument::select(int slot)
{
    const QString name = QString::number(slot);
    if (m_form->slotUsed(slot) && !m_form->selectionList.contains(name))
        setSelection(m_form->selectionList + QStringList{name});
}

void TDocument::unselect(int slot)
{
    QStringList selection = m_form->selectionList;
    if (selection.removeAll(QString::number(slot)) > 0)
        setSelection(selection);
}

void TDocument::clearSelection()
{
    setSelection({});
}

int TDocument::reference() const
{
    // The reference button is the first one selected, or -1 when nothing is selected.
    return m_form->selectionList.isEmpty() ? -1 : m_form->selectionList.first().toInt();
}

void TDocument::setEditStates(const std::array<bool, 3>& states)
{
    if (states == m_form->editStates)
        return;
    m_form->setEditStates(states);
    emit editStatesChanged();
}

void TDocument::setGrid(bool on, int width, int height)
{
    if (on == m_form->grid() && width == m_form->gridX() && height == m_form->gridY())
        return;
    m_form->Setgrid(on);
    m_form->SetgridX(width);
    m_form->SetgridY(height);
    // The grid marks the design through Setmodif, not through the modified flag or
    // modifiedChanged.
    m_form->Setmodif(true);
    emit gridChanged();
}

void TDocument::setModified(bool modified)
{
    // setModified and setFileName emit only when the value actually changes.
    if (modified == m_form->modified())
        return;
    m_form->Setmodified(modified);
    emit modifiedChanged(modified);
}

void TDocument::setFileName(const QString& fileName)
{
    if (fileName == m_form->fileName)
        return;
    m_form->fileName = fileName;
    emit fileNameChanged(fileName);
}
