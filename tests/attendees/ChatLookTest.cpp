/*
 * Checks on three kinds of screen that the chat's entry line stays usable as the chat fills up:
 * with messages and an announcement at three font sizes, then with a question and its answer, then
 * with the chat set to large. One helper takes a screenshot of each of these scenes and measures
 * it. The scenes build on one another within a single room, so their order matters.
 */
#include "support/ClientTest.h"

class ChatLook : public ClientTest, public testing::WithParamInterface<ScreenKind>
{
protected:
    ChatLook()
        : ClientTest({GetParam()})
    {
    }

    /// The entry line is within the chat and large enough for a finger, and some list is left above it.
    void expectUsable(const QString &scene)
    {
        client.sync();
        window.settle();
        client.sync();
        window.screenshot(QString("chat-%1-%2").arg(GetParam().name, scene));
        // The limits scale with the screen's density: at a factor of 2 the entry line must be 80
        // pixels high.
        const double dp = client.app.ui().densityFactor();
        const QRectF entry = window.rectOf("messageBox");
        EXPECT_TRUE(window.rectOf("chatManager").contains(entry)) << scene.toStdString();
        EXPECT_GE(entry.height(), 40 * dp) << scene.toStdString();
        EXPECT_GE(entry.width(), 90 * dp) << scene.toStdString();
        EXPECT_GE(window.rectOf("messagesContainer").height(), 50 * dp) << scene.toStdString();
    }
};

TEST_P(ChatLook, IsUsableAtEveryFontSizeAndWithQuestions)
{
    server.room().properties.set("welcomeMsg", "welcome to the quarterly review.");
    client.enter();
    const auto from = [](const char *name, const char *text, Value::Record fields = {}) {
        fields.merge({{"type", 0}, {"authorName", name}, {"authorRole", 1}, {"text", text}});
        return fields;
    };
    server.room().say(from("Bob Stone", "Will the slides be shared?", {{"q", true}}));
    server.room().say(from("Pat Senior", "Yes, at www.example.org/slides", {{"color", "1F5BC4"}}));
    server.room().say(from("Mia Chen", "Great, thank you :)"));
    setKey("announcement", from("Pat", "We take a <b>short break</b> at 11:00.", {{"bgcolor", 0xFFF3C4}}));
    window.fill("messageBox", "Me too");
    // Size 1 comes last and so stays in force for the scenes that follow.
    for (const int size : {0, 2, 1}) {
        client.app.myPreferences().chatFontSize = size;
        client.app.savePreferences();
        expectUsable(QString("font%1").arg(size));
    }

    setKey("qnaSession", Value::Record{{"maxQuestions", 3}});
    window.screenshot(QString("chat-%1-invitation").arg(GetParam().name));
    window.tap("newQBtn");
    window.type("When is the next release?");
    window.press(Qt::Key_Return);
    client.sync();
    // The answer refers to its question by number, so the question has to be sent and synced
    // first.
    call("qnaAnswer", {from("Pat Senior", "In March.", {{"qNo", 1}})});
    expectUsable("question");

    client.room().layout().setChatSize(RoomLayout::CHAT_LARGE);
    window.tap("Chat");
    expectUsable("full");
}

// The name of each screen is part of its screenshots' names, which keeps the pictures of the three
// runs apart.
INSTANTIATE_TEST_SUITE_P(Screens, ChatLook, testing::Values(TABLET, PHONE_LANDSCAPE, PHONE_PORTRAIT));
