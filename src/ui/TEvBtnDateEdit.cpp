/*
 * Provides the date edit's calendar button, a flat tool button that shows either a supplied strip
 * of images or a drawn 12-by-12 calendar. setGlyph splits the strip into icon modes, and the
 * constructor calls it with a null pixmap to install the built-in picture. While the button is
 * neither down nor checked, paintEvent adds a two-level raised frame over the tool button's own
 * painting.
 */
#include "ui/TEvBtnDateEdit.h"

#include <QPainter>

#include "ui/DateMath.h"

namespace manad::ui {

TEvBtnDateEdit::TEvBtnDateEdit(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    // The glyph is a picture: a screen reader needs the button's name in words.
    setAccessibleName(QStringLiteral("Abrir calendário"));
    setToolTip(QStringLiteral("Abrir calendário"));
    setGlyph(QPixmap());
}

QPixmap TEvBtnDateEdit::defaultGlyph() {
    // Starts transparent, so only the drawn page, header, dots and rings show over the button.
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.fillRect(1, 2, 10, 9, Qt::white);
    p.fillRect(1, 2, 10, 3, QColor(128, 0, 0));
    p.setPen(QColor(64, 64, 64));
    p.drawRect(1, 2, 9, 8);
    p.setPen(Qt::black);
    for (int y = 6; y <= 9; y += 2)
        for (int x = 3; x <= 9; x += 2) p.drawPoint(x, y);
    p.setPen(QColor(64, 64, 64));
    p.drawLine(3, 1, 3, 3);
    p.drawLine(8, 1, 8, 3);
    return pixmap;
}

void TEvBtnDateEdit::setGlyph(const QPixmap& glyph) {
    // A null pixmap here always means the built-in picture.
    m_glyph = glyph.isNull() ? defaultGlyph() : glyph;
    m_numGlyphs = ui::date::glyphCount(m_glyph.width(), m_glyph.height());
    // side is the width of one image, e.g. a 48x12 strip holds 4 images of side 12.
    const int side = m_glyph.width() / m_numGlyphs;
    QIcon icon;
    icon.addPixmap(m_glyph.copy(0, 0, side, m_glyph.height()), QIcon::Normal);
    // The second and third images become the Disabled and Active icons. With a 4-image strip the
    // fourth is not used here.
    if (m_numGlyphs >= 2) icon.addPixmap(m_glyph.copy(side, 0, side, m_glyph.height()), QIcon::Disabled);
    if (m_numGlyphs >= 3) icon.addPixmap(m_glyph.copy(2 * side, 0, side, m_glyph.height()), QIcon::Active);
    setIcon(icon);
    // The icon size is one image, not the whole strip.
    setIconSize(QSize(side, m_glyph.height()));
}

void TEvBtnDateEdit::paintEvent(QPaintEvent* event) {
    QToolButton::paintEvent(event);
    // A pressed or checked button keeps the tool button's own sunken look, so the raised frame is
    // drawn only when it is up.
    if (isDown() || isChecked()) return;
    QPainter p(this);
    const QRect outer = rect().adjusted(0, 0, -1, -1);
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    const auto frame3d = [&p](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
        p.setPen(topLeft);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(bottomRight);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    };
    // The outer ring is button colour top-left and black bottom-right. The inner ring is light
    // over dark, which gives the two-pixel raised bevel.
    frame3d(outer, palette().color(QPalette::Button), QColor(Qt::black));
    frame3d(inner, palette().color(QPalette::Light), palette().color(QPalette::Dark));
}

}  // namespace manad::ui
