/*
 * Edits the establishment's details in a window working on its own copy, saisies_. The constructor
 * loads the stored details, shows each comma text one line per memo line and the telephone and fax
 * in single-line fields, then connects every field to a lambda that marks the copy changed.
 * FormCloseQuery decides on closing: untouched details close at once, OK writes the fields back
 * into the copy and stores it, and any other close asks first. The two local helpers convert a
 * comma text to memo lines and back.
 */
#include "admin/fiche_etablissement.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <string>
#include <vector>

#include "data/base/textes_constants.h"
#include "data/files/copie_structure.h"
#include "data/files/fichier_etablissement.h"
#include "base/boite_message.h"
#include "text/texte_virgules.h"
#include "ui_Fiche_Etablissement.h"

namespace qlm {

namespace {

constexpr int AideEtablissement = 1020;
constexpr const char* QuestionAnnulation =
    "Les coordonnées de l'établissement ont été modifiées.\nEtes-vous sûr de vouloir annuler ces modifications ?";

// A memo shows a comma text one line per line.
void AfficheTexteVirgules(QPlainTextEdit* memo, const std::string& texte)
{
    QStringList lignes;
    for (const std::string& ligne : DecoupeTexteVirgules(texte)) lignes << QString::fromStdString(ligne);
    memo->setPlainText(lignes.join('\n'));
}

std::string TexteVirgules(const QPlainTextEdit* memo)
{
    std::vector<std::string> lignes;
    const QString texte = memo->toPlainText();
    // Splitting an empty QString gives one empty string, so without this test an empty memo would
    // give one empty line instead of none.
    if (!texte.isEmpty())
        for (const QString& ligne : texte.split('\n')) lignes.push_back(ligne.toStdString());
    return JoinTexteVirgules(lignes);
}

} // namespace

TFiche_Etablissement::TFiche_Etablissement(QWidget* parent)
    : TFicheStandard(parent), ui_(std::make_unique<Ui::Fiche_Etablissement>())
{
    ChargeFormulaire(*ui_);
    FixeContexteAide(AideEtablissement);
    saisies_ = StructureEnregistree().EtabCoordonnees;
    AfficheTexteVirgules(ui_->MemoNomEtab, saisies_.nom);
    AfficheTexteVirgules(ui_->MemoAdresseEtab, saisies_.adresse);
    ui_->EditTelEtab->setText(QString::fromStdString(saisies_.telephone));
    ui_->EditFaxEtab->setText(QString::fromStdString(saisies_.fax));
    AfficheTexteVirgules(ui_->MemoInternetEtab, saisies_.internet);
    AfficheTexteVirgules(ui_->MemoDiversEtab, saisies_.divers);
    // The loaded copy may carry its own flag, so it is reset here. The signals are connected only
    // below, so loading the fields never sets it.
    saisies_.modifie = false;
    // Only what the user types marks the details changed.
    auto marque = [this] { saisies_.modifie = true; };
    for (QPlainTextEdit* memo : {ui_->MemoNomEtab, ui_->MemoAdresseEtab, ui_->MemoInternetEtab, ui_->MemoDiversEtab})
        connect(memo, &QPlainTextEdit::textChanged, this, marque);
    // textEdited fires only on user edits, not on setText, so the telephone and fax loaded above
    // do not count as changes.
    for (QLineEdit* saisie : {ui_->EditTelEtab, ui_->EditFaxEtab}) connect(saisie, &QLineEdit::textEdited, this, marque);
    // The address, internet and other lines are typed line by line: Enter takes a new line there.
    for (QPlainTextEdit* memo : {ui_->MemoAdresseEtab, ui_->MemoInternetEtab, ui_->MemoDiversEtab})
        GardeToucheEntree(memo);
    BoutonOK()->setFocus();
}

TFiche_Etablissement::~TFiche_Etablissement() = default;

bool TFiche_Etablissement::FormCloseQuery()
{
    // Untouched details close without writing or asking, whatever closed the window.
    if (!saisies_.modifie) return true;
    if (ModalResult() == QDialog::Accepted) {
        saisies_.nom = TexteVirgules(ui_->MemoNomEtab);
        saisies_.adresse = TexteVirgules(ui_->MemoAdresseEtab);
        saisies_.telephone = ui_->EditTelEtab->text().toStdString();
        saisies_.fax = ui_->EditFaxEtab->text().toStdString();
        saisies_.internet = TexteVirgules(ui_->MemoInternetEtab);
        saisies_.divers = TexteVirgules(ui_->MemoDiversEtab);
        // A failed write was told to the user; the window stays open with what was typed.
        return EnregistreCoordonnees(saisies_);
    }
    // Any other close (Annuler, the title bar) asks first. "Non" returns false and keeps the
    // window open with the edits.
    return BoiteMessage(TitreMessage, QuestionAnnulation, Icone::Question, Boutons::OuiNon) == Reponse::Oui;
}

} // namespace qlm
