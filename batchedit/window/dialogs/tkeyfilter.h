#pragma once
// Discards, with a beep, the typed characters a line edit may not take. Control keys (editing,
// moving, shortcuts) pass; a pasted text is not seen here, so its owner checks the whole text
// when it is accepted.

#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

class TKeyFilter : public QObject {
public:
    // rule(c, rest): whether `c` may be typed into a text that, apart from the selection the key
    // replaces, reads `rest`. Watches `edit` and, when given, `owner` (the combo box around it,
    // which receives the keys while it has the focus).
    using Rule = std::function<bool(QChar c, const QString& rest)>;
    TKeyFilter(QLineEdit* edit, Rule rule, QWidget* owner = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QLineEdit* m_edit;
    Rule m_rule;
};
