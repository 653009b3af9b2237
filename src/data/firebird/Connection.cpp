#include "data/firebird/Connection.h"

#include "data/api/DatabaseError.h"
#include "data/firebird/AttachWatch.h"
#include "data/firebird/SharedState.h"
#include "data/firebird/StatementState.h"
#include "data/firebird/TextEdge.h"
#include "data/firebird/TransactionAccessor.h"

#include <fmt/format.h>

namespace manad::fb {

namespace {

using detail::AttachWatch;
using detail::Handle;

// A parameter block being built.
class Xpb {
public:
    Xpb(Firebird::IMaster* master, Status& status, unsigned kind)
        : m_status(status),
          m_builder(master->getUtilInterface()->getXpbBuilder(status.get(), kind, nullptr, 0)) {
        status.check();
    }

    void tag(unsigned char t) { m_builder->insertTag(m_status.get(), t); }
    void integer(unsigned char t, int v) { m_builder->insertInt(m_status.get(), t, v); }
    void text(unsigned char t, const std::string& v) {
        m_builder->insertString(m_status.get(), t, v.c_str());
    }
    unsigned length() { return m_builder->getBufferLength(m_status.get()); }
    const unsigned char* buffer() { return m_builder->getBuffer(m_status.get()); }

private:
    Status& m_status;
    Handle<Firebird::IXpbBuilder> m_builder;
};

void fillAccount(Xpb& dpb, const ConnectionSettings& settings) {
    // The file name is UTF-8, as the system gives it; without this tag the client reads it in
    // the connection's character set (WIN1252) and a path with accents cannot be opened.
    dpb.tag(isc_dpb_utf8_filename);
    if (!settings.user.empty()) dpb.text(isc_dpb_user_name, settings.user);
    if (!settings.password.empty()) dpb.text(isc_dpb_password, settings.password);
    if (!settings.charSet.empty()) dpb.text(isc_dpb_lc_ctype, settings.charSet);
    dpb.integer(isc_dpb_sql_dialect, static_cast<int>(settings.dialect));
    if (settings.connectTimeout.count() > 0)
        dpb.integer(isc_dpb_connect_timeout, static_cast<int>(settings.connectTimeout.count()));
}

// host:path, host/port:path or a URL-like name: the database is reached through a server.
// A lone drive letter ("C:\...") is a local path.
bool throughServer(const std::string& database) {
    const auto colon = database.find(':');
    return colon != std::string::npos && colon > 1;
}

void startWatching(detail::AttachmentState& state, const ConnectionSettings& settings) {
    state.windows1252Edge = settings.windows1252Edge;
    const auto timeout = throughServer(settings.database) ? settings.receiveTimeout : std::chrono::seconds(0);
    state.watchdog = std::make_unique<detail::Watchdog>(state.library, state.attachment.get(), timeout);
}

}  // namespace

Connection::Connection(std::shared_ptr<detail::AttachmentState> state) : m_state(std::move(state)) {}
Connection::Connection(Connection&&) noexcept = default;
Connection& Connection::operator=(Connection&&) noexcept = default;
Connection::~Connection() = default;

Connection Connection::attach(std::shared_ptr<ClientLibrary> library, const ConnectionSettings& settings) {
    auto state = std::make_shared<detail::AttachmentState>();
    state->library = std::move(library);
    state->charSet = settings.charSet;
    state->dialect = settings.dialect;
    Firebird::IMaster* master = state->master();
    Status status(*state->library);
    {
        const Handle<Firebird::IProvider> provider(master->getDispatcher());
        Xpb dpb(master, status, Firebird::IXpbBuilder::DPB);
        fillAccount(dpb, settings);
        const unsigned length = dpb.length();
        const unsigned char* buffer = dpb.buffer();
        status.check();
        // The client's connect timeout ends only the wait for the server's first answer: a
        // server that stops after it would hold the attach forever.
        const AttachWatch watch(throughServer(settings.database) ? settings.connectTimeout
                                                                 : std::chrono::seconds(0));
        state->attachment.reset(
            provider->attachDatabase(status.get(), settings.database.c_str(), length, buffer));
    }
    status.check();
    startWatching(*state, settings);
    return Connection(std::move(state));
}

Connection Connection::create(std::shared_ptr<ClientLibrary> library, const ConnectionSettings& settings,
                              const CreateOptions& options) {
    auto state = std::make_shared<detail::AttachmentState>();
    state->library = std::move(library);
    state->charSet = settings.charSet;
    state->dialect = settings.dialect;
    Firebird::IMaster* master = state->master();
    Status status(*state->library);
    {
        const Handle<Firebird::IProvider> provider(master->getDispatcher());
        Xpb dpb(master, status, Firebird::IXpbBuilder::DPB);
        fillAccount(dpb, settings);
        dpb.integer(isc_dpb_page_size, static_cast<int>(options.pageSize));
        if (!options.defaultCharSet.empty()) dpb.text(isc_dpb_set_db_charset, options.defaultCharSet);
        dpb.integer(isc_dpb_force_write, options.forcedWrites ? 1 : 0);
        const unsigned length = dpb.length();
        const unsigned char* buffer = dpb.buffer();
        status.check();
        state->attachment.reset(
            provider->createDatabase(status.get(), settings.database.c_str(), length, buffer));
    }
    status.check();
    startWatching(*state, settings);
    return Connection(std::move(state));
}

detail::AttachmentState& Connection::state() const {
    if (!m_state || !m_state->attachment)
        throw db::DatabaseError(db::DatabaseError::Kind::Usage,
                                "A conexão com o banco de dados está fechada.");
    return *m_state;
}

bool Connection::isOpen() const {
    return m_state && m_state->attachment;
}

const std::string& Connection::charSet() const {
    static const std::string none;
    return m_state ? m_state->charSet : none;
}

void Connection::interrupt() noexcept {
    if (m_state && m_state->watchdog) m_state->watchdog->interrupt();
}

bool Connection::timedOut() const {
    return m_state && m_state->watchdog && m_state->watchdog->timedOut();
}

std::uint64_t Connection::replacedCharacters() const {
    return m_state ? m_state->replacedCharacters.load() : 0;
}

Transaction Connection::begin(TransactionAccess access, Isolation isolation) {
    auto& s = state();
    Status status(*s.library);
    Handle<Firebird::ITransaction> handle;
    {
        Xpb tpb(s.master(), status, Firebird::IXpbBuilder::TPB);
        tpb.tag(access == TransactionAccess::ReadOnly ? isc_tpb_read : isc_tpb_write);
        if (isolation == Isolation::Snapshot) {
            tpb.tag(isc_tpb_concurrency);
        } else {
            tpb.tag(isc_tpb_read_committed);
            tpb.tag(isc_tpb_rec_version);
        }
        tpb.tag(isc_tpb_wait);
        const unsigned length = tpb.length();
        const unsigned char* buffer = tpb.buffer();
        status.check();
        detail::Waiting waiting(s.waits());
        handle.reset(s.attachment->startTransaction(status.get(), length, buffer));
    }
    status.check();
    return Transaction(std::make_shared<detail::TransactionState>(m_state, std::move(handle)), access);
}

Statement Connection::prepare(Transaction& transaction, std::string_view sql) {
    state();
    auto tra = detail::TransactionAccessor::state(transaction);
    if (!tra->transaction)
        throw db::DatabaseError(db::DatabaseError::Kind::Usage, "A transação já foi encerrada.");
    auto st = std::make_shared<detail::StatementState>(m_state);
    auto& status = st->status;
    const std::string converted = m_state->windows1252Edge ? detail::toUtf8(sql) : std::string();
    if (m_state->windows1252Edge) sql = converted;
    {
        detail::Waiting waiting(m_state->waits());
        st->statement.reset(m_state->attachment->prepare(
            status.get(), tra->transaction.get(), static_cast<unsigned>(sql.size()), sql.data(),
            m_state->dialect, Firebird::IStatement::PREPARE_PREFETCH_METADATA));
    }
    status.check();
    const unsigned flags = st->statement->getFlags(status.get());
    status.check();
    st->hasCursor = (flags & Firebird::IStatement::FLAG_HAS_CURSOR) != 0;
    st->kind = st->statement->getType(status.get());
    status.check();

    st->inputMetadata.reset(st->statement->getInputMetadata(status.get()));
    status.check();
    st->parameters = detail::describe(status, st->inputMetadata.get());
    for (std::size_t i = 0; i < st->parameters.size(); ++i) st->parameters[i].name = fmt::format("{}", i + 1);

    st->outputMetadata.reset(st->statement->getOutputMetadata(status.get()));
    status.check();
    st->columns = detail::describe(status, st->outputMetadata.get());
    const unsigned length = st->outputMetadata->getMessageLength(status.get());
    status.check();
    st->outputBuffer.assign(length, 0);
    for (std::size_t i = 0; i < st->columns.size(); ++i) {
        std::string key = st->columns[i].name;
        for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        st->columnByName.emplace(std::move(key), i);  // emplace keeps the first of repeated names
    }
    return Statement(std::move(st));
}

void Connection::executeImmediate(Transaction& transaction, std::string_view sql) {
    Statement statement = prepare(transaction, sql);
    statement.execute(transaction);
}

void Connection::close() {
    if (!isOpen()) return;
    // The client refuses to detach under an active transaction but leaves the attachment
    // shut down all the same, so the refusal is made here while the connection still works.
    // Statements without a transaction do not stand in the way: they only free their handles.
    if (m_state->activeTransactions > 0)
        throw db::DatabaseError(db::DatabaseError::Kind::Usage, "A conexão ainda tem transações ativas.");
    Status status(*m_state->library);
    {
        detail::Waiting waiting(m_state->waits());
        m_state->attachment->detach(status.get());
    }
    status.check();                // e.g. transactions still active: the connection stays usable
    m_state->attachment.forget();  // a successful detach frees the object
    m_state->watchdog.reset();
}

void Connection::dropDatabase() {
    auto& s = state();
    Status status(*s.library);
    {
        detail::Waiting waiting(s.waits());
        s.attachment->dropDatabase(status.get());
    }
    status.check();
    s.attachment.forget();  // a successful drop frees the object
    s.watchdog.reset();
}

}  // namespace manad::fb
