#pragma once
// The sort bar: a small always-on-top tool window with seven buttons that move a row of the main
// window's file list. Each button posts SPV_MSG_REFRESH (TSpvEvent) to the target: wParam = the
// button's tag 1..7, lParam = the remembered row for tag 7 ("Сюда"), else the bar's row. Hiding
// the bar posts wParam 0, so the window knows sorting is over. Tags: 1 up, 2 down, 3 to the start,
// 4 to the end, 5 reverse the list, 6 remember the row (also posted; the window need not act),
// 7 move the remembered row here; every button but 6 forgets the remembered row.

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

    // Shows the bar centred on the target window for `row` of a list of `count` rows.
    void ShowFor(int row, int count);
    // The focused row and the row count after a change; the window calls it after every action
    // and whenever the focused row changes, and the buttons' enabled states follow.
    void SetRow(int row, int count);
    int Row() const { return m_row; }
    // The row "Переместить" remembered, -1 when none.
    int Remembered() const { return m_remembered; }

protected:
    void hideEvent(QHideEvent* e) override;

private:
    void Post(int tag, qint64 lParam);
    void Clicked(int tag);
    void UpdateButtons();

    std::unique_ptr<Ui::TSortBar> m_ui;
    QWidget* m_target;
    int m_row = -1;
    int m_count = 0;
    int m_remembered = -1;
};
