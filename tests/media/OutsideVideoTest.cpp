/*
 * Plays an outside video in a real web engine and follows the calls that reach the player of the
 * development server's video service. Each change by the presenter must arrive there as the
 * matching call, in order, also after a video has failed and the player had to be loaded again. A
 * second test needs no window and checks how a video's ID is read from a link.
 */
#include "MovieFixture.h"

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

class OutsideVideoInWebEngine : public MovieFixture
{
protected:
    OutsideVideoInWebEngine()
        : MovieFixture("Android", Window::WebEngine::Real)
    {
    }

    /// Waits for the player to be called so, after the call that was waited for last.
    testing::AssertionResult playerGets(const QString &call)
    {
        const QStringList &calls = server.videoService().calls();
        // Other calls in between are passed over. After a match at index 4 the next search starts
        // at 5, so a call that is expected twice must really come twice.
        if (!waitUntil([&] { return calls.indexOf(call, m_nextCall) >= 0; })) {
            return testing::AssertionFailure() << qPrintable(calls.join(u'\n'));
        }
        m_nextCall = calls.indexOf(call, m_nextCall) + 1;
        return testing::AssertionSuccess();
    }

private:
    qsizetype m_nextCall = 0;
};

} // namespace

TEST_F(OutsideVideoInWebEngine, ThePlayerFollowsThePresenter)
{
    int errors = 0;
    QObject::connect(tool.player(), &VideoPlayer::videoError, &tool, [&] { ++errors; });
    context.state.set("curtain", true);
    tool.setInitialMoviePosition(120s);
    present({{"name", "Keynote"}, {"type", 2}, {"url", "abc"}, {"position", 30}, {"state", "PAUSED"}});
    // The video loads at the record's 30: the initial movie position of 120 has no effect here.
    ASSERT_TRUE(playerGets(uR"(loadVideoById ["abc",30])"_s));
    // These follow the report that it plays, which the stand-in gives only when it may make sound unasked.
    ASSERT_TRUE(playerGets(u"pauseVideo []"_s));
    ASSERT_TRUE(playerGets(u"mute []"_s));
    EXPECT_EQ(window.item(u"videoWindow"_s).opacity(), 1);
    EXPECT_EQ(window.rectOf(u"videoWindow"_s).size(), QSizeF(642, 390));

    present({{"state", "PLAYING"}, {"position", 50.5}, {"seekCounter", 1}});
    EXPECT_TRUE(playerGets(u"seekTo [50.5,true]"_s));
    EXPECT_TRUE(playerGets(u"playVideo []"_s));
    tool.muteForECurtain(false);
    EXPECT_TRUE(playerGets(u"unMute []"_s));
    window.screenshot(u"movie-outside"_s);

    // The quote, the bracket and the closing script tag must reach the player as part of one
    // string argument and not end it early.
    present({{"originalName", "b"}, {"url", R"(x"]);player.mute();//'</script>)"}});
    EXPECT_TRUE(playerGets(u"stopVideo []"_s));
    EXPECT_TRUE(playerGets(uR"(loadVideoById ["x\"]);player.mute();//'</script>",50.5])"_s));
    EXPECT_TRUE(waitUntil([&] { return errors == 1; }));

    // The stand-in cannot stop a video that has failed, so the player is loaded anew.
    const QString link = u"http://%1/v/def?version=3"_s.arg(context.settings().videoWebHost());
    present({{"originalName", "c"}, {"url", link}});
    // It is slow to come, and starts where the presenter has got to meanwhile.
    clock.advance(20s);
    EXPECT_TRUE(playerGets(u"new Player []"_s));
    // The position of 50.5 has moved on by the 20 s of waiting, which gives 70.5. A full link is
    // loaded by its address and not by ID.
    EXPECT_TRUE(playerGets(uR"(loadVideoByUrl ["%1",70.5])"_s.arg(link)));
}

TEST(YouTubePlayer, FindsTheIdInALink)
{
    QProcessEnvironment variables;
    variables.insert(u"OSTRELIN_VIDEO_DOMAIN"_s, u"video.example"_s);
    variables.insert(u"OSTRELIN_VIDEO_SHORT_HOST"_s, u"vid.eo"_s);
    variables.insert(u"OSTRELIN_DEFAULT_VIDEO_ID"_s, u"usual"_s);
    const Settings settings(variables);

    // The host matches in any case, but the parameter must be a small v, and the ID keeps its own
    // case. A parameter without an equals sign, such as feature, makes the whole link count as
    // having no ID. On the short host the path is the ID.
    for (const auto &[link, id] : std::initializer_list<std::pair<QString, QString>>{
             {"http://WWW.VIDEO.EXAMPLE/watch?t=5&v=aBc123", "aBc123"},
             {"http://www.video.example/watch", ""},
             {"http://www.video.example/watch?V=abc", ""},
             {"http://www.video.example/watch?v=abc&feature", ""},
             {"http://www.video.example/watch?v=", ""},
             {"http://vid.eo/xyz", "xyz"},
             {"http://vid.eo/", ""},
             {"http://example.org/watch?v=abc", ""},
         }) {
        EXPECT_EQ(YouTubePlayer::getID(settings, link), id) << qPrintable(link);
        // With the last argument set, a link without an ID gives the default from the settings and
        // not an empty string.
        EXPECT_EQ(YouTubePlayer::getID(settings, link, true), id.isEmpty() ? u"usual"_s : id);
    }
}
