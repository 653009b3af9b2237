#pragma once
// The look of the window's file dialogs: wide enough to read, every column of the file list
// sized to what it shows.

#include <QString>

class QFileDialog;
class QWidget;

namespace manad::app {

// Sizes dialog and its file list's columns so that names, sizes, kinds and dates read whole.
// Call before exec(). Never throws.
void makeReadable(QFileDialog& dialog);

// The folder a file dialog opens in for a file near `path`: the folder of path when it
// exists, else the user's home (never the process's working folder). Never throws.
QString startFolderNear(const QString& path);

// Asks for an existing MANAD file (*.txt, or any file) in a readable dialog titled `title`,
// opening near `near`; "" when the user cancels.
QString chooseManadFile(QWidget* parent, const QString& title, const QString& near);

// Asks where to save a workbook (*.xlsx), proposing `suggestion`; "" when the user cancels.
QString chooseSpreadsheet(QWidget* parent, const QString& suggestion);

}  // namespace manad::app
