/*
 * Tests the spin edit's clamping, rounding, parsing, change signal, error handling, locale use,
 * stepping and refusal of clipboard commands. Configure sets the range and the decimals before the
 * value, and TypeOver replaces the whole text with simulated keystrokes, so each key is a separate
 * edit. The handler-error test installs a collecting error presenter through Application and
 * removes it again before its checks.
 */
#include "platform/widgets/spin_edit.h"

#include "base/app_error.h"
#include "platform/app/application.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "qstring_printer.h"

#include "locale_guard.h"

namespace tessarine {
namespace {

struct Range {
    double min;
    double max;
    int decimal;
};

// The value is set last, so it is clamped to the range and rounded to the decimals that were just
// configured.
void Configure(SpinEdit& edit, Range range, double value) {
    edit.setMinValue(range.min);
    edit.setMaxValue(range.max);
    edit.setDecimal(range.decimal);
    edit.setValue(value);
}

// keyClicks sends one key at a time, so the text passes through every prefix of the typed string.
void TypeOver(SpinEdit& edit, const QString& text) {
    edit.selectAll();
    QTest::keyClicks(&edit, text);
}

struct SetCase {
    Range range;
    double value;
    const char* shown;
};

TEST(SpinEditTest, SettingClampsAndShowsTheDecimals) {
    // For example, 2000 exceeds the maximum 1000 and shows as "1000.00", 0 lies below 0.1 and
    // shows as "0.1", and 999.95 rounds up to "1000.0", which still fits the range.
    const SetCase cases[] = {
        {{0, 1000, 2}, 2000, "1000.00"},  {{0.1, 100, 1}, 0, "0.1"},   {{21.5, 11000, 1}, 43, "43.0"},
        {{0, 12000, 0}, -5, "0"},         {{0, 10, 2}, 0.125, "0.13"},  // exact tie: away from zero
        {{0, 10, 2}, 2.675, "2.67"},                                    // stored just below the tie
        {{0, 1000, 1}, 999.95, "1000.0"},
    };
    for (const SetCase& c : cases) {
        SpinEdit edit;
        Configure(edit, c.range, c.value);
        EXPECT_EQ(edit.text(), QString(c.shown)) << c.value;
    }
}

TEST(SpinEditTest, TypedTextIsClampedAtOnce) {
    SpinEdit edit;
    Configure(edit, {0, 1000, 2}, 100);
    TypeOver(edit, "2000");
    // The clamp applies as soon as the fourth digit arrives, not later when focus leaves the edit.
    EXPECT_EQ(edit.text(), "1000.00");
    EXPECT_EQ(edit.value(), 1000);

    SpinEdit gain;
    Configure(gain, {0.1, 100, 1}, 10);
    TypeOver(gain, "0");
    EXPECT_EQ(gain.text(), "0.1");
}

TEST(SpinEditTest, TextThatDoesNotParseReadsAsMinValue) {
    SpinEdit edit;
    Configure(edit, {21.5, 11000, 1}, 43);
    TypeOver(edit, "-");
    // The lone "-" stays in the text, but value() reports the minimum 21.5 because the text does
    // not parse.
    EXPECT_EQ(edit.text(), "-");
    EXPECT_EQ(edit.value(), 21.5);
    TypeOver(edit, "abc");  // letters are not taken
    EXPECT_EQ(edit.value(), 21.5);
}

TEST(SpinEditTest, ChangedFiresOncePerDistinctValue) {
    SpinEdit edit;
    Configure(edit, {0, 1000, 1}, 5);
    QSignalSpy spy(&edit, &SpinEdit::changed);

    edit.setValue(5);  // the value it shows
    EXPECT_EQ(spy.count(), 0);
    // 5.01 displays as "5.0", the same as before, so no signal fires.
    edit.setValue(5.01);  // shows "5.0" again
    EXPECT_EQ(spy.count(), 0);
    TypeOver(edit, "5");  // new text, same value
    EXPECT_EQ(spy.count(), 0);

    edit.setValue(7);
    ASSERT_EQ(spy.count(), 1);
    // The signal passes the edit itself as its sender argument.
    EXPECT_EQ(spy.at(0).at(0).value<QObject*>(), &edit);

    // From 7, the text passes through 2, 20, 200 and then 1000 after clamping, which makes four
    // changes. The next line again gives four changes, from 1000 to 1, 10, 100 and back to 1000.
    TypeOver(edit, "2000");  // 2, 20, 200, then 1000 after clamping
    EXPECT_EQ(spy.count(), 5);
    TypeOver(edit, "1000");  // 1, 10, 100, 1000
    EXPECT_EQ(spy.count(), 9);
}

// A handler's error reaches the code that set the value, but ends a user's
// keystroke or step right there, in the error box.
TEST(SpinEditTest, HandlerErrorsReachTheSetterButEndAUserActionInTheErrorBox) {
    std::vector<QString> shown;
    // The presenter collects messages instead of showing a box.
    Application::setErrorPresenter([&](const QString&, const QString& text) { shown.push_back(text); });
    SpinEdit edit;
    Configure(edit, {0, 12000, 0}, 0);
    QObject::connect(&edit, &SpinEdit::changed, [] { throw AppError("Axis Minimum Value must be <= Maximum"); });

    // A call from code gets the handler's exception, and nothing is presented.
    EXPECT_THROW(edit.setValue(12000), AppError);
    EXPECT_TRUE(shown.empty());

    TypeOver(edit, "5");
    edit.stepBy(1);
    Application::setErrorPresenter({});
    // Both the keystroke and the step keep their new value although the handler threw. The step
    // goes from 5 to 6, which means the default increment is 1.
    EXPECT_EQ(edit.value(), 6);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "Axis Minimum Value must be <= Maximum");
}

TEST(SpinEditTest, CommaLocaleWritesAndReadsTheComma) {
    LocaleGuard russian(QLocale(QLocale::Russian, QLocale::Russia));
    SpinEdit edit;
    Configure(edit, {0.1, 100, 1}, 2.5);
    // The comma locale is in force when the edit is made, so text is written with it and read back
    // to 2.5.
    EXPECT_EQ(edit.text(), "2,5");
    EXPECT_EQ(edit.value(), 2.5);
    TypeOver(edit, "12,75");
    // value() returns 12.75 although the edit shows one decimal, so the typed value is kept
    // without rounding.
    EXPECT_EQ(edit.value(), 12.75);
}

TEST(SpinEditTest, StepsByIncrementWithinTheRange) {
    SpinEdit edit;
    Configure(edit, {21.5, 11000, 1}, 43);
    edit.setIncrement(21.5);
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), "64.5");
    // Ten steps down from 64.5 would reach -150.5, so the result is held at the minimum 21.5.
    edit.stepBy(-10);
    EXPECT_EQ(edit.text(), "21.5");
}

TEST(SpinEditTest, ClipboardCommandsAreRefused) {
    QApplication::clipboard()->setText("55");
    // The clipboard works here: a plain field takes the paste.
    QLineEdit plain;
    // A plain field taking the paste proves that the clipboard works on this platform, so the
    // edit's refusal below is its own.
    QTest::keyClick(&plain, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(plain.text(), "55");

    SpinEdit edit;
    Configure(edit, {0, 1000, 0}, 12);
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(edit.text(), "12");
    QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "12");
    TypeOver(edit, "3");
    // Undo is refused too, so the typed "3" stays.
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "3");
}

}  // namespace
}  // namespace tessarine
