/*
 * Builds in code the shared body of an import tab: a read-only folder line with a browse button, a
 * group holding a file view passed in by the caller, the category boxes with Importer and
 * Sauvegarder, three name-format options and a read-only report. Object names and some tooltips
 * come from the Noms passed in, so each tab using this class gets its own widget names. FixePermis
 * decides which boxes can be ticked, and MajImporter enables Importer only while import is allowed
 * and a box is ticked. Lance clears the report, reads the ticked boxes, runs the given import
 * through ImporteDansEdition and emits ImportTermine.
 */
#include "structure/onglet_import.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/files/copie_preferences.h"
#include "base/choix_fichier.h"
#include "structure_edit/import_edition.h"

namespace qlm {

namespace {

// Each value indexes both cases_ and TextesCases; CaseSalles, last, bounds the constructor loop
// with <= and FixePermis with <, so the Salles box is built but never enabled there nor read by
// Coches.
enum Case { CaseDisciplines, CaseClassesEleves, CaseProfesseurs, CaseProfPrincipal, CaseSalles };

struct TexteCase {
    const char* suffixe;
    const char* texte;
    const char* conseil;
};
// One entry per Case, in the same order; suffixe is appended to the prefix from Noms, so a prefix
// P gives the object name PDisciplines.
constexpr TexteCase TextesCases[] = {
    {"Disciplines", "Matières", "Importation des disciplines enseignées dans l'établissement"},
    {"ClassesEleves", "Divisions et élèves", "Importation des classes et de tous les élèves de l'établissement"},
    {"Professeurs", "Professeurs et services", "Importation des enseignants, avec leurs classes et disciplines"},
    {"ProfPrincipal", "Professeurs principaux", "Importation du professeur principal de chaque classe"},
    {"Salles", "Salles", "Importation des salles de l'établissement"},
};

// The index is also the button id in saisie_noms_.
constexpr const char* OptionsSaisieNoms[] = {"Sans changement", "Un seul prénom", "Plusieurs prénoms"};

// Returns the same pointer, so a widget is created, named and stored in one expression; the
// tooltip is set only when given.
template <class Controle>
Controle* Nomme(Controle* controle, const char* nom, const char* conseil = nullptr)
{
    controle->setObjectName(QString::fromLatin1(nom));
    if (conseil) controle->setToolTip(QString::fromUtf8(conseil));
    return controle;
}

} // namespace

TOngletImport::TOngletImport(const Noms& noms, QWidget* vue_fichiers, EditionStructure& edition, QWidget* parent)
    : QWidget(parent), edition_(edition)
{
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);

    auto* ligne_dossier = new QHBoxLayout;
    auto* etiquette = new QLabel(QString::fromUtf8("&Répertoire d'importation"), this);
    repertoire_ = Nomme(new QLineEdit(this), noms.repertoire, noms.conseil_repertoire);
    repertoire_->setReadOnly(true);
    etiquette->setBuddy(repertoire_);
    auto* parcourir = Nomme(new QPushButton(QStringLiteral("&Parcourir..."), this), noms.parcourir,
                            noms.conseil_parcourir);
    parcourir->setAutoDefault(false);
    connect(parcourir, &QPushButton::clicked, this, &TOngletImport::ChoisitDossier);
    ligne_dossier->addWidget(etiquette);
    ligne_dossier->addWidget(repertoire_, 1);
    ligne_dossier->addWidget(parcourir);
    disposition->addLayout(ligne_dossier);

    auto* milieu = new QHBoxLayout;
    auto* fichiers = Nomme(new QGroupBox(QString::fromUtf8(noms.titre_fichiers), this), noms.groupe_fichiers);
    (new QVBoxLayout(fichiers))->addWidget(vue_fichiers);
    milieu->addWidget(fichiers, 1);

    auto* importer = Nomme(new QGroupBox(QStringLiteral(" Importer "), this), noms.groupe_importer);
    auto* grille_importer = new QGridLayout(importer);
    for (int i = 0; i <= CaseSalles; ++i) {
        const std::string nom = std::string(noms.prefixe_cases) + TextesCases[i].suffixe;
        cases_[i] = Nomme(new QCheckBox(QString::fromUtf8(TextesCases[i].texte), importer), nom.c_str(),
                          TextesCases[i].conseil);
        // Boxes stay disabled until FixePermis allows them.
        cases_[i]->setEnabled(false);
        connect(cases_[i], &QCheckBox::toggled, this, &TOngletImport::MajImporter);
        grille_importer->addWidget(cases_[i], i, 0);
    }
    cases_[CaseSalles]->hide();  // no room import exists
    importer_ = Nomme(new QPushButton(QStringLiteral("&Importer"), importer), noms.importer,
                      "Lance l'importation des catégories sélectionnées");
    // Without auto-default, Enter does not press these buttons when they have the focus.
    importer_->setAutoDefault(false);
    importer_->setEnabled(false);
    auto* sauvegarder = Nomme(new QPushButton(QStringLiteral("&Sauvegarder"), importer), noms.sauvegarder,
                              "Sauvegarde de la configuration");
    sauvegarder->setAutoDefault(false);
    connect(sauvegarder, &QPushButton::clicked, this, &TOngletImport::SauvegardeDemandee);
    grille_importer->addWidget(importer_, 0, 1);
    // Importer sits beside the first box, Sauvegarder beside the fourth.
    grille_importer->addWidget(sauvegarder, 3, 1);
    milieu->addWidget(importer);
    disposition->addLayout(milieu, 1);

    auto* groupe_noms = Nomme(new QGroupBox(QStringLiteral(" Saisie des noms "), this), noms.saisie_noms,
                              "Choix de mise en forme des noms lors de l'importation");
    auto* options = new QHBoxLayout(groupe_noms);
    saisie_noms_ = new QButtonGroup(groupe_noms);
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(QString::fromUtf8(OptionsSaisieNoms[i]), groupe_noms);
        // Names are the saisie_noms name plus the index, so S gives S0, S1 and S2.
        option->setObjectName(QString::fromLatin1(noms.saisie_noms) + QString::number(i));
        saisie_noms_->addButton(option, i);
        options->addWidget(option);
    }
    options->addStretch(1);
    // idClicked fires on user clicks only, handing the option index to SaisieNomsChoisie;
    // MontreSaisieNoms does not trigger it.
    connect(saisie_noms_, &QButtonGroup::idClicked, this, &TOngletImport::SaisieNomsChoisie);
    disposition->addWidget(groupe_noms);

    disposition->addWidget(Nomme(new QLabel(QStringLiteral("Information"), this), noms.info));
    memo_ = Nomme(new QPlainTextEdit(this), noms.memo);
    memo_->setReadOnly(true);
    memo_->setFocusPolicy(Qt::NoFocus);  // the report never keeps the focus
    QPalette couleurs = memo_->palette();
    // The report takes the tooltip colours to stand apart from the editable fields.
    couleurs.setColor(QPalette::Base, couleurs.color(QPalette::ToolTipBase));
    couleurs.setColor(QPalette::Text, couleurs.color(QPalette::ToolTipText));
    memo_->setPalette(couleurs);
    disposition->addWidget(memo_, 1);

    connect(importer_, &QPushButton::clicked, this, [this] { Importe(); });
}

void TOngletImport::AfficheDossier(const std::string& dossier)
{
    dossier_ = dossier;
    // A slash is appended when missing, so file names can follow directly: "C:/import" becomes
    // "C:/import/", and an empty folder becomes "/".
    if (dossier_.empty() || dossier_.back() != '/') dossier_ += '/';
    repertoire_->setText(QString::fromStdString(dossier_));
}

void TOngletImport::ChoisitDossier()
{
    DemandeFichier demande;
    demande.dossier_seul = true;
    demande.dossier = dossier_;
    const std::string dossier = qlm::ChoisitFichier(this, demande);
    // An empty result means the dialog was cancelled: the folder is kept and DossierChoisi is not
    // emitted.
    if (dossier.empty()) return;
    AfficheDossier(dossier);
    DossierChoisi();
}

void TOngletImport::FixePermis(const ChoixImport& permis)
{
    const bool permises[] = {permis.disciplines, permis.classes_eleves, permis.professeurs, permis.profs_principaux};
    for (int i = 0; i < CaseSalles; ++i) {
        cases_[i]->setEnabled(permises[i]);
        // A box that loses permission is also unticked, so it cannot stay ticked and be imported
        // while disabled.
        if (!permises[i]) cases_[i]->setChecked(false);
    }
    // Called again because setChecked only emits toggled when the state actually changes.
    MajImporter();
}

ChoixImport TOngletImport::Coches() const
{
    ChoixImport choix;
    choix.disciplines = cases_[CaseDisciplines]->isChecked();
    choix.classes_eleves = cases_[CaseClassesEleves]->isChecked();
    choix.professeurs = cases_[CaseProfesseurs]->isChecked();
    choix.profs_principaux = cases_[CaseProfPrincipal]->isChecked();
    return choix;
}

void TOngletImport::MajImporter() { importer_->setEnabled(!import_interdit_ && !Coches().Aucun()); }

void TOngletImport::MontreSaisieNoms(int option)
{
    // An out-of-range preference is clamped, so 5 shows option 2 and -1 shows option 0.
    if (QAbstractButton* bouton = saisie_noms_->button(std::clamp(option, 0, 2))) bouton->setChecked(true);
}

LigneMemo TOngletImport::Memo()
{
    return [this](const std::string& ligne) {
        memo_->appendPlainText(QString::fromStdString(ligne));
        // Repainting draws each line at once, so the report shows progress while the import is
        // still running.
        memo_->repaint();
    };
}

int TOngletImport::SaisieNomsImport() { return Preferences().saisie_noms_import; }
bool TOngletImport::ReunionsExistent() const { return edition_.reunions_existent; }

void TOngletImport::Lance(const std::function<bool(StructurePedagogique&, const ChoixImport&)>& import)
{
    memo_->clear();
    // The boxes are read once, before the import, and the same choice is passed to it.
    const ChoixImport choix = Coches();
    ImporteDansEdition(edition_, [&](StructurePedagogique& s) { return import(s, choix); });
    emit ImportTermine();
}

} // namespace qlm
