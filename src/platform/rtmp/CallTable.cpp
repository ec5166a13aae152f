/*
 * Keeps handlers in a hash by name and calls the one a name selects; an unknown name and a handler
 * without a result both give std::nullopt.
 */
#include "platform/rtmp/CallTable.h"

CallTable::CallTable(std::initializer_list<std::pair<QAnyStringView, Handler>> entries)
{
    // When a name is listed twice, the later entry wins.
    for (const auto &[name, handler] : entries) {
        add(name, handler);
    }
}

void CallTable::add(QAnyStringView name, const Handler &handler)
{
    m_handlers.insert(name.toString(), handler);
}

std::optional<Value> CallTable::invoke(const QString &name, const CallArguments &arguments) const
{
    // The copy shares the handlers and keeps them alive.
    const auto handlers = m_handlers;
    const auto handler = handlers.constFind(name);
    return handler == handlers.cend() ? std::nullopt : handler->m_function(arguments);
}
