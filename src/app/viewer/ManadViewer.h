#pragma once
// "Visualizador de Arquivo MANAD": any MANAD file opened as its registers, each a table of its
// fields; validated in the background, its findings beside the table; find, filter, copy and
// export to a spreadsheet.

#include "manad/lines/LineIndex.h"
#include "manad/validator/Report.h"

#include <QMainWindow>

#include <memory>
#include <optional>
#include <thread>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QTreeWidget;

namespace manad::app {

class RegisterTableModel;

class ManadViewer : public QMainWindow {
    Q_OBJECT
public:
    explicit ManadViewer(QWidget* parent = nullptr);
    ~ManadViewer() override;

    // Opens `path`; false with a message box when it cannot be read. The validation starts in
    // the background.
    bool openFile(const QString& path);

    // Selects the file's line `line` (0-based): its register, its row. False when no such line.
    bool goToLine(std::size_t line);

    // Finds the text from the selected line on (or back), wrapping around; false when absent.
    bool findNext(bool forward);

    // Filters the shown register's rows by a field (code = 1) containing `value`; an empty value
    // shows every row again.
    void filterRows(int field, const QString& value);

    // The selected rows as tab-separated text (what Ctrl+C puts on the clipboard).
    QString selectedRowsText() const;

    // Compares the open file (as the newer) with `older` and shows the comparison window;
    // false with a message box when `older` cannot be read.
    bool compareWith(const QString& older);

    // Whether the background validation has ended, and its report.
    bool validated() const { return m_report.has_value(); }

signals:
    void validationFinished();

private:
    void buildLayout();
    void fillRegisterTree();
    void showRegister(std::size_t reg);
    void startValidation();
    void showFindings(validator::Report report);
    void copyRows();
    void exportSpreadsheet(bool wholeFile);
    void chooseFile();
    void compareWithAnother();
    int selectedFileLine() const;

    std::unique_ptr<lines::LineIndex> m_index;
    std::optional<validator::Report> m_report;
    std::thread m_validation;

    QTreeWidget* m_registers = nullptr;
    QTableView* m_table = nullptr;
    RegisterTableModel* m_model = nullptr;
    QListWidget* m_findings = nullptr;
    QLineEdit* m_find = nullptr;
    QComboBox* m_filterField = nullptr;
    QLineEdit* m_filterValue = nullptr;
    QLabel* m_fileLabel = nullptr;
    QLabel* m_validationLabel = nullptr;
    QList<QPushButton*> m_fileButtons;  // enabled once a file is open
};

}  // namespace manad::app
