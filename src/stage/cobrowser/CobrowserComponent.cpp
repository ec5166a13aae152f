#include "stage/cobrowser/CobrowserComponent.h"

#include "common/AppContext.h"
#include "platform/device/NetworkAccess.h"

using namespace Qt::StringLiterals;

namespace {

constexpr auto NO_PAGE_MESSAGE = "No web page is being shown yet."_L1;
constexpr auto REFUSED_PAGE_MESSAGE = "This page cannot be shown."_L1;
constexpr auto UNPLAYABLE_FILE_MESSAGE = "This file cannot be shown."_L1;

/// Web servers refuse request lines longer than 8 KiB unless told otherwise, and seldom take more than
/// 64 KiB; an address beyond that fetches no page, and only weighs on the web view.
constexpr qsizetype MAX_ADDRESS_LENGTH = 64 * 1024;

bool namesMovieFile(const QString &address)
{
    return address.section(u'?', 0, 0).endsWith(".SWF"_L1, Qt::CaseInsensitive);
}

} // namespace

CobrowserComponent::CobrowserComponent(AppContext &oslObj)
    : ImageCanvasComponent(oslObj, u"Stage/cobrowser/CobrowserSkin.qml"_s)
    , m_message(NO_PAGE_MESSAGE)
{
    // A movie file does not come over the connection, but the room that shows it is over: it falls silent
    // with the room's streams, and keeps its picture until the room view goes.
    connect(&oslObj, &AppContext::connectionEnded, this, [this] {
        if (m_movie) {
            m_movie->stop();
        }
    });
}

void CobrowserComponent::loadPage()
{
    showAddress(oslObj().roomState("cobrowserInfo")["url"].toText());
}

void CobrowserComponent::roomEndingCleanup()
{
    showAddress({});
}

void CobrowserComponent::showAddress(const QString &address)
{
    m_movie.reset();
    const QUrl url(address.size() <= MAX_ADDRESS_LENGTH ? address : QString());
    if (!network::isWebAddress(url)) {
        m_page.clear();
        setMessage(address.isEmpty() ? NO_PAGE_MESSAGE : REFUSED_PAGE_MESSAGE);
        return;
    }
    if (namesMovieFile(address)) {
        m_page.clear();
        playMovie(url);
    } else {
        m_page.load(address);
    }
    setMessage({});
}

void CobrowserComponent::playMovie(const QUrl &address)
{
    m_movie = std::make_unique<FileStream>(oslObj().mixer());
    connect(m_movie.get(), &MediaStream::failed, this, [this] { setMessage(UNPLAYABLE_FILE_MESSAGE); });
    connect(m_movie.get(), &MediaStream::completed, this, [this] {
        // A file of scripts and drawings ends before it has begun.
        if (m_movie->pictureSize().isEmpty() && m_movie->time().count() <= 0) {
            setMessage(UNPLAYABLE_FILE_MESSAGE);
        }
    });
    m_movie->play(oslObj().http(), address);
}

void CobrowserComponent::setMessage(const QString &message)
{
    m_message = message;
    emit changed();
}
