#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>
#include <array>

class QLabel;
class QToolButton;

namespace manad::ui {

class TEvDateEdit;

// The drop-down month calendar of the date edit: a borderless 179 x 131 window with the month
// title, arrows to change month (Shift: year, Ctrl: ten years), a close button and a 7 x 7 grid
// (day names, then six weeks from the Sunday on or before the 1st).
class TFrmDateEdCal : public QWidget {
    Q_OBJECT

public:
    // A hidden calendar that writes the chosen date back to owner.
    explicit TFrmDateEdCal(TEvDateEdit* owner);

    // Shows the month of activeDay (a day number), that day selected; modal until it closes.
    void open(int activeDay);

    // The selected date as a day number.
    int activeDate() const { return m_activeDate; }
    // Makes day the selected date, refilling the grid when it lies in another month.
    void setActiveDate(int day);
    // Day numbers of the 42 day cells, row by row.
    const std::array<int, 42>& cells() const { return m_cells; }
    // The grid widget and the centre of one of its cells (row 0 holds the day names).
    QWidget* grid() const { return m_grid; }
    QPoint cellCenter(int column, int row) const;
    // The month title, e.g. "Março/2013".
    QString title() const;
    // Moves by the arrows: +1 or -1 month, year with Shift, ten years with Ctrl.
    void step(int delta, Qt::KeyboardModifiers modifiers);
    // Writes the selected date to the owner edit, gives it the focus and closes.
    void choose();

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class CalendarGrid;
    void fill();
    void setTitleColors(const QColor& back, const QColor& text);

    TEvDateEdit* m_owner;
    QWidget* m_panMonth = nullptr;
    QLabel* m_title = nullptr;
    QToolButton* m_prev = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_btnClose = nullptr;
    QWidget* m_grid = nullptr;
    std::array<int, 42> m_cells{};
    int m_activeDate = 0;
    QPoint m_lastPos;
    QColor m_textColor;
    QColor m_backColor;
};

}  // namespace manad::ui
