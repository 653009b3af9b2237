#include "app/dialogs/TfrmAguardeVista.h"

#include "app/dialogs/ScreenCentre.h"
#include "ui/TEvGauge.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <climits>
#include <memory>

namespace manad::app {

namespace {

constexpr int kWidth = 187;
constexpr int kHeight = 45;
constexpr double kOpacity = 220.0 / 255.0;
const QString kAguarde = QStringLiteral("Aguarde...");

// The box's picture: a dark slate shade under a thin lighter rim.
QPixmap backgroundPicture() {
    QPixmap picture(kWidth, kHeight);
    QPainter painter(&picture);
    QLinearGradient shade(0, 0, 0, kHeight);
    shade.setColorAt(0, QColor(58, 92, 112));
    shade.setColorAt(1, QColor(18, 40, 56));
    painter.fillRect(picture.rect(), shade);
    painter.setPen(QColor(140, 180, 196));
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    return picture;
}

QLabel* whiteLabel(QWidget* parent, const QString& name, bool bold) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

int gaugeValue(std::size_t value) {
    return static_cast<int>(std::min<std::size_t>(value, INT_MAX));
}

}  // namespace

TfrmAguardeVista::TfrmAguardeVista(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_background(backgroundPicture()) {
    setObjectName(QStringLiteral("frmAguardeVista"));
    setAccessibleName(QStringLiteral("Aguarde"));
    setFixedSize(kWidth, kHeight);
    setWindowOpacity(kOpacity);
    setAttribute(Qt::WA_OpaquePaintEvent);

    m_lblCaption = whiteLabel(this, QStringLiteral("lblCaption"), true);
    m_lblCaption->setText(kAguarde);
    m_lblCaption->setAccessibleName(QStringLiteral("Aguarde"));
    m_lblCaption->setGeometry(10, 5, kWidth - 20, 16);
    m_lblDetalhe = whiteLabel(this, QStringLiteral("lblDetalhe"), false);
    m_lblDetalhe->setAccessibleName(QStringLiteral("Operação em andamento"));
    m_lblDetalhe->setGeometry(10, 21, kWidth - 20, 15);

    m_progress = new ui::TEvGauge(this);
    m_progress->setObjectName(QStringLiteral("PROGRESS"));
    m_progress->setAccessibleName(QStringLiteral("Progresso"));
    m_progress->setAutoSize(false);
    m_progress->setBevelStyle(TEvGaugeBevel::bvNone);
    m_progress->setMargin(0);
    m_progress->setBoxColor(QColor(0, 160, 0));
    m_progress->setColor(QColor(18, 40, 56));
    m_progress->setMaxValue(1);
    m_progress->setProgress(0);
    m_progress->setGeometry(10, kHeight - 6, kWidth - 20, 2);
}

void TfrmAguardeVista::show(const manad::calc::WaitBox& box) {
    if (box.closed) {
        hide();
        return;
    }
    // The caller's first line gives way to "Aguarde..." (FormShow); the lines after it say
    // what is being done, on the second label.
    const QString caption = QString::fromStdString(box.caption);
    const qsizetype lineBreak = caption.indexOf(QLatin1Char('\r'));
    m_lblDetalhe->setText(lineBreak < 0 ? QString()
                                        : caption.mid(lineBreak + 1).replace(QLatin1Char('\r'), ' '));
    if (m_progress->maxValue() != gaugeValue(box.maximum)) {
        m_progress->setMinValue(0);
        m_progress->setMaxValue(gaugeValue(box.maximum));
    }
    m_progress->setProgress(gaugeValue(box.position));
    m_progress->setVisible(m_progress->maxValue() != 1);

    if (isVisible()) {
        repaint();
        return;
    }
    FormShow();
    QWidget::show();
    // The work that follows holds the GUI thread: let the box reach the screen first.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmAguardeVista::FormShow() {
    m_lblCaption->setText(kAguarde);
    manad::app::centreOnScreen(*this);
}

void TfrmAguardeVista::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
}

manad::calc::WaitBoxCallback waitBoxOver(QWidget* parent) {
    struct State {
        QPointer<QWidget> parent;
        bool hasParent = false;
        QPointer<TfrmAguardeVista> box;
    };
    auto state = std::make_shared<State>();
    state->parent = parent;
    state->hasParent = parent != nullptr;
    return [state](const manad::calc::WaitBox& box) {
        if (box.closed) {
            delete state->box.data();
            return;
        }
        // The window closed under the work: there is nothing to show the box over.
        if (state->hasParent && !state->parent) return;
        if (!state->box) state->box = new TfrmAguardeVista(state->parent);
        state->box->show(box);
    };
}

}  // namespace manad::app
