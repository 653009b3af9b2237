#pragma once

#include <QToolButton>

namespace manad::ui {

// The small flat button inside the date edit that opens the calendar; raised look when up.
class TEvBtnDateEdit : public QToolButton {
    Q_OBJECT

public:
    // A flat button without focus of its own, so clicking it keeps the caret in the edit.
    explicit TEvBtnDateEdit(QWidget* parent = nullptr);

    // Picture of the button: up to four images side by side (up, disabled, clicked, down);
    // a null pixmap restores the built-in calendar picture.
    void setGlyph(const QPixmap& glyph);
    const QPixmap& glyph() const { return m_glyph; }
    // Images found in the current glyph.
    int numGlyphs() const { return m_numGlyphs; }

    // The built-in calendar picture; never fails.
    static QPixmap defaultGlyph();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_glyph;
    int m_numGlyphs = 1;
};

}  // namespace manad::ui
