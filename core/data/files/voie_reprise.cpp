/*
 * Writes and reads the mark of a resumed change: the way on its own line, then, when prints are
 * given, a journal listing each file as new with its print. Reading accepts only such a journal,
 * and takes a text cut short inside the way line as no mark at all.
 */
#include "data/files/voie_reprise.h"

#include <string_view>

namespace qlm {

namespace {

constexpr std::string_view Terminer = "Terminer\n", Annuler = "Annuler\n";

} // namespace

std::string TexteVoieReprise(const VoieReprise& voie)
{
    std::string texte(voie.sens == Sens::Terminer ? Terminer : Annuler);
    if (!voie.en_place) return texte;
    JournalChangement releve;
    for (const auto& [nom, empreinte] : *voie.en_place) releve.nouveaux.push_back(nom);
    releve.apres = *voie.en_place;
    return texte + TexteJournal(releve);
}

LectureVoieReprise LitTexteVoieReprise(const std::string& texte)
{
    using Etat = LectureVoieReprise::Etat;
    LectureVoieReprise lecture;
    // A strict beginning of either way line, the empty text included, is what a stop while writing
    // left, so lecture is returned with its initial Aucune.
    for (const std::string_view seule : {Terminer, Annuler})
        if (texte.size() < seule.size() && seule.substr(0, texte.size()) == texte) return lecture;
    lecture.etat = Etat::Endommagee;
    const bool terminer = texte.rfind(Terminer, 0) == 0;
    if (!terminer && texte.rfind(Annuler, 0) != 0) return lecture;
    lecture.voie.sens = terminer ? Sens::Terminer : Sens::Annuler;
    const std::string reste = texte.substr((terminer ? Terminer : Annuler).size());
    if (!reste.empty()) {
        const std::optional<JournalChangement> releve = LitTexteJournal(reste);
        // Only prints of new files are accepted, as TexteVoieReprise writes them.
        if (!releve || !releve->avec_empreintes || !releve->supprimes.empty() || !releve->anciens.empty())
            return lecture;
        lecture.voie.en_place = releve->apres;
    }
    lecture.etat = Etat::Lue;
    return lecture;
}

} // namespace qlm
