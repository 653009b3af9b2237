// The XML data-packet writer on any Windows-1252 text: the packet always reads back, and
// every text value comes back as the same characters (less the control bytes XML forbids).
#include "FuzzInput.h"

#include "common/Cp1252.h"
#include "data/calc/DataPacket.h"

#include <unistd.h>

#include <filesystem>
#include <string>

namespace calc = manad::calc;

namespace {

// What a reader gets back of a text: its characters, less the control bytes XML 1.0 cannot
// hold at all (tab, CR and LF it can).
std::string readBack(const std::string& cp1252) {
    std::string kept;
    for (const char c : cp1252)
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\r' || c == '\n') kept += c;
    return manad::common::cp1252ToUtf8(kept);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("manad-fuzz-packet-" + std::to_string(::getpid()) + ".xml");
    manad::fuzz::FuzzInput in(data, size);
    const std::string first = in.text();
    const std::string second = in.rest();
    {
        calc::DataPacketWriter writer(file, {{"TEXTO", calc::FieldType::String, 250, false},
                                             {"FIXO", calc::FieldType::FixedString, 20, true}});
        writer.writeRow({first, second});
        writer.writeRow({std::nullopt, first});
        writer.finish();
    }
    const calc::DataPacket packet = calc::readDataPacket(file);
    std::filesystem::remove(file);
    FUZZ_CHECK(packet.rows.size() == 2);
    FUZZ_CHECK(packet.rows[0].at("TEXTO") == readBack(first));
    FUZZ_CHECK(packet.rows[0].at("FIXO") == readBack(second));
    FUZZ_CHECK(packet.rows[1].count("TEXTO") == 0);
    FUZZ_CHECK(packet.rows[1].at("FIXO") == readBack(first));
    return 0;
}
