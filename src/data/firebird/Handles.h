#pragma once
// Internal: the shared state behind Connection, Transaction, Statement and Cursor.
// A later object keeps the earlier ones alive (a cursor its statement and transaction,
// all of them the attachment), so no handle is released while another still uses it.

#include "data/firebird/ClientLibrary.h"
#include "data/firebird/Status.h"
#include "data/firebird/Watchdog.h"

#include <firebird/Interface.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace manad::fb::detail {

struct AttachmentState {
    std::shared_ptr<ClientLibrary> library;
    Firebird::IAttachment* attachment = nullptr;
    std::string charSet;
    unsigned dialect = 3;
    int activeTransactions = 0;  // a detach under one fails and still ruins the attachment
    // Text travels as UTF-8 and is converted to and from Windows-1252 here (see
    // ConnectionSettings::windows1252Edge); replacedCharacters counts the '?' put in.
    bool windows1252Edge = false;
    std::atomic<std::uint64_t> replacedCharacters{0};
    std::unique_ptr<Watchdog> watchdog;  // set once attached

    Firebird::IMaster* master() const { return library->master(); }
    // False once the connection was closed or dropped: the handles made on it are then
    // only released, never used (the client library hangs on a closed attachment's cursor).
    bool isOpen() const { return attachment != nullptr; }
    // The watchdog of calls that wait on the server (null before the attachment exists).
    Watchdog* waits() const { return watchdog.get(); }
    // Detaches quietly: destructors never throw, and a failed detach still frees the handle.
    ~AttachmentState();
};

struct TransactionState {
    std::shared_ptr<AttachmentState> attachment;
    Firebird::ITransaction* transaction = nullptr;  // null once committed or rolled back

    TransactionState(std::shared_ptr<AttachmentState> owner, Firebird::ITransaction* handle)
        : attachment(std::move(owner)), transaction(handle) {
        ++attachment->activeTransactions;
    }
    TransactionState(const TransactionState&) = delete;
    TransactionState& operator=(const TransactionState&) = delete;
    ~TransactionState();

    // Records that the handle is gone (committed, rolled back, or released).
    void ended() {
        if (!transaction) return;
        transaction = nullptr;
        --attachment->activeTransactions;
    }
};

// One column of a statement's output (or one parameter of its input).
struct Column {
    std::string name;
    unsigned type = 0;
    int subType = 0;
    int scale = 0;
    unsigned length = 0;
    unsigned charSet = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

std::vector<Column> describe(Status& status, Firebird::IMessageMetadata* metadata);

}  // namespace manad::fb::detail
