#pragma once
// "Comparação de Arquivos MANAD": what changed between the viewer's file and another, register
// by register, each changed line with its differing fields side by side; printed or saved as
// PDF through the reports' page layout.

#include "app/dialogs/ReportPreview.h"
#include "manad/compare/Comparison.h"

#include <QDialog>

class QTableWidget;

namespace manad::app {

class ComparisonDialog : public QDialog {
    Q_OBJECT
public:
    ComparisonDialog(compare::Comparison comparison, QWidget* parent = nullptr);

    // "Imprimir...": the report's preview (modal), from which it is printed or saved as PDF.
    void openPreview();
    // The report as a PDF file, as the preview's "Salvar PDF" writes it; false when it cannot.
    bool savePdf(const QString& fileName);

    const compare::Comparison& comparison() const { return m_comparison; }

private:
    void showChanges(int registerRow);
    ReportPreview::Painter reportPainter() const;

    compare::Comparison m_comparison;
    QTableWidget* m_counts = nullptr;
    QTableWidget* m_changes = nullptr;
};

}  // namespace manad::app
