/*
 * Records what ticking a pause slot freed, so that an untick can give it back. Libere stores one
 * Liberation for each fixed time it clears, from rows, from the participant's requests and, for
 * teachers, from families' requests naming him, together with the ticked slot and each family's
 * flags before the change. Rend walks the records for one slot, rows first, then the participant,
 * then families, restoring each item that still looks as the tick left it. It reports whether
 * everything came back (complet) and whether anything holds the slot again (tenu), then restores
 * family flags. Oublie drops the whole record.
 */
#include "requests/horaires_liberes.h"

#include <algorithm>

#include "data/meeting/demandes.h"
#include "requests/edition_demandes.h"

namespace qlm {

namespace {

// A request or row still as a tick left it (no fixed time, the default priority) takes its
// fixed time and priority back.
template <class Demande>
bool RendSiLiberee(Demande& demande, int32_t creneau, int32_t priorite)
{
    // Only an item with no fixed time and still PrioriteParDefaut counts as untouched; e.g. if it
    // was given priority 5 since, nothing is restored and false is returned.
    if (demande.creneau_fixe != RDV_LIBRE || demande.priorite != PrioriteParDefaut) return false;
    demande.creneau_fixe = creneau;
    demande.priorite = priorite;
    return true;
}

} // namespace

void HorairesLiberes::Libere(RReunion& reunion, RIndividu& participant, bool familles,
                             std::vector<LigneDemande>& lignes, int32_t creneau)
{
    // A fixed time given up becomes a plain request of the default priority.
    auto libere = [&](auto& demande, Porteur porteur, int32_t eleve) {
        // Only items fixed at this slot are freed; each is recorded with the priority it had
        // before becoming the default.
        if (demande.creneau_fixe != creneau) return false;
        const RRdv_dem cle{.partenaire = demande.partenaire, .discipline = demande.discipline};
        liberations_.push_back({creneau, porteur, eleve, cle, demande.priorite});
        demande.creneau_fixe = RDV_LIBRE;
        demande.priorite = PrioriteParDefaut;
        return true;
    };
    // The slot is noted as ticked even when nothing is fixed there.
    cochees_.push_back(creneau);
    for (LigneDemande& ligne : lignes) libere(ligne, Porteur::Ligne, 0);
    for (RRdv_dem& demande : participant.rdv_dem)
        if (demande.partenaire != RDV_PAUSE) libere(demande, Porteur::Participant, 0);
    if (!familles) return;
    // The families' side of the pair: their fixed times with this teacher at that slot.
    for (RClasse& classe : reunion.classes)
        for (REleve& eleve : classe.eleves) {
            // The family's flags are read before any change; try_emplace keeps the first saved
            // value when several slots are ticked.
            const int32_t modifs = eleve.modifs;
            bool liberee = false;
            for (RRdv_dem& demande : eleve.rdv_dem)
                if (demande.partenaire == participant.id) liberee |= libere(demande, Porteur::Famille, eleve.id);
            if (!liberee) continue;
            modifs_avant_.try_emplace(eleve.id, modifs);
            // After a placement run, the family gets the low bit of its flags set.
            if (reunion.etat_placement != 0) eleve.modifs |= 1;
        }
}

HorairesLiberes::Rendu HorairesLiberes::Rend(RReunion& reunion, RIndividu& participant,
                                             std::vector<LigneDemande>& lignes, int32_t creneau)
{
    Rendu rendu;
    const auto cochee = std::find(cochees_.begin(), cochees_.end(), creneau);
    // complet starts true only when the slot was ticked and not yet unticked; each failed
    // give-back clears it.
    rendu.complet = cochee != cochees_.end();
    if (rendu.complet) cochees_.erase(cochee);
    auto pour_chaque = [&](Porteur porteur, auto&& rend) {
        for (const Liberation& liberation : liberations_)
            if (liberation.creneau == creneau && liberation.porteur == porteur) rendu.complet &= rend(liberation);
    };
    // The rows first: a request of the participant that a row shows follows its row.
    pour_chaque(Porteur::Ligne, [&](const Liberation& liberation) {
        const auto ligne = RechercheDemande(lignes.begin(), lignes.end(), liberation.cle);
        const bool rendue = ligne != lignes.end() && RendSiLiberee(*ligne, creneau, liberation.priorite);
        rendu.tenu |= rendue;
        return rendue;
    });
    pour_chaque(Porteur::Participant, [&](const Liberation& liberation) {
        const bool rendue = RendParticipant(participant, lignes, liberation);
        rendu.tenu |= rendue;
        return rendue;
    });
    std::vector<int32_t> eleves;
    pour_chaque(Porteur::Famille, [&](const Liberation& liberation) {
        const bool rendue = RendFamille(reunion, liberation);
        // A family whose request stays changed keeps its flag for good.
        if (!rendue) modifs_avant_.erase(liberation.eleve);
        eleves.push_back(liberation.eleve);
        return rendue;
    });
    // Every record for this slot is dropped, restored or not, so a second untick finds nothing.
    std::erase_if(liberations_, [creneau](const Liberation& liberation) { return liberation.creneau == creneau; });
    // Family flags are restored after the drop, so RendModifs sees only other slots' liberations.
    RendModifs(reunion, eleves);
    return rendu;
}

bool HorairesLiberes::RendParticipant(RIndividu& participant, const std::vector<LigneDemande>& lignes,
                                      const Liberation& liberation)
{
    const auto demande = RechercheDemande(participant.rdv_dem.begin(), participant.rdv_dem.end(), liberation.cle);
    if (demande == participant.rdv_dem.end()) return false;
    const auto ligne = RechercheDemande(lignes.begin(), lignes.end(), liberation.cle);
    // When the row does not hold this slot again (its give-back failed, or it was changed), the
    // request stays freed too.
    if (ligne != lignes.end() && ligne->creneau_fixe != liberation.creneau) return false;
    return RendSiLiberee(*demande, liberation.creneau, liberation.priorite);
}

bool HorairesLiberes::RendFamille(RReunion& reunion, const Liberation& liberation)
{
    REleve* eleve = RechercheEleve(reunion, liberation.eleve);
    if (!eleve) return false;
    const auto demande = RechercheDemande(eleve->rdv_dem.begin(), eleve->rdv_dem.end(), liberation.cle);
    return demande != eleve->rdv_dem.end() && RendSiLiberee(*demande, liberation.creneau, liberation.priorite);
}

void HorairesLiberes::RendModifs(RReunion& reunion, const std::vector<int32_t>& eleves)
{
    for (const int32_t id : eleves) {
        const auto avant = modifs_avant_.find(id);
        if (avant == modifs_avant_.end()) continue;
        // Still freed at another slot: the family stays changed.
        if (std::any_of(liberations_.begin(), liberations_.end(), [id](const Liberation& liberation) {
                return liberation.porteur == Porteur::Famille && liberation.eleve == id;
            }))
            continue;
        // Only the low bit comes back from the saved value; the other bits stay as they are now.
        if (REleve* eleve = RechercheEleve(reunion, id)) eleve->modifs = (eleve->modifs & ~1) | (avant->second & 1);
        modifs_avant_.erase(avant);
    }
}

void HorairesLiberes::Oublie()
{
    liberations_.clear();
    cochees_.clear();
    modifs_avant_.clear();
}

} // namespace qlm
