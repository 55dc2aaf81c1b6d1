// The settings snapshot's conversions, each from the control as it shows its
// value, without the control's own change handler.
#include "platform/widgets/axis_exception.h"
#include "window/program_fixture.h"
#include "window/subrout.h"

namespace tessarine {
namespace {

class SnapshotTest : public WindowTest {
protected:
    // Sets an edit's value without running its change handler.
    static void SetQuietly(SpinEdit* edit, double value) {
        const QSignalBlocker quiet(edit);
        edit->setValue(value);
    }
    static void SetQuietly(ColorTrackBar* bar, int position) {
        const QSignalBlocker quiet(bar);
        bar->setPosition(position);
    }
    const SharedState& Snapshot() {
        ReadControlSettings(frmMain());
        return frmMain().State();
    }
};

// Halves go to the even neighbour, in the 16-bit delay and in the percentage.
TEST_F(SnapshotTest, RoundsHalvesToEven) {
    SetQuietly(ui().tbZadF, 1000.5);
    EXPECT_EQ(Snapshot().BackDelay, 1000);
    SetQuietly(ui().tbZadF, 1001.5);
    EXPECT_EQ(Snapshot().BackDelay, 1002);
    SetQuietly(ui().tbZadF, 65535);
    EXPECT_EQ(Snapshot().BackDelay, 65535);

    const struct {
        int percent;
        std::int32_t level;
    } kPercents[] = {{1, 3}, {10, 26}, {30, 76}, {50, 128}, {70, 178}, {90, 230}, {100, 255}};
    for (const auto& [percent, level] : kPercents) {
        SetQuietly(ui().tbPer, percent);
        EXPECT_EQ(Snapshot().OverloadLevel, level) << percent << " %";
    }
}

// Band edges become bins from the stored edge; the lower edge may lie above
// the upper one and is kept so.
TEST_F(SnapshotTest, BandEdgesBecomeBins) {
    SetQuietly(ui().seMinR, 21.5);
    SetQuietly(ui().seMaxR, 11000);
    SetQuietly(ui().seMinB, 5000);
    SetQuietly(ui().seMaxB, 4000);
    const SharedState& state = Snapshot();
    EXPECT_EQ(state.FreqMinR, 21.5);
    EXPECT_EQ(state.BinMinR, 1);
    EXPECT_EQ(state.BinMaxR, 511);
    EXPECT_EQ(state.FreqMinB, 5000.0);
    EXPECT_EQ(state.BinMinB, 232);
    EXPECT_EQ(state.BinMaxB, 186);
}

// Each setting lands in its own variable, with its own width and conversion.
TEST_F(SnapshotTest, CopiesEveryControlIntoItsVariable) {
    SetQuietly(ui().seNoiseY, 12.34);
    SetQuietly(ui().bAll, 0.1);
    SetQuietly(ui().seZ, 999.99);
    SetQuietly(ui().bG, 33.3);
    SetQuietly(ui().seDjitter, 0.3);
    SetQuietly(ui().seFY, 254);
    SetQuietly(ui().spMax, 255);
    SetQuietly(ui().spMin, 1);
    SetQuietly(ui().tbT, 200);
    SetQuietly(ui().tbR, 17);
    SetQuietly(ui().tbB, 255);
    SetQuietly(ui().seChYot, 10);
    SetQuietly(ui().seChYdo, 4990);

    const SharedState& state = Snapshot();
    EXPECT_EQ(state.NoiseY, 12.34);
    EXPECT_EQ(state.Brightness, 0.1f);
    EXPECT_EQ(state.DecayDelay, 999.99f);
    EXPECT_EQ(state.GainG, 33.3f);
    EXPECT_EQ(state.Jitter, 0.3f);
    EXPECT_EQ(state.BackY, 254);
    EXPECT_EQ(state.DelayMax, 255);
    EXPECT_EQ(state.DelayMin, 1);
    EXPECT_EQ(state.TimeStep, 200);
    EXPECT_EQ(state.LampR, 17);
    EXPECT_EQ(state.LampB, 255);
    EXPECT_EQ(state.AxisYMin, 10);
    EXPECT_EQ(state.AxisYMax, 4990);
    EXPECT_EQ(ui().Ch2->leftAxis().minimum(), 10);
    EXPECT_EQ(ui().Ch2->leftAxis().maximum(), 4990);
}

// Step 3 refused: only the spectrum, the noise thresholds and AxisXMin are new.
TEST_F(SnapshotTest, StopsAtTheFirstRefusedLimit) {
    SharedState& state = frmMain().State();
    SetQuietly(ui().seChXot, 10010);
    SetQuietly(ui().seNoiseB, 7);
    SetQuietly(ui().seChXdo, 9000);
    state.Spectrum[0] = 5;
    state.AxisXMax = -1;
    state.Brightness = -1;

    EXPECT_THROW(ReadControlSettings(frmMain()), AxisException);

    EXPECT_EQ(state.Spectrum[0], 0.0);
    EXPECT_EQ(state.NoiseB, 7.0);
    EXPECT_EQ(state.AxisXMin, 10010);
    EXPECT_EQ(state.AxisXMax, -1);
    EXPECT_EQ(state.Brightness, -1.0f);
    EXPECT_EQ(ui().Ch2->bottomAxis().minimum(), 0);
    EXPECT_EQ(ui().Ch2->bottomAxis().maximum(), 10000);
}

// The user's zoom leaves a maximum the new minimum lies above: refused too.
TEST_F(SnapshotTest, IsRefusedByALimitTheUsersZoomLeft) {
    ui().Ch2->bottomAxis().zoomTo(100, 400);
    SetQuietly(ui().seChXot, 500);
    EXPECT_THROW(ReadControlSettings(frmMain()), AxisException);
    EXPECT_EQ(frmMain().State().AxisXMin, 500);
}

}  // namespace
}  // namespace tessarine
