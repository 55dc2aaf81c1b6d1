#include "window/analysis_controls.h"

#include <QWidget>
#include <initializer_list>
#include <vector>

#include "platform/widgets/win_color.h"
#include "ui_main_window.h"
#include "window/channel_controls.h"

namespace tessarine {
namespace {

// A channel edit and the colour of its field while it is enabled.
struct Field {
    SpinEdit* edit;
    WinColor colour;
};

// One step of the walk, done in this order: the group and its caption, the
// controls that follow it, labels whose font alone changes, the channel
// fields, and the indicators that follow the group.
struct AnalysisGroup {
    QWidget* group = nullptr;
    std::vector<QWidget*> controls{};
    std::vector<QWidget*> labels{};
    std::vector<Field> fields{};
    void (*indicators)(Ui::TfrmMain& ui, bool enabled) = nullptr;
};

void ChartLook(Ui::TfrmMain& ui, bool enabled) {
    ui.Ch2->setColor(enabled ? clBlack : clGray);
    ui.Ch2->setGradientVisible(enabled);
}

void OverloadLook(Ui::TfrmMain& ui, bool enabled) {
    for (Channel channel : AllChannels) ControlsOf(ui, channel).pn->setColor(enabled ? clLime : clBtnFace);
    for (Channel channel : AllChannels) ControlsOf(ui, channel).Bar->setColor(enabled ? clGreen : clBtnFace);
}

// The channel edits of the given kinds, channel by channel, in their channel's colour.
std::vector<Field> ChannelEditFields(Ui::TfrmMain& ui, std::initializer_list<SpinEdit * ChannelControls::*> edits) {
    std::vector<Field> fields;
    for (Channel channel : AllChannels) {
        const ChannelControls controls = ControlsOf(ui, channel);
        for (SpinEdit* ChannelControls::*edit : edits) fields.push_back({controls.*edit, controls.field});
    }
    return fields;
}

std::vector<AnalysisGroup> AnalysisGroups(Ui::TfrmMain& ui) {
    return {
        {.group = ui.gbMashtab,
         .controls = {ui.seChXot, ui.seChXdo, ui.seChYot, ui.seChYdo},
         .labels = {ui.lblX, ui.lblY}},
        {.group = ui.rgTip},
        {.group = ui.rgUsred},
        {.group = ui.gbSpad, .controls = {ui.seZ, ui.cbZ}},
        {.group = ui.gbNoise, .fields = ChannelEditFields(ui, {&ChannelControls::seNoise}), .indicators = ChartLook},
        {.group = ui.gbDjitter, .controls = {ui.seDjitter, ui.cbDjitter}},
        {.group = ui.gbUs, .fields = ChannelEditFields(ui, {&ChannelControls::b})},
        {.group = ui.gbF, .fields = ChannelEditFields(ui, {&ChannelControls::seMin, &ChannelControls::seMax})},
        {.group = ui.gbFon,
         .controls = {ui.tbZadF, ui.lblZadF},
         .fields = ChannelEditFields(ui, {&ChannelControls::seF})},
        // The brightness edit comes before its group.
        {.controls = {ui.bAll}},
        {.group = ui.gbAll, .indicators = OverloadLook},
        {.controls = {ui.lblPer1, ui.lblPer2, ui.tbPer}},
    };
}

}  // namespace

// None of these settings runs a handler, so only the result is seen, but the
// order is kept all the same.
void SetAnalysisControlsEnabled(Ui::TfrmMain& ui, bool enabled) {
    const WinColor caption = enabled ? clBlack : clGray;
    for (const AnalysisGroup& step : AnalysisGroups(ui)) {
        if (step.group != nullptr) {
            step.group->setEnabled(enabled);
            SetFontColor(step.group, caption);
        }
        for (QWidget* control : step.controls) control->setEnabled(enabled);
        for (QWidget* label : step.labels) SetFontColor(label, caption);
        for (const Field& field : step.fields) {
            field.edit->setEnabled(enabled);
            field.edit->setColor(enabled ? field.colour : clBtnFace);
        }
        if (step.indicators != nullptr) step.indicators(ui, enabled);
    }
}

}  // namespace tessarine
