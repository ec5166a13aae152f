/*
 * Supplies three doors, each a way for a picture from the server to reach the client's screen, and
 * the pictures to send through them. For each door, enter brings the client to the place, send
 * puts the bytes on the local web server and then gives the client a reason to fetch them, and
 * outcome is asked repeatedly until it has an answer. An empty answer means wait; true or false is
 * final.
 */
#include "whole/PictureDoors.h"

#include "attendees/users/User.h"
#include "stage/ImagesManagerComponent.h"
#include "stage/slides/SlideShowComponent.h"
#include "support/PictureSamples.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using samples::Kind;

namespace {

constexpr int LISTED_USERS = 16;

/// Seen or not.
QQuickItem *anyItemNamed(QQuickItem &top, const QString &name)
{
    // Searches depth first, the top item included, and returns the first match or null.
    if (top.objectName() == name) {
        return &top;
    }
    for (QQuickItem *child : top.childItems()) {
        if (QQuickItem *found = anyItemNamed(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

/// The logo takes no room, and is not seen, while it has no picture.
QQuickItem &logoOf(TestClient &client)
{
    QQuickItem *logo = anyItemNamed(*client.stage.contentItem(), u"companyLogo"_s);
    if (logo == nullptr) {
        throw std::runtime_error("The login form has no logo");
    }
    return *logo;
}

} // namespace

namespace doors {

// The header declares these constants extern; without that, a const here would be visible in this
// file only.
const Door USERS{
    "UsersPictures",
    [](TestClient &client) { client.enter(); },
    [](TestClient &client, const QByteArray &picture) {
        // Served before the users are added, as a row may ask for its picture as soon as it
        // appears.
        client.server.web().serve(u"/get_image.php"_s, picture);
        // Ids go on from one send to the next, 1 to 16 and then 17 to 32, so each picture is sent
        // for users that the client has not met.
        static int lastID = 0;
        for (int user = 0; user < LISTED_USERS; ++user) {
            const int id = ++lastID;
            client.server.room().users().set(
                QString::number(id),
                Value::Record{
                    {"userID", id}, {"name", u"Guest %1"_s.arg(id)}, {"role", 2}, {"hasPicture", true}});
        }
        client.sync();
    },
    [](TestClient &client) -> std::optional<bool> {
        // A row asks for its user's picture, and the list makes rows only for the users in view.
        const QList<QQuickItem *> rows = client.window.findAll(u"userRow"_s);
        qsizetype pictures = 0;
        for (const QQuickItem *row : rows) {
            const User &user = *row->property("user").value<User *>();
            // Still undecided: a picture is promised but not there. Without the promise, the
            // missing picture counts as not shown.
            if (user.image().isNull() && user.profile()["hasPicture"].toBool()) {
                return std::nullopt;
            }
            pictures += !user.image().isNull();
        }
        // Needs a picture in each row: 7 pictures in 8 rows is false, and so is an empty list.
        return !rows.isEmpty() && pictures == rows.size();
    },
};

const Door SLIDES{
    "Slides",
    [](TestClient &client) {
        // Set before the client enters, so that it joins with the slides already in front.
        client.server.room().state().set(u"imagesTabNavigatorID"_s, "mySlideShow");
        client.server.room().state().set(u"ss_curLocation"_s, Value::Record{{"slide", 0}});
        client.enter();
    },
    [](TestClient &client, const QByteArray &picture) {
        // One picture answers whatever slide is asked for.
        client.server.web().serve(u"/pptShow/*"_s, picture);
        // A new name for each send, talk 1 and then talk 2, makes it a different file to the
        // client.
        static int files = 0;
        client.server.room().state().set(
            u"ss_fileInfo"_s,
            Value::Record{{"fileName", u"talk %1"_s.arg(++files)},
                          {"version", 4},
                          {"converterServers", Value::List{Value::Record{{"ip", client.server.webHost()}}}}});
        client.sync();
    },
    [](TestClient &client) -> std::optional<bool> {
        const SlideShowComponent &slides = *client.components().myImagesManager.mySlideShow;
        if (slides.isLoading()) {
            return std::nullopt;
        }
        // Neither loading nor showing is not yet a failure: the client may be between two
        // attempts, so only the line in the log settles it.
        if (!slides.property("slide").value<QImage>().isNull()) {
            return true;
        }
        // Each attempt fails alike, until the only server is given up.
        return client.app.log().text().contains(u"Could not load ppt."_s) ? std::optional(false)
                                                                          : std::nullopt;
    },
};

const Door LOGO{
    "CompanyLogo",
    [](TestClient &client) {
        // A small plain picture comes first, because the logo can only be waited for while it has
        // one.
        client.server.web().serve(u"/get_image.php"_s,
                                  samples::encoded(samples::filled({8, 8}, Qt::red), "png"));
        client.open(devserver::Server::link());
        if (!client.window.waitFor(u"companyLogo"_s)) {
            throw std::runtime_error("The login form shows no logo");
        }
    },
    [](TestClient &client, const QByteArray &picture) {
        client.server.web().serve(u"/get_image.php"_s, picture);
        // The path stays the same, so serving other bytes tells the client nothing; this change is
        // what prompts it to ask again.
        logoOf(client).setProperty("type", 1);
    },
    [](TestClient &client) -> std::optional<bool> {
        const QQuickItem &logo = logoOf(client);
        if (logo.property("loading").toBool()) {
            return std::nullopt;
        }
        return !logo.property("empty").toBool();
    },
};

const QList<Pair> &pairs()
{
    // Made at the first call and then kept, since encoding pictures this large is slow.
    static const QList<Pair> all = [] {
        // 4096 by 4096 at 16 bits a channel takes 8 bytes a pixel, 128 MiB decoded. The twin comes
        // from the same photo, so the two differ only in depth.
        const QImage photo = samples::ramps({4096, 4096});
        return QList<Pair>{
            {"Huge", samples::encoded(samples::filled({4096, 4096}, Qt::darkCyan), "png"),
             samples::encoded(samples::ramps({960, 720}), "png"), true},
            {"SixteenBitsAChannel", samples::encoded(photo.convertToFormat(QImage::Format_RGBA64), "png"),
             samples::encoded(photo, "png"), false},
            {"ScanBomb", samples::scanBomb({1920, 1080}, 1000),
             samples::encode(samples::ramps({1920, 1080}), Kind::Progressive), false},
        };
    }();
    return all;
}

} // namespace doors
