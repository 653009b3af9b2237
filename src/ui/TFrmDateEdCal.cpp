/*
 * The date editor's pop-up calendar: a borderless, application-modal tool window with a month
 * title bar, previous, next and close buttons, and a 7 x 7 grid of weekday names over 42 day
 * cells. Dates are day numbers from the date helpers. setActiveDate repaints the grid within a
 * month and refills cells and title when the month changes. The grid sends clicks and arrow keys
 * straight to the calendar, Enter or a double click writes the date back to the owning editor, and
 * the title and grid drag the window.
 */
#include "ui/TFrmDateEdCal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include "ui/DateMath.h"
#include "ui/TEvDateEdit.h"

namespace manad::ui {

namespace d = ui::date;

namespace {

constexpr int kWidth = 179;
constexpr int kHeight = 131;
constexpr int kTitleHeight = 16;
// Seven columns of 25 and seven rows of 15 make the 175 x 105 grid.
constexpr int kColumnWidth = 25;
constexpr int kRowHeight = 15;
const QColor kActiveTitle(43, 68, 83);  // 5456939 in the suite's BGR notation

// Index 0 is Sunday, matching the grid's first column; a trailing dot on the abbreviation is
// dropped.
QString shortDayName(int sundayFirstIndex) {
    // Qt counts Monday as 1 and Sunday as 7.
    const int qtDay = sundayFirstIndex == 0 ? 7 : sundayFirstIndex;
    QString name = QLocale(QLocale::Portuguese, QLocale::Brazil).dayName(qtDay, QLocale::ShortFormat);
    if (name.endsWith(QLatin1Char('.'))) name.chop(1);
    return name;
}

}  // namespace

// The 7 x 7 day grid; it has no signals of its own and reports straight to its calendar.
class CalendarGrid : public QWidget {
public:
    // Strong focus lets arrow keys reach the grid. The fixed size is one header row plus six
    // weeks, so pixels map straight onto cells.
    explicit CalendarGrid(TFrmDateEdCal* calendar) : QWidget(calendar), m_calendar(calendar) {
        setFocusPolicy(Qt::StrongFocus);
        setFixedSize(7 * kColumnWidth, 7 * kRowHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QPalette& pal = palette();
        const d::Ymd active = d::fromDayNumber(m_calendar->m_activeDate);
        for (int column = 0; column < 7; ++column) {
            const QRect cell(column * kColumnWidth, 0, kColumnWidth, kRowHeight);
            p.fillRect(cell, pal.color(QPalette::Button));
            p.setPen(kActiveTitle);
            p.drawText(cell, Qt::AlignCenter, shortDayName(column));
        }
        for (int i = 0; i < 42; ++i) {
            // Cell i lies in column i % 7 and week row i / 7, one row below the header, so i = 9
            // is drawn at (50, 30). Days outside the active month are greyed.
            const QRect cell((i % 7) * kColumnWidth, (i / 7 + 1) * kRowHeight, kColumnWidth, kRowHeight);
            const int day = m_calendar->m_cells[static_cast<std::size_t>(i)];
            const d::Ymd date = d::fromDayNumber(day);
            QColor back = pal.color(QPalette::Base);
            QColor text = pal.color(QPalette::Text);
            if (day == m_calendar->m_activeDate) {
                back = kActiveTitle;
                text = Qt::white;
            } else if (date.month != active.month) {
                text = pal.color(QPalette::Disabled, QPalette::Text);
            }
            p.fillRect(cell, back);
            p.setPen(text);
            p.drawText(cell, Qt::AlignCenter, QString::number(date.day));
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        // Each press records where a drag in the calendar's event filter starts from.
        m_calendar->m_lastPos = event->globalPosition().toPoint();
        // The second press of a double click must not pick the cell under the mouse again: the
        // first one may already have turned the grid to another month.
        const bool secondOfDouble = pressedJustBefore();
        // The timer restarts after the check, so the check measures the time since the previous
        // press.
        m_sincePress.start();
        if (event->button() == Qt::LeftButton && !secondOfDouble) selectAt(event->position().toPoint());
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        // A double click that arrives without its first press (synthesised ones do) picks its cell.
        if (!pressedJustBefore()) selectAt(event->position().toPoint());
        // Whatever date is active is then written back and the calendar closes.
        m_calendar->choose();
    }

    void keyPressEvent(QKeyEvent* event) override {
        // Left and right move a day, up and down a week; crossing into another month refills the
        // grid through setActiveDate.
        static constexpr std::pair<int, int> kMoves[] = {
            {Qt::Key_Left, -1}, {Qt::Key_Right, 1}, {Qt::Key_Up, -7}, {Qt::Key_Down, 7}};
        for (const auto& [key, days] : kMoves) {
            if (event->key() == key) {
                m_calendar->setActiveDate(m_calendar->m_activeDate + days);
                return;
            }
        }
        event->ignore();  // Enter and Esc belong to the calendar window
    }

private:
    bool pressedJustBefore() const {
        return m_sincePress.isValid() && m_sincePress.elapsed() < QApplication::doubleClickInterval();
    }

    void selectAt(const QPoint& point) {
        // Row 0 is the weekday header and is ignored. A press at (60, 40) gives column 2, row 2,
        // which is cell 9.
        const int column = point.x() / kColumnWidth;
        const int row = point.y() / kRowHeight;
        if (row >= 1 && row <= 6 && column >= 0 && column < 7)
            m_calendar->setActiveDate(m_calendar->m_cells[static_cast<std::size_t>((row - 1) * 7 + column)]);
    }

    TFrmDateEdCal* m_calendar;
    QElapsedTimer m_sincePress;
};

TFrmDateEdCal::TFrmDateEdCal(TEvDateEdit* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_owner(owner) {
    setFixedSize(kWidth, kHeight);
    // Application modality keeps other windows from taking input while the calendar is open.
    setWindowModality(Qt::ApplicationModal);
    QFont small = font();
    small.setPointSize(7);
    setFont(small);
    setAutoFillBackground(true);

    m_panMonth = new QWidget(this);
    m_panMonth->setGeometry(1, 1, kWidth - 2, kTitleHeight);
    m_panMonth->setAutoFillBackground(true);
    m_panMonth->installEventFilter(this);
    m_title = new QLabel(m_panMonth);
    m_title->setGeometry(3, 0, kWidth - 60, kTitleHeight);
    // Presses pass through the label to the title panel, whose filter starts a drag.
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont bold = small;
    bold.setBold(true);
    m_title->setFont(bold);

    const auto makeButton = [this](Qt::ArrowType arrow, int x) {
        auto* button = new QToolButton(m_panMonth);
        button->setArrowType(arrow);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(x, 1, 14, 14);
        return button;
    };
    // Buttons sit at x 129, 144 and 161 of the 179-pixel width, each 14 pixels square.
    m_prev = makeButton(Qt::LeftArrow, kWidth - 50);
    m_next = makeButton(Qt::RightArrow, kWidth - 35);
    m_btnClose = makeButton(Qt::NoArrow, kWidth - 18);
    m_btnClose->setText(QStringLiteral("×"));
    // The modifiers held at click time become step's Shift and Control flags.
    connect(m_prev, &QToolButton::clicked, this, [this] { step(-1, QApplication::keyboardModifiers()); });
    connect(m_next, &QToolButton::clicked, this, [this] { step(1, QApplication::keyboardModifiers()); });
    connect(m_btnClose, &QToolButton::clicked, this, &QWidget::close);

    m_grid = new CalendarGrid(this);
    m_grid->move(2, kTitleHeight + 3);
    // The grid's mouse moves are filtered too, so dragging works from the grid as well.
    m_grid->installEventFilter(this);
    setTitleColors(kActiveTitle, Qt::white);
}

void TFrmDateEdCal::open(int activeDay) {
    m_activeDate = activeDay;
    fill();
    show();
    raise();
    activateWindow();
    // Focus on the grid lets arrow keys move the date at once.
    m_grid->setFocus(Qt::OtherFocusReason);
}

void TFrmDateEdCal::fill() {
    m_cells = d::calendarCells(m_activeDate);
    const d::Ymd active = d::fromDayNumber(m_activeDate);
    m_title->setText(QString::fromStdString(d::calendarTitle(active.month, active.year)));
    m_grid->update();
}

void TFrmDateEdCal::setActiveDate(int day) {
    // Month and year must both match for the plain repaint. For example, 31 January plus one day
    // lands in February and refills.
    const bool sameMonth = d::fromDayNumber(day).month == d::fromDayNumber(m_activeDate).month &&
                           d::fromDayNumber(day).year == d::fromDayNumber(m_activeDate).year;
    m_activeDate = day;
    if (sameMonth)
        m_grid->update();
    else
        fill();
}

QPoint TFrmDateEdCal::cellCenter(int column, int row) const {
    // A cell centre in grid coordinates, with row 0 the header: column 2, row 3 gives (62, 52).
    return {column * kColumnWidth + kColumnWidth / 2, row * kRowHeight + kRowHeight / 2};
}

QString TFrmDateEdCal::title() const {
    return m_title->text();
}

void TFrmDateEdCal::step(int delta, Qt::KeyboardModifiers modifiers) {
    const d::Ymd moved =
        d::stepActiveDate(d::fromDayNumber(m_activeDate), delta, modifiers.testFlag(Qt::ShiftModifier),
                          modifiers.testFlag(Qt::ControlModifier));
    // A step leaving years 1..9999 is refused and the date stays as it was.
    if (moved.year < 1 || moved.year > 9999) return;  // day numbers end there
    m_activeDate = d::dayNumber(moved);
    fill();
}

void TFrmDateEdCal::choose() {
    // The date is written back before closing; focus and a full selection then return to the
    // editor.
    m_owner->setDateValue(m_activeDate);
    close();
    m_owner->activateWindow();
    m_owner->setFocus(Qt::OtherFocusReason);
    m_owner->selectAll();
}

void TFrmDateEdCal::setTitleColors(const QColor& back, const QColor& text) {
    m_backColor = back;
    m_textColor = text;
    QPalette pal = m_panMonth->palette();
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::WindowText, text);
    m_panMonth->setPalette(pal);
    m_title->setPalette(pal);
}

void TFrmDateEdCal::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (isActiveWindow()) {
        setTitleColors(kActiveTitle, Qt::white);
    } else {
        // Losing activation pales the title, and the calendar closes too when the owner has
        // auto-hide on.
        setTitleColors(QColor(191, 205, 219), Qt::black);
        if (m_owner->autoHideCalendar() && isVisible()) close();
    }
}

void TFrmDateEdCal::keyPressEvent(QKeyEvent* event) {
    // Return and Enter accept the active date; Escape closes without writing anything back.
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            choose();
            break;
        case Qt::Key_Escape:
            close();
            break;
        default:
            QWidget::keyPressEvent(event);
    }
}

void TFrmDateEdCal::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::Dark));
    // The -1 keeps the one-pixel outline inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool TFrmDateEdCal::eventFilter(QObject* watched, QEvent* event) {
    // Title and grid both drag the borderless window.
    if (watched == m_panMonth && event->type() == QEvent::MouseButtonPress) {
        // A title press records the drag origin; the grid records its own in mousePressEvent.
        m_lastPos = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    } else if (event->type() == QEvent::MouseMove) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Only moves with the left button held drag the window, which shifts by the mouse movement
        // since the last event.
        if (mouse->buttons() & Qt::LeftButton) {
            const QPoint now = mouse->globalPosition().toPoint();
            move(pos() + now - m_lastPos);
            m_lastPos = now;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace manad::ui
