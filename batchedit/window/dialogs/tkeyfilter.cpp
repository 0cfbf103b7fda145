/*
 * Watches key presses on a line edit, and on its owner when given, and swallows each printable key
 * the rule refuses, with a beep.
 */
#include "dialogs/tkeyfilter.h"

#include "uikit/uibeep.h"

#include <QKeyEvent>
#include <QLineEdit>

TKeyFilter::TKeyFilter(QLineEdit* edit, Rule rule, QWidget* owner)
    : QObject(edit), m_edit(edit), m_rule(std::move(rule)) {
    edit->installEventFilter(this);
    if (owner)
        owner->installEventFilter(this);
}

bool TKeyFilter::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, e);
    const auto* key = static_cast<QKeyEvent*>(e);
    const QString typed = key->text();
    // Multi-character or non-printable text and Ctrl or Alt combinations return false, so editing
    // keys and shortcuts go through untouched.
    if (typed.size() != 1 || !typed.at(0).isPrint() ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    QString rest = m_edit->text();
    if (m_edit->hasSelectedText())
        rest.remove(m_edit->selectionStart(), m_edit->selectedText().size());
    if (m_rule(typed.at(0), rest))
        return false;
    Beep();
    return true;
}
