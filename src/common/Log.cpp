#include "common/Log.h"

#include "platform/device/Clock.h"

using namespace Qt::StringLiterals;

Log::Log(const Clock &clock)
    : m_clock(clock)
{
}

void Log::add(const QString &text)
{
    m_text += m_clock.now().time().toString(u"H:m:s") + " - "_L1 + text + "\r\n"_L1;
    emit changed();
}
