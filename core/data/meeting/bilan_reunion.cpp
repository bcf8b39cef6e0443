/*
 * Builds the texts that show a meeting to the user. One is a summary with a line per session, the
 * counts and class names, and, once a placement state is set, the placement counts and each
 * recorded date. The other is a one-line state of placement and printing. A date equal to 0 counts
 * as never set and is left out.
 */
#include "data/meeting/bilan_reunion.h"

#include "data/base/textes_constants.h"
#include "data/records/reunion.h"

namespace qlm {
namespace {

std::string LigneSeance(const RSeance& seance)
{
    std::string ligne = seance.nom + " : ";
    // A session within one day shows its day once with the two hours; otherwise both ends are
    // given as full date and time.
    if (SeanceSurUnJour(seance)) {
        ligne += FormateDateHeure(FormatJour, seance.debut) + " de " +
                 FormateDateHeure(FormatHeure, seance.debut) + " à " +
                 FormateDateHeure(FormatHeure, seance.fin);
    } else {
        ligne += FormateDateHeure(FormatDateLong, seance.debut) + " à " +
                 FormateDateHeure(FormatDateLong, seance.fin);
    }
    return ligne;
}

} // namespace

std::vector<std::string> LignesBilanReunion(const RReunion& reunion)
{
    std::vector<std::string> lignes;
    lignes.push_back(reunion.nom);
    for (const RSeance& seance : reunion.seances) lignes.push_back(LigneSeance(seance));
    lignes.push_back("Classes : " + std::to_string(reunion.classes.size()) +
                     ". Enseignants : " + std::to_string(reunion.nb_profs) +
                     ". Elèves : " + std::to_string(reunion.nb_eleves));
    for (const RClasse& classe : reunion.classes) lignes.push_back("  " + classe.nom);
    // A single space keeps a separating line that is not empty.
    lignes.push_back(" ");
    lignes.push_back("Rendez-vous demandés : " + std::to_string(reunion.nb_rdv_demandes));
    // While etat_placement is 0 the summary ends after the requested count: no placement figures
    // or dates follow.
    if (reunion.etat_placement == 0) return lignes;

    lignes.push_back("Rendez-vous placés : " + std::to_string(reunion.nb_rdv_places));
    lignes.push_back("Rendez-vous impossibles : " + std::to_string(reunion.nb_rdv_impossibles));
    const struct {
        const char* libelle;
        TDateTime date;
    } dates[] = {
        {"Dernier placement complet des rendez-vous :  ", reunion.date_placement_complet},
        {"Dernier placement partiel des rendez-vous :  ", reunion.date_placement_partiel},
        {"Date d'impression des fiches enseignants :  ", reunion.date_impr_profs},
        {"Date d'impression des fiches parents :  ", reunion.date_impr_parents},
    };
    // Each date is shown only when set, in the order of the table.
    for (const auto& d : dates) {
        if (d.date != 0) lignes.push_back(d.libelle + FormateDateHeure(FormatDateLong, d.date));
    }
    return lignes;
}

std::string TexteEtatReunion(const RReunion* reunion)
{
    if (!reunion) return "";
    // Without a complete placement the printing dates are not shown either.
    if (reunion->date_placement_complet == 0) return "Placement non effectué";
    std::string texte = "Placement complet " + FormateDateHeure(FormatHeureJour, reunion->date_placement_complet);
    if (reunion->date_impr_parents != 0)
        texte += "   Impr. parents " + FormateDateHeure(FormatHeureJour, reunion->date_impr_parents);
    if (reunion->date_impr_profs != 0)
        texte += "   Impr. enseignants " + FormateDateHeure(FormatHeureJour, reunion->date_impr_profs);
    return texte;
}

} // namespace qlm
