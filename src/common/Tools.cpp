#include "common/Tools.h"

#include "common/AppContext.h"
#include "common/Assets.h"

#include <QRandomGenerator>
#include <QTextBoundaryFinder>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace Tools {

namespace {

/// The service's own form of escaping: by 16-bit unit, not by UTF-8 byte.
QString percentEscape(const QString &text)
{
    QString escaped;
    for (const QChar character : text) {
        const int code = character.unicode();
        if ((code < 0x80 && character.isLetterOrNumber()) || QStringView(u"@*_+-./").contains(character)) {
            escaped += character;
        } else {
            escaped += QString::asprintf(code <= 0xFF ? "%%%02X" : "%%u%04X", code);
        }
    }
    return escaped;
}

bool namesServiceApplication(const QString &text)
{
    return text.startsWith("proj"_L1) || text.startsWith("tvpx"_L1);
}

WindowMode modeByFileType(const QString &address)
{
    static const QStringList documents{u"doc"_s, u"ppt"_s, u"xls"_s, u"pdf"_s, u"txt"_s, u"pps"_s, u"bmp"_s};
    static const QStringList pictures{u"jpg"_s, u"png"_s, u"gif"_s, u"swf"_s};

    const QString extension = address.mid(address.lastIndexOf(u'.') + 1, 3).toLower();
    const bool isDownload = address.contains("/sharedfolders/"_L1) && !pictures.contains(extension);
    return isDownload || documents.contains(extension) ? NEW_WINDOW : IFRAME_WINDOW;
}

void openWithSystem(Device &device, const QString &address)
{
    if (const auto webAddress = network::webAddress(address)) {
        device.openAddress(*webAddress);
    } else if (const QUrl url(address);
               url.scheme() == "mailto"_L1 || namesServiceApplication(url.scheme())) {
        device.openAddress(url);
    }
}

} // namespace

bool readBit(const Value &value, int bit)
{
    return ((value.toInt32() >> bit) & 1) == 1;
}

QString htmlEscape(const QString &text)
{
    return text.trimmed().replace(u'&', "&amp;"_L1).replace(u'<', "&lt;"_L1).replace(u'>', "&gt;"_L1);
}

QString htmlUnescape(const QString &markup)
{
    QXmlStreamReader reader("<text>"_L1 + markup + "</text>"_L1);
    reader.readNextStartElement();
    return reader.readElementText();
}

QString addUserInfoAsQueryString(const QString &address, const Value::Record &loginInfo)
{
    QStringList fields;
    for (const auto name : {"firstName"_L1, "lastName"_L1, "email"_L1, "customData"_L1}) {
        fields.append(name + u'=' + percentEscape(loginInfo[name].toText()));
    }
    return address + (address.contains(u'?') ? u'&' : u'?') + fields.join(u'&');
}

std::chrono::milliseconds getConnectDelay(double numberOfUsers, double factor)
{
    const double longest = 100 * factor * std::sqrt(std::max(numberOfUsers, 1.0));
    return std::chrono::milliseconds(std::llround(QRandomGenerator::global()->bounded(longest)));
}

void navigateTo(AppContext &oslObj, const QString &address, WindowMode mode, const QString &location,
                double wRatio, double hRatio)
{
    if (address.startsWith("mailto"_L1)) {
        mode = KT_WINDOW;
    } else if (mode == IFRAME_WINDOW_OR_NEW_WINDOW) {
        mode = modeByFileType(address);
    }

    if (mode == IFRAME_WINDOW) {
        oslObj.showHTMLIFrame(address, location, wRatio, hRatio);
    } else if (mode == KT_WINDOW || mode == NEW_WINDOW) {
        openWithSystem(oslObj.device(), checkURLFormat(address));
    }
}

QString checkURLFormat(const QString &address)
{
    const bool hasScheme =
        address.startsWith("http"_L1) || address.startsWith("mail"_L1) || namesServiceApplication(address);
    return hasScheme ? address : "http://"_L1 + address;
}

QString getFileExtension(const QString &name, const QString &address)
{
    return address.isEmpty() ? name.section(u'.', -1) : u"html"_s;
}

QString getFileTypeIcon(const QString &extension)
{
    static const std::pair<Assets::Name, QStringList> icons[]{
        {Assets::FILETYPE_DOC, {u"doc"_s, u"docx"_s}},
        {Assets::FILETYPE_HTML, {u"html"_s}},
        {Assets::FILETYPE_IMAGE, {u"gif"_s, u"png"_s, u"jpg"_s, u"bmp"_s}},
        {Assets::FILETYPE_PDF, {u"pdf"_s}},
        {Assets::FILETYPE_PPT, {u"ppt"_s, u"pptx"_s, u"pps"_s, u"ppsx"_s}},
        {Assets::FILETYPE_ZIP, {u"zip"_s, u"7z"_s, u"rar"_s, u"tar"_s}},
        {Assets::FILETYPE_MUSIC, {u"mp3"_s, u"wmv"_s}},
        {Assets::FILETYPE_MOVIE, {u"mp4"_s, u"mkv"_s, u"flv"_s, u"avi"_s, u"mov"_s, u"mpeg"_s, u"mpg"_s}},
        {Assets::FILETYPE_XLS, {u"xls"_s, u"xlsx"_s}},
    };

    QString type = extension.toLower();
    if (const qsizetype dot = type.indexOf(u'.'); dot >= 0) {
        type.remove(dot, 1);
    }
    for (const auto &[icon, types] : icons) {
        if (types.contains(type)) {
            return icon;
        }
    }
    return Assets::FILETYPE_DEFAULT;
}

bool rightAfterLogin(const AppContext &oslObj)
{
    const auto startTime = oslObj.room().startTime;
    return startTime && oslObj.clock().elapsed() < *startTime + 10s;
}

QString getMessageUserName(const AppContext &oslObj, const QString &name, double role)
{
    const RoomProperties &room = oslObj.roomProperties();
    const bool isShortened =
        room.chatOnSide || (room.showOnlyFirstName && !oslObj.room().iAmModerator && role <= 1);
    return isShortened ? throughFirstInitial(name) : name;
}

QString throughFirstInitial(const QString &name)
{
    const qsizetype initial = name.indexOf(u' ') + 1;
    if (initial >= name.size()) {
        return name;
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, name);
    finder.setPosition(initial);
    return name.first(std::max(finder.toNextBoundary(), initial));
}

} // namespace Tools
