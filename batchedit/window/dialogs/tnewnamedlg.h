#pragma once
// Asks for a new file mask, output prefix or output suffix and refuses a text the batch could not
// use, with the message that says why. A refused key is discarded with a beep; a mask must have
// one extension without "*" or "?" in it.

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

namespace Ui {
class TNewNameDlg;
}

class TNewNameDlg : public QDialog {
    Q_OBJECT
public:
    // What is asked for; the numbers are the kinds the window passes.
    enum Kind { kMask = 1, kPrefix = 5, kSuffix = 6 };

    TNewNameDlg(int kind, QWidget* owner = nullptr);
    ~TNewNameDlg() override;

    // Modal. Returns the accepted text, or nullopt when the dialog was cancelled.
    static std::optional<QString> Ask(QWidget* owner, int kind);

    QString Text() const;
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Judges the whole text: on a fault shows its message (if it has one) and beeps.
    bool TextFit();

    std::unique_ptr<Ui::TNewNameDlg> m_ui;
    int m_kind;
};
