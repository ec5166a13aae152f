/*
 * Puts the movie tool in the window and lets a test act as the presenter: it changes the movieInfo
 * record, has the tool read it and runs the events that follow.
 */
#pragma once

#include "MediaFixture.h"
#include "media/MoviePlayerComponent.h"

/// The movie tool, filling the window.
class MovieFixture : public MediaFixture
{
protected:
    using MediaFixture::MediaFixture;

    void SetUp() override { screen.show(tool); }

    /// Changes these fields of the presenter's record.
    void present(const Value::Record &fields)
    {
        // Fields that are not given keep their earlier values, so a test can change the state
        // alone.
        Value::Record movie = context.state["movieInfo"].toRecord();
        movie.merge(fields);
        context.state.set("movieInfo", movie);
        tool.initHandleMovie();
        processEvents();
    }

    void withdraw()
    {
        context.state.remove("movieInfo");
        tool.initHandleMovie();
        processEvents();
    }

    bool showsInTheMiddle(const QColor &colour)
    {
        return waitUntil([&] { return hasColour(window.grab(), colour); });
    }

    MoviePlayerComponent tool{context};
};
