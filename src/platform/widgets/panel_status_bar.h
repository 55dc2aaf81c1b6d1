/*
 * Declares a status bar with three label panels whose widths are exposed as the
 * panel0Width..panel2Width properties. These forward to the index-based accessors.
 */
#pragma once

#include <QFrame>
#include <QString>
#include <array>

// A forward declaration is enough here, because the header only holds pointers to QLabel.
class QLabel;

namespace tessarine {

// A status bar of three text panels of fixed widths.
class PanelStatusBar : public QFrame {
    Q_OBJECT
    Q_PROPERTY(int panel0Width READ panel0Width WRITE setPanel0Width)
    Q_PROPERTY(int panel1Width READ panel1Width WRITE setPanel1Width)
    Q_PROPERTY(int panel2Width READ panel2Width WRITE setPanel2Width)

public:
    // The size of panels_ and the upper bound for every index check.
    static constexpr int kPanelCount = 3;

    explicit PanelStatusBar(QWidget* parent = nullptr);

    QString panelText(int index) const;
    void setPanelText(int index, const QString& text);

    int panelWidth(int index) const;
    void setPanelWidth(int index, int width);

    // One property per panel, since a Qt property cannot take an index.
    int panel0Width() const { return panelWidth(0); }
    void setPanel0Width(int width) { setPanelWidth(0, width); }
    int panel1Width() const { return panelWidth(1); }
    void setPanel1Width(int width) { setPanelWidth(1, width); }
    int panel2Width() const { return panelWidth(2); }
    void setPanel2Width(int width) { setPanelWidth(2, width); }

private:
    // The labels are children of this widget, and the constructor fills every slot.
    std::array<QLabel*, kPanelCount> panels_{};
};

}  // namespace tessarine
