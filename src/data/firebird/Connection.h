#pragma once
// One attachment to a Firebird database: embedded (a file path, opened in-process) or
// through a server (host:path or host/port:path).

#include "data/firebird/ClientLibrary.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace manad::fb {

namespace detail {
struct AttachmentState;
}

// What an attachment is made with. The password is only ever handed to the client library.
struct ConnectionSettings {
    std::string database;  // file path (embedded) or host:path / host/port:path (server)
    std::string user;
    std::string password;
    std::string charSet;  // empty: NONE, text travels as the bytes stored; or e.g. "WIN1252"
    unsigned dialect = 3;
    // With charSet "UTF8": statement text and text parameters are Windows-1252 bytes turned
    // into UTF-8 on the way out, and text read comes back as Windows-1252 ('?' for what the
    // code page lacks), so a Unicode database looks like a Windows-1252 one to the program.
    bool windows1252Edge = false;
    // How long the client waits for a server to take the connection (zero: the client's own
    // default), and how long one call may wait for a server's answer before the link is cut
    // (zero: no limit; only for a server, host:path, never for a file opened in-process).
    std::chrono::seconds connectTimeout{0};
    std::chrono::seconds receiveTimeout{0};
};

// Isolation of a transaction.
enum class Isolation {
    ReadCommitted,  // each statement sees what was committed when it started; waits on locks
    Snapshot,       // every statement sees the database as it was when the transaction began
};

// Extra settings of a database being created.
struct CreateOptions {
    unsigned pageSize = 8192;
    std::string defaultCharSet = "WIN1252";
    bool forcedWrites = true;  // off trades crash safety for speed (test and demo databases)
};

class Connection {
public:
    // Attaches to an existing database. Throws db::DatabaseError.
    static Connection attach(std::shared_ptr<ClientLibrary> library, const ConnectionSettings& settings);

    // Creates a new database file (dialect 3) and stays attached to it. Throws db::DatabaseError,
    // also when the file exists already.
    static Connection create(std::shared_ptr<ClientLibrary> library, const ConnectionSettings& settings,
                             const CreateOptions& options = {});

    Connection(Connection&&) noexcept;
    Connection& operator=(Connection&&) noexcept;
    // Detaches quietly (open transactions are rolled back by the server).
    ~Connection();

    // Another handle on the same attachment, which lives until the last handle goes. Never
    // throws but bad_alloc.
    Connection share() const { return Connection(m_state); }

    // Starts a transaction (by default read committed, waiting on locks). Throws
    // db::DatabaseError.
    Transaction begin(TransactionAccess access, Isolation isolation = Isolation::ReadCommitted);

    // Prepares a statement once; it may then run in any transaction of this connection.
    // Throws db::DatabaseError on bad SQL.
    Statement prepare(Transaction& transaction, std::string_view sql);

    // Prepares and runs a statement without parameters or results (DDL and the like).
    // Throws db::DatabaseError.
    void executeImmediate(Transaction& transaction, std::string_view sql);

    // Detaches now, reporting failure. Throws db::DatabaseError: of kind Usage, and the
    // connection stays open, while a transaction made on it is active.
    void close();

    // Deletes the database file and detaches. Throws db::DatabaseError (e.g. other attachments).
    // Transactions, statements and cursors of this connection that are still alive afterwards
    // only free their handles.
    void dropDatabase();

    // From any thread: interrupts the call in progress on this connection, if any, with
    // fb_cancel_operation; a server that does not answer the cancel within a moment has its
    // link cut. The interrupted call fails with db::DatabaseError. Never throws.
    void interrupt() noexcept;

    // Whether the receive timeout cut this connection's link (its calls then fail).
    bool timedOut() const;

    // How many characters read so far had no Windows-1252 form and came back as '?'
    // (only with windows1252Edge). Never throws.
    std::uint64_t replacedCharacters() const;

    bool isOpen() const;
    const std::string& charSet() const;

private:
    explicit Connection(std::shared_ptr<detail::AttachmentState> state);
    detail::AttachmentState& state() const;

    std::shared_ptr<detail::AttachmentState> m_state;
};

}  // namespace manad::fb
