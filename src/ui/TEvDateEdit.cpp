/*
 * Implements the date entry field on QLineEdit and leaves every date rule to the ui::date
 * functions, converting text as Latin-1. m_date is recomputed from the text on every text change.
 * refreshText and rebuildMask write the text from the day number and then restore m_date, and
 * m_settingMask silences the text handler during a rebuild. The input mask is set when the focus
 * arrives with m_focused false. focusOutEvent completes, accepts or refuses the typed date before
 * the field may be left.
 */
#include "ui/TEvDateEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMetaMethod>
#include <QScreen>
#include <QTimer>

#include "ui/DateMath.h"
#include "ui/TEvBtnDateEdit.h"
#include "ui/TFrmDateEdCal.h"

namespace manad::ui {

namespace d = ui::date;

namespace {

QString fromStd(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<int>(text.size()));
}

std::string toStd(const QString& text) {
    return text.toLatin1().toStdString();
}

// Leaving for another window (the calendar, a message box) is not leaving the field.
bool isWindowSwitch(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

}  // namespace

TEvDateEdit::TEvDateEdit(QWidget* parent)
    : QLineEdit(parent), m_today([] { return QDate::currentDate(); }), m_date(d::kEmptyDate) {
    // The separator is taken from the system's short date format, e.g. "dd/MM/yyyy" gives '/'.
    m_sep = d::separatorOfFormat(toStd(QLocale::system().dateFormat(QLocale::ShortFormat)));
    m_button = new TEvBtnDateEdit(this);
    m_button->hide();
    connect(m_button, &QToolButton::clicked, this, &TEvDateEdit::onButtonClicked);
    connect(this, &QLineEdit::textChanged, this, &TEvDateEdit::onTextChanged);
    // The button is hidden, so this first layout leaves zero text margins.
    layoutButton();
}

int TEvDateEdit::currentYear() const {
    return m_today().year();
}

QString TEvDateEdit::normalized(const QString& text) const {
    return fromStd(d::normalizeText(toStd(text), m_sep, m_overCentury, currentYear()));
}

void TEvDateEdit::setDateValue(double value) {
    m_date = value;
    refreshText();
}

QString TEvDateEdit::dateText() const {
    return fromStd(dateEmpty() ? d::emptyDateText(m_century, m_sep)
                               : d::formatDate(m_date, m_century, m_sep));
}

void TEvDateEdit::setDateText(const QString& text) {
    // Any text convertText cannot read as a valid date stores kEmptyDate, which refreshText then
    // shows as a cleared field.
    m_date = d::convertText(toStd(normalized(text)), currentYear());
    refreshText();
}

bool TEvDateEdit::dateEmpty() const {
    return m_date == d::kEmptyDate;
}

void TEvDateEdit::refreshText() {
    const double date = m_date;
    if (date == d::kEmptyDate) {
        // The mask is dropped before clear, so an empty date shows a blank field rather than
        // separators and base characters.
        setInputMask(QString());
        clear();
    } else {
        setText(fromStd(d::formatDate(date, m_century, m_sep)));
    }
    // The text handler recomputes the date; a two-digit display must not lose the stored century.
    m_date = date;
    // Selecting everything lets the next keystroke replace the whole date.
    if (hasFocus()) selectAll();
}

void TEvDateEdit::rebuildMask() {
    m_settingMask = true;
    // The date is read before clear and setInputMask wipe the text, then written back in the new
    // mask's format. m_settingMask keeps onTextChanged from emitting changed or overwriting m_date
    // with the texts in between.
    const double date = d::convertText(toStd(normalized(text())), currentYear());
    clear();
    setInputMask(fromStd(d::editMask(m_century, m_sep, m_baseChar)));
    if (date != d::kEmptyDate) setText(fromStd(d::formatDate(date, m_century, m_sep)));
    m_date = date;
    m_settingMask = false;
}

void TEvDateEdit::onTextChanged() {
    if (m_settingMask) return;
    // m_date follows each keystroke, so a half-typed text holds kEmptyDate until it forms a valid
    // date.
    m_date = d::convertText(toStd(normalized(text())), currentYear());
    emit changed();
}

void TEvDateEdit::setDisplayAlignment(Qt::Alignment value) {
    m_alignment = value;
    // The chosen alignment only applies while unfocused. focusInEvent forces left and
    // focusOutEvent restores it.
    if (!hasFocus()) setAlignment(value);
    if (hasFocus()) selectAll();
}

void TEvDateEdit::setBaseChar(char value) {
    if (value == '\0' || value == m_baseChar) return;
    m_baseChar = value;
    // The mask is rebuilt only while one is set. Otherwise the next focus-in builds it with the
    // new character.
    if (!inputMask().isEmpty()) rebuildMask();
}

void TEvDateEdit::setCentury(bool value) {
    if (value == m_century) return;
    m_century = value;
    if (!inputMask().isEmpty()) rebuildMask();
    // The display is rewritten even without a mask, e.g. 14 March 2013 turns from "14/03/2013"
    // into "14/03/13".
    refreshText();
}

void TEvDateEdit::setDateSeparator(char value) {
    if (value == m_sep || value == '\0') return;
    m_sep = value;
    if (!inputMask().isEmpty()) rebuildMask();
    refreshText();
}

void TEvDateEdit::setEnabledBtn(bool value) {
    m_enabledBtn = value;
    m_button->setEnabled(value);
}

void TEvDateEdit::setGlyph(const QPixmap& glyph) {
    m_button->setGlyph(glyph);
}

QString TEvDateEdit::hintBtn() const {
    return m_button->toolTip();
}

void TEvDateEdit::setHintBtn(const QString& hint) {
    m_button->setToolTip(hint);
}

void TEvDateEdit::setOverCentury(int value) {
    // Values are held in 0..99, e.g. -5 becomes 0 (off) and 150 becomes 99.
    m_overCentury = std::clamp(value, 0, 99);
}

void TEvDateEdit::setShowButton(bool value) {
    m_showButton = value;
    m_button->setVisible(value);
    layoutButton();
}

void TEvDateEdit::setToday(std::function<QDate()> today) {
    if (today) m_today = std::move(today);
}

void TEvDateEdit::layoutButton() {
    const int frame = 2;
    // The button is a square of the inner height, e.g. a 120x24 field gets a 20x20 button at x 98
    // and a right text margin of 22, so text never runs under it.
    const int side = std::max(0, height() - 2 * frame);
    if (m_showButton) {
        m_button->setGeometry(width() - frame - side, frame, side, side);
        setTextMargins(0, 0, side + 2, 0);
    } else {
        m_button->setGeometry(0, 0, 0, 0);
        setTextMargins(0, 0, 0, 0);
    }
}

void TEvDateEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    // The button's side follows the height, so every resize lays it out again.
    layoutButton();
}

void TEvDateEdit::focusInEvent(QFocusEvent* event) {
    // m_focused stays true after a window switch or a refused date, so the return keeps the typed
    // text instead of rebuilding it.
    if (!m_focused) rebuildMask();
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QLineEdit::focusInEvent(event);
    selectAll();
    // Only a mouse focus needs selecting again after the release. A keyboard focus keeps the
    // selectAll above.
    m_selectOnRelease = event->reason() == Qt::MouseFocusReason;
    m_focused = true;
}

void TEvDateEdit::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    // The press that gave the focus has already placed the caret; the whole date is what a
    // click into the field is meant to replace.
    if (m_selectOnRelease) selectAll();
    m_selectOnRelease = false;
}

void TEvDateEdit::focusOutEvent(QFocusEvent* event) {
    // A switch to another window passes straight through, leaving the text, m_focused and the
    // alignment as they are.
    if (isWindowSwitch(event->reason())) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    const QDate today = m_today();
    const d::Ymd todayYmd{today.year(), today.month(), today.day()};
    const std::string text = toStd(normalized(this->text()));
    // A text with no digit 1..9, such as the bare mask, holds no date and is accepted.
    const bool empty = d::isEmptyText(text);
    if (empty || d::isValid(d::readText(text, today.year()))) {
        // A valid short form is completed from today, e.g. "5/3" becomes the 5th of March of the
        // current year.
        if (!empty) setText(fromStd(d::completeText(text, todayYmd, m_century, m_sep)));
        m_focused = false;
    } else if (m_assumeDefault) {
        // An invalid date is repaired instead of refused, e.g. "31/02/2013" becomes "28/02/2013"
        // because the day is cut to the month's end.
        setText(fromStd(d::completeText(text, todayYmd, m_century, m_sep)));
    } else {
        // A connected dateError takes the place of the beep.
        if (isSignalConnected(QMetaMethod::fromSignal(&TEvDateEdit::dateError)))
            emit dateError();
        else
            QApplication::beep();
        QLineEdit::focusOutEvent(event);
        // Taking the focus back inside the focus change would fight the widget receiving it.
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        });
        return;
    }
    // The date is read once more from the final, possibly completed text, with the same year used
    // for completion.
    m_date = d::convertText(toStd(normalized(this->text())), today.year());
    QLineEdit::focusOutEvent(event);
    setAlignment(m_alignment | Qt::AlignVCenter);
    if (m_date == d::kEmptyDate) refreshText();  // without a date the field shows no mask
    update();
}

void TEvDateEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        // Passed on to the window so that its default and cancel buttons react.
        if (window() != this)
            QCoreApplication::postEvent(
                window(), new QKeyEvent(QEvent::KeyPress, key, event->modifiers(), event->text()));
        event->accept();
        return;
    }
    // A plain C, with or without Shift, opens the calendar. With the button disabled it falls
    // through as a normal key.
    if (key == Qt::Key_C && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (m_enabledBtn) {
            m_button->click();
            event->accept();
            return;
        }
    }
    // A typed '.' is replayed as the separator's key, so "5.3" enters as "5/3" when the separator
    // is '/'.
    if (event->text() == QLatin1String(".") && m_sep != '.') {
        QKeyEvent separator(QEvent::KeyPress, static_cast<unsigned char>(m_sep), event->modifiers(),
                            QString(QLatin1Char(m_sep)));
        QLineEdit::keyPressEvent(&separator);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEvDateEdit::onButtonClicked() {
    // A connected btnClick replaces the calendar entirely.
    if (isSignalConnected(QMetaMethod::fromSignal(&TEvDateEdit::btnClick)))
        emit btnClick();
    else
        ShowCalendar();
}

void TEvDateEdit::ShowCalendar() {
    // The calendar is created on first use, parented to the field, and reused afterwards.
    if (!m_calendar) m_calendar = new TFrmDateEdCal(this);
    // With no screen found, a 1024x768 desktop is assumed.
    const QRect desktop = screen() ? screen()->geometry() : QRect(0, 0, 1024, 768);
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    const QSize size = m_calendar->size();
    const d::Point pos = d::calendarPosition({origin.x(), origin.y()}, width(), height(), size.width(),
                                             size.height(), desktop.right() + 1, desktop.bottom() + 1);
    m_calendar->move(pos.x, pos.y);
    const QDate today = m_today();
    const int active =
        dateEmpty() ? d::dayNumber({today.year(), today.month(), today.day()}) : static_cast<int>(m_date);
    m_calendar->open(active);
}

}  // namespace manad::ui
