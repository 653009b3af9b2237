#include "app/dialogs/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeView>

namespace manad::app {

void makeReadable(QFileDialog& dialog) {
    // The platform's own dialog would ignore what follows; Qt's has the same features.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.resize(dialog.sizeHint().expandedTo(QSize(820, 480)));
    // The places on the left ("Computador", the home folder) read whole.
    if (auto* places = dialog.findChild<QWidget*>(QStringLiteral("sidebar"))) places->setMinimumWidth(150);
    if (auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = list->header();
        header->setStretchLastSection(false);
        header->setMinimumSectionSize(60);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int c = 1; c < header->count(); ++c)
            header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
}

QString startFolderNear(const QString& path) {
    if (!path.trimmed().isEmpty()) {
        const QFileInfo file(path);
        const QFileInfo folder(file.isDir() ? file.absoluteFilePath() : file.absolutePath());
        if (QFileInfo(path).isAbsolute() && folder.isDir()) return folder.absoluteFilePath();
    }
    return QDir::homePath();
}

}  // namespace manad::app
