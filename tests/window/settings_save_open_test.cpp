// Saving and opening settings files through the window's buttons: the round
// trip in every mode, what the controls make of the values they are given,
// work modes without a button, and the errors that reach the error box.
#include <sys/resource.h>
#include <QCoreApplication>

#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <string>

#include "platform/ini/ini_errors.h"
#include "platform/ini/ini_file.h"
#include "platform/ini/lock_holder.h"
#include "window/settings_files_fixture.h"

namespace tessarine {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

// The spin edits and track bars of the settings file.
constexpr std::array<const char*, 27> kSpinEditNames{
    "seZ",    "seNoiseR", "seNoiseY", "seNoiseG", "seNoiseB", "bR",     "bY",        "bG",     "bB",
    "seMinR", "seMaxR",   "seMinY",   "seMaxY",   "seMinG",   "seMaxG", "seMinB",    "seMaxB", "tbZadF",
    "seFR",   "seFY",     "seFG",     "seFB",     "bAll",     "tbPer",  "seDjitter", "spMax",  "spMin"};
constexpr std::array<const char*, 5> kTrackBarNames{"tbR", "tbY", "tbG", "tbB", "tbT"};

struct ModeCase {
    const char* button;
    std::int32_t mode;
    const char* enabledOnlyHere;  // a control that this mode's layout alone enables
};

const ModeCase kModes[] = {
    {"cmdAvt", ModeAuto, "spMax"},
    {"cmdRuc", ModeManual, "tbR"},
    {"cmdCmu", ModeCmu, "seNoiseR"},
    {"cmdTime", ModeTime, "tbT"},
};

const char* const kModeButtons[] = {"cmdOff", "cmdAvt", "cmdRuc", "cmdCmu", "cmdTime"};

class SaveOpenTest : public SettingsFilesTest {
protected:
    // Moves every control of the file to the given fraction of its range, as
    // the user would, so that each change handler runs; the radio groups and
    // check boxes take one of two patterns.
    void SetEveryControl(double fraction, bool pattern) {
        for (const char* name : kSpinEditNames) {
            SpinEdit* edit = Control<SpinEdit>(name);
            double value = edit->minValue() + (edit->maxValue() - edit->minValue()) * fraction;
            // The file keeps the background delay as its whole variable, not the
            // hundredths that tbZadF can show.
            if (edit == ui().tbZadF) value = std::round(value);
            edit->setValue(value);
        }
        for (const char* name : kTrackBarNames) {
            ColorTrackBar* bar = Control<ColorTrackBar>(name);
            bar->setPosition(bar->min() + static_cast<int>(std::lround((bar->max() - bar->min()) * fraction)));
        }
        ui().rgTip->setItemIndex(pattern ? 2 : 0);
        ui().rgUsred->setItemIndex(pattern ? 1 : 0);
        ui().cbZ->setChecked(!pattern);
        ui().cbDjitter->setChecked(pattern);
    }

    void ExpectModeApplied(const ModeCase& mode) {
        EXPECT_EQ(frmMain().State().WorkMode, mode.mode);
        for (const char* button : kModeButtons) {
            EXPECT_EQ(Control<ModeButton>(button)->isDown(), std::string(button) == mode.button) << button;
        }
        for (const ModeCase& other : kModes) {
            EXPECT_EQ(Control(other.enabledOnlyHere)->isEnabled(), std::string(other.button) == mode.button)
                << other.enabledOnlyHere;
        }
        EXPECT_TRUE(ui().cmdSave->isEnabled());
    }
};

// Saved in each mode, changed everywhere, switched off and opened again: the
// mode, its button and layout, every control and every variable come back.
TEST_F(SaveOpenTest, RoundTripInEveryModeBringsTheSettingsBack) {
    double fraction = 0.2;
    for (const ModeCase& mode : kModes) {
        SCOPED_TRACE(mode.button);
        Click(Control(mode.button));
        SetEveryControl(fraction += 0.1, true);
        const auto saved = Settings();
        const auto path = folder() / (std::string(mode.button) + ".ini");

        Save(path);
        ASSERT_TRUE(std::filesystem::exists(path));
        ExpectSameSettings(Settings(), saved);  // saving changes nothing

        SetEveryControl(0.9, false);
        Click(ui().cmdOff);
        Open(path);

        ExpectModeApplied(mode);
        ExpectSameSettings(Settings(), saved);
    }
    EXPECT_TRUE(errors().texts().isEmpty());
}

// The off layout disables saving: at start and after "Выключить".
TEST_F(SaveOpenTest, NothingIsSavedInTheOffLayout) {
    Save(folder() / "start.ini");
    Click(ui().cmdAvt);
    Click(ui().cmdOff);
    Save(folder() / "off.ini");
    EXPECT_TRUE(shownDialogs().empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder().Path()));
}

// A file of mode 3 opened in mode 3: the layout and the snapshot run again,
// and every control and variable keeps its value.
TEST_F(SaveOpenTest, AFileOfModeThreeOpenedInModeThree) {
    Click(ui().cmdCmu);
    SetEveryControl(0.45, true);
    const auto saved = Settings();
    Save(folder() / "cmu.ini");
    ui().Ch2->addPoint(0, 100, 5);
    frmMain().State().Spectrum[7] = 5;

    Open(folder() / "cmu.ini");

    ExpectModeApplied(kModes[2]);
    EXPECT_EQ(frmMain().State().CaptureOn, 1);
    EXPECT_EQ(input().OpenDeviceCount(), 1u);
    EXPECT_EQ(ui().Ch2->pointCount(0), 0) << "the layout did not run";
    EXPECT_EQ(frmMain().State().Spectrum[7], 0.0) << "the snapshot did not run";
    ExpectSameSettings(Settings(), saved);
    EXPECT_TRUE(errors().texts().isEmpty());
}

// A radio group keeps its index within its items; none selected saves as -1.
TEST_F(SaveOpenTest, ChartTypeIsKeptWithinItsItems) {
    OpenText("[COMMON]\nРежим работы=1\n[CMU]\nТип графика=5\n");
    EXPECT_EQ(ui().rgTip->itemIndex(), 2);

    OpenText("[COMMON]\nРежим работы=1\n[CMU]\nТип графика=-3\n");
    EXPECT_EQ(ui().rgTip->itemIndex(), -1);

    Save(folder() / "none.ini");
    IniFile saved(folder() / "none.ini");
    EXPECT_EQ(saved.ReadInteger("CMU", "Тип графика", 99), -1);
}

// Each delay written runs the interlock that keeps the least below the greatest.
TEST_F(SaveOpenTest, DelayLimitsPassThroughTheInterlock) {
    ASSERT_EQ(ui().spMax->value(), 40);
    ASSERT_EQ(ui().spMin->value(), 5);
    OpenText("[COMMON]\nРежим работы=1\n[LAMP]\nЗадержка max=3\nЗадержка min=10\n");
    EXPECT_EQ(ui().spMax->value(), 11);
    EXPECT_EQ(ui().spMin->value(), 10);
    EXPECT_EQ(frmMain().State().DelayMax, 11);
    EXPECT_EQ(frmMain().State().DelayMin, 10);
}

// A value the edit clamps runs the edit's handler only when the edit changes;
// otherwise the variable keeps the value of the file.
TEST_F(SaveOpenTest, AGainOutsideTheEditsRange) {
    struct Case {
        double shown;
        float gainAfter;
    };
    for (const Case& c : {Case{10.0, 100.0f}, Case{100.0, 200.0f}}) {
        SCOPED_TRACE(c.shown);
        ui().bR->setValue(c.shown);
        OpenText("[COMMON]\nРежим работы=2\n");  // no "Усиление R": its default 200
        EXPECT_EQ(ui().bR->value(), 100.0);
        EXPECT_EQ(frmMain().State().GainR, c.gainAfter);
    }
}

// A level outside the bar's range stays in the variable; the bar does not move.
TEST_F(SaveOpenTest, ALampLevelOutsideTheBarsRange) {
    ui().tbR->setPosition(17);
    OpenText("[COMMON]\nРежим работы=2\n[LAMP]\nУровень R=300\n");
    EXPECT_EQ(frmMain().State().LampR, 300);
    EXPECT_EQ(ui().tbR->position(), 17);
}

// A work mode without a button is stored whole; no button and no layout change.
TEST_F(SaveOpenTest, AWorkModeWithoutAButtonKeepsTheLayout) {
    for (const std::int32_t mode : {7, -1}) {
        SCOPED_TRACE(mode);
        Click(ui().cmdRuc);
        OpenText("[COMMON]\nРежим работы=" + std::to_string(mode) + "\n[CMU]\nФон R=77\n");
        EXPECT_EQ(frmMain().State().WorkMode, mode);
        ExpectModeApplied({"cmdRuc", mode, "tbR"});
        EXPECT_EQ(ui().seFR->value(), 77) << "the keys after the mode were not applied";
    }
    EXPECT_TRUE(errors().texts().isEmpty());
}

// A refused save reaches the error box with the path; the window does not
// change and a file that was there stays as it was.
TEST_F(SaveOpenTest, ARefusedSaveShowsTheErrorAndChangesNothing) {
    Click(ui().cmdRuc);
    const auto inMissingFolder = folder() / "missing" / "s.ini";
    const auto existing = folder() / "existing.ini";
    const std::string old = "[Mine]\r\nk=v\r\n";
    WriteBytes(existing, old);
    const auto before = Settings();

    Save(inMissingFolder);

    // The file size limit makes the new text fail to land, as on a full disk.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit limited = previous;
    limited.rlim_cur = old.size();
    setrlimit(RLIMIT_FSIZE, &limited);
    Save(existing);
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_EQ(errors().texts().size(), 2);
    EXPECT_EQ(errors().texts()[0], QString::fromStdString("Unable to write to " + inMissingFolder.string()));
    EXPECT_EQ(errors().texts()[1], QString::fromStdString("Unable to write to " + existing.string()));
    EXPECT_FALSE(std::filesystem::exists(inMissingFolder.parent_path()));
    EXPECT_EQ(ReadBytes(existing), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder().Path()), {}), 1) << "a leftover file";
    ExpectSameSettings(Settings(), before);
}

// Another program saving the same file (a second instance stopped while it
// saves) keeps the window from a click no longer than a click may wait: the
// save is refused, the box says why, and the save goes through once the other
// lets go.
TEST_F(SaveOpenTest, AnotherProgramSavingTheFileKeepsTheWindowAnswering) {
    Click(ui().cmdRuc);
    const auto path = folder() / "s.ini";
    WriteBytes(path, "[Mine]\r\nk=v\r\n");
    testing::LockHolder otherSave(path, testing::LockKind::WriteLock);
    ASSERT_TRUE(otherSave.Held());
    Save({});                           // the dialog is made once, at its first showing, whatever is saved
    QCoreApplication::processEvents();  // what the earlier clicks left in the queue

    // Something the user does while the save runs (a click, a key) waits in
    // the queue until the save lets the window go.
    const auto clicked = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point answered{};
    QMetaObject::invokeMethod(
        &frmMain(), [&] { answered = std::chrono::steady_clock::now(); }, Qt::QueuedConnection);
    Save(path);
    QCoreApplication::processEvents();
    // The save waits for the other one at most LongestWaitForAnotherSave; the
    // rest of this bound is room for a busy machine, far below the fault (a
    // window held until the other save ends).
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(answered - clicked);
    std::printf("the window answered %lld ms after the click\n", static_cast<long long>(waited.count()));
    EXPECT_LT(waited, std::chrono::milliseconds(1000));
    Click(ui().cmdAvt);
    EXPECT_EQ(frmMain().State().WorkMode, ModeAuto);
    ASSERT_EQ(errors().texts().size(), 1);
    EXPECT_EQ(errors().texts()[0], QString::fromStdString(FileBeingSavedError(path, true).what()));
    EXPECT_EQ(ReadBytes(path), "[Mine]\r\nk=v\r\n");

    otherSave.Release();
    Save(path);
    Click(ui().cmdRuc);
    Open(path);
    EXPECT_EQ(errors().texts().size(), 1);
    EXPECT_EQ(frmMain().State().WorkMode, ModeAuto);
}

// Errors on the way end the open at their key and reach the error box; what
// was applied before them stays.
TEST_F(SaveOpenTest, AnErrorEndsTheOpenWhereItArises) {
    Click(ui().cmdAvt);
    ui().seFR->setValue(5);

    // The chart refuses the snapshot's axis limits: mode 3 is set, no key applied.
    SetQuietly(ui().seChXot, 10010);
    OpenText("[COMMON]\nРежим работы=3\n[CMU]\nФон R=77\n");
    EXPECT_EQ(frmMain().State().WorkMode, ModeCmu);
    EXPECT_TRUE(ui().cmdCmu->isDown());
    EXPECT_EQ(frmMain().State().CaptureOn, 0);
    EXPECT_EQ(input().OpenDeviceCount(), 0u);
    EXPECT_EQ(ui().seFR->value(), 5);
    SetQuietly(ui().seChXot, 0);

    // A gain too large for 32 bits: the keys before it are applied.
    OpenText("[COMMON]\nРежим работы=1\n[CMU]\nОграничение шума R=12\nУсиление R=1E39\nФон R=77\n");
    EXPECT_EQ(frmMain().State().WorkMode, ModeAuto);
    EXPECT_EQ(frmMain().State().NoiseR, 12.0);
    EXPECT_EQ(ui().seFR->value(), 5);

    // A folder is no settings file: nothing is applied.
    Open(folder().Path());
    EXPECT_EQ(frmMain().State().WorkMode, ModeAuto);

    ASSERT_EQ(errors().texts().size(), 3);
    EXPECT_EQ(errors().texts()[0], "Axis Minimum Value must be <= Maximum");
    EXPECT_EQ(errors().texts()[1], "Floating point overflow");
    EXPECT_TRUE(errors().texts()[2].startsWith(QString::fromStdString(folder().Path().string())));
}

// Cancel in either dialog: no file, no change, no error.
TEST_F(SaveOpenTest, CancelDoesNothing) {
    Click(ui().cmdTime);
    SetEveryControl(0.3, true);
    const auto before = Settings();
    Save({});
    Open({});
    EXPECT_EQ(shownDialogs().size(), 2u);
    EXPECT_EQ(frmMain().State().WorkMode, ModeTime);
    ExpectModeApplied(kModes[3]);
    ExpectSameSettings(Settings(), before);
    EXPECT_TRUE(std::filesystem::is_empty(folder().Path()));
    EXPECT_TRUE(errors().texts().isEmpty());
}

}  // namespace
}  // namespace tessarine
