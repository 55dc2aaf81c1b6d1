/*
 * Builds three sunken label panels in a row, each with a fixed width, followed by a stretch. The
 * index-based text and width accessors ignore indices outside the panel range.
 */
#include "platform/widgets/panel_status_bar.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tessarine {

PanelStatusBar::PanelStatusBar(QWidget* parent) : QFrame(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(2);
    // The starting widths of panels 0, 1 and 2, in order.
    constexpr std::array<int, kPanelCount> kWidths = {120, 160, 288};
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        auto* panel = new QLabel(this);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setFixedWidth(kWidths[i]);
        panel->setContentsMargins(2, 0, 2, 0);
        layout->addWidget(panel);
        panels_[i] = panel;
    }
    // The stretch takes the spare width, so the panels keep their sizes at the left.
    layout->addStretch(1);
}

QString PanelStatusBar::panelText(int index) const {
    // An out-of-range index returns an empty string, and the setters ignore it.
    if (index < 0 || index >= kPanelCount) return {};
    return panels_[static_cast<std::size_t>(index)]->text();
}

void PanelStatusBar::setPanelText(int index, const QString& text) {
    if (index < 0 || index >= kPanelCount) return;
    panels_[static_cast<std::size_t>(index)]->setText(text);
}

int PanelStatusBar::panelWidth(int index) const {
    if (index < 0 || index >= kPanelCount) return 0;
    // setFixedWidth sets both the minimum and the maximum, so the minimum width is the panel's
    // width.
    return panels_[static_cast<std::size_t>(index)]->minimumWidth();
}

void PanelStatusBar::setPanelWidth(int index, int width) {
    if (index < 0 || index >= kPanelCount) return;
    panels_[static_cast<std::size_t>(index)]->setFixedWidth(width);
}

}  // namespace tessarine
