/*
 * Reads the whole file as bytes and cuts it at each CR LF into lines without the terminator; an
 * empty file gives no lines, and a final piece lacking CR LF records a test failure but is still
 * returned.
 */
#include "ManadFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace manad::test {

std::vector<std::string> manadLines(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    const std::string bytes = s.str();
    std::vector<std::string> out;
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "line without CR LF: " << bytes.substr(start);
            end = bytes.size();
        }
        out.push_back(bytes.substr(start, end - start));
        // Skips the two bytes of CR LF; after a missing terminator end is bytes.size(), so start
        // passes the end and the loop stops.
        start = end + 2;
    }
    return out;
}

}  // namespace manad::test
