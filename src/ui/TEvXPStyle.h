#pragma once

#include <QObject>
#include <memory>

class QWidget;

namespace manad::ui {

class XPPalette;
class XPProxyStyle;

// Gives the standard widgets and menus of every window of the application a flat, light look
// with a palette of its own. Widgets whose tag (ui::setWidgetTag) equals a non-zero SkipTag are
// left alone with their children. Windows shown later are styled when they appear.
class TEvXPStyle : public QObject {
    Q_OBJECT

public:
    // Active at once: styles every window that exists and watches for new ones. Needs a QApplication.
    explicit TEvXPStyle(QObject* owner = nullptr);
    // Puts the widgets back on the application's style.
    ~TEvXPStyle() override;

    bool active() const { return m_active; }
    // Turning it on styles every window; turning it off gives them back their own look.
    void setActive(bool value);
    int skipTag() const { return m_skipTag; }
    // Tag that exempts a widget and its children; 0 exempts nothing.
    void setSkipTag(int value) { m_skipTag = value; }

    // Sets a palette entry by its exact name ("clEditBorder", ...); an unknown name changes nothing.
    void ChangeColor(const QString& id, const QColor& color);
    // Styles every widget inside container, depth first, skipping skip-tagged subtrees.
    void InitControls(QWidget* container);
    // Styles the menus and menu bars that belong to form.
    void InitMenus(QWidget* form);

    // Whether the restyler draws over this widget.
    bool isHooked(const QWidget* widget) const;
    const XPPalette& palette() const { return *m_palette; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isSkipped(const QWidget* widget) const;
    bool isStyledKind(const QWidget* widget) const;
    void hook(QWidget* widget);
    void styleAllWindows();
    void paintGaugeFrame(QWidget* gauge);

    std::unique_ptr<XPPalette> m_palette;
    XPProxyStyle* m_style;
    bool m_active = true;
    int m_skipTag = 0;
};

}  // namespace manad::ui
