#include "app/viewer/RegisterTableModel.h"

#include "app/viewer/FileText.h"
#include "common/Cp1252.h"
#include "manad/lines/LineReader.h"

#include <QColor>

#include <algorithm>

namespace manad::app {
namespace {

constexpr std::size_t kCachedLines = 512;

}  // namespace

RegisterTableModel::RegisterTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void RegisterTableModel::showRegister(const lines::LineIndex* index, std::size_t reg) {
    beginResetModel();
    m_index = index;
    m_register = reg;
    const auto& r = index->registers()[reg];
    m_lines = r.lines;
    m_filtered = false;
    m_sheet = exporter::sheetOf(index->summary(), r.code, r.maxFields);
    m_columns = static_cast<int>(std::max(m_sheet.headings.size(), r.maxFields));
    m_cache.clear();
    endResetModel();
}

void RegisterTableModel::showLines(std::vector<std::uint32_t> lines) {
    beginResetModel();
    m_lines = std::move(lines);
    m_filtered = true;
    m_cache.clear();
    endResetModel();
}

void RegisterTableModel::clear() {
    beginResetModel();
    m_index = nullptr;
    m_lines.clear();
    m_sheet = {};
    m_columns = 0;
    m_cache.clear();
    endResetModel();
}

int RegisterTableModel::rowOfLine(std::uint32_t line) const {
    // Rows are in file order, filtered or not.
    auto it = std::lower_bound(m_lines.begin(), m_lines.end(), line);
    return it != m_lines.end() && *it == line ? static_cast<int>(it - m_lines.begin()) : -1;
}

const std::vector<std::string>& RegisterTableModel::fieldsOf(int row) const {
    const std::uint32_t line = fileLine(row);
    if (auto it = m_cache.find(line); it != m_cache.end()) return it->second;
    if (m_cache.size() >= kCachedLines) m_cache.clear();
    std::vector<std::string> fields;
    const std::string text = m_index->line(line);
    for (std::string_view f : lines::splitFields(text)) fields.emplace_back(f);
    return m_cache.emplace(line, std::move(fields)).first->second;
}

QString RegisterTableModel::shown(int row, int column) const {
    const auto& fields = fieldsOf(row);
    if (static_cast<std::size_t>(column) >= fields.size()) return {};
    const std::string& value = fields[static_cast<std::size_t>(column)];
    const auto kind = static_cast<std::size_t>(column) < m_sheet.columns.size()
                          ? m_sheet.columns[static_cast<std::size_t>(column)]
                          : exporter::Column::Text;
    if (kind == exporter::Column::Date) {
        if (auto d = exporter::dateValue(value)) {
            return QStringLiteral("%1/%2/%3")
                .arg(d->day, 2, 10, QLatin1Char('0'))
                .arg(d->month, 2, 10, QLatin1Char('0'))
                .arg(d->year, 4, 10, QLatin1Char('0'));
        }
    }
    return fromFile(value);
}

bool RegisterTableModel::wrongFieldCount(int row) const {
    return m_sheet.expectedFields && fieldsOf(row).size() != m_sheet.expectedFields;
}

QStringList RegisterTableModel::rowTexts(int row) const {
    QStringList texts;
    const int count = static_cast<int>(fieldsOf(row).size());
    for (int c = 0; c < count; ++c) texts << shown(row, c);
    return texts;
}

int RegisterTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

int RegisterTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns;
}

QVariant RegisterTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !m_index) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return shown(index.row(), index.column());
        case Qt::TextAlignmentRole: {
            const auto c = static_cast<std::size_t>(index.column());
            const bool amount = c < m_sheet.columns.size() && m_sheet.columns[c] == exporter::Column::Amount;
            return QVariant::fromValue(Qt::AlignVCenter | (amount ? Qt::AlignRight : Qt::AlignLeft));
        }
        case Qt::BackgroundRole:
            if (!wrongFieldCount(index.row())) return {};
            return QColor(255, 228, 225);
        case Qt::ToolTipRole: {
            const std::size_t fields = fieldsOf(index.row()).size();
            if (wrongFieldCount(index.row())) {
                return QStringLiteral("A linha tem %1 campos; o registro tem %2.")
                    .arg(fields)
                    .arg(m_sheet.expectedFields);
            }
            return {};
        }
        default:
            return {};
    }
}

QVariant RegisterTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole) return {};
    if (orientation == Qt::Vertical) {
        if (section < 0 || static_cast<std::size_t>(section) >= m_lines.size()) return {};
        // The file's line number, as the validator's findings give it.
        return role == Qt::ToolTipRole
                   ? QVariant(QStringLiteral("Linha %1 do arquivo").arg(fileLine(section) + 1))
                   : QVariant(QString::number(fileLine(section) + 1));
    }
    const auto s = static_cast<std::size_t>(section);
    if (s < m_sheet.headings.size()) return QString::fromStdString(m_sheet.headings[s]);
    return QStringLiteral("campo %1").arg(section + 1);
}

}  // namespace manad::app
