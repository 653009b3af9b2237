#pragma once
// Internal: what a prepared statement and its cursor hold.

#include "data/firebird/SharedState.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace manad::fb::detail {

struct StatementState {
    std::shared_ptr<AttachmentState> attachment;
    Handle<Firebird::IStatement> statement;
    Status status;
    bool hasCursor = false;
    unsigned kind = 0;  // isc_info_sql_stmt_*
    bool cursorOpen = false;

    Handle<Firebird::IMessageMetadata> inputMetadata;
    std::vector<Column> parameters;

    Handle<Firebird::IMessageMetadata> outputMetadata;
    std::vector<Column> columns;
    std::unordered_map<std::string, std::size_t> columnByName;  // upper-case name → first index
    std::vector<unsigned char> outputBuffer;

    // The input layout built for the last parameter values, reused while the values keep
    // their types and fit their lengths (a batch of inserts builds it once).
    Handle<Firebird::IMessageMetadata> shapedMetadata;
    std::vector<Column> shapedParameters;
    std::vector<unsigned char> inputBuffer;

    explicit StatementState(std::shared_ptr<AttachmentState> owner)
        : attachment(std::move(owner)), status(*attachment->library) {}
    // Frees the statement quietly.
    ~StatementState();

    // Lays the values out in inputBuffer and returns the metadata describing it (owned here).
    Firebird::IMessageMetadata* bind(const std::vector<db::Value>& params,
                                     Firebird::ITransaction* transaction);
};

}  // namespace manad::fb::detail
