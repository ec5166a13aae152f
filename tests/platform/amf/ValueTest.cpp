/*
 * Pins down how a Value converts to truth, number, text and 32-bit integer, how values compare,
 * and how records keep the order of their fields. The conversions follow the habits of a scripting
 * language, where unlike kinds can be equal loosely but not deeply. The record tests run it side
 * by side with a plain list of names, and check that copies do not change with their source.
 */
#include "platform/amf/Value.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

TEST(Value, ReadsAnythingAsTruthNumberAndText)
{
    const double nan = std::nan("");
    // Truth does not follow from the number: "0" is true although it reads as 0. Text may have
    // space around the number or be hexadecimal, but anything else left over, as in "12px", makes
    // it NaN. Whole numbers are written out in full up to 1e20, and 1e21 switches to an exponent.
    const struct
    {
        Value value;
        bool truth;
        double number;
        const char *text;
    } cases[] = {
        {{}, false, nan, ""},
        {nullptr, false, 0, ""},
        {true, true, 1, "true"},
        {-0.0, false, 0, "0"},
        {nan, false, nan, "NaN"},
        {0.1 + 0.2, true, 0.1 + 0.2, "0.30000000000000004"},
        {1700000000000, true, 1.7e12, "1700000000000"},
        {1e20, true, 1e20, "100000000000000000000"},
        {1e21, true, 1e21, "1e+21"},
        {1e-6, true, 1e-6, "0.000001"},
        {-1.5e-7, true, -1.5e-7, "-1.5e-7"},
        {"", false, 0, ""},
        {"0", true, 0, "0"},
        {" -7.5e1\n", true, -75, " -7.5e1\n"},
        {"0xFF", true, 255, "0xFF"},
        {"12px", true, nan, "12px"},
        {"1,000", true, nan, "1,000"},
        {"inf", true, nan, "inf"},
        {Value::List{1, nullptr, "a"}, true, nan, "1,,a"},
        {Value::Record{}, true, nan, "[object Object]"},
    };
    for (const auto &[value, truth, number, text] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(value.toBool(), truth);
        // Compared as Values, because NaN never equals itself as a double, while two Values
        // holding it count as equal.
        EXPECT_EQ(Value(value.toNumber()), Value(number));
        EXPECT_EQ(value.toText().toStdString(), text);
    }
}

TEST(Value, JoinsAListOnlyUpToItsBound)
{
    // Inner lists are joined with the same comma, so the empty one leaves nothing between two
    // commas.
    EXPECT_EQ(Value(Value::List{Value::List{1, 2}, Value::List{}, 3}).toText(), "1,2,,3");
    const QString page = QString(60'000, u'x');
    const Value references(Value::List(1'000, page));
    // Joined in full this would be 60 million characters. The expected text is cut out of two
    // pages and a comma, 120'001 characters, so the bound must not grow beyond that.
    EXPECT_EQ(references.toText(), (page + u',' + page).first(Value::MAX_JOINED_LENGTH));
    // The bound holds for the text as a whole, not for each list on its own.
    const Value nested(Value::List{Value::List(1'000, page), "tail"});
    EXPECT_EQ(nested.toText().size(), Value::MAX_JOINED_LENGTH);
}

TEST(Value, WrapsToThirtyTwoBits)
{
    // The fraction is cut off towards zero, and the rest is taken modulo 2 to the power of 32:
    // 4294967295 becomes -1, and 1e300, a multiple of that power, becomes 0.
    EXPECT_EQ(Value(-7.9).toInt32(), -7);
    EXPECT_EQ(Value("4294967295").toInt32(), -1);
    EXPECT_EQ(Value(0x1p32 + 5).toInt32(), 5);
    EXPECT_EQ(Value(1e300).toInt32(), 0);
    EXPECT_EQ(Value().toInt32(), 0);
}

TEST(Value, FallsBackOnlyForWhatIsAbsent)
{
    // Null converts to 0 elsewhere but counts as absent here, and so does text that is no number.
    // A real 0 or an empty text is kept.
    EXPECT_EQ(Value(nullptr).numberOr(3), 3);
    EXPECT_EQ(Value("x").numberOr(3), 3);
    EXPECT_EQ(Value(0).numberOr(3), 0);
    EXPECT_EQ(Value().textOr(u"-"_s), u"-"_s);
    EXPECT_EQ(Value("").textOr(u"-"_s), u""_s);
}

TEST(Value, ComparesLooselyOrDeeply)
{
    EXPECT_TRUE(Value(7).looselyEquals("7"));
    EXPECT_TRUE(Value(nullptr).looselyEquals({}));
    EXPECT_FALSE(Value(nullptr).looselyEquals(0));
    // Two texts are compared as text, even if both look like numbers.
    EXPECT_FALSE(Value("7").looselyEquals("7.0"));
    EXPECT_NE(Value(7), Value("7"));

    const Value record = Value::Record{{"a", Value::List{1, 2}}, {"b", Value()}};
    EXPECT_EQ(record, Value(Value::Record{{"b", Value()}, {"a", Value::List{1, 2}}}));
    EXPECT_NE(record, Value(Value::Record{{"a", Value::List{2, 1}}, {"b", Value()}}));
    // A field that is present but undefined differs from one that is missing, although reading
    // either gives undefined.
    EXPECT_NE(record, Value(Value::Record{{"a", Value::List{1, 2}}, {"c", Value()}}));
}

TEST(Value, ReadsListsAndNumberedRecordsAlike)
{
    const Value list = Value::List{"a", "b"};
    const Value numbered = Value::Record{{"1", "b"}, {"0", "a"}};
    EXPECT_EQ(Value(numbered.toList()), list);
    EXPECT_EQ(Value(list.toRecord()), numbered);
    EXPECT_EQ(list["1"], numbered.at(1));
    // An index or a name that does not exist gives undefined, which can itself be asked further,
    // so a chain of lookups needs no checks in between.
    EXPECT_TRUE(list.at(-1)["no"]["such"].isUndefined());
}

TEST(Value, RecordKeepsItsOrderThroughManyRemovals)
{
    // Most fields go, in an order of their own, while others come and go back: the record must stay what a
    // plain list of names says, and a copy taken on the way must keep what it saw.
    constexpr int SIZE = 3000;
    Value::Record record;
    QStringList expected;
    QHash<QString, int> values;
    for (int key = 0; key < SIZE; ++key) {
        record.set(QString::number(key), key);
        expected.append(QString::number(key));
        values.insert(QString::number(key), key);
    }
    std::optional<Value::Record> copy;
    for (int step = 0; step < SIZE; ++step) {
        // 7 has no factor in common with 3000, so the steps name each key exactly once.
        const QString gone = QString::number(step * 7 % SIZE);
        ASSERT_EQ(record.remove(gone), expected.removeOne(gone)) << step;
        if (step % 5 == 0) {
            // The field set here may still be there, in which case it keeps its place and gets a
            // new value, or may have been removed, in which case it goes to the end. The list of
            // names is treated in the same way.
            const QString back = QString::number(step * 11 % SIZE);
            record.set(back, -step);
            values.insert(back, -step);
            if (!expected.contains(back)) {
                expected.append(back);
            }
        }
        if (step == SIZE / 2) {
            copy = record;
            EXPECT_EQ(copy->keys(), expected);
        }
    }
    EXPECT_EQ(record.keys(), expected);
    EXPECT_EQ(record.size(), expected.size());
    for (const QString &key : std::as_const(expected)) {
        EXPECT_EQ(record[key], Value(values.value(key))) << key.toStdString();
    }
    EXPECT_EQ(copy->size(), copy->keys().size());
    EXPECT_NE(*copy, record);
}

TEST(Value, RecordKeepsItsOrderAndLeavesCopiesAlone)
{
    // Small records are searched, large ones indexed.
    for (const int size : {6, 10'000}) {
        Value::Record record;
        // Inserted from the highest key down, so that the order of insertion cannot be mistaken
        // for a sorted one.
        for (int key = size; key > 0; --key) {
            record.set(QString::number(key), key);
        }
        const Value::Record copy = record;
        for (int key = 1; key <= size; key += 2) {
            ASSERT_TRUE(record.remove(QString::number(key)));
        }
        // 4 is still there and keeps its place before 2, while 3 was removed and comes back at the
        // end. The last keys are therefore 4, 2, 3.
        record.set("4", "four");
        record.set("3", "back");

        EXPECT_EQ(record.keys().last(3), (QStringList{u"4"_s, u"2"_s, u"3"_s}));
        // The even keys and the returned 3: 3 + 1 for the small record, 5000 + 1 for the large
        // one.
        EXPECT_EQ(record.size(), size / 2 + 1);
        EXPECT_EQ(record["6"], Value(6));
        EXPECT_EQ(record["4"], Value("four"));
        EXPECT_EQ(record["3"], Value("back"));
        EXPECT_FALSE(record.contains("5"));
        EXPECT_EQ(copy.size(), size);
        EXPECT_EQ(copy["4"], Value(4));
    }
}
