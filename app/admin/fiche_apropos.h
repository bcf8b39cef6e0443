#pragma once
// The about box: the logo, the program's version and a link to its site.
#include <QDialog>
#include <memory>

namespace Ui { class Fiche_Apropos; }

namespace qlm {

// The program's version, as the build names it.
QString VersionProgramme();
// The about box's link (a build setting); empty when the build gives none.
QString LienSiteWeb();

class TFiche_Apropos : public QDialog {
    Q_OBJECT
public:
    explicit TFiche_Apropos(QWidget* parent = nullptr);
    ~TFiche_Apropos() override;

    void AfficheVersionInfo();

private:
    std::unique_ptr<Ui::Fiche_Apropos> ui_;
};

} // namespace qlm
