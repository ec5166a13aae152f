/*
 * Runs the scripted meeting by turning timeline cues into what the room shows. The constructor
 * fills the room and sets the timeline to its start; the first client to join the room's state
 * sets it running, and the last to leave stops it and winds it back. In between, cues arrive at
 * onCue(), which chats, shares the screen or shows the movie. Derived classes decide how a round
 * begins and how a share starts, through rewind() and startShare().
 */
#include "devserver/demo/Show.h"

#include "devserver/demo/Footage.h"

#include <QImage>

using namespace Qt::StringLiterals;
using std::chrono::milliseconds;

namespace devserver {

namespace {

constexpr auto MOVIE_NAME = "harbour"_L1;
constexpr auto MOVIE_FILE = "harbour.flv"_L1;
constexpr int ROOM_MOVIE_TYPE = 1;
constexpr int SOUND_ON_ANNOUNCEMENTS_AND_POLLS = 0b11;

Cues scriptedCues(const cues::Production &production)
{
    return cues::fromScript(script::parse(QString::fromUtf8(footage::read(u":/demo/script.txt"_s))),
                            production);
}

} // namespace

Show::Show(Server &server, const Options &options, bool isRecorded)
    : m_server(server)
    , m_presenter(packets::fromFlvFile(options.footage.filePath(u"presenter.flv"_s)))
    , m_share(server, {footage::DESKTOP_SIZE, 32, true},
              parseScreenRecording(footage::read(options.footage.filePath(u"desktop.rfb"_s))))
    , m_timeline(server.clock(), server.objects(), scriptedCues({isRecorded, options.site}), options.speed)
{
    furnishRoom(options);
    // This comes before the connections below, so activities that begin at time zero are not
    // reported to onCue() while the derived part of the object does not exist yet.
    m_timeline.moveTo({});
    connect(&m_timeline, &Timeline::cued, this, &Show::onCue);
    connect(&server.media(), &MediaServer::clientAccepted, this, &Show::welcome);
    connect(&server.objects(), &SharedObjects::joined, this, &Show::onJoined);
}

void Show::furnishRoom(const Options &options)
{
    const auto made = [&options](const QString &name) {
        return footage::read(options.footage.filePath(name));
    };

    m_server.room().properties.merge({{"website", options.site + "/shares"_L1},
                                      {"endMarketingURL", options.site + "/goodbye"_L1},
                                      {"sharedFolderTab", 1},
                                      {"audioNotificationPreference", SOUND_ON_ANNOUNCEMENTS_AND_POLLS}});

    QList<QImage> slides;
    // The slide files count from 1, and the list keeps their order.
    for (int number = 1; number <= footage::SLIDE_COUNT; ++number) {
        slides.append(QImage::fromData(made(u"slide%1.png"_s.arg(number))));
    }
    m_server.room().state().set(u"ss_fileInfo"_s, m_server.serveSlides(u"spring"_s, slides));

    const QByteArray movie = made(u"movie.flv"_s);
    // The same bytes serve twice: parsed into packets for streaming, and whole for the web server
    // below.
    m_server.streams().addRecording(MOVIE_NAME, packets::fromFlv(movie));
    // Some devices fetch a movie as a file.
    m_server.web().serve(u"/MovieConverter/iOS/*"_s, movie);
    m_server.room().properties.set("HTTPServerIP", m_server.webHost());

    FolderServer &folder = m_server.folder();
    folder.addFile(u"Spring meeting.pdf"_s, made(u"slides.pdf"_s), "application/pdf");
    folder.addFile(u"Monthly output.csv"_s, footage::read(u":/demo/site/output.csv"_s), "text/plain");
    folder.addLink(u"Share offer.html"_s, options.site + "/shares"_L1);
}

void Show::welcome(Peer &client)
{
    // Worked out anew for each arrival, since the movie's position moves on with the timeline.
    updateJoinInfo();
    connect(&client, &Peer::closed, this, &Show::onLeft);
}

void Show::onJoined(const QString &objectName, Peer &client)
{
    // The signal comes for other shared objects too; only the room's state counts as attending.
    if (objectName != "roomState_so"_L1) {
        return;
    }
    // The exchange sets the flag and tests its old value in one step. Only the first attendee
    // starts a round; those who come later find it under way and are sent the history instead.
    if (std::exchange(m_isAttended, true)) {
        m_server.room().sendHistory(client);
        return;
    }
    // The round is rewound before the timeline runs, so time counts from wherever rewind() leaves
    // it.
    rewind();
    m_timeline.setRunning(true);
    emit began();
}

void Show::onLeft()
{
    if (!m_server.media().clients().isEmpty()) {
        return;
    }
    m_timeline.setRunning(false);
    // Besides resetting the time, this ends activities that were going on: their undefined values
    // reach onCue(), which stops the share or removes the movie. Chat is said directly to the room
    // and is not in the timeline's scene, so it is cleared separately.
    m_timeline.moveTo({});
    m_server.room().clearChat();
    m_server.room().state().remove(u"recastPaused"_s);
    // A client that closes without anyone having joined the room's state leaves the flag false,
    // and no signal goes out.
    if (std::exchange(m_isAttended, false)) {
        emit deserted();
    }
}

void Show::onCue(const QString &name, const Value &value)
{
    if (name == "chat"_L1) {
        m_server.room().say(Room::chatMessage(value.at(0), value.at(1).toText()));
    } else if (name == "screen"_L1) {
        // For an activity, an undefined value means that it has ended. Otherwise the value is the
        // share's start time in milliseconds.
        value.isUndefined() ? m_share.stop() : startShare(milliseconds(value.toInt32()));
    } else if (name == "movie"_L1) {
        value.isUndefined() ? m_server.room().state().remove(u"movieInfo"_s) : showMovie();
    } else if (name == "end"_L1) {
        m_server.room().clearChat();
        // The timeline is not stopped here, and ended() goes out only after the rewind, so its
        // listeners find the next round already set up.
        rewind();
        emit ended();
    }
}

void Show::updateJoinInfo()
{
    m_server.room().joinInfo.set("initialMoviePosition", moviePosition());
}

void Show::showMovie()
{
    m_server.room().state().set(u"movieInfo"_s, Value::Record{{"name", QString(MOVIE_FILE)},
                                                              {"originalName", QString(MOVIE_FILE)},
                                                              {"displayname", "A day on the harbour"},
                                                              {"type", ROOM_MOVIE_TYPE},
                                                              {"state", "PLAYING"},
                                                              {"position", 0}});
}

double Show::moviePosition() const
{
    const auto now = static_cast<double>(m_timeline.position().count());
    // The activity's value is the timeline position at which the movie began: begun at 60,000 ms
    // and asked at 90,000 ms, the result is 30 seconds. With no movie on, `now` stands in for the
    // start and the result is 0.
    return (now - m_timeline.activity(u"movie"_s).numberOr(now)) / 1000;
}

} // namespace devserver
