#include <array>
#include <cstdint>

#include "base/numeric_rules.h"
#include "window/axis_limits.h"
#include "window/main_window.h"
#include "window/setting_conversions.h"

// The analysis settings follow their edits at once; the block analysis picks
// them up from the next block. None of these handlers looks at the work mode
// or sends a report: the lamp sees the effect in the next block's channels.
// A handler shared by several edits tests Sender against every member in turn
// and does not stop at the match.

namespace tessarine {
namespace {

template <typename Member>
struct Bound {
    SpinEdit* edit;
    Member target;
};

}  // namespace

void TfrmMain::seNoiseRChange(QObject* Sender) {
    const std::array<Bound<double SharedState::*>, 4> members{{
        {ui().seNoiseR, &SharedState::NoiseR},
        {ui().seNoiseY, &SharedState::NoiseY},
        {ui().seNoiseG, &SharedState::NoiseG},
        {ui().seNoiseB, &SharedState::NoiseB},
    }};
    for (const auto& member : members) {
        if (Sender == member.edit) State().*member.target = member.edit->value();
    }
}

// The chart refuses a limit that crosses the other one and raises its error to
// the error box; the variable and the flag keep the new value.
void TfrmMain::seChXotChange(QObject* Sender) {
    for (const AxisLimitEdit& end : AxisLimitEdits(ui())) {
        if (Sender == end.edit) ApplyAxisLimit(State(), end);
    }
}

void TfrmMain::seZChange(QObject* /*Sender*/) { State().DecayDelay = NarrowToFloat(ui().seZ->value()); }

void TfrmMain::seMinRChange(QObject* Sender) {
    struct BandEdge {
        SpinEdit* edit;
        double SharedState::*edge;
        std::int32_t SharedState::*bin;
    };
    const std::array<BandEdge, 8> members{{
        {ui().seMinR, &SharedState::FreqMinR, &SharedState::BinMinR},
        {ui().seMaxR, &SharedState::FreqMaxR, &SharedState::BinMaxR},
        {ui().seMinY, &SharedState::FreqMinY, &SharedState::BinMinY},
        {ui().seMaxY, &SharedState::FreqMaxY, &SharedState::BinMaxY},
        {ui().seMinG, &SharedState::FreqMinG, &SharedState::BinMinG},
        {ui().seMaxG, &SharedState::FreqMaxG, &SharedState::BinMaxG},
        {ui().seMinB, &SharedState::FreqMinB, &SharedState::BinMinB},
        {ui().seMaxB, &SharedState::FreqMaxB, &SharedState::BinMaxB},
    }};
    for (const auto& member : members) {
        if (Sender != member.edit) continue;
        // The bin comes from the edge as stored. The two edges of a band are not
        // compared: an empty band is the user's choice.
        State().*member.edge = member.edit->value();
        State().*member.bin = BinOfBandEdge(State().*member.edge);
    }
}

void TfrmMain::bRChange(QObject* Sender) {
    const std::array<Bound<float SharedState::*>, 4> members{{
        {ui().bR, &SharedState::GainR},
        {ui().bY, &SharedState::GainY},
        {ui().bG, &SharedState::GainG},
        {ui().bB, &SharedState::GainB},
    }};
    for (const auto& member : members) {
        if (Sender == member.edit) State().*member.target = NarrowToFloat(member.edit->value());
    }
}

void TfrmMain::tbPerChange(QObject* /*Sender*/) { State().OverloadLevel = OverloadLevelOfPercent(ui().tbPer->value()); }

void TfrmMain::seDjitterChange(QObject* /*Sender*/) { State().Jitter = NarrowToFloat(ui().seDjitter->value()); }

void TfrmMain::bAllChange(QObject* /*Sender*/) { State().Brightness = NarrowToFloat(ui().bAll->value()); }

}  // namespace tessarine
