/*
 * Checks the line editor of polls, first through the buttons of its window and then by calls
 * alone. Each line is labelled with the number of its making, so the joined labels tell which line
 * moved or went. The limits of two and three lines decide which buttons are there.
 */
#include "attendees/polls/MultiLinesInstantPollChoices.h"
#include "support/Printers.h"
#include "support/TestScreen.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

TEST(MultiLines, AddsReordersAndRemovesLinesByItsButtons)
{
    TestScreen screen;
    int made = 0;
    MultiLinesComponent editor(screen.ui.notices(), {.minLines = 2, .maxLines = 3, .initialLines = 2}, [&] {
        ++made;
        return std::make_unique<InstantPollChoiceRenderer>(PollChoice{QString::number(made), made}, made);
    });
    const QAbstractItemModelTester tester(&editor, QAbstractItemModelTester::FailureReportingMode::Fatal);
    editor.addInitialLines();
    screen.showQml("import Ostrelin.Attendees\nMultiLinesSkin { width: 400 }",
                   {{"editor", QVariant::fromValue(&editor)}});
    Window &window = screen.window;
    const auto order = [&] {
        QString texts;
        for (int index = 0; index < editor.numLines(); ++index) {
            texts += editor.cell(index).property("text").toString();
        }
        return texts;
    };

    // Two lines are the minimum, so none can be removed. At the maximum of three the button for
    // adding goes in turn.
    EXPECT_FALSE(window.shows("bRem"));
    window.tap("bAdd");
    EXPECT_FALSE(window.shows("bAdd"));
    EXPECT_EQ(window.findAll("bUp").size(), 2);
    window.tap("bUp");
    EXPECT_EQ(order(), "132");

    window.tap("bRem");
    // Removing asks first: the line is still there until OK is tapped.
    EXPECT_EQ(order(), "132");
    window.tap("OK");
    EXPECT_EQ(order(), "13");
    window.fill("txtChoice", "typed");
    EXPECT_EQ(order(), "1typed");
}

TEST(MultiLines, OfAPollKeepOneLineWhenTheEmptyOnesAreRemoved)
{
    TestScreen screen;
    MultiLinesInstantPollChoices editor(screen.ui.notices());
    EXPECT_EQ(editor.choices().last().order, 3);
    EXPECT_TRUE(editor.isEmpty());
    // All lines are empty here, yet one has to remain to be written in.
    editor.removeEmptyLines();
    EXPECT_EQ(editor.numLines(), 1);

    // Both the value that is no record and the record without a choice make empty lines, so the
    // line that is kept is the one in the middle.
    editor.setChoices({"no record", Value::Record{{"choice", "Kept"}}, Value::Record()});
    editor.removeEmptyLines();
    ASSERT_EQ(editor.numLines(), 1);
    EXPECT_EQ(editor.choices().first().choice, "Kept");
}
