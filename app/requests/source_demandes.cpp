/*
 * Adapts the core's request edition to the generic grid source. Each row is the LigneDemande at
 * the same index in EditionDemandes::Lignes(), and the grid reads texts, cell types, colours and
 * list choices through these overrides. Edits go back to the edition only through Bascule, which
 * toggles a request, and Valide, which sets a priority or a fixed time. The edition owns the rows
 * and makes every decision. The present_ and verrou_ flags, set from outside, gate all edits.
 * offerts_ links the fixed-time list's texts to slot numbers between Choix and Valide.
 */
#include "requests/source_demandes.h"

#include <QApplication>
#include <QPalette>
#include <algorithm>

#include "temps/date_heure.h"

namespace qlm {

namespace {

// Shown for a row whose creneau_fixe is RDV_LIBRE, and offered first in the fixed-time list.
// Valide turns this text back into RDV_LIBRE through offerts_.
constexpr const char* TexteNon = "Non";
// After a pupil's name in the teachers' window, when the family asks for this teacher itself.
constexpr const char* TexteDemandeFamille = "  (demandé par la famille)";

// 0x00BBGGRR values of the requested rows.
QColor CouleurBgr(uint32_t bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

} // namespace

SourceDemandes::SourceDemandes(EditionDemandes& edition) : edition_(edition) {}

int SourceDemandes::NombreLignes() const { return int(edition_.Lignes().size()); }

std::vector<std::string> SourceDemandes::Entetes() const
{
    // The headers follow the Colonne* order. The subject column gets a title only on the families'
    // side, the only side where it is shown.
    return {Parents() ? "Enseignant" : "Elève", Parents() ? " Disc. " : "", "Rdv", "Prior.", "Créneaux",
            "Horaire réservé"};
}

std::string SourceDemandes::LibelleCreneau(int32_t creneau) const
{
    const RReunion& reunion = edition_.Reunion();
    // A negative or out-of-range slot number gives an empty label instead of indexing past
    // debut_creneaux.
    if (creneau < 0 || size_t(creneau) >= reunion.debut_creneaux.size()) return {};
    return FormateDateHeure("t - dd/mm", reunion.debut_creneaux[size_t(creneau)]);
}

std::string SourceDemandes::Texte(int ligne, int colonne) const
{
    const LigneDemande& l = edition_.Lignes().at(size_t(ligne));
    switch (colonne) {
    // The suffix marks a row where the family itself asked for this teacher.
    case ColonneNom: return l.demande_famille ? l.nom + TexteDemandeFamille : l.nom;
    case ColonneDiscipline: return l.abrege;
    // Priority, slot count and fixed time stay blank on an unrequested row, so only requested rows
    // show their settings.
    case ColonnePriorite: return l.demandee ? std::to_string(l.priorite) : std::string();
    case ColonneCreneaux: return l.demandee ? std::to_string(l.duree) : std::string();
    case ColonneHoraire:
        if (!l.demandee) return {};
        return l.creneau_fixe == RDV_LIBRE ? std::string(TexteNon) : LibelleCreneau(l.creneau_fixe);
    default: return {};
    }
}

// Only the Rdv column is a check box, and only priority and fixed time are edited through lists.
// The row plays no part.
TypeCellule SourceDemandes::Type(int, int colonne) const
{
    switch (colonne) {
    case ColonneRdv: return TypeCellule::Case;
    case ColonnePriorite:
    case ColonneHoraire: return TypeCellule::Liste;
    default: return TypeCellule::Fixe;
    }
}

bool SourceDemandes::Basculable(int, int colonne) const
{
    // A click on the name toggles the request. On the families' side, a click on the subject does
    // too.
    return colonne == ColonneNom || (Parents() && colonne == ColonneDiscipline);
}

bool SourceDemandes::Coche(int ligne, int) const { return edition_.Lignes().at(size_t(ligne)).demandee; }

void SourceDemandes::Bascule(int ligne, int)
{
    // On a locked meeting or with the participant absent, the toggle is ignored and the edition is
    // left as it was.
    if (!verrou_ && present_) edition_.Bascule(size_t(ligne));
}

bool SourceDemandes::AvantEdition(int ligne, int colonne)
{
    // A list opens only on a requested row of a present participant in an unlocked meeting. The
    // priority list also needs the edition's consent for that row.
    if (verrou_ || !present_ || !edition_.Lignes().at(size_t(ligne)).demandee) return false;
    return colonne != ColonnePriorite || edition_.PrioriteModifiable(size_t(ligne));
}

std::vector<std::string> SourceDemandes::Choix(int ligne, int colonne) const
{
    // A fixed list, highest first. Valide reads the chosen text back with stoi.
    if (colonne == ColonnePriorite) return {"7", "6", "5", "4", "3", "2", "1", "0"};
    // Offered afresh at every opening: the free slots and the row's own.
    offerts_ = {RDV_LIBRE};
    const std::vector<int32_t> creneaux = edition_.CreneauxOfferts(size_t(ligne));
    offerts_.insert(offerts_.end(), creneaux.begin(), creneaux.end());
    std::vector<std::string> textes;
    // The texts keep the order of offerts_, so a chosen text's index is also its slot's index.
    // Valide relies on this.
    for (int32_t creneau : offerts_) textes.push_back(creneau == RDV_LIBRE ? TexteNon : LibelleCreneau(creneau));
    return textes;
}

Verdict SourceDemandes::Valide(const SaisieCellule& saisie)
{
    const size_t ligne = size_t(saisie.ligne);
    // An empty text means nothing was chosen, and the priority stays as it was.
    if (saisie.colonne == ColonnePriorite && !saisie.texte.empty()) {
        edition_.ChoisitPriorite(ligne, std::stoi(saisie.texte));
    } else if (saisie.colonne == ColonneHoraire) {
        // Building the choices again refreshes offerts_ for this row, so the text is matched by
        // position against a fresh list. A text that is not found changes nothing.
        const std::vector<std::string> textes = Choix(saisie.ligne, saisie.colonne);
        const auto choisi = std::find(textes.begin(), textes.end(), saisie.texte);
        if (choisi != textes.end()) edition_.ChoisitHoraire(ligne, offerts_[size_t(choisi - textes.begin())]);
    }
    // Every entry is accepted. A text that matches nothing is ignored rather than refused.
    return Verdict::Accepte;
}

std::optional<QColor> SourceDemandes::Fond(int ligne) const
{
    const bool impaire = (ligne + 1) % 2 == 1;  // rows counted from 1 under the header
    // Requested rows alternate between two fixed colours. The other rows follow the application
    // palette.
    if (edition_.Lignes().at(size_t(ligne)).demandee) return CouleurBgr(impaire ? 0xF7E0CE : 0xF0CAA6);
    const QPalette palette = QApplication::palette();
    // All unrequested rows of an absent participant take the button colour, with no alternation.
    if (!present_) return palette.color(QPalette::Button);
    // Row 0 counts as odd, so rows 0, 2 and 4 take Base and rows 1 and 3 take ToolTipBase.
    return impaire ? palette.color(QPalette::Base) : palette.color(QPalette::ToolTipBase);
}

Qt::Alignment SourceDemandes::Alignement(int colonne) const
{
    if (colonne == ColonnePriorite || colonne == ColonneCreneaux) return Qt::AlignCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

bool SourceDemandes::ColonneMasquee(int colonne) const
{
    // The slot-count column is always hidden. The subject column is hidden only outside the
    // families' side.
    return colonne == ColonneCreneaux || (!Parents() && colonne == ColonneDiscipline);
}

} // namespace qlm
