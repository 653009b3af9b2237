#pragma once

#include <QMainWindow>

class QLabel;
class QMenu;

namespace manad::ui {
class TEvDateEdit;
class TEvGauge;
}  // namespace manad::ui

// One window holding every widget of the module in its typical states.
class GalleryWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit GalleryWindow(QWidget* parent = nullptr);

    // Opens the calendar and the menu, pastes their pictures into the window and saves the
    // whole window to path; false when the file cannot be written.
    bool saveScreenshot(const QString& path);

private:
    QWidget* gaugeSection();
    QWidget* dateSection();
    QWidget* gradientSection();
    QWidget* styleSection();
    QWidget* controlSample(const QString& title, bool skipped);

    manad::ui::TEvDateEdit* m_calendarEdit = nullptr;
    QLabel* m_calendarPicture = nullptr;
    QLabel* m_menuPicture = nullptr;
    QMenu* m_fileMenu = nullptr;
};
