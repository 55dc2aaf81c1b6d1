#pragma once

#include <QString>
#include <QWidget>

#include "base/colors.h"

namespace tessarine {

// A command button with a two-colour gradient face: the normal face, a hot face
// while the mouse is over it, a selected face while pressed, and a separator
// line. The caption (Tahoma 8 pt bold) is drawn in the font colour (SetFontColor),
// in hotTrackFontColor while the mouse is over it. clicked(sender) on release
// over the button; a disabled button takes no click.
class GradientButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(tessarine::WinColor buttonColorFrom READ buttonColorFrom WRITE setButtonColorFrom)
    Q_PROPERTY(tessarine::WinColor buttonColorTo READ buttonColorTo WRITE setButtonColorTo)
    Q_PROPERTY(tessarine::WinColor buttonHotColorFrom READ buttonHotColorFrom WRITE setButtonHotColorFrom)
    Q_PROPERTY(tessarine::WinColor buttonHotColorTo READ buttonHotColorTo WRITE setButtonHotColorTo)
    Q_PROPERTY(
        tessarine::WinColor buttonSelectedColorFrom READ buttonSelectedColorFrom WRITE setButtonSelectedColorFrom)
    Q_PROPERTY(tessarine::WinColor buttonSelectedColorTo READ buttonSelectedColorTo WRITE setButtonSelectedColorTo)
    Q_PROPERTY(tessarine::WinColor buttonSeparatorColor READ buttonSeparatorColor WRITE setButtonSeparatorColor)
    Q_PROPERTY(tessarine::WinColor hotTrackFontColor READ hotTrackFontColor WRITE setHotTrackFontColor)

public:
    explicit GradientButton(QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);

    WinColor buttonColorFrom() const { return normalFrom_; }
    void setButtonColorFrom(WinColor color);
    WinColor buttonColorTo() const { return normalTo_; }
    void setButtonColorTo(WinColor color);
    WinColor buttonHotColorFrom() const { return hotFrom_; }
    void setButtonHotColorFrom(WinColor color);
    WinColor buttonHotColorTo() const { return hotTo_; }
    void setButtonHotColorTo(WinColor color);
    WinColor buttonSelectedColorFrom() const { return selectedFrom_; }
    void setButtonSelectedColorFrom(WinColor color);
    WinColor buttonSelectedColorTo() const { return selectedTo_; }
    void setButtonSelectedColorTo(WinColor color);
    WinColor buttonSeparatorColor() const { return separator_; }
    void setButtonSeparatorColor(WinColor color);
    WinColor hotTrackFontColor() const { return hotFont_; }
    void setHotTrackFontColor(WinColor color);

signals:
    void clicked(QObject* sender);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString caption_;
    WinColor normalFrom_ = clWhite;
    WinColor normalTo_ = clGray;
    WinColor hotFrom_ = clGray;
    WinColor hotTo_ = clWhite;
    WinColor selectedFrom_ = clGray;
    WinColor selectedTo_ = clWhite;
    WinColor separator_ = 0x00797979;
    WinColor hotFont_ = clRed;
    bool hot_ = false;
    bool pressed_ = false;
};

}  // namespace tessarine
