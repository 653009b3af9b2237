#pragma once
// Internal: the shared state behind Connection, Transaction, Statement and Cursor.
// A later object keeps the earlier ones alive (a cursor its statement and transaction,
// all of them the attachment), so no handle is released while another still uses it.
// Each interface object sits in a Handle; the destructors here only try the orderly end
// (detach, rollback) first, and the Handle releases whatever that leaves.

#include "data/firebird/ClientLibrary.h"
#include "data/firebird/Handle.h"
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
    Handle<Firebird::IAttachment> attachment;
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
    bool isOpen() const { return static_cast<bool>(attachment); }
    // The watchdog of calls that wait on the server (null before the attachment exists).
    Watchdog* waits() const { return watchdog.get(); }
    // Detaches quietly: destructors never throw, and a failed detach still frees the handle.
    ~AttachmentState();
};

struct TransactionState {
    std::shared_ptr<AttachmentState> attachment;
    Handle<Firebird::ITransaction> transaction;  // empty once committed, rolled back or released

    TransactionState(std::shared_ptr<AttachmentState> owner, Handle<Firebird::ITransaction> handle)
        : attachment(std::move(owner)), transaction(std::move(handle)) {
        ++attachment->activeTransactions;
    }
    TransactionState(const TransactionState&) = delete;
    TransactionState& operator=(const TransactionState&) = delete;
    // Rolls back quietly when still active.
    ~TransactionState() { rollbackQuietly(); }

    // Records that the server ended the transaction and freed its object itself (commit,
    // rollback, a COMMIT statement).
    void ended() {
        if (!transaction) return;
        transaction.forget();
        --attachment->activeTransactions;
    }

    // Frees our object of a transaction the server no longer has or that would not end:
    // the attachment was closed or dropped, or a rollback failed.
    void abandon() {
        if (!transaction) return;
        transaction.reset();
        --attachment->activeTransactions;
    }

    // Rolls back when still active; a failed rollback (or a closed attachment) only frees
    // the object. Never throws.
    void rollbackQuietly() noexcept;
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
