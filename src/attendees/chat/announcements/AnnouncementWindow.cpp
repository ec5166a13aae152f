/*
 * Holds the announcement banner and, on request, the full text in pieces. The banner's text comes
 * with the message, while the full text is read from the room state, which must therefore already
 * hold the same announcement when addMessage runs.
 */
#include "attendees/chat/announcements/AnnouncementWindow.h"

#include "attendees/chat/Links.h"
#include "common/AppContext.h"
#include "ui/text/Markup.h"
#include "ui/text/ShownText.h"

using namespace Qt::StringLiterals;

AnnouncementWindow::AnnouncementWindow(AppContext &oslObj)
    : SkinnedComponent(u"Attendees/chat/announcements/AnnouncementWindowSkin.qml"_s)
    , m_oslObj(oslObj)
{
}

namespace {

QString wholeText(const AppContext &oslObj)
{
    return oslObj.roomState(u"announcement"_s)["text"].toText();
}

} // namespace

void AnnouncementWindow::addMessage(const ChatMessage &message)
{
    m_text = message.text;
    const QString whole = wholeText(m_oslObj);
    // Any difference that shown::markup makes to the full text counts as a cut.
    m_isCut = shown::markup(whole, shown::MESSAGE_LENGTH) != whole;
    // Pieces still on show would belong to the previous announcement.
    stopReadingWhole();
    m_backgroundColor = message.bgcolor.isValid() ? message.bgcolor : QColor(Qt::white);
    m_fontSize = qRound(m_oslObj.constants().fontSizes.at(m_oslObj.myPreferences().chatFontSize));
    emit messageChanged();
}

void AnnouncementWindow::setShown(bool shown)
{
    // Setting the same state again neither signals nor stops a loop.
    if (std::exchange(m_isShown, shown) == shown) {
        return;
    }
    if (!shown) {
        m_oslObj.stopLoop();
        stopReadingWhole();
    }
    emit shownChanged();
}

void AnnouncementWindow::readWhole()
{
    QStringList pieces = shown::pieces(wholeText(m_oslObj), shown::MESSAGE_LENGTH);
    for (QString &piece : pieces) {
        // Splitting can part a tag from its end, so each piece is repaired by itself, and before
        // links::convert, which expects well-formed markup.
        piece = links::convert(markup::wellFormed(piece));
    }
    m_pieces.setStringList(pieces);
    emit readsWholeChanged();
}

void AnnouncementWindow::stopReadingWhole()
{
    if (readsWhole()) {
        m_pieces.setStringList({});
        emit readsWholeChanged();
    }
}
