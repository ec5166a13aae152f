#pragma once

#include "platform/amf/Value.h"

#include <QRandomGenerator>

/// Values of every type, odd ones most of all, from a seed, so that a failure can be had again.
class RandomValues
{
public:
    explicit RandomValues(quint32 seed)
        : m_random(seed)
    {
    }

    /// Any value: a plain one, or a list or record of them a few levels deep.
    Value any(int depth = 0);
    /// The value with its structure kept and some of its parts replaced, dropped or added.
    Value mutation(const Value &value, int depth = 0);
    /// Up to five arguments of a call.
    Value::List arguments();
    bool chance(int percent) { return m_random.bounded(100) < percent; }
    qsizetype below(qsizetype limit) { return m_random.bounded(limit); }

private:
    Value plain();

    QRandomGenerator m_random;
};
