#pragma once
// The inconsistency report window: the log of the last run, editable, printed under the
// installation's letterhead.

#include "data/api/Database.h"
#include "print/ReportLayout.h"

#include <QDialog>
#include <QString>

class QPagedPaintDevice;
class QPlainTextEdit;

namespace manad::app {

class TFrmErros : public QDialog {
    Q_OBJECT
public:
    // "Imprimir" reads the installation record (CLNT1, ENDERE, CGC) through database when
    // pressed; mexer is the exercise year shown as "Exercício: " + mexer. Both must outlive
    // the dialog.
    TFrmErros(manad::db::Database& database, QString mexer, QWidget* parent = nullptr);

    // The memo's text: the main window's log as it stands.
    void setLogText(const QString& text);
    QString logText() const;
    // The output file the log belongs to: the report's PDF is offered in its folder.
    void setOutputFile(const QString& path) { m_outputFile = path; }

    // "Imprimir": reads the letterhead from the installation record, then opens the report's
    // preview (modal). Throws db::DatabaseError when the record cannot be read.
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Just before the report is produced: the memo's text as it stands now, edits included.
    void RelatorioBeforePrint();
    bool printRelatorio(QPagedPaintDevice& device);

    manad::db::Database& m_database;
    QString m_mexer;
    QPlainTextEdit* m_memo = nullptr;
    manad::print::ReportLetterhead m_letterhead;
    QString m_detail;
    bool m_centred = false;
    QString m_outputFile;
};

}  // namespace manad::app
