/*
 * Lays out a showcase window of the module's custom widgets and restyled standard controls in
 * typical states, in four group boxes on a 2x2 grid. Widgets given tag 99, which main tells the
 * application-wide restyler to skip, sit beside untagged copies. The constructor builds the menu,
 * the sections and the status bar. saveScreenshot() later opens the date calendar and the File
 * menu, pastes grabs of them into labels the sections reserved, and saves the whole window. The
 * date edit and those labels are kept as members for that step.
 */
#include "GalleryWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/DateMath.h"
#include "ui/TEvDateEdit.h"
#include "ui/TEvGauge.h"
#include "ui/TEvGradient.h"
#include "ui/TFrmDateEdCal.h"
#include "ui/WidgetTag.h"

namespace {

// Must match the value main passes to setSkipTag.
constexpr int kSkipTag = 99;

// The fixed minimum width keeps every caption, and so the widget beside it, in one aligned column.
QLabel* caption(const QString& text) {
    auto* label = new QLabel(text);
    label->setMinimumWidth(170);
    return label;
}

// Sets only style, progress and the percent text; callers change any other property afterwards.
manad::ui::TEvGauge* gauge(TEvGaugeStyle style, int progress, bool percent) {
    auto* g = new manad::ui::TEvGauge;
    g->setGaugeStyle(style);
    g->setProgress(progress);
    g->setShowPercent(percent);
    return g;
}

// A 200 by 14 picture for the image-style gauge: a teal-to-orange horizontal shade with white
// ticks every 20 pixels from x = 10.
QImage sampleImage() {
    QImage image(200, 14, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient shade(0, 0, 200, 0);
    shade.setColorAt(0, QColor(0, 128, 128));
    shade.setColorAt(1, QColor(230, 160, 20));
    p.fillRect(image.rect(), shade);
    p.setPen(Qt::white);
    for (int x = 10; x < 200; x += 20) p.drawLine(x, 2, x, 11);
    return image;
}

}  // namespace

GalleryWindow::GalleryWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Galeria de componentes - Gerador de Arquivos - SRP"));

    // Kept in m_fileMenu because saveScreenshot pops this menu up and grabs it. There it
    // highlights the second action, Imprimir....
    m_fileMenu = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    m_fileMenu->addAction(QStringLiteral("Gerar Arquivos"));
    QAction* print = m_fileMenu->addAction(QStringLiteral("Imprimir..."));
    print->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    QAction* checked = m_fileMenu->addAction(QStringLiteral("Mostrar erros"));
    checked->setCheckable(true);
    // Left checked, so the menu grab includes a checked item.
    checked->setChecked(true);
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(QStringLiteral("Sair"));
    menuBar()->addMenu(QStringLiteral("A&juda"));

    auto* central = new QWidget;
    auto* layout = new QGridLayout(central);
    layout->addWidget(gaugeSection(), 0, 0);
    layout->addWidget(dateSection(), 0, 1);
    layout->addWidget(gradientSection(), 1, 0);
    layout->addWidget(styleSection(), 1, 1);
    setCentralWidget(central);
    statusBar()->addWidget(new QLabel(QStringLiteral("Usuário: SUPERVISOR")));
    statusBar()->addPermanentWidget(new QLabel(QStringLiteral("Exercício 2013")));
}

QWidget* GalleryWindow::gaugeSection() {
    auto* box = new QGroupBox(QStringLiteral("TEvGauge - medidor de progresso"));
    auto* grid = new QGridLayout(box);
    int row = 0;
    // Each call puts the caption in column 0 and the widget in column 1 of the current row, then
    // advances the row counter captured by reference.
    const auto add = [&](const QString& text, QWidget* widget) {
        grid->addWidget(caption(text), row, 0);
        grid->addWidget(widget, row++, 1, Qt::AlignLeft);
    };
    add(QStringLiteral("Caixas, 0%"), gauge(TEvGaugeStyle::gsBoxes, 0, false));
    add(QStringLiteral("Caixas, 50%"), gauge(TEvGaugeStyle::gsBoxes, 50, false));
    // With 20 boxes, 52% fills the same 10 boxes as 50%, because 10.4 rounds to 10, while the text
    // still reads 52.
    add(QStringLiteral("Caixas, 52% com texto"), gauge(TEvGaugeStyle::gsBoxes, 52, true));
    manad::ui::TEvGauge* tenBoxes = gauge(TEvGaugeStyle::gsBoxes, 70, false);
    tenBoxes->setBoxNumber(10);
    tenBoxes->setBoxSpace(3);
    tenBoxes->setBoxColor(QColor(0, 128, 0));
    add(QStringLiteral("10 caixas verdes, 70%"), tenBoxes);

    // Tagged to be skipped by the restyler. The next, untagged gauge of the same width shows the
    // frame the style draws instead.
    manad::ui::TEvGauge* all = gauge(TEvGaugeStyle::gsBar, 35, true);
    all->setFixedWidth(250);
    manad::ui::setWidgetTag(all, kSkipTag);
    add(QStringLiteral("Barra 35% (GTodos, tag 99)"), all);
    manad::ui::TEvGauge* framed = gauge(TEvGaugeStyle::gsBar, 35, true);
    framed->setFixedWidth(250);
    add(QStringLiteral("Barra 35%, moldura do estilo"), framed);
    // inset() adds bevel, border and margin, so with a raised bevel, a single border and margin 3
    // the bar sits 1 + 1 + 3 = 5 pixels in.
    manad::ui::TEvGauge* raised = gauge(TEvGaugeStyle::gsBar, 100, true);
    raised->setBevelStyle(TEvGaugeBevel::bvRaised);
    raised->setSingleBorder(true);
    raised->setMargin(3);
    raised->setFixedWidth(250);
    manad::ui::setWidgetTag(raised, kSkipTag);
    add(QStringLiteral("Levantada, borda, margem 3"), raised);
    manad::ui::TEvGauge* image = gauge(TEvGaugeStyle::gsImage, 60, true);
    image->setImage(sampleImage());
    manad::ui::setWidgetTag(image, kSkipTag);
    add(QStringLiteral("Imagem, 60%"), image);

    // Built like the wait box. No bevel and margin 0 give inset 0, so the bar covers the whole 187
    // by 2 area. Range 0..1 with progress 1 fills every box.
    manad::ui::TEvGauge* wait = gauge(TEvGaugeStyle::gsBoxes, 1, false);
    wait->setBevelStyle(TEvGaugeBevel::bvNone);
    wait->setMargin(0);
    wait->setBoxColor(QColor(0, 160, 0));
    // The range becomes 0..1 before the final progress is set, so 1 means full.
    wait->Initialize(0, 1);
    wait->setProgress(1);
    wait->setFixedSize(187, 2);
    manad::ui::setWidgetTag(wait, kSkipTag);
    add(QStringLiteral("Aguarde (2 pixels, cheia)"), wait);
    return box;
}

QWidget* GalleryWindow::dateSection() {
    auto* box = new QGroupBox(QStringLiteral("TEvDateEdit - campo de data com calendário"));
    auto* grid = new QGridLayout(box);
    int row = 0;
    const auto add = [&](const QString& text, QWidget* widget) {
        grid->addWidget(caption(text), row, 0);
        grid->addWidget(widget, row++, 1);
    };
    // dayNumber turns a calendar date into the double value the date edits take.
    const double june15 = manad::ui::date::dayNumber({2013, 6, 15});

    auto* empty = new manad::ui::TEvDateEdit;
    empty->setShowButton(true);
    add(QStringLiteral("Vazia, com botão"), empty);

    auto* filled = new manad::ui::TEvDateEdit;
    filled->setShowButton(true);
    filled->setDateValue(june15);
    add(QStringLiteral("15/06/2013"), filled);
    // Kept for saveScreenshot, which opens this edit's calendar.
    m_calendarEdit = filled;

    auto* right = new manad::ui::TEvDateEdit;
    right->setDisplayAlignment(Qt::AlignRight);
    // 29 February of a leap year.
    right->setDateValue(manad::ui::date::dayNumber({2012, 2, 29}));
    add(QStringLiteral("À direita, sem botão"), right);

    auto* shortYear = new manad::ui::TEvDateEdit;
    // setCentury(false) asks for a two-digit year.
    shortYear->setCentury(false);
    shortYear->setShowButton(true);
    shortYear->setDateValue(manad::ui::date::dayNumber({1985, 1, 1}));
    add(QStringLiteral("Ano com 2 dígitos"), shortYear);

    auto* disabled = new manad::ui::TEvDateEdit;
    disabled->setShowButton(true);
    disabled->setDateValue(june15);
    disabled->setEnabled(false);
    add(QStringLiteral("Desabilitada"), disabled);

    // Stays empty until saveScreenshot pastes the calendar grab into it. The minimum size reserves
    // room for that picture.
    m_calendarPicture = new QLabel;
    m_calendarPicture->setMinimumSize(181, 133);
    add(QStringLiteral("Calendário aberto"), m_calendarPicture);
    // Stretch on the row after the last one pushes the rows to the top of the group box.
    grid->setRowStretch(row, 1);
    return box;
}

QWidget* GalleryWindow::gradientSection() {
    auto* box = new QGroupBox(QStringLiteral("TEvGradient - painel degradê"));
    auto* layout = new QGridLayout(box);
    struct Sample {
        const char* text;
        QColor begin, end;
        TEvFillDirection direction;
    };
    // Every direction once, both reversed ones included, plus equal colours, which give a plain
    // area.
    const Sample samples[] = {
        {"Cima para baixo", QColor(0, 0, 255), Qt::black, TEvFillDirection::fdTopToBottom},
        {"Baixo para cima", QColor(0, 0, 255), Qt::black, TEvFillDirection::fdBottomToTop},
        {"Esquerda p/ direita", QColor(0, 128, 128), QColor(160, 220, 210), TEvFillDirection::fdLeftToRight},
        {"Direita p/ esquerda", QColor(0, 128, 128), QColor(160, 220, 210), TEvFillDirection::fdRightToLeft},
        {"Cores iguais", QColor(200, 120, 40), QColor(200, 120, 40), TEvFillDirection::fdTopToBottom},
    };
    int column = 0;
    // Panels go on row 0 and captions on row 1, one column per sample. column ends up equal to the
    // sample count and serves as the span of the rows below.
    for (const Sample& sample : samples) {
        auto* panel = new manad::ui::TEvGradient;
        panel->setBeginColor(sample.begin);
        panel->setEndColor(sample.end);
        panel->setDirection(sample.direction);
        panel->setFixedSize(90, 60);
        layout->addWidget(panel, 0, column);
        layout->addWidget(new QLabel(QString::fromUtf8(sample.text)), 1, column++, Qt::AlignHCenter);
    }

    // The report window's title strip: teal to a light blue-green with labels on it.
    auto* strip = new manad::ui::TEvGradient;
    strip->setBeginColor(QColor(0, 128, 128));
    strip->setEndColor(QColor(160, 220, 210));
    strip->setDirection(TEvFillDirection::fdLeftToRight);
    strip->setFixedHeight(44);
    // The layout is set on the gradient itself, so the labels become its children and are drawn
    // over its shade.
    auto* stripLayout = new QVBoxLayout(strip);
    stripLayout->setContentsMargins(8, 4, 8, 4);
    auto* title = new QLabel(QStringLiteral("<b>Inconsistências encontradas</b>"));
    auto* subtitle = new QLabel(QStringLiteral("Painel com rótulos sobre o degradê"));
    for (QLabel* label : {title, subtitle}) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(pal);
        stripLayout->addWidget(label);
    }
    layout->addWidget(strip, 2, 0, 1, column);

    // Filled by saveScreenshot with a grab of the popped-up File menu.
    m_menuPicture = new QLabel;
    layout->addWidget(new QLabel(QStringLiteral("Menu com o estilo plano:")), 3, 0, 1, column);
    layout->addWidget(m_menuPicture, 4, 0, 1, column, Qt::AlignLeft);
    // Row 5 takes up the spare height.
    layout->setRowStretch(5, 1);
    return box;
}

// Builds one column of standard controls in assorted states. When skipped is true, the group box
// gets the tag the restyler skips, so styleSection can set a restyled copy beside an ignored one.
QWidget* GalleryWindow::controlSample(const QString& title, bool skipped) {
    auto* box = new QGroupBox(title);
    if (skipped) manad::ui::setWidgetTag(box, kSkipTag);
    auto* layout = new QVBoxLayout(box);
    auto* generate = new QPushButton(QStringLiteral("Gerar Arquivos"));
    generate->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"));
    cancel->setEnabled(false);
    layout->addWidget(generate);
    layout->addWidget(cancel);
    auto* on = new QCheckBox(QStringLiteral("Marcada"));
    on->setChecked(true);
    auto* partial = new QCheckBox(QStringLiteral("Parcial"));
    partial->setTristate(true);
    partial->setCheckState(Qt::PartiallyChecked);
    auto* off = new QCheckBox(QStringLiteral("Desmarcada"));
    auto* radioOn = new QRadioButton(QStringLiteral("Ano inteiro"));
    radioOn->setChecked(true);
    auto* radioOff = new QRadioButton(QStringLiteral("Um mês"));
    // The list type is spelled out so the mixed QCheckBox and QRadioButton pointers convert to
    // QWidget*. A plain braced list could not deduce one element type from them.
    for (QWidget* w : std::initializer_list<QWidget*>{on, partial, off, radioOn, radioOff})
        layout->addWidget(w);
    auto* edit = new QLineEdit(QStringLiteral("4106902"));
    layout->addWidget(edit);
    auto* combo = new QComboBox;
    combo->addItems({QStringLiteral("Janeiro"), QStringLiteral("Fevereiro")});
    layout->addWidget(combo);
    auto* spin = new QSpinBox;
    spin->setRange(2000, 2100);
    spin->setValue(2013);
    layout->addWidget(spin);
    auto* tree = new QTreeWidget;
    tree->setHeaderLabels({QStringLiteral("Registro"), QStringLiteral("Linhas")});
    tree->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("0000"), QStringLiteral("1")}));
    tree->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("L050"), QStringLiteral("312")}));
    tree->setFixedHeight(72);
    tree->header()->resizeSection(0, 80);
    layout->addWidget(tree);
    auto* tabs = new QTabWidget;
    tabs->addTab(new QLabel(QStringLiteral(" Status")), QStringLiteral("Status"));
    tabs->addTab(new QLabel(QStringLiteral(" Erros")), QStringLiteral("Erros"));
    tabs->setFixedHeight(56);
    layout->addWidget(tabs);
    auto* progress = new QProgressBar;
    progress->setValue(45);
    progress->setTextVisible(false);
    layout->addWidget(progress);
    return box;
}

QWidget* GalleryWindow::styleSection() {
    auto* box = new QGroupBox(QStringLiteral("TEvXPStyle - estilo plano"));
    auto* layout = new QHBoxLayout(box);
    layout->addWidget(controlSample(QStringLiteral("Com o estilo"), false));
    layout->addWidget(controlSample(QStringLiteral("Tag 99 (ignorado)"), true));
    return box;
}

// Each popup must be shown, and its events processed, before grab() can picture it. It is closed
// again before the next step.
bool GalleryWindow::saveScreenshot(const QString& path) {
    m_calendarEdit->ShowCalendar();
    // When calendar() returns null, the picture label stays empty and the rest still runs.
    if (manad::ui::TFrmDateEdCal* calendar = m_calendarEdit->calendar()) {
        // Lets the calendar lay itself out and paint before the grab.
        QApplication::processEvents();
        m_calendarPicture->setPixmap(calendar->grab());
        calendar->close();
    }
    // Pops the menu at the window's top-left corner. Events are processed so it is shown before an
    // action is highlighted and painted before it is grabbed.
    m_fileMenu->popup(mapToGlobal(QPoint(0, 0)));
    QApplication::processEvents();
    // value(1) is the second action, Imprimir.... QList::value returns null instead of failing
    // when the list is shorter.
    m_fileMenu->setActiveAction(m_fileMenu->actions().value(1));
    QApplication::processEvents();
    m_menuPicture->setPixmap(m_fileMenu->grab());
    m_fileMenu->close();
    // Lets the labels repaint with their new pixmaps before the window itself is grabbed.
    QApplication::processEvents();
    // False when the PNG cannot be written.
    return grab().save(path, "PNG");
}
