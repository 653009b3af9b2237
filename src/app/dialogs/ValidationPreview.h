#pragma once
// "Validar Arquivo...": any MANAD file validated off the GUI thread, its summary and messages
// in the print preview (print, save as PDF).

#include "manad/validator/Report.h"

#include <QString>

#include <optional>

class QWidget;

namespace manad::app {

// Validates path on a worker thread while the window keeps painting and answering (a wait
// cursor meanwhile). nullopt when the file cannot be read, error then says why in Portuguese.
std::optional<validator::Report> validateResponsively(const QString& path, QString& error);

// Validates path as above and opens the two reports in the print preview; a file that cannot
// be read is said in a message box instead. Returns when the preview is closed.
void validateAndPreview(QWidget* parent, const QString& path);

}  // namespace manad::app
