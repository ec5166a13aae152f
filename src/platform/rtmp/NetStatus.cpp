/*
 * Builds statuses from an info record; notice and error go through fromInfo too, so level and code
 * are read back from the record they carry.
 */
#include "platform/rtmp/NetStatus.h"

NetStatus NetStatus::fromInfo(const Value &info)
{
    return {info["level"].toText(), info["code"].toText(), info};
}

NetStatus NetStatus::notice(const QString &code)
{
    return fromInfo(Value::Record{{"level", "status"}, {"code", code}});
}

NetStatus NetStatus::error(const QString &code)
{
    return fromInfo(Value::Record{{"level", "error"}, {"code", code}});
}

bool NetStatus::isError() const
{
    return level == u"error";
}
