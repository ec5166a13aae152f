/*
 * Replays recorded messages into the client of ScreenClientFixture and compares what it shows with
 * the recorded picture and cursor. play() feeds the messages in order and, for a late join, hands
 * over the stream state on the way. The tests then also look at the requests gathered in
 * statesWanted and fullImagesWanted.
 */
#include "screen/Capture.h"
#include "screen/ScreenClientFixture.h"

using namespace Qt::StringLiterals;

namespace {

class Captures : public ScreenClientFixture
{
protected:
    void play(const Capture &capture, bool isWrapped)
    {
        // One client serves all captures of a test, so requests from the capture before must not
        // count.
        statesWanted.clear();
        client.connect(capture.settings);
        for (const auto &[data, incremental, updateIndex] : capture.messages) {
            client.vncData(isWrapped ? rfbbytes::wrapped(data) : data, incremental, updateIndex);
            // With a historyUpdate of 5 the state is handed over right after update 6, so it comes
            // later than the update it belongs to.
            if (capture.historyUpdate && updateIndex == *capture.historyUpdate + 1) {
                client.onTightStatus(capture.tightStatus);
            }
        }
        finishReading();
    }

    void expectCursor(const Capture &capture) const
    {
        const VNCCursor &cursor = client.screen()->cursor();
        EXPECT_EQ(cursor.hotSpot(), capture.cursorHotSpot);
        // Alpha8 keeps the opacity alone, so the outlines must agree while the colours are not
        // compared.
        EXPECT_EQ(cursor.shape().convertToFormat(QImage::Format_Alpha8),
                  capture.cursor.convertToFormat(QImage::Format_Alpha8));
    }
};

TEST_F(Captures, EachEndsWithItsServersOwnPictureAndCursor)
{
    ASSERT_FALSE(Capture::names().isEmpty());
    for (const QString &name : Capture::names()) {
        SCOPED_TRACE(name.toStdString());
        const Capture capture = Capture::load(name);
        play(capture, false);

        EXPECT_LE(meanError(client.screen()->screenData(), capture.picture), capture.tolerance);
        expectCursor(capture);
        EXPECT_EQ(fullImagesWanted, 0) << log.last().toStdString();
        // Only a Tight share has stream state to ask for.
        const std::optional<qint32> stateWanted =
            capture.settings.useTightEncoding ? capture.historyUpdate : std::nullopt;
        EXPECT_THAT(statesWanted, testing::SizeIs(stateWanted ? 1 : 0));
        EXPECT_EQ(client.initialTightInflaterIndex(), stateWanted);
    }
}

TEST_F(Captures, MessagesWrappedInZlibDrawTheSame)
{
    const Capture capture = Capture::load(u"hextile32"_s);
    play(capture, true);
    EXPECT_EQ(client.screen()->screenData(), capture.picture);
}

} // namespace
