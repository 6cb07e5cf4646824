#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

// The texts of a shown window that do not fit: labels, buttons, check boxes and lists narrower or
// lower than their text needs, group titles wider than their box, and controls that lie partly
// outside a widget that holds them (cut off by it). Each entry names the widget and its text.
inline QStringList textsCutOff(const QWidget& window)
{
    QStringList cut;
    auto name = [](const QWidget* w, const QString& text) {
        return QStringLiteral("%1 \"%2\" (%3)")
            .arg(QString::fromLatin1(w->metaObject()->className()), text, w->objectName());
    };
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || w->isWindow())
            continue;
        QString text;
        QSize needed;
        if (const auto* label = qobject_cast<const QLabel*>(w); label && !label->text().isEmpty()) {
            text = label->text();
            needed = label->wordWrap() ? QSize(0, label->heightForWidth(label->width()))
                                       : label->minimumSizeHint();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w);
                   button && !button->text().isEmpty()) {
            text = button->text();
            needed = button->minimumSizeHint();
        } else if (const auto* list = qobject_cast<const QComboBox*>(w); list && !list->isEditable()) {
            text = list->currentText();
            needed = list->minimumSizeHint();
        } else if (const auto* box = qobject_cast<const QGroupBox*>(w); box && !box->title().isEmpty()) {
            text = box->title();
            needed = QSize(box->fontMetrics().horizontalAdvance(box->title()), 0);
        } else if (const auto* field = qobject_cast<const QLineEdit*>(w); field && !field->text().isEmpty()) {
            // A field shows what it holds, or scrolls: only its height must fit a line.
            text = field->text();
            needed = QSize(0, field->fontMetrics().height());
        } else {
            continue;
        }
        if (w->width() < needed.width() || w->height() < needed.height())
            cut << name(w, text) + QStringLiteral(": %1x%2, needs %3x%4")
                                       .arg(w->width())
                                       .arg(w->height())
                                       .arg(needed.width())
                                       .arg(needed.height());
        // Every widget that holds it shows all of it.
        const QRect own(w->mapTo(&window, QPoint()), w->size());
        for (const QWidget* holder = w->parentWidget(); holder; holder = holder->parentWidget()) {
            // What a scroll area holds scrolls into view.
            if (qobject_cast<const QAbstractScrollArea*>(holder->parentWidget()))
                break;
            const QRect held(holder->mapTo(&window, QPoint()), holder->size());
            if (!held.contains(own)) {
                cut << name(w, text) + QStringLiteral(": outside %1")
                                           .arg(QString::fromLatin1(holder->metaObject()->className()));
                break;
            }
            if (holder == &window)
                break;
        }
    }
    return cut;
}
