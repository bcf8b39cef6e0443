/*
 * Adapts a meeting's session list to the generic editing grid: the grid asks for the row count,
 * headers, cell texts, types and selectability, and hands each finished entry to Valide. The
 * source holds references to the meeting and to the window's protection flag, so it must not
 * outlive either. Rows index the sessions directly; the grid's extra last row, one past the list,
 * takes only a name. A typed name goes through NommeSeance for its verdict, while a date or time
 * goes straight to FixeHoraireSeance.
 */
#include "meeting/source_seances.h"

#include "data/base/textes_constants.h"
#include "data/meeting/definition_reunion.h"
#include "base/boite_message.h"

namespace qlm {

namespace {

const char* const MessageProtectionHoraires =
    "Le changement des horaires de la réunion peut entrainer une modification des horaires \nde présence des "
    "participants (enseignants et parents). \nTous les rendez-vous effectifs de la réunion seront supprimés, un "
    "nouveau placement \ndevra être lancé. \nPour éviter cet avertissement décochez l'option 'Protection des "
    "horaires'. ";

} // namespace

SourceSeances::SourceSeances(RReunion& reunion, const bool& protection_horaires)
    : reunion_(reunion), protection_horaires_(protection_horaires)
{
}

int SourceSeances::NombreLignes() const { return int(reunion_.seances.size()); }

std::vector<std::string> SourceSeances::Entetes() const { return {"Nom de la séance", "Début", "Fin", "Rdv"}; }

std::string SourceSeances::Texte(int ligne, int colonne) const
{
    // at() throws std::out_of_range for any row at or past the end, such as the empty add row.
    const RSeance& seance = reunion_.seances.at(size_t(ligne));
    switch (colonne) {
    case ColonneNom: return seance.nom;
    case ColonneDebut: return FormateDateHeure(FormatDateCourt, seance.debut);
    case ColonneFin: return FormateDateHeure(FormatDateCourt, seance.fin);
    // Every column past the first three shows the appointment count, computed from the session and
    // the meeting's appointment length.
    default: return std::to_string(NombreRdvSeance(seance, reunion_.duree_rdv));
    }
}

TypeCellule SourceSeances::Type(int ligne, int colonne) const
{
    if (colonne == ColonneNom) return TypeCellule::Texte;
    // The appointment column is fixed, and so are the date cells of the extra row (ligne at or
    // past the count), which therefore gets no pickers.
    if (colonne == ColonneRdv || ligne >= NombreLignes()) return TypeCellule::Fixe;
    return TypeCellule::DateHeure;
}

// The appointment count is never chosen; the empty row only by its name.
bool SourceSeances::Selectionnable(int ligne, int colonne) const
{
    // With 3 sessions: row 3, column 0 is true; row 3, column 1 is false; column 3 is false on
    // every row.
    return colonne != ColonneRdv && (ligne < NombreLignes() || colonne == ColonneNom);
}

bool SourceSeances::AvantEdition(int, int colonne)
{
    // Only a warning: the function always returns true, so the edit goes on after the message.
    if (colonne != ColonneNom && protection_horaires_)
        BoiteMessage(TitreMessage, MessageProtectionHoraires, Icone::Avertissement);
    return true;
}

TDateTime SourceSeances::DateHeure(int ligne, int colonne) const
{
    const RSeance& seance = reunion_.seances.at(size_t(ligne));
    // Any column other than the start gives the end.
    return colonne == ColonneDebut ? seance.debut : seance.fin;
}

Verdict SourceSeances::Valide(const SaisieCellule& saisie)
{
    if (saisie.colonne != ColonneNom) {
        // A date entered on the extra row is dropped, yet still reported as accepted.
        if (size_t(saisie.ligne) < reunion_.seances.size())
            FixeHoraireSeance(reunion_, size_t(saisie.ligne), saisie.colonne == ColonneFin, saisie.date_heure);
        return Verdict::Accepte;
    }
    // The row may equal the session count when the name was typed in the empty row; Ajoute then
    // counts as acceptance, like Accepte.
    const NomSeance resultat = NommeSeance(reunion_, size_t(saisie.ligne), saisie.texte);
    // Only Vide and DejaUtilise get a message; any other refusal is silent.
    if (resultat == NomSeance::Vide)
        BoiteMessage(TitreMessage, "Le nom de la séance ne peut être vide.", Icone::Avertissement);
    else if (resultat == NomSeance::DejaUtilise)
        BoiteMessage(TitreMessage, "Ce nom est déjà utilisé.\nLe nom de chaque séance doit-être unique.",
                     Icone::Avertissement);
    // A refused name: the cell shows the session's name again.
    return resultat == NomSeance::Accepte || resultat == NomSeance::Ajoute ? Verdict::Accepte : Verdict::RefuseRestaure;
}

Qt::Alignment SourceSeances::Alignement(int colonne) const
{
    // Only the appointment count is right-aligned.
    return colonne == ColonneRdv ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace qlm
