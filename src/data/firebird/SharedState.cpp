#include "data/firebird/SharedState.h"

namespace manad::fb::detail {

AttachmentState::~AttachmentState() {
    if (attachment) {
        Status status(*library);
        {
            Waiting waiting(waits());
            attachment->detach(status.get());
        }
        if (status.failed())
            attachment.reset();
        else
            attachment.forget();  // a successful detach frees the object
    }
    watchdog.reset();
}

void TransactionState::rollbackQuietly() noexcept {
    if (!transaction) return;
    if (!attachment->isOpen()) {
        abandon();
        return;
    }
    Status status(*attachment->library);
    {
        Waiting waiting(attachment->waits());
        transaction->rollback(status.get());
    }
    if (status.failed())
        abandon();
    else
        ended();
}

std::vector<Column> describe(Status& status, Firebird::IMessageMetadata* metadata) {
    std::vector<Column> columns;
    if (!metadata) return columns;
    const unsigned count = metadata->getCount(status.get());
    status.check();
    columns.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        Column c;
        const char* alias = metadata->getAlias(status.get(), i);
        const char* field = metadata->getField(status.get(), i);
        c.name = alias && *alias ? alias : (field ? field : "");
        c.type = metadata->getType(status.get(), i) & ~1u;
        c.subType = metadata->getSubType(status.get(), i);
        c.scale = metadata->getScale(status.get(), i);
        c.length = metadata->getLength(status.get(), i);
        c.charSet = metadata->getCharSet(status.get(), i);
        c.offset = metadata->getOffset(status.get(), i);
        c.nullOffset = metadata->getNullOffset(status.get(), i);
        status.check();
        columns.push_back(std::move(c));
    }
    return columns;
}

}  // namespace manad::fb::detail
