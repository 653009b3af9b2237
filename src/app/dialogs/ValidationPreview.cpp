#include "app/dialogs/ValidationPreview.h"

#include "app/dialogs/ReportPreview.h"
#include "manad/validator/Validator.h"
#include "print/ValidationReport.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QMessageBox>
#include <QThread>

#include <exception>
#include <memory>

namespace manad::app {

std::optional<validator::Report> validateResponsively(const QString& path, QString& error) {
    std::optional<validator::Report> report;
    std::string failure;
    const std::filesystem::path file = QFileInfo(path).filesystemAbsoluteFilePath();
    // A 60 MB file takes seconds in a Debug build: the window must keep repainting meanwhile.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            report = validator::validateFile(file);
        } catch (const std::exception& e) {
            failure = e.what();
        }
    }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    worker->start();
    // Input to other windows still reaches them; the caller keeps its own button off.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
    QApplication::restoreOverrideCursor();
    if (!report) error = QString::fromStdString(failure);
    return report;
}

void validateAndPreview(QWidget* parent, const QString& path) {
    QString error;
    const std::optional<validator::Report> report = validateResponsively(path, error);
    if (!report) {
        QMessageBox::warning(parent, QStringLiteral("Validar Arquivo"), error);
        return;
    }
    const print::ReportLayout layout = print::validationLayout(*report, path);
    ReportPreview preview([layout](QPagedPaintDevice& device) { return layout.print(device); }, parent);
    preview.nameReport(QStringLiteral("Relatório de Validação"), QStringLiteral("RelatorioValidacao.pdf"));
    preview.setPdfFolder(path);
    preview.exec();
}

}  // namespace manad::app
