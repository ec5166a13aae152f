/*
 * Plays media files from memory and over HTTP through a stream into a mixer, and checks what is
 * heard, shown and reported. Tests advance playing by mixing, mostly until a condition holds, and
 * read the outcome from a listener on the mixer and a log on the stream. Ordinary files come from
 * a real nginx, while a small socket server gives the replies that it wouldn't: one without an end
 * and one that is cut short.
 */
#include "platform/playback/FileStream.h"

#include "support/Clips.h"
#include "support/Listener.h"
#include "support/Nginx.h"
#include "support/Printers.h"
#include "support/StreamLog.h"
#include "support/TestDevice.h"
#include "support/Wait.h"

#include <QDir>
#include <QTcpServer>
#include <QTcpSocket>

#include <gmock/gmock.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

class FileStreamTest : public testing::Test
{
protected:
    // Counts from the completions so far, so an earlier playing can't satisfy it. It has to be
    // called before the end is reached, or it waits for a completion that has already been logged.
    bool playsToTheEnd()
    {
        const int before = log.completions;
        return mixUntil(mixer, [&] { return log.completions > before; });
    }

    /// Answers one request with `reply`, and leaves the connection open unless told to hang up.
    QUrl serveOnce(const QByteArray &reply, bool hangsUp = false)
    {
        // Removes the handler of an earlier call, which would otherwise also answer the next
        // connection, with the old reply.
        QObject::disconnect(&server, &QTcpServer::newConnection, &server, nullptr);
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, reply, hangsUp] {
            // Stays null until somebody connects, which lets a test prove that no request was
            // made.
            socket = server.nextPendingConnection();
            // Single shot, so a request that arrives in pieces is still answered once.
            QObject::connect(
                socket, &QTcpSocket::readyRead, socket,
                [this, reply, hangsUp] {
                    socket->write(reply);
                    if (hangsUp) {
                        // Qt sends what is still waiting to be written before it closes the
                        // connection.
                        socket->disconnectFromHost();
                    }
                },
                Qt::SingleShotConnection);
        });
        return QUrl(u"http://127.0.0.1:%1/"_s.arg(server.serverPort()));
    }

    // The order matters: the listener and the stream are built on the mixer and the log on the
    // stream, and they are destroyed in reverse.
    Clips clips;
    TestDevice device;
    QTcpServer server;
    QTcpSocket *socket = nullptr;
    AudioMixer mixer;
    Listener listener{mixer};
    FileStream stream{mixer};
    StreamLog log{stream};
};

} // namespace

TEST_F(FileStreamTest, MixesSoundsAtTheirVolumesAndRepeatsThem)
{
    clips.make(u"low.wav"_s, Clips::tone(400, 0.2));
    clips.make(u"high.mp3"_s, Clips::tone(800, 0.3) + u"-ac 1"_s);
    FileStream other(mixer);
    other.setVolume(0.4);
    other.play(clips.read(u"high.mp3"_s));
    // The 4 counts the repeats after the first playing, so 5 x 200 ms make the 1000 ms of 400 Hz
    // expected below.
    stream.play(clips.read(u"low.wav"_s), 4);

    ASSERT_TRUE(playsToTheEnd());
    // The log follows only the one stream, so the end of the other sound is judged by what was
    // heard of it.
    ASSERT_TRUE(mixUntil(mixer, [&] { return listener.heard(800) >= 280ms; }));
    EXPECT_NEAR(listener.heard(400).count(), 1000, 30);
    EXPECT_NEAR(listener.level(400), Clips::TONE_LEVEL, 0.02);
    EXPECT_NEAR(listener.level(800), Clips::TONE_LEVEL * 0.4, 0.02);
}

TEST_F(FileStreamTest, SeeksInAMovieOverHttpWithAndWithoutRanges)
{
    // The noise makes the file several windows long, and its index is at its end.
    clips.make(u"movie.mp4"_s,
               Clips::tone(400, 8, 100) + Clips::colour("red", 6, {256, 192})
                   + Clips::colour("blue", 2, {256, 192})
                   + u"-filter_complex [1][2]concat,noise=c0s=20:c0f=t -c:v libx264 -preset ultrafast "
                     "-qp 0 -g 10"_s);
    // Guards the premise of the test: a file that compressed too well would fit in fewer windows
    // and the seeks would prove less.
    ASSERT_GT(clips.read(u"movie.mp4"_s).size(), 4'000'000);
    const Nginx nginx(clips.folder());

    // The same steps must work where the server can send from any offset and where it can only
    // send the file from its start.
    for (const QUrl &address :
         {nginx.fileAddress(u"movie.mp4"_s), nginx.fileAddressWithoutRanges(u"movie.mp4"_s)}) {
        SCOPED_TRACE(qPrintable(address.toString()));
        stream.play(device.http(), address);
        ASSERT_TRUE(mixUntil(
            mixer, [&] { return hasColour(stream.picture(), Qt::red) && listener.heard(400) > 50ms; }));
        EXPECT_EQ(log.data(MediaStream::META_DATA).last().arguments[0]["width"], Value(256));

        stream.pause();
        stream.seek(7.3s);
        // The picture has to change while the stream is still paused; blue begins at 6 s.
        ASSERT_TRUE(mixUntil(mixer, [&] { return hasColour(stream.picture(), Qt::blue); }));
        EXPECT_EQ(stream.time(), 7300ms);
        listener.forget();
        stream.resume();
        ASSERT_TRUE(playsToTheEnd());
        // The pitch rises by 100 Hz each second, so 7.3 s lies in the second of 1100 Hz, of which
        // 700 ms are left.
        EXPECT_NEAR(listener.heard(1100).count(), 700, 80);

        // Seeks back after the end without a new play. Second 2 sounds at 600 Hz and its picture
        // is red.
        stream.seek(2s);
        EXPECT_TRUE(mixUntil(
            mixer, [&] { return hasColour(stream.picture(), Qt::red) && listener.heard(600) > 50ms; }));
        // Otherwise the 400 Hz heard here would satisfy the first wait for the next address.
        listener.forget();
    }
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

TEST_F(FileStreamTest, PlaysARadioThatNeverEndsAndHangsUpWhenClosed)
{
    clips.make(u"radio.mp3"_s, Clips::tone(400, 6) + u"-b:a 128k -write_xing 0"_s);
    // The reply gives no length, so only a hang-up could mark its end, and the server leaves the
    // connection open.
    stream.play(device.http(), serveOnce("HTTP/1.0 200 OK\r\n\r\n" + clips.read(u"radio.mp3"_s)));
    ASSERT_TRUE(mixUntil(mixer, [&] { return listener.heard(400) > 500ms; }));

    stream.close();
    // Seen from the server's side: closing the stream must end the download, not merely silence
    // it.
    EXPECT_TRUE(waitUntil([&] { return socket->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(log.completions, 0);
}

TEST_F(FileStreamTest, ADownloadThatBreaksOffIsAnErrorAndNoCompletion)
{
    clips.make(u"cut.mp3"_s, Clips::tone(400, 2) + u"-b:a 128k"_s);
    // Two seconds at 128 kbit/s are about 32,000 bytes, far short of the 900,000 promised.
    const QByteArray cut = "HTTP/1.1 200 OK\r\nContent-Length: 900000\r\n\r\n" + clips.read(u"cut.mp3"_s);
    // Whether Qt calls a hang-up an error depends on when it sees it: after it has read the last bytes, or
    // with them.
    for (const bool hangsUpWithTheReply : {false, true}) {
        SCOPED_TRACE(hangsUpWithTheReply ? "hangs up with the reply" : "hangs up while it plays");
        log.errors.clear();
        const int completions = log.completions;
        stream.play(device.http(), serveOnce(cut, hangsUpWithTheReply));
        if (!hangsUpWithTheReply) {
            // Sound proves that the reply is being played before the connection is cut.
            ASSERT_TRUE(mixUntil(mixer, [&] { return listener.heard(400) > 0ms; }));
            socket->disconnectFromHost();
        }
        ASSERT_TRUE(mixUntil(mixer, [&] { return !log.errors.isEmpty(); }));
        // Longer than the two seconds of sound, so a completion that came after the error would be
        // counted too.
        mixFor(mixer, 3s);
        EXPECT_EQ(log.completions, completions);
    }
}

TEST_F(FileStreamTest, PlaysNothingButTheMediaFileAtAWebAddress)
{
    const QString secret = clips.make(u"secret.mp3"_s, Clips::tone(400, 1));
    const Nginx nginx(clips.folder());
    const auto playlist = [](const QByteArray &entry) {
        return "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXT-X-MEDIA-SEQUENCE:0\n#EXTINF:1,\n" + entry
               + "\n#EXT-X-ENDLIST\n";
    };
    clips.write(u"local.m3u8"_s, playlist("file://" + secret.toUtf8()));
    // The address is that of the socket server, so fetching this entry would set `socket`.
    clips.write(u"remote.m3u8"_s, playlist(serveOnce({}).toEncoded() + "secret.mp3"));
    clips.write(u"script.mp4"_s, "ffconcat version 1.0\nfile secret.mp3\n");
    const QString oldFolder = QDir::currentPath();
    // The script names its file without a folder, so the name must resolve from here for the
    // refusal to mean anything.
    QDir::setCurrent(clips.folder());

    for (const QUrl &address : {QUrl::fromLocalFile(secret), nginx.fileAddress(u"missing.mp3"_s),
                                nginx.fileAddress(u"local.m3u8"_s), nginx.fileAddress(u"remote.m3u8"_s),
                                nginx.fileAddress(u"script.mp4"_s)}) {
        log.errors.clear();
        stream.play(device.http(), address);
        // An expectation rather than an assertion, since returning early would leave the process
        // in the clips' folder.
        EXPECT_TRUE(mixUntil(mixer, [&] { return !log.errors.isEmpty(); })) << qPrintable(address.toString());
    }
    QDir::setCurrent(oldFolder);
    EXPECT_EQ(listener.peak(), 0);
    EXPECT_EQ(socket, nullptr);
    EXPECT_TRUE(mixer.isIdle());
}
