#pragma once

#include <QString>
#include <QWidget>

namespace tessarine {

// A speed button of an exclusive group: the buttons with the same parent and the
// same non-zero groupIndex have exactly one down. A click puts the button down,
// releases the others and emits clicked(sender), also when it was down already.
// setDown by code changes the group the same way and emits nothing.
// Its caption colour is set with SetFontColor.
class ModeButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(int groupIndex READ groupIndex WRITE setGroupIndex)
    Q_PROPERTY(bool down READ isDown WRITE setDown)

public:
    explicit ModeButton(QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);

    int groupIndex() const { return groupIndex_; }
    void setGroupIndex(int index) { groupIndex_ = index; }

    bool isDown() const { return down_; }
    void setDown(bool down);

    QSize sizeHint() const override;

signals:
    void clicked(QObject* sender);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Click();
    void ReleaseOthers();

    QString text_;
    int groupIndex_ = 0;
    bool down_ = false;
    bool pressed_ = false;
};

}  // namespace tessarine
