#pragma once
// "О программе": the program's title and its version lines in a small tool window.

#include <QDialog>

#include <memory>

namespace Ui {
class TAboutDlg;
}

class TAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAboutDlg(QWidget* owner);
    ~TAboutDlg() override;

    // Shows the box modally, placed relative to `owner`.
    static void Show(QWidget* owner);

private:
    std::unique_ptr<Ui::TAboutDlg> m_ui;
};
