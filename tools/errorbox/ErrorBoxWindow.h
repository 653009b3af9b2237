#pragma once
// A window with one button per sample error; pressing it throws from the click handler,
// as an operation of the main window would.

#include <QWidget>

class QLabel;

class ErrorBoxWindow : public QWidget {
    Q_OBJECT

public:
    explicit ErrorBoxWindow(QWidget* parent = nullptr);

    // Presses the button of sample index (0-based); false when there is none.
    bool press(int index);

    // Tells the window that the data module's connection was reopened.
    void noteReconnection();

private:
    QLabel* m_status = nullptr;
    int m_reconnections = 0;
};
