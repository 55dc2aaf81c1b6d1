#pragma once

#include <QString>

#include "lamp/lamp_status_report.h"

namespace tessarine {

// What the lamp link shows on the window: the lamp display's two columns,
// the red "Автомат" caption, the off layout when a device goes, and what the
// lamp's input reports bring (status panel 0, the level track bars' echo,
// the colour-change delay).
class LampLinkView : public LampStatusDisplay {
public:
    // Status panels 1, 0 and 2, lblPRD, lblMAN and LED1 as for no lamp.
    virtual void ShowLampNotFound() = 0;
    // The same from a recognised lamp's own strings (empty when it has none).
    virtual void ShowLampRecognised(const QString& serialNumber, const QString& product,
                                    const QString& manufacturer) = 0;
    // cmdAvt's caption turns red; nothing turns it back.
    virtual void TurnAutoCaptionRed() = 0;
    // The off layout (DisableAllControls).
    virtual void DisableAllControls() = 0;
};

}  // namespace tessarine
