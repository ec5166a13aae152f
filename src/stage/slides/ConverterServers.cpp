#include "stage/slides/ConverterServers.h"

#include "platform/amf/Value.h"

#include <QRandomGenerator>

namespace slides {

namespace {

/// A service has a handful, and each costs three requests for a slide that is missing.
constexpr qsizetype MAX_CONVERTER_SERVERS = 100;

} // namespace

QStringList converterServers(const Value &fileInfo, const QStringList &defaults)
{
    const Value named = fileInfo["converterServers"];
    if (named.isNothing()) {
        return defaults;
    }
    QStringList servers;
    for (const Value &server : named.toList().mid(0, MAX_CONVERTER_SERVERS)) {
        servers.append(server["ip"].toText());
    }
    return servers;
}

QStringList shuffled(QStringList servers, QRandomGenerator &random)
{
    QStringList order;
    while (!servers.isEmpty()) {
        const auto lastIndex = static_cast<double>(servers.size() - 1);
        order.append(servers.takeAt(qRound(random.generateDouble() * lastIndex)));
    }
    return order;
}

} // namespace slides
