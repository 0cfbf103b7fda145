#pragma once
// Asks for a new file mask, output prefix or output suffix and refuses a text the batch could not
// use, with the message that says why.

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

    void accept() override;

private:
    std::unique_ptr<Ui::TNewNameDlg> m_ui;
    int m_kind;
};
