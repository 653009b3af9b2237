#include <QAccessible>
#include <QDialog>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include "ui/DateMath.h"
#include "ui/TEvDateEdit.h"
#include "ui/TFrmDateEdCal.h"

namespace {

const QDate kToday(2013, 6, 15);

double day(int y, int m, int d) {
    return manad::ui::date::dayNumber({y, m, d});
}

// A window with the date edit and a second field to move the focus to.
struct Form {
    QDialog window;
    manad::ui::TEvDateEdit* edit = new manad::ui::TEvDateEdit(&window);
    QLineEdit* other = new QLineEdit(&window);

    Form() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        edit->setDateSeparator('/');
        edit->setToday([] { return kToday; });
        edit->setShowButton(true);
        window.show();
        window.activateWindow();
    }

    bool ready() { return QTest::qWaitForWindowActive(&window); }

    void type(const QString& keys) {
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, keys);
    }

    void leave() { other->setFocus(Qt::TabFocusReason); }
};

}  // namespace

class DateEditTest : public QObject {
    Q_OBJECT

private slots:
    void typingAndLeaving_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("overCentury");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("date");
        QTest::newRow("day and month") << "5/3" << 0 << "05/03/2013" << day(2013, 3, 5);
        QTest::newRow("day alone") << "5" << 0 << "05/06/2013" << day(2013, 6, 5);
        QTest::newRow("no 31 February") << "31/02/2012" << 0 << "29/02/2012" << day(2012, 2, 29);
        QTest::newRow("full stops") << "5.3.13" << 0 << "05/03/2013" << day(2013, 3, 5);
        QTest::newRow("over century") << "01/01/85" << 50 << "01/01/1985" << day(1985, 1, 1);
        QTest::newRow("under over century") << "01/01/13" << 50 << "01/01/2013" << day(2013, 1, 1);
        QTest::newRow("zero") << "0" << 0 << "" << manad::ui::date::kEmptyDate;
        QTest::newRow("separators only") << "//" << 0 << "" << manad::ui::date::kEmptyDate;
    }

    void typingAndLeaving() {
        QFETCH(QString, typed);
        QFETCH(int, overCentury);
        QFETCH(QString, shown);
        QFETCH(double, date);
        Form form;
        QVERIFY(form.ready());
        form.edit->setOverCentury(overCentury);
        form.type(typed);
        form.leave();
        QCOMPARE(form.edit->text(), shown);
        QCOMPARE(form.edit->dateValue(), date);
        QCOMPARE(form.edit->dateEmpty(), date == manad::ui::date::kEmptyDate);
        QVERIFY(form.edit->inputMask().isEmpty() == shown.isEmpty());  // no mask without a date
    }

    void refusedDateKeepsTheFocusSelected() {
        Form form;
        QVERIFY(form.ready());
        form.edit->setAssumeDefault(false);
        int errors = 0;
        connect(form.edit, &manad::ui::TEvDateEdit::dateError, form.edit, [&errors] { ++errors; });
        form.type(QStringLiteral("31/02/2012"));
        form.leave();
        QTRY_VERIFY(form.edit->hasFocus());
        QCOMPARE(errors, 1);
        QCOMPARE(form.edit->text(), QStringLiteral("31/02/2012"));
        QCOMPARE(form.edit->selectedText(), form.edit->text());
        QVERIFY(form.edit->dateEmpty());
    }

    void dateValueAndDateText() {
        manad::ui::TEvDateEdit edit;
        edit.setDateSeparator('/');
        edit.setToday([] { return kToday; });
        QCOMPARE(edit.dateText(), QStringLiteral("00/00/0000"));
        edit.setDateValue(day(2000, 2, 29));
        QCOMPARE(edit.text(), QStringLiteral("29/02/2000"));
        edit.setCentury(false);
        QCOMPARE(edit.dateText(), QStringLiteral("29/02/00"));
        QCOMPARE(edit.dateValue(), day(2000, 2, 29));
        edit.setCentury(true);
        edit.setDateText(QStringLiteral("29/02/2100"));  // no such day
        QVERIFY(edit.dateEmpty());
        QCOMPARE(edit.text(), QString());
        edit.setDateText(QStringLiteral("1/2/5"));
        QCOMPARE(edit.dateValue(), day(2015, 2, 1));  // the year's last digit, in this decade
    }

    void escapeReachesTheDialog() {
        Form form;
        QVERIFY(form.ready());
        form.edit->setFocus();
        QTest::keyClick(form.edit, Qt::Key_Escape);
        QTRY_VERIFY(!form.window.isVisible());
        QCOMPARE(form.window.result(), int(QDialog::Rejected));
    }

    void keyCOpensTheCalendarAndDoubleClickChooses() {
        Form form;
        QVERIFY(form.ready());
        form.edit->setFocus();
        QTest::keyClick(form.edit, Qt::Key_C);
        manad::ui::TFrmDateEdCal* calendar = form.edit->calendar();
        QVERIFY(calendar);
        QTRY_VERIFY(calendar->isVisible());
        QCOMPARE(calendar->title(), QStringLiteral("Junho/2013"));  // empty field: today's month
        QCOMPARE(calendar->activeDate(), day(2013, 6, 15));

        // Row 6, column 1 of June 2013 is 1 July, a grey day of the next month. Its first click
        // turns the grid to July, where the same cell holds 6 July: the double click must keep 1 July.
        const QPoint cell = calendar->cellCenter(1, 6);
        QTest::mouseClick(calendar->grid(), Qt::LeftButton, {}, cell);
        QCOMPARE(calendar->title(), QStringLiteral("Julho/2013"));
        QTest::mouseDClick(calendar->grid(), Qt::LeftButton, {}, cell);
        QTRY_VERIFY(!calendar->isVisible());
        QCOMPARE(form.edit->dateValue(), day(2013, 7, 1));
        QCOMPARE(form.edit->text(), QStringLiteral("01/07/2013"));
    }

    void calendarClicksArrowsAndEscape() {
        Form form;
        QVERIFY(form.ready());
        form.edit->setDateValue(day(2013, 6, 15));
        form.edit->ShowCalendar();
        manad::ui::TFrmDateEdCal* calendar = form.edit->calendar();
        QTRY_VERIFY(calendar->isVisible());
        QTest::mouseClick(calendar->grid(), Qt::LeftButton, {}, calendar->cellCenter(0, 1));  // 26 May
        QCOMPARE(calendar->activeDate(), day(2013, 5, 26));
        QCOMPARE(calendar->title(), QStringLiteral("Maio/2013"));
        calendar->step(1, Qt::ShiftModifier);
        QCOMPARE(calendar->title(), QStringLiteral("Maio/2014"));
        calendar->step(-1, Qt::ControlModifier);
        QCOMPARE(calendar->title(), QStringLiteral("Maio/2004"));
        QTest::keyClick(calendar->grid(), Qt::Key_Escape);
        QTRY_VERIFY(!calendar->isVisible());
        QCOMPARE(form.edit->dateValue(), day(2013, 6, 15));  // closing without choosing changes nothing
    }

    void enterInTheCalendarChooses() {
        Form form;
        QVERIFY(form.ready());
        form.edit->setDateValue(day(2013, 6, 15));
        form.edit->ShowCalendar();
        manad::ui::TFrmDateEdCal* calendar = form.edit->calendar();
        QTRY_VERIFY(calendar->isVisible());
        QTest::keyClick(calendar->grid(), Qt::Key_Right);
        QTest::keyClick(calendar->grid(), Qt::Key_Return);
        QTRY_VERIFY(!calendar->isVisible());
        QCOMPARE(form.edit->dateValue(), day(2013, 6, 16));
    }

    // The button shows a picture only; a screen reader reads its name.
    void theCalendarButtonHasAName() {
        Form form;
        QVERIFY(form.ready());
        const auto* button = form.edit->findChild<QToolButton*>();
        QVERIFY(button && button->isVisible());
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(const_cast<QToolButton*>(button));
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Abrir calendário"));
    }
};

QTEST_MAIN(DateEditTest)
#include "tst_dateedit.moc"
