/*
 * Turns the lines of a script into a list of cues sorted by time. Each line goes through take(),
 * which finds the verb in a table and runs its function, and that function appends cues through
 * write() or change(). Some verbs leave state behind for later lines, such as who has entered,
 * which board is open and where the pointer is, so the lines must come in script order. Gestures
 * and typing spread their cues around the line's time, and finish() puts the whole list in order
 * at the end.
 */
#include "devserver/demo/Cues.h"

#include "devserver/demo/Footage.h"
#include "devserver/screen/ScreenVideo.h"

#include <QMap>
#include <QPointF>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using std::chrono::milliseconds;

namespace devserver {

namespace {

constexpr auto ROOM_STATE = "roomState_so"_L1;
constexpr auto USERS = "users_so"_L1;
constexpr auto WHITEBOARD = "wb1_so"_L1;
constexpr auto ANNOTATIONS = "wb2_so"_L1;

constexpr auto TYPING_TIME = 2s;
/// A hand's movement is sent in so many steps.
constexpr int GESTURE_STEPS = 12;
// Twelve steps make a movement last 480 ms, and the first lands 40 ms after the time of its line.
constexpr auto GESTURE_STEP_TIME = 40ms;
constexpr int HIDDEN_LASER_X = -100;
constexpr int ANNOUNCEMENT_CHAT_TYPE = 1;

const QMap<QString, int> ROLES{{u""_s, 1}, {u"presenter"_s, 2}, {u"moderator"_s, 3}};
const QMap<QString, int> STATUSES{{u"none"_s, 0}, {u"great"_s, 6}, {u"yes"_s, 7}};
const QMap<QString, int> INKS{
    {u""_s, -1},           {u"amber"_s, 0xF6A821}, {u"coral"_s, 0xE4572E}, {u"green"_s, 0x2E8B6A},
    {u"mint"_s, 0xDFF1E8}, {u"sun"_s, 0xFDE9B8},   {u"teal"_s, 0x0F3D3E},
};

// Throws for a word that is not in the table. The check is needed because operator[] on a const
// QMap gives a default value for a missing key, so a misspelt ink would quietly become 0.
template <typename T>
T lookUp(const QMap<QString, T> &table, const QString &word)
{
    if (!table.contains(word)) {
        throw std::runtime_error("The script has an unknown word: " + word.toStdString());
    }
    return table[word];
}

/// Turns the lines of a script, taken in order, into cues. There is a function for each verb.
class CueWriter
{
public:
    explicit CueWriter(cues::Production production)
        : m_production(std::move(production))
    {
    }

    void take(const ScriptLine &line)
    {
        // The line must be stored before verbs() is called, because building the table already
        // reads its first argument.
        m_line = line;
        lookUp(verbs(), line.verb)();
    }

    Cues finish()
    {
        // A box drawn at 10 s writes cues until 10.48 s, so a line at 10.2 s falls in between. The
        // sort is stable because turnTo() needs cues of the same time to keep the order in which
        // they were written.
        std::ranges::stable_sort(m_cues, {}, &Cue::time);
        return m_cues;
    }

private:
    QMap<QString, std::function<void()>> verbs()
    {
        const QString first = m_line.text(0);
        return {
            {u"lower"_s,
             [=, this] {
                 write(ROOM_STATE, "curtain", Value::Record{{"text", first}});
             }},
            // The client counts five seconds down before it shows the stage.
            {u"raise"_s, [this] { write(ROOM_STATE, "curtain", {}); }},
            {u"end"_s, [this] { write(Cue::MOMENT, "end", {}); }},
            // Only a replay does this: it leaves out what is of no use afterwards.
            {u"skip"_s, [=, this] { write(Cue::MOMENT, "skip", script::parseTime(first).count()); }},

            {u"enter"_s, [this] { enter(); }},
            {u"leave"_s, [this] { write(USERS, person()["userID"].toText(), {}); }},
            {u"status"_s, [this] { change(person()["userID"], "status", lookUp(STATUSES, m_line.text(1))); }},
            {u"onAir"_s, [this] { setOnAir(true); }},
            {u"offAir"_s, [this] { setOnAir(false); }},
            // The words are in the presenter's stream already.
            {u"say"_s, [] {}},
            {u"chat"_s, [this] { chat(); }},
            {u"announce"_s, [this] { announce(); }},
            {u"questions"_s, [this] { questions(); }},
            {u"presence"_s, [this] { write(Cue::MOMENT, "presence", m_line.number(0)); }},
            {u"poll"_s, [this] { poll(); }},
            {u"vote"_s,
             [=, this] {
                 write(Cue::MOMENT, "vote", Value::List{first, m_line.number(1)});
             }},
            {u"results"_s, [this] { write(Cue::MOMENT, "results", {}); }},

            {u"slide"_s, [this] { slide(); }},
            {u"whiteboard"_s, [this] { openBoard("myWhiteBoard", WHITEBOARD, 1); }},
            {u"screen"_s, [this] { startActivity("myLiveImage", u"screen"_s); }},
            {u"movie"_s, [this] { startActivity("myMoviePlayer", u"movie"_s); }},
            {u"browse"_s, [this] { browse(); }},
            {u"notes"_s, [this] { notes(); }},

            {u"box"_s, [this] { figure(u"RE"_s, 3); }},
            {u"ring"_s, [this] { figure(u"CI"_s, 4); }},
            {u"arrow"_s, [this] { figure(u"AR"_s, 4); }},
            {u"highlight"_s,
             [this] {
                 drag(u"HL"_s, {m_line.number(2), 0}, 44, u"amber"_s, {});
             }},
            {u"write"_s, [this] { label(); }},
            {u"laser"_s, [this] { laser(); }},
        };
    }

    void write(const QString &object, QAnyStringView key, const Value &value, milliseconds offset = {})
    {
        m_cues.append({m_line.time + offset, object, key.toString(), value});
    }

    // Writes one field of a person's record and leaves the rest alone, whereas write() replaces
    // the whole record or removes it.
    void change(const Value &userId, const char *field, const Value &value, milliseconds offset = {})
    {
        m_cues.append({m_line.time + offset, USERS, userId.toText(), value, QString::fromLatin1(field)});
    }

    // Places count from 0 in order of entry: a live meeting gives 7, 8, 9 and a recording -7, -8,
    // -9. The second to enter a live meeting thus gets MODERATOR_ID.
    int userId(qsizetype place) const
    {
        return (m_production.isRecorded ? -1 : 1) * (cues::PRESENTER_ID + static_cast<int>(place));
    }

    Value person() const { return lookUp(m_people, m_line.text(0)); }
    QPointF place() const { return {m_line.number(0), m_line.number(1)}; }

    /// enter HANDLE NAME [ROLE]
    void enter()
    {
        const int role = lookUp(ROLES, m_line.text(2));
        Value::Record profile{{"userID", userId(m_people.size())},
                              {"name", m_line.text(1)},
                              {"role", role},
                              {"permissions", role > 1 ? 0b111 : 0}};
        if (m_production.isRecorded) {
            profile.merge({{"recastStreamID", 0}, {"recastStreamStartTimes", Value::List{0}}});
        }
        // The first to enter is the presenter, whose name shape() puts into each shape. Both this
        // test and the id above depend on the newcomer not being in m_people yet.
        if (m_people.isEmpty()) {
            m_presenterName = m_line.text(1);
        }
        m_people.insert(m_line.text(0), profile);
        write(USERS, profile["userID"].toText(), profile);
    }

    void setOnAir(bool on)
    {
        change(userId(0), "speaking", on);
        change(userId(0), "showingCamera",
               on ? Value(Value::Record{{"videoDetached", false}}) : Value(false));
    }

    /// chat HANDLE TEXT
    void chat()
    {
        // The typing mark is set two seconds ahead and cleared just before the text: a chat line
        // at 30 s gives one cue at 28 s and two at 30 s.
        const Value author = person();
        change(author["userID"], "typing", true, -TYPING_TIME);
        change(author["userID"], "typing", false);
        write(Cue::MOMENT, "chat", Value::List{author, m_line.text(1)});
    }

    /// announce [TEXT]; without a text the announcement is taken down.
    void announce()
    {
        const Value::Record message{
            {"text", m_line.text(0)}, {"type", ANNOUNCEMENT_CHAT_TYPE}, {"bgcolor", INKS[u"sun"_s]}};
        write(ROOM_STATE, "announcement", m_line.arguments.isEmpty() ? Value() : message);
    }

    /// questions [LIMIT]; without a limit the session closes. Nobody would answer in a replay.
    void questions()
    {
        const bool isOpen = !m_line.arguments.isEmpty() && !m_production.isRecorded;
        write(ROOM_STATE, "qnaSession", isOpen ? Value::Record{{"maxQuestions", m_line.number(0)}} : Value());
    }

    /// poll [QUESTION CHOICE...]; without a question the poll ends.
    void poll()
    {
        // The script's order is kept, the question first and then the choices, as Poll::open()
        // expects.
        const Value::List texts(m_line.arguments.cbegin(), m_line.arguments.cend());
        write(Cue::ACTIVITY, "poll", texts.isEmpty() ? Value() : Value(texts));
    }

    void turnTo(const char *tool)
    {
        write(ROOM_STATE, "imagesTabNavigatorID", tool);
        // An activity on stage ends with a cue that has no value. The exchange empties the name in
        // the same step, so that the next turn does not end it again.
        if (!m_stageActivity.isEmpty()) {
            write(Cue::ACTIVITY, std::exchange(m_stageActivity, {}), {});
        }
    }

    /// It lasts until the stage turns to another tool, and its value is the time of its start.
    void startActivity(const char *tool, const QString &activity)
    {
        // This has to come before the new name is stored, or turnTo() would end the activity that
        // is just starting.
        turnTo(tool);
        m_stageActivity = activity;
        write(Cue::ACTIVITY, activity, m_line.time.count());
    }

    // The drawing verbs write to the board that was opened last, so a script opens a board before
    // it draws. The board stays in force when the stage turns to a tool without one.
    void openBoard(const char *tool, const QString &object, int number)
    {
        turnTo(tool);
        m_boardObject = object;
        m_boardNumber = number;
        write(object, "activeBoardNb", number);
    }

    void slide()
    {
        const int number = m_line.text(0).toInt();
        // The location counts slides from 0 and the board counts from 1: slide 3 is sent as
        // location 2 with board 3.
        write(ROOM_STATE, "ss_curLocation", Value::Record{{"slide", number - 1}});
        openBoard("mySlideShow", ANNOTATIONS, number);
    }

    void browse()
    {
        turnTo("myCobrowser");
        write(ROOM_STATE, "cobrowserInfo", Value::Record{{"url", m_production.site + m_line.text(0)}});
    }

    void notes()
    {
        turnTo("myNotes");
        // The page is read while the cues are made, so a file that cannot be read throws here and
        // not in the middle of a show.
        const QByteArray markup = footage::read(":/demo/site/"_L1 + m_line.text(0));
        write(ROOM_STATE, "notes", Value::Record{{"cHTML", zlibStream(markup)}});
    }

    /// Late joiners stack the shapes in the order of their keys.
    QString newShapeKey() { return u"%1_%2"_s.arg(m_boardNumber).arg(++m_shapeCount, 3, 10, QChar(u'0')); }

    QString shape(const QString &kind, const Value::List &particulars) const
    {
        QStringList fields{m_presenterName, kind, m_line.text(0), m_line.text(1)};
        for (const Value &particular : particulars) {
            fields.append(particular.toText());
        }
        return fields.join("~&"_L1);
    }

    /// Pulls a shape out from the line's place to its full extent.
    void drag(const QString &kind, QPointF extent, int thickness, const QString &ink, const QString &fill)
    {
        // One key serves all the steps, so each write replaces the one before and a single shape
        // grows. With an extent of 240 by 120, step 6 writes 120 by 60 at 240 ms, and step 12 the
        // full size at 480 ms.
        const QString key = newShapeKey();
        for (int step = 1; step <= GESTURE_STEPS; ++step) {
            const QPointF end = extent * step / GESTURE_STEPS;
            write(m_boardObject, key,
                  shape(kind, {end.x(), end.y(), thickness, lookUp(INKS, ink), lookUp(INKS, fill)}),
                  step * GESTURE_STEP_TIME);
        }
    }

    /// VERB X Y WIDTH HEIGHT INK [FILL]
    void figure(const QString &kind, int thickness)
    {
        drag(kind, {m_line.number(2), m_line.number(3)}, thickness, m_line.text(4), m_line.text(5));
    }

    /// write X Y SIZE INK TEXT
    void label()
    {
        write(m_boardObject, newShapeKey(),
              shape(u"TE"_s, {0, 0, m_line.number(2), lookUp(INKS, m_line.text(3)), -1, m_line.text(4)}));
    }

    /// laser [X Y]; without a place the pointer goes out.
    void laser()
    {
        const auto point = [this](QPointF at, milliseconds offset) {
            write(m_boardObject, "laserXY", Value::List{at.x(), at.y(), cues::PRESENTER_ID}, offset);
        };
        if (m_line.arguments.isEmpty()) {
            // With the place forgotten, the next laser line does not sweep in from where the
            // pointer went out.
            m_laser.reset();
            point({HIDDEN_LASER_X, 0}, {});
            return;
        }
        // Takes the last place as the start and stores the new one. On the way from 100,100 to
        // 220,160, step 3 points at 130,115 after 120 ms. If the pointer was out, start and end
        // are the same place.
        const QPointF from = std::exchange(m_laser, place()).value_or(place());
        for (int step = 1; step <= GESTURE_STEPS; ++step) {
            point(from + (place() - from) * step / GESTURE_STEPS, step * GESTURE_STEP_TIME);
        }
    }

    cues::Production m_production;
    ScriptLine m_line{};
    Cues m_cues;
    // Profiles by handle, as they were on entering. Leaving takes nobody out, so the size, which
    // numbers the next to enter, does not shrink.
    QMap<QString, Value> m_people;
    QString m_presenterName;
    QString m_stageActivity;
    QString m_boardObject;
    int m_boardNumber = 0;
    // Runs on across all boards: if the third shape of a script is on board 2, its key is 2_003.
    // The zeros keep the keys in drawing order as text, up to 999 shapes on a board.
    int m_shapeCount = 0;
    std::optional<QPointF> m_laser;
};

} // namespace

Cues cues::fromScript(const Script &script, const Production &production)
{
    CueWriter writer(production);
    for (const ScriptLine &line : script) {
        writer.take(line);
    }
    return writer.finish();
}

} // namespace devserver
