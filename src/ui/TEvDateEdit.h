#pragma once

#include <QDate>
#include <QLineEdit>
#include <functional>

namespace manad::ui {

class TEvBtnDateEdit;
class TFrmDateEdCal;

// Date entry field: accepts short forms such as "5/3", completes and checks the date on leaving,
// keeps it as a day number (day 0 = 30/12/1899) and offers a drop-down calendar through its
// button or the key C.
class TEvDateEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(double DateValue READ dateValue WRITE setDateValue)
    Q_PROPERTY(QString DateText READ dateText WRITE setDateText)
    Q_PROPERTY(bool AssumeDefault READ assumeDefault WRITE setAssumeDefault)
    Q_PROPERTY(bool Century READ century WRITE setCentury)
    Q_PROPERTY(int OverCentury READ overCentury WRITE setOverCentury)
    Q_PROPERTY(bool ShowButton READ showButton WRITE setShowButton)

public:
    // An empty field with the separator of the system's short date format, button hidden.
    explicit TEvDateEdit(QWidget* parent = nullptr);

    // The date as a day number; ui::date::kEmptyDate when there is none.
    double dateValue() const { return m_date; }
    // Stores the date and shows it (the empty date clears the field and its mask).
    void setDateValue(double value);
    // The date as "dd/mm/yyyy", or "00/00/0000" for the empty date.
    QString dateText() const;
    // Reads a typed-style text ("5/3/13"); anything that is not a valid date gives the empty date.
    void setDateText(const QString& text);
    // Whether no date is held.
    bool dateEmpty() const;

    // Opens the calendar below the field on the field's date (today's when empty).
    void ShowCalendar();

    Qt::Alignment displayAlignment() const { return m_alignment; }
    // Alignment of the text while the field is not focused.
    void setDisplayAlignment(Qt::Alignment value);
    bool assumeDefault() const { return m_assumeDefault; }
    // On: an invalid date is completed on leaving. Off: it is refused and the focus kept.
    void setAssumeDefault(bool value) { m_assumeDefault = value; }
    bool autoHideCalendar() const { return m_autoHideCalendar; }
    // On: the calendar closes when it loses the focus.
    void setAutoHideCalendar(bool value) { m_autoHideCalendar = value; }
    char baseChar() const { return m_baseChar; }
    // Placeholder of the empty mask positions; the character 0 is ignored.
    void setBaseChar(char value);
    bool century() const { return m_century; }
    // Four-digit years when on, two otherwise.
    void setCentury(bool value);
    bool enabledBtn() const { return m_enabledBtn; }
    // Enables the button and the key C.
    void setEnabledBtn(bool value);
    // Button picture; a null pixmap restores the built-in one.
    void setGlyph(const QPixmap& glyph);
    QString hintBtn() const;
    void setHintBtn(const QString& hint);
    int overCentury() const { return m_overCentury; }
    // 0 = off; otherwise two-digit years above it belong to the previous century (0..99).
    void setOverCentury(int value);
    bool showButton() const { return m_showButton; }
    // Shows or hides the calendar button inside the field.
    void setShowButton(bool value);
    char dateSeparator() const { return m_sep; }
    // Separator of day, month and year; the system's by default.
    void setDateSeparator(char value);
    // Source of today's date (the system clock by default); lets tests pin the year.
    void setToday(std::function<QDate()> today);

    TEvBtnDateEdit* button() const { return m_button; }
    // The calendar once it was opened, else null.
    TFrmDateEdCal* calendar() const { return m_calendar; }

signals:
    // OnChange: the text changed (not while the mask is being rebuilt).
    void changed();
    // OnBtnClick: when connected, the button runs it instead of opening the calendar.
    void btnClick();
    // OnDateError: when connected, a refused date calls it instead of beeping.
    void dateError();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshText();
    void rebuildMask();
    void layoutButton();
    void onTextChanged();
    void onButtonClicked();
    int currentYear() const;
    QString normalized(const QString& text) const;

    TEvBtnDateEdit* m_button = nullptr;
    TFrmDateEdCal* m_calendar = nullptr;
    std::function<QDate()> m_today;
    double m_date;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_assumeDefault = true;
    bool m_autoHideCalendar = true;
    char m_baseChar = '_';
    bool m_century = true;
    bool m_enabledBtn = true;
    int m_overCentury = 0;
    bool m_showButton = false;
    char m_sep = '/';
    bool m_focused = false;
    bool m_settingMask = false;
    bool m_selectOnRelease = false;
};

}  // namespace manad::ui
