#pragma once

#include "platform/amf/Value.h"

#include <QHash>

#include <functional>
#include <optional>
#include <type_traits>

/// The arguments of a call. One that the caller left out reads as undefined.
class CallArguments
{
public:
    CallArguments(Value::List values = {})
        : m_values(std::move(values))
    {
    }

    Value operator[](qsizetype index) const { return m_values.value(index); }
    qsizetype size() const { return m_values.size(); }
    const Value::List &values() const { return m_values; }

private:
    Value::List m_values;
};

/// The functions that a peer may call, by name. It can reach nothing else.
///
///     CallTable{
///         {"endRoom", [this](const CallArguments &arguments) { endRoom(arguments[0].toInt32()); }},
///         {"onBWCheck", [] { return 0; }},
///         {"onBWDone", [] {}},
///     }
class CallTable
{
public:
    /// Takes `const CallArguments &` or nothing, and returns its result for the peer or nothing.
    class Handler
    {
    public:
        template <typename Function>
            requires std::is_invocable_v<Function, const CallArguments &>
        Handler(Function function)
            : m_function([function](const CallArguments &arguments) mutable -> std::optional<Value> {
                if constexpr (std::is_void_v<decltype(function(arguments))>) {
                    function(arguments);
                    return std::nullopt;
                } else {
                    return Value(function(arguments));
                }
            })
        {
        }

        template <typename Function>
            requires(std::is_invocable_v<Function> && !std::is_invocable_v<Function, const CallArguments &>)
        Handler(Function function)
            : Handler([function](const CallArguments &) mutable { return function(); })
        {
        }

    private:
        friend class CallTable;
        std::function<std::optional<Value>(const CallArguments &)> m_function;
    };

    CallTable() = default;
    CallTable(std::initializer_list<std::pair<QAnyStringView, Handler>> entries);

    /// Replaces any handler of that name.
    void add(QAnyStringView name, const Handler &handler);
    bool contains(const QString &name) const { return m_handlers.contains(name); }
    QStringList names() const { return m_handlers.keys(); }

    /// Runs the handler, if there is one, and returns its result, if it has one. The handler may change or
    /// destroy the table.
    std::optional<Value> invoke(const QString &name, const CallArguments &arguments) const;

private:
    QHash<QString, Handler> m_handlers;
};
