/*
 * Tests the main window's analysis handlers using a fixture that holds the window, its ui and the
 * shared state. Band edits store their frequency and the nearest bin, overload percentages become
 * levels out of 255, and each value keeps its variable's width. Axis-limit edits set their
 * variable, clear that end's automatic flag and set the chart axis, raising AxisException when a
 * limit crosses the other end. A typed crossing limit reaches the error presenter, and the window
 * carries on.
 */
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <vector>

#include "platform/app/application.h"
#include "platform/widgets/axis_exception.h"
#include "window/handlers_fixture.h"

namespace tessarine {
namespace {

using AnalysisHandlersTest = HandlersTest;

// Ties one ui edit to the frequency edge and bin it must set, so a single loop covers all eight
// edits.
struct BandEdit {
    const char* name;
    SpinEdit* Ui::TfrmMain::*edit;
    double SharedState::*edge;
    std::int32_t SharedState::*bin;
};

const BandEdit kBandEdits[] = {
    {"seMinR", &Ui::TfrmMain::seMinR, &SharedState::FreqMinR, &SharedState::BinMinR},
    {"seMaxR", &Ui::TfrmMain::seMaxR, &SharedState::FreqMaxR, &SharedState::BinMaxR},
    {"seMinY", &Ui::TfrmMain::seMinY, &SharedState::FreqMinY, &SharedState::BinMinY},
    {"seMaxY", &Ui::TfrmMain::seMaxY, &SharedState::FreqMaxY, &SharedState::BinMaxY},
    {"seMinG", &Ui::TfrmMain::seMinG, &SharedState::FreqMinG, &SharedState::BinMinG},
    {"seMaxG", &Ui::TfrmMain::seMaxG, &SharedState::FreqMaxG, &SharedState::BinMaxG},
    {"seMinB", &Ui::TfrmMain::seMinB, &SharedState::FreqMinB, &SharedState::BinMinB},
    {"seMaxB", &Ui::TfrmMain::seMaxB, &SharedState::FreqMaxB, &SharedState::BinMaxB},
};

TEST_F(AnalysisHandlersTest, EveryBandEditStoresItsEdgeAndOnlyItsOwnBin) {
    struct Case {
        double hz;
        std::int32_t bin;
    };
    // 32.2998046875 Hz is the boundary between bins 1 and 2.
    const Case cases[] = {{43.0, 2},    {129.0, 6},     {150.5, 7}, {301.0, 14},    {387.0, 18}, {1505.0, 70},
                          {1548.0, 72}, {10320.0, 479}, {21.5, 1},  {11000.0, 511}, {32.2, 1},   {32.3, 2}};
    // The cases fit frequency divided by BinWidth, rounded to nearest, with BinWidth 22050 / 1024
    // = 21.533203125 Hz. So 43 Hz is 1.997 bins, giving bin 2, and 11000 Hz is 510.8 bins, giving
    // bin 511.
    for (const BandEdit& band : kBandEdits) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << band.name << " " << c.hz << " Hz");
            // -1 in every bin shows which bins the edit touched.
            for (const BandEdit& other : kBandEdits) state.*other.bin = -1;
            SetAnew(*(ui.*band.edit), c.hz);
            EXPECT_EQ(state.*band.edge, c.hz);
            for (const BandEdit& other : kBandEdits) {
                EXPECT_EQ(state.*other.bin, &other == &band ? c.bin : -1) << other.name;
            }
        }
    }
}

TEST_F(AnalysisHandlersTest, BandEdgesAreStoredWithoutOrderingOrCorrection) {
    SetAnew(*ui.seMaxR, 129.0);
    // A minimum above the maximum is kept as given: 1505 Hz maps to bin 70 while the maximum stays
    // at bin 6.
    SetAnew(*ui.seMinR, 1505.0);
    EXPECT_EQ(state.BinMinR, 70);
    EXPECT_EQ(state.BinMaxR, 6);

    // setValue also runs the handler. 50 Hz is 2.32 bins, so bin 2, which leaves the min and max
    // bins equal.
    ui.seMaxR->setValue(50.0);
    SetAnew(*ui.seMinR, 43.0);
    EXPECT_EQ(state.BinMinR, 2);
    EXPECT_EQ(state.BinMaxR, 2);
    EXPECT_EQ(state.FreqMinR, 43.0);
    EXPECT_EQ(state.FreqMaxR, 50.0);
}

TEST_F(AnalysisHandlersTest, OverloadPercentageToLevelRoundsTiesToEven) {
    struct Case {
        double percent;
        std::int32_t level;
    };
    // 25.5, 76.5, 127.5, 178.5 and 229.5 are ties.
    const Case cases[] = {{1, 3}, {10, 26}, {30, 76}, {50, 128}, {70, 178}, {90, 230}, {100, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.percent << " %");
        SetAnew(*ui.tbPer, c.percent);
        EXPECT_EQ(state.OverloadLevel, c.level);
    }
}

TEST_F(AnalysisHandlersTest, ValuesAreHeldInTheirVariablesWidth) {
    struct FloatCase {
        const char* name;
        SpinEdit* Ui::TfrmMain::*edit;
        float SharedState::*variable;
        double value;
    };
    const FloatCase floats[] = {
        {"bR", &Ui::TfrmMain::bR, &SharedState::GainR, 0.3},
        {"bY", &Ui::TfrmMain::bY, &SharedState::GainY, 0.7},
        {"bG", &Ui::TfrmMain::bG, &SharedState::GainG, 99.9},
        {"bB", &Ui::TfrmMain::bB, &SharedState::GainB, 0.1},
        {"seZ", &Ui::TfrmMain::seZ, &SharedState::DecayDelay, 2.33},
        {"seDjitter", &Ui::TfrmMain::seDjitter, &SharedState::Jitter, 0.3},
        {"bAll", &Ui::TfrmMain::bAll, &SharedState::Brightness, 1234.5},
    };
    for (const FloatCase& c : floats) {
        SCOPED_TRACE(c.name);
        SetAnew(*(ui.*c.edit), c.value);
        // The edit's double is narrowed to the float variable, so 0.3 becomes 0.3f, whose double
        // value is 0.300000011920929.
        EXPECT_EQ(state.*c.variable, static_cast<float>(c.value));
    }
    EXPECT_DOUBLE_EQ(static_cast<double>(state.GainR), 0.300000011920929);

    struct DoubleCase {
        const char* name;
        SpinEdit* Ui::TfrmMain::*edit;
        double SharedState::*variable;
    };
    const DoubleCase noises[] = {
        {"seNoiseR", &Ui::TfrmMain::seNoiseR, &SharedState::NoiseR},
        {"seNoiseY", &Ui::TfrmMain::seNoiseY, &SharedState::NoiseY},
        {"seNoiseG", &Ui::TfrmMain::seNoiseG, &SharedState::NoiseG},
        {"seNoiseB", &Ui::TfrmMain::seNoiseB, &SharedState::NoiseB},
    };
    for (const DoubleCase& c : noises) {
        SCOPED_TRACE(c.name);
        // Noise variables are doubles, so 0.3 is stored as given, and only the edited channel
        // changes.
        for (const DoubleCase& other : noises) state.*other.variable = -1;
        SetAnew(*(ui.*c.edit), 0.3);
        for (const DoubleCase& other : noises) {
            EXPECT_EQ(state.*other.variable, &other == &c ? 0.3 : -1.0) << other.name;
        }
    }
}

TEST_F(AnalysisHandlersTest, ASenderOutsideTheFamilyChangesNothing) {
    const SharedState before = state;
    // Each handler serves one family of edits. A sender from another family, seZ, or a null sender
    // must leave the state as it was.
    const std::vector<std::function<void(QObject*)>> families = {
        [this](QObject* s) { frmMain.seNoiseRChange(s); },
        [this](QObject* s) { frmMain.seChXotChange(s); },
        [this](QObject* s) { frmMain.seMinRChange(s); },
        [this](QObject* s) { frmMain.bRChange(s); },
    };
    for (const auto& handler : families) {
        handler(ui.seZ);
        handler(nullptr);
    }
    EXPECT_EQ(state.NoiseR, before.NoiseR);
    EXPECT_EQ(state.AxisXMin, before.AxisXMin);
    EXPECT_EQ(state.AxisYMax, before.AxisYMax);
    EXPECT_EQ(state.FreqMinR, before.FreqMinR);
    EXPECT_EQ(state.BinMaxB, before.BinMaxB);
    EXPECT_EQ(state.GainB, before.GainB);
}

class AxisLimitTest : public AnalysisHandlersTest {
protected:
    // The limits the snapshot gives the chart from the design values.
    void SetUp() override {
        // Both axes start at the design limits, 0 to 10000 and 0 to 1000, with automatic ends.
        // Each test can then see which end an edit fixes.
        ui.Ch2->bottomAxis().setMaximum(10000);
        ui.Ch2->bottomAxis().setMinimum(0);
        ui.Ch2->leftAxis().setMaximum(1000);
        ui.Ch2->leftAxis().setMinimum(0);
        for (ChartAxis* axis : {&ui.Ch2->bottomAxis(), &ui.Ch2->leftAxis()}) {
            axis->setAutomaticMinimum(true);
            axis->setAutomaticMaximum(true);
        }
    }
};

TEST_F(AxisLimitTest, EachEditSetsItsVariableAndItsEndOfTheAxis) {
    ui.seChXot->setValue(1200);
    EXPECT_EQ(state.AxisXMin, 1200);
    EXPECT_EQ(ui.Ch2->bottomAxis().minimum(), 1200);
    EXPECT_FALSE(ui.Ch2->bottomAxis().automaticMinimum());
    // Only the edited end loses its automatic flag.
    EXPECT_TRUE(ui.Ch2->bottomAxis().automaticMaximum());

    ui.seChXdo->setValue(8000);
    EXPECT_EQ(state.AxisXMax, 8000);
    EXPECT_EQ(ui.Ch2->bottomAxis().maximum(), 8000);
    EXPECT_FALSE(ui.Ch2->bottomAxis().automaticMaximum());

    ui.seChYot->setValue(50);
    EXPECT_EQ(state.AxisYMin, 50);
    EXPECT_EQ(ui.Ch2->leftAxis().minimum(), 50);
    EXPECT_FALSE(ui.Ch2->leftAxis().automaticMinimum());
    EXPECT_TRUE(ui.Ch2->leftAxis().automaticMaximum());

    ui.seChYdo->setValue(4000);
    EXPECT_EQ(state.AxisYMax, 4000);
    EXPECT_EQ(ui.Ch2->leftAxis().maximum(), 4000);
    EXPECT_FALSE(ui.Ch2->leftAxis().automaticMaximum());

    // The other axis is left alone.
    EXPECT_EQ(ui.Ch2->bottomAxis().minimum(), 1200);
    EXPECT_EQ(ui.Ch2->bottomAxis().maximum(), 8000);
}

// Fails the test if change() raises nothing; otherwise checks the AxisException text.
void ExpectAxisError(const std::function<void()>& change, const char* message) {
    try {
        change();
        ADD_FAILURE() << "no error raised";
    } catch (const AxisException& error) {
        EXPECT_STREQ(error.what(), message);
    }
}

TEST_F(AxisLimitTest, ACrossingLimitIsRefusedAfterTheVariableAndFlagChanged) {
    // 12000 exceeds the maximum of 10000. The variable and the automatic flag are already updated
    // when the axis refuses, so the axis keeps 0 while the edit shows 12000.
    ExpectAxisError([this] { ui.seChXot->setValue(12000); }, "Axis Minimum Value must be <= Maximum");
    EXPECT_EQ(state.AxisXMin, 12000);
    EXPECT_FALSE(ui.Ch2->bottomAxis().automaticMinimum());
    EXPECT_EQ(ui.Ch2->bottomAxis().minimum(), 0);
    EXPECT_EQ(ui.seChXot->value(), 12000);

    // With the minimum now at 3000, a maximum of 2000 crosses it.
    ui.seChXot->setValue(3000);
    ExpectAxisError([this] { ui.seChXdo->setValue(2000); }, "Axis Maximum Value must be >= Minimum");
    EXPECT_EQ(state.AxisXMax, 2000);
    EXPECT_FALSE(ui.Ch2->bottomAxis().automaticMaximum());
    EXPECT_EQ(ui.Ch2->bottomAxis().maximum(), 10000);

    // 2500 exceeds the left axis maximum of 1000.
    ExpectAxisError([this] { ui.seChYot->setValue(2500); }, "Axis Minimum Value must be <= Maximum");
    EXPECT_EQ(state.AxisYMin, 2500);
    EXPECT_EQ(ui.Ch2->leftAxis().minimum(), 0);
}

TEST_F(AxisLimitTest, ALimitEqualToTheOtherIsAccepted) {
    // Equal ends are allowed: 10000 meets the maximum of 10000, and 0 meets the minimum of 0.
    ui.seChXot->setValue(10000);
    EXPECT_EQ(ui.Ch2->bottomAxis().minimum(), 10000);
    EXPECT_EQ(ui.Ch2->bottomAxis().maximum(), 10000);
    ui.seChYdo->setValue(0);
    EXPECT_EQ(ui.Ch2->leftAxis().maximum(), 0);
    EXPECT_EQ(ui.Ch2->leftAxis().minimum(), 0);
}

TEST_F(AxisLimitTest, TypedCrossingLimitShowsTheErrorBoxAndTheWindowGoesOn) {
    QStringList shown;
    // Collects error texts instead of showing a box. The presenter is cleared after typing, so
    // later tests are unaffected.
    Application::setErrorPresenter([&](const QString&, const QString& text) { shown << text; });
    frmMain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frmMain));
    ui.gbMashtab->setEnabled(true);
    ui.seChXot->setEnabled(true);
    ui.seChXot->selectAll();
    // Typing builds 1, 12, 120, 1200, then 12000, and only 12000 crosses the maximum of 10000, so
    // one error is shown. Retyping builds 5, 50, then 500, all valid, leaving 500.
    QTest::keyClicks(ui.seChXot, "12000");
    ui.seChXot->selectAll();
    QTest::keyClicks(ui.seChXot, "500");
    Application::setErrorPresenter({});

    EXPECT_EQ(shown, QStringList{"Axis Minimum Value must be <= Maximum"});
    EXPECT_EQ(state.AxisXMin, 500);
    EXPECT_EQ(ui.Ch2->bottomAxis().minimum(), 500);
}

}  // namespace
}  // namespace tessarine
