#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace tessarine {

// A group box of radio items laid out in `columns` columns, filled column by
// column. itemIndex is kept within -1..last (-1 selects none); setting it emits
// nothing. Disabling the group disables its items; the items follow the group's
// font colour.
class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(int columns READ columns WRITE setColumns)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex)

public:
    explicit RadioGroup(QWidget* parent = nullptr);

    QStringList items() const { return items_; }
    void setItems(const QStringList& items);
    int columns() const { return columns_; }
    void setColumns(int columns);

    int itemIndex() const;
    void setItemIndex(int index);

    // The item buttons, for tests and the window's checks.
    QRadioButton* itemButton(int index) const;

private:
    void Rebuild();

    QStringList items_;
    int columns_ = 1;
    QButtonGroup* group_;
    QGridLayout* layout_;
};

}  // namespace tessarine
