/*
 * Writes and reads the XML data-packet format. DataPacketWriter streams the file itself: the
 * constructor writes the header and the FIELD list (built with pugixml), each writeRow writes one
 * ROW element with escaped attribute text, and finish closes both elements and the file, so the
 * calls must go constructor, rows, then finish. readDataPacket instead loads the whole file with
 * pugixml and returns the fields plus each row's attributes. typeName and typeNamed map FieldType
 * to and from the fieldtype names, and SUBTYPE marks a FixedString.
 */
#include "data/calc/DataPacket.h"

#include "common/Cp1252.h"
#include "data/calc/CalcError.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <sstream>
#include <stdexcept>

namespace manad::calc {

namespace {

// Both text types share "string"; FixedString is told apart only by the SUBTYPE attribute the
// constructor adds.
const char* typeName(FieldType type) {
    switch (type) {
        case FieldType::String:
        case FieldType::FixedString:
            return "string";
        case FieldType::Integer:
            return "i4";
        case FieldType::Float:
            return "r8";
        case FieldType::Date:
            return "date";
        case FieldType::DateTime:
            return "dateTime";
    }
    // Reached only for a value outside the enumerators; it falls back to "string".
    return "string";
}

// The subtype is looked at only for "string"; any unknown name gives nullopt, which readDataPacket
// turns into a CalcError.
std::optional<FieldType> typeNamed(const std::string& name, const std::string& subtype) {
    if (name == "string") return subtype == "FixedChar" ? FieldType::FixedString : FieldType::String;
    if (name == "i4") return FieldType::Integer;
    if (name == "r8") return FieldType::Float;
    if (name == "date") return FieldType::Date;
    if (name == "dateTime") return FieldType::DateTime;
    return std::nullopt;
}

// Journal files run to hundreds of megabytes: fewer, larger writes than the stream's own
// 8 KiB. 64 KiB wrote a 218 MB journal as fast as 1 MiB did, and stays within the sizes
// the allocator keeps at hand (a sanitized build maps and unmaps anything larger each time).
constexpr std::streamsize kBufferSize = 1 << 16;

// One message serves both failure points: opening the file in the constructor and flushing it in
// finish().
std::string cannotWrite(const std::filesystem::path& path) {
    return "Não foi possível gravar o arquivo \"" + path.string() +
           "\". Verifique se a pasta existe e se há permissão de escrita.";
}

// pugixml's escaping of attribute text, applied without building a document; text fields
// are converted from Windows-1252 on the way.
void appendEscaped(std::string& out, std::string_view value, bool cp1252) {
    // Escaping quotes and the three whitespace controls as character references keeps them intact
    // inside a double-quoted attribute, where a reader would otherwise normalise them to spaces.
    for (const char c : value) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\r':
                out += "&#13;";
                break;
            case '\n':
                out += "&#10;";
                break;
            case '\t':
                out += "&#9;";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    // XML 1.0 has no such character, not even as a reference, and a strict
                    // reader rejects the whole file: the control byte carries no text, so
                    // it is left out.
                } else if (cp1252) {
                    // Only text fields carry Windows-1252 bytes; the other types are already plain
                    // ASCII packet text and are copied as they are.
                    common::appendCp1252AsUtf8(out, c);
                } else {
                    out += c;
                }
        }
    }
}

}  // namespace

DataPacketWriter::DataPacketWriter(const std::filesystem::path& path, std::vector<PacketField> fields)
    : m_path(path),
      m_fields(std::move(fields)),
      m_buffer(std::make_unique_for_overwrite<char[]>(kBufferSize)) {
    // The buffer is installed before open, while the filebuf has done no I/O yet; m_buffer is
    // declared before m_out, so it outlives the stream that writes into it.
    m_out.rdbuf()->pubsetbuf(m_buffer.get(), kBufferSize);
    m_out.open(path, std::ios::binary | std::ios::trunc);
    // The file is already truncated at this point, so a failed writer still leaves an empty file
    // behind.
    if (!m_out) throw CalcError(cannotWrite(path));

    // The metadata is small, so a pugixml document is built for it and printed raw (format_raw
    // adds no indentation); the rows themselves never go through a document.
    pugi::xml_document doc;
    pugi::xml_node metadata = doc.append_child("METADATA");
    pugi::xml_node list = metadata.append_child("FIELDS");
    for (const PacketField& f : m_fields) {
        pugi::xml_node field = list.append_child("FIELD");
        field.append_attribute("attrname") = f.name.c_str();
        field.append_attribute("fieldtype") = typeName(f.type);
        if (f.type == FieldType::FixedString) field.append_attribute("SUBTYPE") = "FixedChar";
        if (f.required) field.append_attribute("required") = "true";
        // WIDTH is written only for text fields, matching readDataPacket, which reads it with a
        // default of 0.
        if (f.type == FieldType::String || f.type == FieldType::FixedString)
            field.append_attribute("WIDTH") = f.width;
    }
    metadata.append_child("PARAMS");
    std::ostringstream head;
    head << "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\">";
    metadata.print(head, "", pugi::format_raw);
    head << "<ROWDATA>";
    m_out << head.str();
}

void DataPacketWriter::writeRow(const PacketRow& row) {
    // Rows are matched to fields by position, so a size mismatch would attach values to the wrong
    // attribute names.
    if (row.size() != m_fields.size()) throw std::invalid_argument("registro com número de campos errado");
    // m_line keeps its capacity from row to row, so a long run of rows reuses one allocation.
    m_line.assign("<ROW");
    for (std::size_t i = 0; i < row.size(); ++i) {
        // A NULL value writes no attribute at all; on reading, it simply does not appear in that
        // row's map.
        if (!row[i]) continue;
        m_line += ' ';
        m_line += m_fields[i].name;
        m_line += "=\"";
        const bool text = m_fields[i].type == FieldType::String || m_fields[i].type == FieldType::FixedString;
        appendEscaped(m_line, *row[i], text);
        m_line += '"';
    }
    m_line += "/>";
    m_out << m_line;
}

void DataPacketWriter::finish() {
    m_out << "</ROWDATA></DATAPACKET>";
    m_out.close();
    // close() flushes the buffer, so a write failure from any earlier row shows up here in the
    // stream state.
    if (!m_out) throw CalcError(cannotWrite(m_path));
}

DataPacket readDataPacket(const std::filesystem::path& path) {
    pugi::xml_document doc;
    // Any error from pugixml (missing file, malformed XML) is passed on with its description.
    const pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    if (!parsed)
        throw CalcError("Não foi possível ler o arquivo \"" + path.string() + "\": " + parsed.description());
    const pugi::xml_node packet = doc.child("DATAPACKET");
    if (!packet) throw CalcError("O arquivo \"" + path.string() + "\" não é um pacote de dados.");
    DataPacket out;
    // A missing METADATA or FIELDS gives pugixml null nodes, which iterate as empty, so the field
    // list is then empty rather than an error.
    for (const pugi::xml_node f : packet.child("METADATA").child("FIELDS").children("FIELD")) {
        PacketField field;
        field.name = f.attribute("attrname").as_string();
        const auto type = typeNamed(f.attribute("fieldtype").as_string(), f.attribute("SUBTYPE").as_string());
        if (!type) throw CalcError("Tipo de campo desconhecido em \"" + path.string() + "\": " + field.name);
        field.type = *type;
        // Missing attributes read as 0 or false, the same defaults that PacketField has.
        field.width = f.attribute("WIDTH").as_int();
        field.required = f.attribute("required").as_bool();
        out.fields.push_back(std::move(field));
    }
    for (const pugi::xml_node r : packet.child("ROWDATA").children("ROW")) {
        std::map<std::string, std::string> row;
        // Names and values arrive as pugixml's decoded UTF-8 text; if an attribute name repeats,
        // emplace keeps the first one.
        for (const pugi::xml_attribute a : r.attributes()) row.emplace(a.name(), a.value());
        out.rows.push_back(std::move(row));
    }
    return out;
}

std::string packetFloat(double value) {
    // -0.0 compares equal to 0, so both signs of zero are written as "0".
    if (value == 0) return "0";  // never "-0"
    // fmt's empty format spec gives the shortest text that parses back to the same double.
    return fmt::format("{}", value);
}

}  // namespace manad::calc
