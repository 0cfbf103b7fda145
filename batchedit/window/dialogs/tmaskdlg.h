#pragma once
// "Номера файлов": asks for a file number mask, offering the masks used before (the history file
// with letter M in the user's editor folder). Only the mask characters can be typed.

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

namespace Ui {
class TMaskDlg;
}

class TMaskDlg : public QDialog {
    Q_OBJECT
public:
    explicit TMaskDlg(QWidget* owner = nullptr);
    ~TMaskDlg() override;

    // Modal. Returns the mask after "ОК" (possibly empty; a non-empty one goes first in the
    // history), or nullopt when the dialog was closed otherwise, which callers treat as empty.
    static std::optional<QString> Ask(QWidget* owner);

    QString Mask() const;
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // False, with a beep and the focus back in the box, when the mask holds a character a
    // file-number mask may not.
    bool MaskFit();

    std::unique_ptr<Ui::TMaskDlg> m_ui;
};
