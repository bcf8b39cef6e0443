#pragma once
// The wait notice: a small window with the logo and one text, shown without being modal
// while the program works.
#include <QDialog>
#include <memory>

namespace Ui { class Fiche_Message; }

namespace qlm {

class TFiche_Message : public QDialog {
    Q_OBJECT
public:
    TFiche_Message(QWidget* parent, const QString& titre, const QString& texte,
                   Qt::Alignment alignement);
    ~TFiche_Message() override;


private:
    std::unique_ptr<Ui::Fiche_Message> ui_;
};

} // namespace qlm
