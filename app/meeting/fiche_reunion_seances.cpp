// The sessions grid of the meeting definition window: its columns, its pickers, and the add
// and delete buttons.
#include <QApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QTimeEdit>

#include "data/base/textes_constants.h"
#include "base/boite_message.h"
#include "meeting/fiche_reunion.h"
#include "ui_Fiche_Reunion.h"
#include "widgets/grille_saisie.h"
#include "meeting/source_seances.h"

namespace qlm {

void TFiche_Reunion::InitGrilleSeances()
{
    // Prepared before the source below is built on the same meeting.
    PrepareSeancesDefinition(*reunion_);

    TGrilleSaisie* grille = ui_->GridSeances;
    // The pickers of the form float over the cell being edited.
    grille->FixeEditeurDateHeure(ui_->PDateHeure, ui_->DTPDate, ui_->DTPHeure);
    ui_->PDateHeure->setStyleSheet("QDateEdit, QTimeEdit { background-color: #ffdcb4; }");
    GardeToucheEntree(ui_->PDateHeure);
    grille->EditeurTexteLigne()->setObjectName("EditeurSeance");
    GardeToucheEntree(grille->EditeurTexteLigne());

    // The source keeps a reference to protection_horaires_, so each edit reads the window's
    // current flag; seances_ must stay alive as long as the grid points at it, which LacheReunion
    // takes care of.
    seances_ = std::make_unique<SourceSeances>(*reunion_, protection_horaires_);
    grille->FixeSource(seances_.get());
    grille->verticalHeader()->hide();
    grille->verticalHeader()->setMinimumSectionSize(1);
    // Row height is the font height plus 6, never below 18 pixels; a 14-pixel font gives 20.
    grille->verticalHeader()->setDefaultSectionSize(std::max(18, grille->fontMetrics().height() + 6));
    grille->horizontalHeader()->setStyleSheet("QHeaderView::section { background-color: #c0dcc0; }");
    const QFontMetrics mesure = grille->fontMetrics();
    // Date columns are wide enough both for the floating picker panel and for the widest short
    // date text plus a 12-pixel margin, so the pickers cover the cell they edit.
    const int largeur_date =
        std::max(ui_->PDateHeure->width(), mesure.horizontalAdvance("mer. 00/00/0000 - 00:00") + 12);
    QHeaderView* entete = grille->horizontalHeader();
    entete->setSectionResizeMode(SourceSeances::ColonneNom, QHeaderView::Stretch);
    // Only the name column stretches; the three others keep the fixed widths set just below.
    for (int colonne : {SourceSeances::ColonneDebut, SourceSeances::ColonneFin, SourceSeances::ColonneRdv}) entete->setSectionResizeMode(colonne, QHeaderView::Fixed);
    grille->setColumnWidth(SourceSeances::ColonneDebut, largeur_date);
    grille->setColumnWidth(SourceSeances::ColonneFin, largeur_date);
    // The appointment column fits six digits plus 8 pixels.
    grille->setColumnWidth(SourceSeances::ColonneRdv, mesure.horizontalAdvance("000000") + 8);
    GardeToucheEntree(grille);
}

TFiche_Reunion::~TFiche_Reunion() { LacheReunion(); }

void TFiche_Reunion::LacheReunion()
{
    // The grid outlives the sessions' source: it lets it go first; the focus moves of the
    // window's destruction are no entries.
    disconnect(qApp, nullptr, this, nullptr);
    // The grid is detached before the source is destroyed, so it never holds a pointer to a
    // deleted source.
    ui_->GridSeances->FixeSource(nullptr);
    seances_.reset();
}

// --- Buttons -------------------------------------------------------------------------------

void TFiche_Reunion::on_Btn_Ajouter_Seance_clicked() { ui_->GridSeances->AjouteLigne(); }

void TFiche_Reunion::on_Btn_Supprimer_Seance_clicked()
{
    const int ligne = ui_->GridSeances->currentRow();
    // No current row (-1) and the empty add row at the end (index equal to the count) are both
    // ignored without a message.
    if (ligne < 0 || ligne >= int(reunion_->seances.size())) return;
    // A meeting keeps at least one session.
    if (reunion_->seances.size() == 1) {
        BoiteMessage(TitreMessage, "Cette séance ne peut être supprimée. \nLa réunion doit posséder au moins une séance. ",
                     Icone::Erreur);
        return;
    }
    const std::string nom = ui_->GridSeances->Texte(ligne, SourceSeances::ColonneNom).toStdString();
    const Reponse reponse = BoiteMessage(
        TitreMessage,
        "Etes-vous sûr de vouloir supprimer la Séance \"" + nom +
            "\" ? \nTous les rendez-vous de la réunion seront supprimés, un nouveau placement devra être lancé. ",
        Icone::Question, Boutons::OuiNon);
    // Any answer but Oui leaves the meeting untouched.
    if (reponse != Reponse::Oui) return;
    SupprimeSeance(*reunion_, size_t(ligne));
    // Redrawn so the row count and appointment figures follow the shorter list.
    ui_->GridSeances->Rafraichit();
}

} // namespace qlm
