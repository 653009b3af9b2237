#include "data/firebird/Status.h"

#include "data/api/DatabaseError.h"

#include <cstring>
#include <vector>

namespace manad::fb {

namespace {

// A status text longer than this is cut: no server message comes near it.
constexpr std::size_t kLongestMessage = 1u << 20;

struct ErrorFacts {
    long iscCode = 0;
    std::string sqlState;
};

// Walks the argument pairs of the vector: the first gds code is the error's own code
// (later codes only add detail), and the SQLSTATE travels as its own argument.
ErrorFacts readFacts(const ISC_STATUS* v) {
    ErrorFacts facts;
    while (v && *v != isc_arg_end) {
        const ISC_STATUS kind = *v++;
        switch (kind) {
            case isc_arg_gds:
                if (facts.iscCode == 0) facts.iscCode = static_cast<long>(*v);
                ++v;
                break;
            case isc_arg_sql_state:
                if (facts.sqlState.empty() && *v) facts.sqlState = reinterpret_cast<const char*>(*v);
                ++v;
                break;
            case isc_arg_cstring:  // length, then pointer
                v += 2;
                break;
            default:
                ++v;
                break;
        }
    }
    return facts;
}

}  // namespace

Status::Status(const ClientLibrary& library)
    : m_library(library), m_status(library.master()->getStatus()), m_wrapper(m_status.get()) {}

bool Status::failed() const {
    return (m_wrapper.getState() & Firebird::IStatus::STATE_ERRORS) != 0;
}

std::string Status::message() {
    // The client library leaves the buffer unterminated when the text fills it (a long
    // database path does): read at most the buffer, and give a text that filled it a
    // larger one so that the end of the message, the cause, is not lost.
    std::string text;
    for (std::size_t size = 2048;; size *= 4) {
        std::vector<char> buffer(size, '\0');
        m_library.master()->getUtilInterface()->formatStatus(buffer.data(), static_cast<unsigned>(size),
                                                             &m_wrapper);
        const std::size_t length = ::strnlen(buffer.data(), size);
        text.assign(buffer.data(), length);
        if (length < size - 1 || size >= kLongestMessage) break;
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

void Status::check() {
    if (!failed()) return;
    ErrorFacts facts = readFacts(m_wrapper.getErrors());
    if (facts.sqlState.empty())
        facts.sqlState = m_library.sqlState(reinterpret_cast<const std::intptr_t*>(m_wrapper.getErrors()));
    std::string text = message();
    m_wrapper.init();
    throw db::DatabaseError(db::DatabaseError::Kind::Server, std::move(text), facts.iscCode,
                            std::move(facts.sqlState));
}

}  // namespace manad::fb
