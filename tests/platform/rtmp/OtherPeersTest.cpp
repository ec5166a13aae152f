// Client and development server share their codec, so each is also tried against a peer that we did not
// write.

#include "platform/rtmp/RtmpStream.h"
#include "platform/rtmp/WireFixture.h"
#include "support/Clips.h"
#include "support/Nginx.h"

#include <QProcess>

namespace {

// Adds a generated clip with sound and pictures to the wire fixture. Both directions use it: nginx
// serves it to our client, and our server serves its packets to ffmpeg.
class OtherPeers : public WireFixture
{
protected:
    // Must stay declared before the clip, whose initializer calls it.
    Clips clips;
    /// Its noisy pictures span many chunks each.
    const QString clip =
        clips.make(u"clip.flv"_s, Clips::tone(400, 1)
                                      + u" -f lavfi -i testsrc=d=1:r=10:s=320x240,noise=alls=60"
                                        " -c:v flv -q:v 4 -g 5 -c:a nellymoser -ar 16000"_s);
};

/// The payloads of one type, which no server may change.
QByteArrayList payloadsOf(const devserver::Packets &packets, RtmpMessage::Type type)
{
    QByteArrayList payloads;
    for (const RtmpMessage &packet : packets) {
        if (packet.type == type) {
            payloads.append(packet.payload);
        }
    }
    return payloads;
}

// Compares audio and video apart, each in its order, so neither timestamps nor the interleaving of
// the two count. The least of 10 packets keeps two empty lists from passing as equal; the clip's
// one second at 10 pictures a second just provides them. A failure prints the two counts, not the
// payloads.
void expectSameMedia(const devserver::Packets &received, const devserver::Packets &sent)
{
    for (const RtmpMessage::Type type : {RtmpMessage::Type::Audio, RtmpMessage::Type::Video}) {
        EXPECT_GE(payloadsOf(sent, type).size(), 10);
        EXPECT_TRUE(payloadsOf(received, type) == payloadsOf(sent, type))
            << payloadsOf(received, type).size() << " packets of " << payloadsOf(sent, type).size();
    }
}

} // namespace

TEST_F(OtherPeers, ClientPlaysAFileFromNginx)
{
    const Nginx nginx(clips.folder());
    RtmpStream stream(*connection);
    devserver::Packets received;
    QStringList codes;
    QObject::connect(&stream, &RtmpStream::audioReceived, &clock,
                     [&](quint32 time, const QByteArray &packet) {
                         received.append(devserver::packets::audio(time, packet));
                     });
    QObject::connect(&stream, &RtmpStream::videoReceived, &clock,
                     [&](quint32 time, const QByteArray &packet) {
                         received.append(devserver::packets::video(time, packet));
                     });
    QObject::connect(&stream, &RtmpStream::status, &clock,
                     [&](const NetStatus &status) { codes.append(status.code); });

    connection->connectTo(nginx.recordedAddress(), {Value::Record{{"name", "Ann"}}, "secret", false});
    ASSERT_EQ(takeStatus().code, NetStatus::CONNECT_SUCCESS);
    // No answer to this call is awaited. That the play after it succeeds shows that the connection
    // outlived it.
    connection->call(u"hello"_s, {Value::Record{{"text", "in AMF3"}}});
    stream.setBufferLength(5s);
    stream.play(u"clip.flv"_s, 0ms);
    // The comparison has to wait for the stop, as before it only a part of the packets may have
    // arrived.
    ASSERT_TRUE(waitUntil([&] { return codes.contains(u"NetStream.Play.Stop"); }));
    expectSameMedia(received, devserver::packets::fromFlvFile(clip));

    stream.seek(400ms);
    EXPECT_TRUE(waitUntil([&] { return codes.contains(u"NetStream.Seek.Notify"); }));
    // The same stream object is closed and used again, now for a file that the folder does not
    // hold.
    stream.close();
    stream.play(u"missing.flv"_s, 0ms);
    EXPECT_TRUE(waitUntil([&] { return codes.contains(u"NetStream.Play.StreamNotFound"); }));

    connection->connectTo(nginx.recordedAddress() + u"-not"_s);
    EXPECT_EQ(takeStatus().code, NetStatus::CONNECT_FAILED);
}

TEST_F(OtherPeers, FfmpegPlaysFromTheDevelopmentServerOverBothProtocols)
{
    const devserver::Packets content = devserver::packets::fromFlvFile(clip);
    server.streams().addRecording(u"clip"_s, content);
    for (const Port port : {Port::Rtmp, Port::Rtmpt}) {
        const QString copy = clips.folder() + u"/copy.flv"_s;
        QProcess ffmpeg;
        // Copying the codecs passes the packets on without encoding them anew, which is what lets
        // their payloads be compared. The second round writes to the same path, so ffmpeg must
        // overwrite without asking.
        ffmpeg.start(u"ffmpeg"_s, {u"-nostdin"_s, u"-v"_s, u"error"_s, u"-y"_s, u"-i"_s,
                                   media.address(u"test/clip"_s, port), u"-c"_s, u"copy"_s, copy});
        ASSERT_TRUE(waitUntil([&] { return ffmpeg.state() == QProcess::NotRunning; }));
        ASSERT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().data();
        // Shows that ffmpeg really came in by this round's protocol, as the media alone would look
        // the same over either.
        EXPECT_EQ(media.connects().last().port, port);
        expectSameMedia(devserver::packets::fromFlvFile(copy), content);
    }
}
