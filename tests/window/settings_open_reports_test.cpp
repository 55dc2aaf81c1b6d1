// What the lamp receives while a settings file is opened: the open sends no
// report of its own; only the change handlers of controls that change do.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/fake_wave_input.h"
#include "platform/ini/cp1251.h"
#include "platform/ini/test_files.h"
#include "window/fake_lamp_window.h"
#include "window/program_fixture.h"

namespace tessarine::lamp_test {
namespace {

class SettingsOpenReportsTest : public ::testing::Test {
protected:
    SettingsOpenReportsTest() {
        frmMain().Sound().SetWaveInput(std::make_unique<FakeWaveInput>());
        frmMain().SetSettingsFileChooser([this](QFileDialog&) { return next_; });
    }

    TfrmMain& frmMain() { return lamp_.frmMain(); }
    Ui::TfrmMain& ui() { return lamp_.ui(); }

    void Click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }
    void Save(const std::filesystem::path& path) {
        next_ = QString::fromStdString(path.string());
        Click(ui().cmdSave);
    }
    void Open(const std::filesystem::path& path) {
        next_ = QString::fromStdString(path.string());
        Click(ui().cmdOpen);
    }

    ErrorBoxRecorder errors_;
    testing::ScopedLocale locale_{testing::PointLocale()};
    testing::TempFolder folder_;
    FakeLampWindow lamp_;
    QString next_;
};

// The file holds exactly what the window holds: in every mode the open
// changes no control, so nothing reaches the lamp.
TEST_F(SettingsOpenReportsTest, AnOpenOfTheCurrentValuesSendsNoReport) {
    ui().tbR->setPosition(17);
    ui().spMax->setValue(90);
    for (const char* button : {"cmdAvt", "cmdRuc", "cmdCmu", "cmdTime"}) {
        SCOPED_TRACE(button);
        Click(frmMain().findChild<QWidget*>(QString::fromLatin1(button)));
        const auto path = folder_ / (std::string(button) + ".ini");
        Save(path);
        const std::size_t mark = lamp_.Mark();
        Open(path);
        RunEventLoopFor(50ms);
        EXPECT_TRUE(lamp_.ReportsSince(mark).empty());
    }
    EXPECT_TRUE(errors_.texts().isEmpty());
}

// A level that differs moves its bar, whose handler sends one report with the
// value; the keys after it are not in that report yet.
TEST_F(SettingsOpenReportsTest, ABarThatMovesSendsItsReport) {
    Click(ui().cmdRuc);
    const auto path = folder_ / "levels.ini";
    testing::WriteBytes(path, Utf8ToCp1251("[COMMON]\nРежим работы=2\n[LAMP]\nУровень R=0\nУровень Y=0\n"
                                           "Уровень G=0\nУровень B=0\nЗадержка по времени=1\n"));
    Open(path);  // the controls now hold what the file holds
    testing::WriteBytes(path, Utf8ToCp1251("[COMMON]\nРежим работы=2\n[LAMP]\nУровень R=0\nУровень Y=33\n"
                                           "Уровень G=44\nУровень B=0\nЗадержка по времени=1\n"));
    const std::size_t mark = lamp_.Mark();
    Open(path);
    const TReports reports = lamp_.ReportsSince(mark);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0][LampControlByte::LampY], 33);
    EXPECT_EQ(reports[0][LampControlByte::LampG], 0);
    EXPECT_EQ(reports[1][LampControlByte::LampG], 44);
    EXPECT_EQ(reports[1][LampControlByte::WorkMode], 2);
}

}  // namespace
}  // namespace tessarine::lamp_test
