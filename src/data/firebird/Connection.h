#pragma once
// One attachment to a Firebird database: embedded (a file path, opened in-process) or
// through a server (host:path or host/port:path).

#include "data/firebird/ClientLibrary.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"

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

    // Starts a read-committed transaction that waits on locks. Throws db::DatabaseError.
    Transaction begin(TransactionAccess access);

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

    bool isOpen() const;
    const std::string& charSet() const;

private:
    explicit Connection(std::shared_ptr<detail::AttachmentState> state);
    detail::AttachmentState& state() const;

    std::shared_ptr<detail::AttachmentState> m_state;
};

}  // namespace manad::fb
