/*
 * Reads a client's playback at both ends: the server's record of plays and viewers, and the sound
 * that comes out of the client's mixer. The questions put to the server settle first, so that they
 * do not miss requests still on their way.
 */
#include "MediaProbe.h"

#include "common/AppContext.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

void devserver::PrintTo(const Play &play, std::ostream *out)
{
    *out << play.name.toStdString() << " from " << play.start.count() << " ms";
}

MediaProbe::MediaProbe(devserver::Server &server, AppContext &client)
    : listener(client.mixer())
    , m_server(server)
    , m_client(client)
{
}

devserver::Packets MediaProbe::flv(const QString &arguments) const
{
    return devserver::packets::fromFlvFile(clips.make(u"clip.flv"_s, arguments));
}

void MediaProbe::settle()
{
    // News reaches the client, its stream gets an id, and its play reaches the server: a turn for each.
    for (int turn = 0; turn < 3; ++turn) {
        processEvents();
        const auto answered = std::make_shared<bool>(false);
        // The flag is shared with the callback, since a failed wait returns from here while the
        // request may still be open.
        m_client.nc().request(u"createStream"_s, [answered](const auto &) { *answered = true; });
        ASSERT_TRUE(waitUntil([&] { return *answered; }));
    }
}

QList<Play> MediaProbe::newPlays()
{
    settle();
    const QList<Play> &all = m_server.streams().plays();
    // The old count is used and the new one stored in one step: with 2 seen of 3, mid(2) leaves
    // the third play.
    return all.mid(std::exchange(m_playsSeen, all.size()));
}

qsizetype MediaProbe::viewers(const QString &name)
{
    settle();
    return m_server.streams().viewerCount(name);
}

qsizetype MediaProbe::timesLogged(const QString &text) const
{
    return m_client.log().text().count(text);
}

bool MediaProbe::staysSilent()
{
    // Silence has to be measured on 300 ms of fresh output, as a mixer that has put out nothing
    // has no peak either.
    listener.forget();
    return waitUntil([this] { return listener.length() >= 300ms; }) && listener.peak() == 0;
}
