#pragma once
// The lines of one register of a MANAD file as a table: one row per line, one column per field,
// read from the file as the view asks for them (a register of 100,000 lines costs its line
// numbers, not its text).

#include "export/Columns.h"
#include "manad/lines/LineIndex.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace manad::app {

class RegisterTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RegisterTableModel(QObject* parent = nullptr);

    // Shows every line of register `reg` of `index` (which must outlive the model), or only
    // `lines` of it (a filter's result).
    void showRegister(const lines::LineIndex* index, std::size_t reg);
    void showLines(std::vector<std::uint32_t> lines);
    void clear();

    std::size_t registerShown() const { return m_register; }
    const exporter::Sheet& sheet() const { return m_sheet; }
    bool filtered() const { return m_filtered; }
    // The file's line (0-based) of a row, and the row of a file's line (-1 when not shown).
    std::uint32_t fileLine(int row) const { return m_lines[static_cast<std::size_t>(row)]; }
    int rowOfLine(std::uint32_t line) const;
    // A row's fields as shown, for copying.
    QStringList rowTexts(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const std::vector<std::string>& fieldsOf(int row) const;
    QString shown(int row, int column) const;
    // Another program's line, or a broken one: shown as it is, marked.
    bool wrongFieldCount(int row) const;

    const lines::LineIndex* m_index = nullptr;
    std::size_t m_register = 0;
    std::vector<std::uint32_t> m_lines;
    bool m_filtered = false;
    exporter::Sheet m_sheet;
    int m_columns = 0;
    // The lines the view showed last; cleared when it grows past a screenful or two.
    mutable std::unordered_map<std::uint32_t, std::vector<std::string>> m_cache;
};

}  // namespace manad::app
