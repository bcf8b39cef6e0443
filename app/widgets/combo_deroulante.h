#pragma once
// A drop-down list that tells when it is about to drop down, before its list is placed, so
// that a window can first close what is open and settle its layout.
#include <QComboBox>

namespace qlm {

class ComboDeroulante : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    void showPopup() override;

signals:
    void Deroule();
};

} // namespace qlm
