#pragma once

#include "document/Change.h"
#include "document/EditRecord.h"
#include "document/EditStep.h"
#include "document/TazuForm.h"

#include <QList>
#include <QObject>
#include <QRect>
#include <memory>
#include <vector>

// The open design and the one path by which it changes. Windows read the design through
// `form()` and change it only through the edits below; every edit that changes something marks
// the design modified and is announced once by `changed`, with what it touched. Selection, the
// shown states and the grid are not edits: they are announced by signals of their own and never
// mark the design modified.
//
// Edits made inside a Scope are announced together when the outermost scope ends; the edits
// between beginStep() and endStep() (a drag, which spans many events) form one step. A step
// whose edits end where they started leaves the modified flag as it was.
class TDocument : public QObject {
    Q_OBJECT
public:
    explicit TDocument(QObject* parent = nullptr);
    explicit TDocument(std::unique_ptr<TTazuForm> form, QObject* parent = nullptr);
    ~TDocument() override;

    const TTazuForm& form() const { return *m_form; }
    const TTazuPanel* panel(int state, int slot) const { return m_form->panel(state, slot); }
    // For painting only: paint caches, their stale flags and decoded pictures.
    TTazuForm& paintTarget() { return *m_form; }
    TTazuPanel* paintTarget(int state, int slot) { return m_form->panel(state, slot); }

    // Puts a new design in place of the open one (new, open, template): the listeners hear
    // `Replaced`. The grid settings, a preference of the preview, stay as they were.
    void replace(std::unique_ptr<TTazuForm> form);

    // Edits; each returns whether the design changed.
    bool setApplet(TFormProperty property, const TPropertyValue& value);
    bool setClientSize(int width, int height);
    bool setButton(int slot, int state, TPanelProperty property, const TPropertyValue& value);
    // Gives all three states of the button these bounds.
    bool setBounds(int slot, const QRect& bounds);
    // A new button as the New Button command makes it; its slot, or -1 at the limit.
    int createButton();
    // Deletes the button: it leaves the selection, and item links to it are reset.
    bool deleteButton(int slot);
    // Adds buttons made elsewhere (pasted) in the lowest free slots, at the end of the button
    // order, as many as the limit allows; their slots.
    QList<int> addButtons(std::vector<TTazuForm::ButtonStates> buttons);
    bool setButtonOrder(const QStringList& order);

    // Groups edits into one announcement (and one step when no step is open); the outermost scope
    // or step names the step.
    class Scope {
    public:
        explicit Scope(TDocument& document, const TStepInfo& info = {}) : m_document(document)
        {
            m_document.openScope(info);
        }
        ~Scope() { m_document.closeScope(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        TDocument& m_document;
    };
    void beginStep(const TStepInfo& info = {});
    void endStep();
    // A merge key for a burst of edits of one control on the same buttons and states.
    int burstKey(const QString& control) const;

    // Undoes or redoes the records of a step, as one announced change.
    void undo(const QList<TEditRecord>& records);
    void redo(const QList<TEditRecord>& records);

    // The selection, in the order of selection; only existing buttons can be selected.
    void setSelection(const QStringList& selection);
    void select(int slot);
    void unselect(int slot);
    void clearSelection();
    // The first-selected button, -1 when nothing is selected.
    int reference() const;
    void setEditStates(const std::array<bool, 3>& states);
    void setGrid(bool on, int width, int height);

    bool modified() const { return m_form->modified(); }
    void setModified(bool modified);
    const QString& fileName() const { return m_form->fileName; }
    void setFileName(const QString& fileName);

signals:
    void changed(const TChange& change);
    void selectionChanged();
    void editStatesChanged();
    void gridChanged();
    void modifiedChanged(bool modified);
    void fileNameChanged(const QString& fileName);
    // A step changed the design; its records, oldest first.
    void stepRecorded(const TEditStep& step);

private:
    void openScope(const TStepInfo& info);
    void closeScope();
    void startStep(const TStepInfo& info);
    void finishStep();
    void record(TEditRecord record, const TChange& change);
    // A changed value of the applet or a button state, recorded in place; `m_pending` already
    // holds what it touched.
    void recordValue(TEditRecord::Kind kind, int slot, int state, int property, TPropertyValue&& before,
                     TPropertyValue&& after);
    // Notes that a value was written in this step (a step that writes one twice must compare).
    void noteTouched(const TEditRecord& r);
    void apply(const TEditRecord& record, bool forward);

    std::unique_ptr<TTazuForm> m_form;
    int m_scopeDepth = 0;
    int m_stepDepth = 0;
    TChange m_pending;
    QList<TEditRecord> m_step;
    TStepInfo m_stepInfo;
    // The values the open step changed, to tell cheaply whether one changed twice (and so may be
    // back where it started).
    static constexpr size_t ValueKeys =
        size_t(TTazuForm::SlotCount) * 3 * PanelPropertyCount + FormPropertyCount;
    std::bitset<ValueKeys> m_touched;
    bool m_touchedTwice = false;
    bool m_modifiedAtStep = false;
    bool m_recordedInScope = false;
};
