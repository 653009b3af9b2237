// The XML data-packet writer on any Windows-1252 text: the packet always reads back, and
// every text value comes back as the same characters.
#include "FuzzInput.h"

#include "common/Cp1252.h"
#include "data/calc/DataPacket.h"

#include <unistd.h>

#include <filesystem>
#include <string>

namespace calc = manad::calc;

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
    FUZZ_CHECK(packet.rows[0].at("TEXTO") == manad::common::cp1252ToUtf8(first));
    FUZZ_CHECK(packet.rows[0].at("FIXO") == manad::common::cp1252ToUtf8(second));
    FUZZ_CHECK(packet.rows[1].count("TEXTO") == 0);
    FUZZ_CHECK(packet.rows[1].at("FIXO") == manad::common::cp1252ToUtf8(first));
    return 0;
}
