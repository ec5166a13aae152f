#pragma once

#include "support/TestClient.h"

#include <QByteArray>

#include <functional>
#include <optional>

/// The doors through which other people's pictures reach the client, and pictures to send through them.
namespace doors {

/// A door: it lets the client come to where the door shows a picture, and then sends one through it.
struct Door
{
    const char *name;
    std::function<void(TestClient &)> enter;
    std::function<void(TestClient &, const QByteArray &)> send;
    /// Empty while the client is still at work on the picture; then whether it shows.
    std::function<std::optional<bool>(TestClient &)> outcome;
};

/// The pictures of the users in a list's view.
extern const Door USERS;
/// The presenter's slide.
extern const Door SLIDES;
/// The company's logo on the login form.
extern const Door LOGO;

/// A hostile picture beside an ordinary twin of its kind.
struct Pair
{
    const char *name;
    QByteArray hostile;
    QByteArray twin;
    /// Whether the hostile picture is real content, to be shown, or more than a client shows.
    bool hostileShows;
};

const QList<Pair> &pairs();

} // namespace doors
