/*
 * Turns the loosely typed movie record into a MovieInfo in which position and size are finite and
 * not negative, so that callers need only test for empty or 0.
 */
#include "media/MovieInfo.h"

#include <cmath>

namespace {

double amountOf(const Value &value)
{
    // NaN, infinity and negative numbers become 0, which a size reads as a side not given.
    const double number = value.toNumber();
    return std::isfinite(number) && number > 0 ? number : 0;
}

QString titleOfFile(const QString &path)
{
    const QString file = path.section(u'/', -1);
    // "films/intro.final.mp4" gives "intro.final". Without a dot the index is -1, and left then
    // returns the whole name.
    return file.left(file.lastIndexOf(u'.'));
}

} // namespace

MovieInfo MovieInfo::fromValue(const Value &record)
{
    MovieInfo movie;
    movie.name = record["name"].toText();
    movie.originalName = record["originalName"].toText();
    movie.isOutsideVideo = record["type"].toNumber() == TYPE_YOUTUBE;
    movie.title = movie.isOutsideVideo ? movie.name : record["displayname"].toText();
    // Reached by a room movie without a display name, and by an outside video without a name,
    // whose title stays empty.
    if (movie.title.isEmpty()) {
        movie.title = titleOfFile(movie.name);
    }
    movie.url = record["url"].toText();
    movie.state = record["state"].toText();
    movie.position = std::chrono::duration<double>(amountOf(record["position"]));
    movie.seekCounter = record["seekCounter"].toText();
    movie.size = sizeIn(record);
    return movie;
}

QSizeF MovieInfo::sizeIn(const Value &record)
{
    return {amountOf(record["width"]), amountOf(record["height"])};
}
