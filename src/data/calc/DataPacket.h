#pragma once
// Files in the XML data-packet format of the suite's client datasets: a DATAPACKET with
// the field list (METADATA/FIELDS), empty PARAMS and one ROW element per record whose
// attributes are the non-NULL values.

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace manad::calc {

enum class FieldType {
    String,       // "string", WIDTH
    FixedString,  // "string" with SUBTYPE "FixedChar", WIDTH
    Integer,      // "i4"
    Float,        // "r8"
    Date,         // "date", values "yyyymmdd"
    DateTime,     // "dateTime", values "yyyymmddThh:mm:ssmmm"
};

struct PacketField {
    std::string name;
    FieldType type = FieldType::String;
    int width = 0;  // text fields only
    bool required = false;
};

// One record: a value per field in field order, nullopt for NULL. Text values are
// Windows-1252 bytes; other values are already in the packet's text form.
using PacketRow = std::vector<std::optional<std::string>>;

// Writes one packet, a record at a time, so that large datasets need no document in memory.
class DataPacketWriter {
public:
    // Creates (or replaces) the file and writes the field list. Throws CalcError when the
    // file cannot be created.
    DataPacketWriter(const std::filesystem::path& path, std::vector<PacketField> fields);

    // Appends one record; the row has one entry per field. Throws std::invalid_argument
    // for a row of the wrong size.
    void writeRow(const PacketRow& row);

    // Closes the packet and the file. Throws CalcError when anything failed to reach the disk.
    void finish();

private:
    std::filesystem::path m_path;
    std::vector<PacketField> m_fields;
    // Left uninitialised: a small packet then touches only the pages it fills.
    std::unique_ptr<char[]> m_buffer;
    std::ofstream m_out;
    std::string m_line;
};

// A packet read back: its fields and, per record, the attributes present (UTF-8 text).
struct DataPacket {
    std::vector<PacketField> fields;
    std::vector<std::map<std::string, std::string>> rows;
};

// Reads a packet file. Throws CalcError when the file is missing or is not a data packet.
DataPacket readDataPacket(const std::filesystem::path& path);

// The attribute text of a floating-point value: the shortest form that reads back exactly,
// with a decimal point.
std::string packetFloat(double value);

}  // namespace manad::calc
