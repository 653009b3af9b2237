// Two files of any bytes through what reads whole MANAD files besides the validator: the index
// the viewer and the merge read through, the keyed comparison and the merge of a payroll's
// block K. Each either refuses in Portuguese or gives a result that agrees with itself: an index
// counts every line once, a file compared with itself is equal, and a merged file has the lines
// its result says, none of them ending without CR LF.
#include "FuzzInput.h"

#include "manad/compare/Comparison.h"
#include "manad/lines/FileIndex.h"
#include "manad/merge/BlockKMerge.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace manad;

fs::path scratch(const char* name) {
    return fs::temp_directory_path() / ("manad-fuzz-files-" + std::to_string(::getpid()) + "-" + name);
}

void write(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Lines as every reader counts them: each LF ends one, and bytes after the last LF make one more.
std::uint64_t linesIn(std::string_view bytes) {
    const auto lfs = static_cast<std::uint64_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    return lfs + (!bytes.empty() && bytes.back() != '\n' ? 1 : 0);
}

// The index of a file, or nothing when it is refused; it counts each line once.
bool indexes(const fs::path& path, std::string_view bytes) {
    try {
        const lines::FileIndex index = lines::indexFile(path);
        FUZZ_CHECK(index.lines == linesIn(bytes));
        std::uint64_t inRuns = 0;
        for (const auto& [code, runs] : index.runs) {
            for (const lines::Run& run : runs) {
                FUZZ_CHECK(run.lines > 0);
                inRuns += run.lines;
            }
        }
        FUZZ_CHECK(inRuns == index.lines);
        FUZZ_CHECK(index.codes.size() == index.runs.size());
        return true;
    } catch (const lines::NotManadFile& e) {
        FUZZ_CHECK(*e.what() != '\0');
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first two bytes are the length of our file (or the older one); the payroll's (or the
    // newer one) is the rest.
    const std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::size_t cut = std::min<std::size_t>(rest.size(), std::size_t{data[0]} << 8 | data[1]);
    const std::string_view first = rest.substr(0, cut), second = rest.substr(cut);
    static const fs::path ours = scratch("ours.txt"), payroll = scratch("payroll.txt"),
                          merged = scratch("merged.txt");
    write(ours, first);
    write(payroll, second);

    const bool oursIsManad = indexes(ours, first);
    const bool payrollIsManad = indexes(payroll, second);

    if (oursIsManad) {
        FUZZ_CHECK(compare::compareFiles(ours, ours).equal());
    }
    try {
        const compare::Comparison c = compare::compareFiles(ours, payroll, {.detailsPerRegister = 8});
        FUZZ_CHECK(oursIsManad && payrollIsManad);
        FUZZ_CHECK(c.older.lines == linesIn(first) && c.newer.lines == linesIn(second));
        for (const compare::RegisterDiff& r : c.registers) FUZZ_CHECK(r.details.size() <= 8);
    } catch (const lines::NotManadFile&) {
        FUZZ_CHECK(!oursIsManad || !payrollIsManad);
    }

    fs::remove(merged);
    try {
        const merge::MergeResult result = merge::mergeBlockK(ours, payroll, merged);
        FUZZ_CHECK(oursIsManad && payrollIsManad);
        const std::string bytes = read(merged);
        FUZZ_CHECK(result.lines == linesIn(bytes));
        FUZZ_CHECK(result.blockKLines <= result.lines);
        // Every line ends with CR LF, the last one included.
        std::size_t crlf = 0;
        for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1)) {
            FUZZ_CHECK(at > 0 && bytes[at - 1] == '\r');
            ++crlf;
        }
        FUZZ_CHECK(crlf == result.lines);
    } catch (const merge::MergeRefused& e) {
        FUZZ_CHECK(*e.what() != '\0');
        FUZZ_CHECK(!fs::exists(merged));
    } catch (const std::runtime_error& e) {
        // A line too long to copy, a file that cannot be read: never a half-written output.
        FUZZ_CHECK(*e.what() != '\0');
        FUZZ_CHECK(!fs::exists(merged));
    }
    return 0;
}
