/*
 * Runs RtmpStream against the development server over real sockets and checks the order of what it
 * reports. The constructor ties the packet, status and data signals to one list, heard, and
 * takeHeard settles both sides before emptying it, so an expected string is the whole history
 * since the last call. Calls made before establish wait for the connection. The tests also look at
 * the calls that the server recorded.
 */
#include "platform/rtmp/RtmpStream.h"

#include "platform/rtmp/Vectors.h"
#include "platform/rtmp/WireFixture.h"

using testing::ElementsAre;

namespace {

class RtmpStreamTest : public WireFixture
{
protected:
    RtmpStreamTest()
    {
        // Audio and video leave only their timestamp, so the two look alike in heard.
        const auto notePacket = [this](quint32 timestamp) { heard.append(QString::number(timestamp)); };
        QObject::connect(stream.get(), &RtmpStream::audioReceived, &clock, notePacket);
        QObject::connect(stream.get(), &RtmpStream::videoReceived, &clock, notePacket);
        // Drops the part before the first dot: "NetStream.Play.Start" is heard as "Play.Start".
        QObject::connect(stream.get(), &RtmpStream::status, &clock,
                         [this](const NetStatus &status) { heard.append(status.code.section(u'.', 1)); });
        QObject::connect(stream.get(), &RtmpStream::dataReceived, &clock,
                         [this](quint32, const QString &name) { heard.append(name); });

        // Far enough apart that real time never reaches the next one.
        streams.addRecording(u"talk"_s, {devserver::packets::data(0, u"onMetaData"_s),
                                         devserver::packets::video(0, "\x12key"),
                                         devserver::packets::video(100'000, "\x22inter"),
                                         devserver::packets::video(200'000, "\x12key"),
                                         devserver::packets::audio(300'000, "\xb2voice")});
    }

    /// What the stream has reported since the last call.
    std::string takeHeard()
    {
        settle();
        return std::exchange(heard, {}).join(u' ').toStdString();
    }

    devserver::Streams &streams = server.streams();
    // The connection belongs to the base fixture, so it is built before the stream and outlives
    // it.
    std::unique_ptr<RtmpStream> stream = std::make_unique<RtmpStream>(*connection);
    QStringList heard;
};

} // namespace

TEST_F(RtmpStreamTest, PlaysPausesAndSeeksARecording)
{
    stream->setBufferLength(150s);
    stream->play(u"talk"_s, 0ms);
    stream->pause(0ms);
    establish();
    settle();
    // The buffer of 150 s covers the packets at 0 and 100,000 ms but not the one at 200,000, which
    // is heard only after the seek.
    EXPECT_EQ(takeHeard(), "Play.Reset Play.Start onMetaData 0 100000 Pause.Notify");

    stream->resume(1500ms);
    stream->seek(50s);
    EXPECT_EQ(takeHeard(), "Unpause.Notify Seek.Notify onMetaData 200000 300000 onPlayStatus Play.Stop");
    EXPECT_THAT(media.calls(u"pause"_s), ElementsAre(Value::List{true, 0}, Value::List{false, 1500}));

    stream->play(u"missing"_s, 2500ms);
    EXPECT_EQ(takeHeard(), "Play.StreamNotFound");
    EXPECT_EQ(media.calls(u"play"_s).last(), (Value::List{"missing", 2500}));
}

TEST_F(RtmpStreamTest, HearsOnlyItsOwnLiveStreamAndGetsANewIdAfterAReconnection)
{
    RtmpStream other(*connection);
    establish();
    // The other stream asks first and so takes id 1; its packets at 0 must not show up in heard.
    other.play(u"talk"_s);
    stream->play(u"cam"_s, RtmpStream::LIVE_ONLY);
    settle();
    streams.publish(u"cam"_s).send(devserver::packets::audio(40, "\xb2voice"));
    EXPECT_EQ(takeHeard(), "Play.Reset Play.Start Play.PublishNotify 40");

    // The id that was the other stream's is the first one free now.
    devserver::Peer &client = establish();
    stream->play(u"cam"_s, RtmpStream::LIVE_ONLY);
    settle();
    RtmpMessage aggregate = WireVector::named("aggregate").toMessage();
    aggregate.streamId = 1;
    client.send(aggregate);
    // An audio message without a payload is not reported, so no 99 is expected below.
    client.send({RtmpMessage::Type::Audio, 1, 99, {}});
    streams.unpublish(u"cam"_s);
    EXPECT_EQ(takeHeard(), "Play.Reset Play.Start 0 40 Play.UnpublishNotify");

    // Destroys the stream inside its own signal. The constructor's slot was connected earlier and
    // runs first, so "0" is still noted; the aggregate's second video, at 40, finds no stream.
    QObject::connect(stream.get(), &RtmpStream::videoReceived, &clock, [this] { stream.reset(); });
    client.send(aggregate);
    EXPECT_EQ(takeHeard(), "0");
    EXPECT_EQ(streams.viewerCount(u"cam"_s), 0);
}

TEST_F(RtmpStreamTest, GivesBackAnIdThatComesTooLate)
{
    establish();
    stream->play(u"talk"_s);
    stream->close();
    // The temporary stream is gone at the end of this statement, before the server can answer its
    // request for an id. Both ids, 1 and 2, must then be deleted and no play sent.
    RtmpStream(*connection).play(u"talk"_s);
    EXPECT_EQ(takeHeard(), "");
    EXPECT_TRUE(streams.plays().isEmpty());
    EXPECT_THAT(media.calls(u"deleteStream"_s), ElementsAre(Value::List{1}, Value::List{2}));
}
