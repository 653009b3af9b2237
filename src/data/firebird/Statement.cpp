#include "data/firebird/Statement.h"

#include "data/api/DatabaseError.h"
#include "data/firebird/StatementState.h"
#include "data/firebird/TextEdge.h"
#include "data/firebird/Transaction.h"
#include "data/firebird/TransactionAccessor.h"
#include "data/firebird/ValueCodec.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace manad::fb {

namespace detail {

namespace {

bool sameLayout(const Column& a, const Column& b) {
    return a.type == b.type && a.length == b.length && a.scale == b.scale && a.charSet == b.charSet &&
           a.subType == b.subType;
}

}  // namespace

// The metadata handles release their objects after this; the statement's object is only
// released when freeing it failed or its attachment is gone.
StatementState::~StatementState() {
    if (statement && attachment->isOpen()) {
        statement->free(status.get());
        if (!status.failed()) statement.forget();  // a successful free releases the object
    }
}

Firebird::IMessageMetadata* StatementState::bind(const std::vector<db::Value>& params,
                                                 Firebird::ITransaction* transaction) {
    if (params.size() != parameters.size())
        throw usage(
            fmt::format("O comando espera {} parâmetro(s) e recebeu {}.", parameters.size(), params.size()));
    if (parameters.empty()) return nullptr;

    std::vector<Column> wanted;
    wanted.reserve(params.size());
    for (std::size_t i = 0; i < params.size(); ++i) {
        // A NULL fits any layout: keeping the last one spares a rebuild in batches of rows
        // where a column is only sometimes empty.
        if (params[i].isNull() && shapedMetadata)
            wanted.push_back(shapedParameters[i]);
        else
            wanted.push_back(shapeFor(parameters[i], params[i]));
    }

    const bool reuse = shapedMetadata && std::equal(wanted.begin(), wanted.end(), shapedParameters.begin(),
                                                    shapedParameters.end(), sameLayout);
    if (!reuse) {
        const Handle<Firebird::IMetadataBuilder> builder(inputMetadata->getBuilder(status.get()));
        status.check();
        for (unsigned i = 0; i < wanted.size(); ++i) {
            builder->setType(status.get(), i, wanted[i].type | 1u);  // the low bit: nullable
            builder->setSubType(status.get(), i, wanted[i].subType);
            builder->setLength(status.get(), i, wanted[i].length);
            builder->setCharSet(status.get(), i, wanted[i].charSet);
            builder->setScale(status.get(), i, wanted[i].scale);
        }
        Handle<Firebird::IMessageMetadata> metadata(status.failed() ? nullptr
                                                                    : builder->getMetadata(status.get()));
        status.check();
        std::vector<Column> laidOut = describe(status, metadata.get());
        const unsigned length = metadata->getMessageLength(status.get());
        status.check();
        shapedMetadata = std::move(metadata);
        for (std::size_t i = 0; i < laidOut.size(); ++i) laidOut[i].name = parameters[i].name;
        shapedParameters = std::move(laidOut);
        inputBuffer.assign(length, 0);
    }

    const BlobContext blobs{status, attachment->attachment.get(), transaction};
    for (std::size_t i = 0; i < params.size(); ++i)
        encodeParam(shapedParameters[i], params[i], inputBuffer.data(), blobs);
    return shapedMetadata.get();
}

struct CursorState {
    std::shared_ptr<StatementState> statement;
    std::shared_ptr<TransactionState> transaction;
    Handle<Firebird::IResultSet> resultSet;
    std::vector<db::Value> row;

    // Closes quietly; the result set's object is only released when closing failed or the
    // attachment is gone. Either way before the statement and the transaction.
    ~CursorState() {
        if (resultSet && statement->attachment->isOpen()) {
            Waiting waiting(statement->attachment->waits());
            resultSet->close(statement->status.get());
            if (!statement->status.failed()) resultSet.forget();  // a successful close releases it
        }
        resultSet.reset();
        statement->cursorOpen = false;
    }
};

}  // namespace detail

// ---- Cursor

Cursor::Cursor(std::unique_ptr<detail::CursorState> state) : m_state(std::move(state)) {}
Cursor::Cursor(Cursor&&) noexcept = default;
Cursor& Cursor::operator=(Cursor&&) noexcept = default;
Cursor::~Cursor() = default;

bool Cursor::next() {
    auto& s = *m_state;
    if (!s.resultSet) return false;
    if (!s.transaction->transaction || !s.statement->attachment->isOpen())
        throw detail::usage("A transação do cursor já foi encerrada.");
    auto& st = *s.statement;
    auto& attachment = *st.attachment;
    detail::Waiting waiting(attachment.waits());
    const int rc = s.resultSet->fetchNext(st.status.get(), st.outputBuffer.data());
    st.status.check();
    if (rc != Firebird::IStatus::RESULT_OK) return false;
    const detail::BlobContext blobs{st.status, attachment.attachment.get(), s.transaction->transaction.get()};
    for (std::size_t i = 0; i < st.columns.size(); ++i) {
        s.row[i] = detail::decodeColumn(st.columns[i], st.outputBuffer.data(), blobs);
        if (attachment.windows1252Edge)
            detail::toWindows1252(st.columns[i], s.row[i], attachment.replacedCharacters);
    }
    return true;
}

const std::vector<db::Value>& Cursor::row() const {
    return m_state->row;
}

void Cursor::takeRow(std::vector<db::Value>& out) {
    // next() assigns every column of the row in place: the vector given back must keep its size.
    out.resize(m_state->row.size());
    std::swap(out, m_state->row);
}

void Cursor::close() {
    auto& s = *m_state;
    if (!s.resultSet) return;
    auto& st = *s.statement;
    if (!st.attachment->isOpen()) {
        s.resultSet.reset();
        st.cursorOpen = false;
        return;
    }
    {
        detail::Waiting waiting(st.attachment->waits());
        s.resultSet->close(st.status.get());
    }
    if (st.status.failed())
        s.resultSet.reset();
    else
        s.resultSet.forget();  // a successful close releases the object
    st.cursorOpen = false;
    st.status.check();
}

// ---- Statement

Statement::Statement(std::shared_ptr<detail::StatementState> state) : m_state(std::move(state)) {}
Statement::Statement(Statement&&) noexcept = default;
Statement& Statement::operator=(Statement&&) noexcept = default;
Statement::~Statement() = default;

bool Statement::hasCursor() const {
    return m_state->hasCursor;
}
bool Statement::isDefinition() const {
    return m_state->kind == isc_info_sql_stmt_ddl;
}
std::size_t Statement::parameterCount() const {
    return m_state->parameters.size();
}
std::size_t Statement::columnCount() const {
    return m_state->columns.size();
}
const std::string& Statement::columnName(std::size_t index) const {
    if (index >= m_state->columns.size())
        throw detail::usage(
            fmt::format("Coluna {} fora do resultado ({} colunas).", index, m_state->columns.size()));
    return m_state->columns[index].name;
}

std::size_t Statement::columnIndex(std::string_view name) const {
    std::string key(name);
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto found = m_state->columnByName.find(key);
    if (found == m_state->columnByName.end())
        throw detail::usage(fmt::format("Coluna \"{}\" não encontrada no resultado.", name));
    return found->second;
}

Cursor Statement::openCursor(Transaction& transaction, const std::vector<db::Value>& params) {
    auto& st = *m_state;
    if (!st.hasCursor) throw detail::usage("O comando não devolve linhas por cursor.");
    if (st.cursorOpen) throw detail::usage("O comando já tem um cursor aberto.");
    auto tra = detail::TransactionAccessor::state(transaction);
    if (!tra->transaction) throw detail::usage("A transação já foi encerrada.");
    Firebird::IMessageMetadata* input =
        st.bind(st.attachment->windows1252Edge ? detail::toUtf8(params) : params, tra->transaction.get());
    detail::Handle<Firebird::IResultSet> rs;
    {
        detail::Waiting waiting(st.attachment->waits());
        rs.reset(st.statement->openCursor(st.status.get(), tra->transaction.get(), input,
                                          input ? st.inputBuffer.data() : nullptr, st.outputMetadata.get(),
                                          0));
    }
    st.status.check();
    auto cursor = std::make_unique<detail::CursorState>();
    cursor->statement = m_state;
    cursor->transaction = std::move(tra);
    cursor->resultSet = std::move(rs);
    cursor->row.resize(st.columns.size());
    st.cursorOpen = true;
    return Cursor(std::move(cursor));
}

std::vector<db::Value> Statement::execute(Transaction& transaction, const std::vector<db::Value>& params) {
    auto& st = *m_state;
    if (st.cursorOpen) throw detail::usage("O comando já tem um cursor aberto.");
    auto tra = detail::TransactionAccessor::state(transaction);
    if (!tra->transaction) throw detail::usage("A transação já foi encerrada.");
    auto& attachment = *st.attachment;
    Firebird::IMessageMetadata* input =
        st.bind(attachment.windows1252Edge ? detail::toUtf8(params) : params, tra->transaction.get());
    const bool hasOutput = !st.columns.empty();
    // Every null flag set first: a statement that returns no row leaves the buffer alone.
    std::fill(st.outputBuffer.begin(), st.outputBuffer.end(), 0);
    const short null = -1;
    for (const auto& c : st.columns) std::memcpy(st.outputBuffer.data() + c.nullOffset, &null, sizeof null);
    detail::Waiting waiting(attachment.waits());
    Firebird::ITransaction* after = st.statement->execute(
        st.status.get(), tra->transaction.get(), input, input ? st.inputBuffer.data() : nullptr,
        hasOutput ? st.outputMetadata.get() : nullptr, hasOutput ? st.outputBuffer.data() : nullptr);
    st.status.check();
    if (!after) tra->ended();  // the statement itself ended the transaction (COMMIT)
    std::vector<db::Value> out;
    if (!hasOutput) return out;
    const detail::BlobContext blobs{st.status, st.attachment->attachment.get(), tra->transaction.get()};
    out.reserve(st.columns.size());
    for (const auto& c : st.columns) {
        out.push_back(detail::decodeColumn(c, st.outputBuffer.data(), blobs));
        if (attachment.windows1252Edge) detail::toWindows1252(c, out.back(), attachment.replacedCharacters);
    }
    return out;
}

}  // namespace manad::fb
