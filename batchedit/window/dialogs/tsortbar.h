#pragma once
// The sort bar: a small always-on-top tool window with seven buttons that move a row of the main
// window's file list. Each button posts SPV_MSG_REFRESH to the target (wParam = the button's tag
// 1..7, lParam = the row); hiding the bar posts wParam 0, so the window knows sorting is over.

#include <QWidget>

#include <memory>

namespace Ui {
class TSortBar;
}

class TSortBar : public QWidget {
    Q_OBJECT
public:
    explicit TSortBar(QWidget* target);
    ~TSortBar() override;

    // Shows the bar centred on the target window for `row`.
    void ShowFor(int row);
    // The row later buttons work on (the window calls it after it moved the row).
    void SetRow(int row);
    int Row() const { return m_row; }

protected:
    void hideEvent(QHideEvent* e) override;

private:
    void Post(int tag);

    std::unique_ptr<Ui::TSortBar> m_ui;
    QWidget* m_target;
    int m_row = -1;
};
