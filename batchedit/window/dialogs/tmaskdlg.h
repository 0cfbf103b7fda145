#pragma once
// "Номера файлов": asks for a file number mask, offering the masks used before (the history file
// with letter M in the user's editor folder).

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

    // Modal. Returns the chosen mask (and stores it in the history), or nullopt on cancel.
    static std::optional<QString> Ask(QWidget* owner);

    void accept() override;

private:
    std::unique_ptr<Ui::TMaskDlg> m_ui;
};
