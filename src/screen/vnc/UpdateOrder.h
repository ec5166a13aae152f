#pragma once

#include <QtGlobal>

#include <algorithm>
#include <optional>

/// Watches the running numbers of a share's updates.
class UpdateOrder
{
public:
    /// Takes the next update's number. One missing number in a share is let pass; a second one, however much
    /// later, is a gap. A lower number than expected is simply followed.
    bool areWeMissedAnyUpdates(qint32 updateIndex)
    {
        m_lastUpdateIndex =
            m_lastUpdateIndex ? std::min<qint64>(*m_lastUpdateIndex + 1, updateIndex) : updateIndex;
        return updateIndex - *m_lastUpdateIndex > 1;
    }

private:
    std::optional<qint64> m_lastUpdateIndex;
};
