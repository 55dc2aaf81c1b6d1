#include "window/main_window.h"

#include <QTimer>

#include "window/form_design.h"

namespace tessarine {

TfrmMain::TfrmMain(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TfrmMain>()), timer_(new QTimer(this)) {
    ui_->setupUi(this);
    ApplyFormDesign(*this, *ui_);

    timer_->setObjectName(QStringLiteral("Timer"));
    timer_->setInterval(5);

    // The form's own creation event: the window is first shown as it leaves.
    FormCreate(this);
    soundCapture_ = std::make_unique<SoundCapture>(state_, FFT(), *ui_, lampLink_);
}

TfrmMain::~TfrmMain() = default;

}  // namespace tessarine
