#include "data/firebird/Transaction.h"

#include "data/api/DatabaseError.h"
#include "data/firebird/SharedState.h"

namespace manad::fb {

namespace {

void requireActive(detail::TransactionState* state) {
    if (state && state->transaction && !state->attachment->isOpen()) {
        // The server ended it with the connection; only our handle is left to free.
        state->abandon();
    }
    if (!state || !state->transaction)
        throw db::DatabaseError(db::DatabaseError::Kind::Usage, "A transação já foi encerrada.");
}

}  // namespace

Transaction::Transaction(std::shared_ptr<detail::TransactionState> state, TransactionAccess access)
    : m_state(std::move(state)), m_access(access) {}
Transaction::Transaction(Transaction&&) noexcept = default;
Transaction& Transaction::operator=(Transaction&&) noexcept = default;

// The state rolls back when its last holder (this or an open cursor) lets it go; ending it
// here keeps "rolled back at the end of the scope" true even while a cursor lingers.
Transaction::~Transaction() {
    if (m_state) m_state->rollbackQuietly();
}

void Transaction::commit() {
    requireActive(m_state.get());
    Status status(*m_state->attachment->library);
    {
        detail::Waiting waiting(m_state->attachment->waits());
        m_state->transaction->commit(status.get());
    }
    status.check();
    m_state->ended();  // a successful commit releases the handle
}

void Transaction::rollback() {
    requireActive(m_state.get());
    Status status(*m_state->attachment->library);
    {
        detail::Waiting waiting(m_state->attachment->waits());
        m_state->transaction->rollback(status.get());
    }
    if (status.failed()) {
        m_state->abandon();
        status.check();
    }
    m_state->ended();
}

bool Transaction::isActive() const {
    return m_state && m_state->transaction && m_state->attachment->isOpen();
}

}  // namespace manad::fb
