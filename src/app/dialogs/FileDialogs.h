#pragma once
// The look of the window's file dialogs: wide enough to read, every column of the file list
// sized to what it shows.

#include <QString>

class QFileDialog;

namespace manad::app {

// Sizes dialog and its file list's columns so that names, sizes, kinds and dates read whole.
// Call before exec(). Never throws.
void makeReadable(QFileDialog& dialog);

// The folder a file dialog opens in for a file near `path`: the folder of path when it
// exists, else the user's home (never the process's working folder). Never throws.
QString startFolderNear(const QString& path);

}  // namespace manad::app
