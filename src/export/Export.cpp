#include "export/Export.h"

#include "common/Cp1252.h"
#include "export/Columns.h"
#include "manad/lines/AtomicFile.h"
#include "manad/lines/FileIndex.h"
#include "manad/lines/LineReader.h"

#include <fmt/core.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <map>
#include <memory>

namespace manad::exporter {
namespace {

namespace fs = std::filesystem;
using lines::FileIndex;

// Excel's limits: rows of a sheet (the heading is one), characters of a cell.
constexpr std::uint64_t kRowsPerSheet = LXW_ROW_MAX - 1;
constexpr std::size_t kMaxCell = 32767;

bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

FileIndex indexed(const fs::path& manad, const fs::path& output) {
    if (sameFile(manad, output)) {
        throw ExportRefused(
            fmt::format("O arquivo de saída \"{}\" é o próprio arquivo MANAD.", output.string()));
    }
    return lines::indexFile(manad);
}

// The codes to export, in file order; refuses one asked for that the file lacks.
std::vector<std::string> chosen(const FileIndex& file, const ExportOptions& options) {
    if (options.registers.empty()) return file.codes;
    for (const std::string& code : options.registers) {
        if (!file.runs.count(code)) {
            throw ExportRefused(
                fmt::format("O registro {} não está no arquivo \"{}\".", code, file.path.string()));
        }
    }
    std::vector<std::string> codes;
    for (const std::string& code : file.codes) {
        if (std::find(options.registers.begin(), options.registers.end(), code) != options.registers.end()) {
            codes.push_back(code);
        }
    }
    return codes;
}

// Calls `each(code, fields)` for every line of the chosen registers, in file order.
template <typename Each>
void forEachLine(const FileIndex& file, const std::vector<std::string>& codes, Each each) {
    lines::LineReader reader(file.path);
    lines::Line line;
    while (reader.next(line)) {
        const auto fields = lines::splitFields(line.text);
        const std::string code(fields.front().substr(0, 16));
        if (std::find(codes.begin(), codes.end(), code) != codes.end()) each(code, fields);
    }
}

std::string utf8Cell(std::string_view cp1252) {
    std::string text = common::cp1252ToPrintableUtf8(cp1252.substr(0, kMaxCell));
    // An escaped control character takes four; cut back to whole characters within the limit.
    if (text.size() > kMaxCell * 3) text.resize(kMaxCell * 3);
    return text;
}

// A sheet name Excel accepts: at most 31 characters, none of []:*?/\, unique in the workbook.
std::string sheetName(std::string_view code, int part, std::map<std::string, int>& used) {
    std::string name;
    for (char c : common::cp1252ToPrintableUtf8(code))
        name += std::string_view("[]:*?/\\'").find(c) == std::string_view::npos ? c : '_';
    if (name.empty()) name = "_";
    if (part > 1) name += fmt::format(" ({})", part);
    if (name.size() > 31) name.resize(31);
    if (int n = used[name]++; n) name = fmt::format("{}~{}", name.substr(0, 26), n);
    return name;
}

class XlsxBook {
public:
    explicit XlsxBook(const std::string& path) {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        options.use_zip64 = LXW_TRUE;
        m_book = workbook_new_opt(path.c_str(), &options);
        if (!m_book) throw std::runtime_error(fmt::format("não foi possível criar \"{}\"", path));
        m_heading = workbook_add_format(m_book);
        format_set_bold(m_heading);
        m_amount = workbook_add_format(m_book);
        format_set_num_format(m_amount, "#,##0.00");
        m_date = workbook_add_format(m_book);
        format_set_num_format(m_date, "dd/mm/yyyy");
    }
    ~XlsxBook() {
        if (m_book) workbook_close(m_book);
    }
    XlsxBook(const XlsxBook&) = delete;
    XlsxBook& operator=(const XlsxBook&) = delete;

    void write(const FileIndex& file, const std::string& code, const std::vector<std::string_view>& fields) {
        Tab& tab = m_tabs[code];
        if (!tab.sheet || tab.rows == kRowsPerSheet) open(file, code, fields.size(), tab);
        const auto row = static_cast<lxw_row_t>(++tab.rows);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const auto col = static_cast<lxw_col_t>(i);
            const Column kind = i < tab.layout.columns.size() ? tab.layout.columns[i] : Column::Text;
            if (kind == Column::Amount) {
                if (auto v = amountValue(fields[i])) {
                    worksheet_write_number(tab.sheet, row, col, *v, m_amount);
                    continue;
                }
            } else if (kind == Column::Date) {
                // Excel's calendar starts in 1900: an older day (a NULL date's 30/12/1899) stays text.
                if (auto d = dateValue(fields[i]); d && d->year >= 1900) {
                    lxw_datetime when{d->year, d->month, d->day, 0, 0, 0};
                    worksheet_write_datetime(tab.sheet, row, col, &when, m_date);
                    continue;
                }
            }
            if (!fields[i].empty())
                worksheet_write_string(tab.sheet, row, col, utf8Cell(fields[i]).c_str(), nullptr);
        }
        tab.columns = std::max(tab.columns, fields.size());
        ++m_rows;
    }

    ExportResult close() {
        for (auto& [code, tab] : m_tabs) finish(tab);
        const lxw_error error = workbook_close(m_book);
        m_book = nullptr;
        if (error != LXW_NO_ERROR) {
            throw std::runtime_error(
                fmt::format("não foi possível gravar a planilha: {}", lxw_strerror(error)));
        }
        return {m_sheets, m_rows};
    }

private:
    struct Tab {
        lxw_worksheet* sheet = nullptr;
        Sheet layout;
        std::uint64_t rows = 0;
        std::size_t columns = 0;
        int part = 0;
    };

    void open(const FileIndex& file, const std::string& code, std::size_t fields, Tab& tab) {
        finish(tab);
        tab.layout = sheetOf(file, code, fields);
        tab.sheet = workbook_add_worksheet(m_book, sheetName(code, ++tab.part, m_names).c_str());
        if (!tab.sheet)
            throw std::runtime_error(fmt::format("não foi possível criar a folha do registro {}", code));
        tab.rows = 0;
        tab.columns = tab.layout.headings.size();
        for (std::size_t i = 0; i < tab.layout.headings.size(); ++i) {
            const auto col = static_cast<lxw_col_t>(i);
            const Column kind = tab.layout.columns[i];
            worksheet_set_column(tab.sheet, col, col, kind == Column::Text ? 18 : 13, nullptr);
            worksheet_write_string(tab.sheet, 0, col, tab.layout.headings[i].c_str(), m_heading);
        }
        worksheet_freeze_panes(tab.sheet, 1, 0);
        ++m_sheets;
    }

    static void finish(Tab& tab) {
        if (!tab.sheet) return;
        worksheet_autofilter(tab.sheet, 0, 0, static_cast<lxw_row_t>(tab.rows),
                             static_cast<lxw_col_t>(std::max<std::size_t>(tab.columns, 1) - 1));
        tab.sheet = nullptr;
    }

    lxw_workbook* m_book = nullptr;
    lxw_format* m_heading = nullptr;
    lxw_format* m_amount = nullptr;
    lxw_format* m_date = nullptr;
    std::map<std::string, Tab> m_tabs;
    std::map<std::string, int> m_names;
    std::size_t m_sheets = 0;
    std::uint64_t m_rows = 0;
};

// One field as Excel in Brazilian Portuguese reads it from a CSV opened by double click.
std::string csvField(std::string_view value, Column kind) {
    if (kind == Column::Amount && amountValue(value)) {
        std::string text(value);
        text[text.size() - 3] = ',';
        return text;
    }
    if (kind == Column::Date) {
        if (auto d = dateValue(value)) return fmt::format("{:02}/{:02}/{:04}", d->day, d->month, d->year);
    }
    // Digits would lose their leading zeros or turn into 1,23E+13; a formula keeps them as text.
    if (!value.empty() &&
        std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return fmt::format("=\"{}\"", value);
    }
    if (value.find_first_of(";\"\r\n") == std::string_view::npos) return std::string(value);
    std::string quoted = "\"";
    for (char c : value) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

}  // namespace

ExportResult exportXlsx(const fs::path& manad, const fs::path& xlsx, const ExportOptions& options) {
    const FileIndex file = indexed(manad, xlsx);
    const std::vector<std::string> codes = chosen(file, options);
    lines::AtomicFile out(xlsx);
    ExportResult result;
    {
        XlsxBook book(out.handOver());
        forEachLine(file, codes,
                    [&](const std::string& code, const auto& fields) { book.write(file, code, fields); });
        result = book.close();
    }
    out.commit();
    return result;
}

ExportResult exportCsv(const fs::path& manad, const fs::path& folder, const ExportOptions& options) {
    const FileIndex file = indexed(manad, folder);
    const std::vector<std::string> codes = chosen(file, options);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder)) {
        throw std::runtime_error(fmt::format("não foi possível criar a pasta \"{}\"", folder.string()));
    }
    struct Csv {
        std::unique_ptr<lines::AtomicFile> out;
        Sheet layout;
    };
    std::map<std::string, Csv> files;
    std::map<std::string, int> names;
    ExportResult result;
    forEachLine(file, codes, [&](const std::string& code, const auto& fields) {
        Csv& csv = files[code];
        if (!csv.out) {
            csv.out = std::make_unique<lines::AtomicFile>(folder / (sheetName(code, 1, names) + ".csv"));
            csv.layout = sheetOf(file, code, fields.size());
            std::string heading;
            for (const std::string& h : csv.layout.headings) {
                heading +=
                    (heading.empty() ? "" : ";") + common::utf8ToCp1252(h, common::Cp1252Policy::Replace);
            }
            csv.out->line(heading);
            ++result.sheets;
        }
        std::string row;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const Column kind = i < csv.layout.columns.size() ? csv.layout.columns[i] : Column::Text;
            row += (i ? ";" : "") + csvField(fields[i], kind);
        }
        csv.out->line(row);
        ++result.rows;
    });
    for (auto& [code, csv] : files) csv.out->commit();
    return result;
}

}  // namespace manad::exporter
