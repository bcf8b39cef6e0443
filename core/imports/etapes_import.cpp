/*
 * Frames the structure imports: it checks that no meeting exists, asks for confirmation, runs the
 * caller's steps under SablierActif and reports success or failure. It also gives helpers the
 * steps use to name items, check and clear services, and commit a copy of the pedagogical
 * structure. A step works on a copy, and only a successful save through Valide or
 * ValideAvecClasses moves that copy into the live structure and sets structure_modifiee_.
 */
#include "imports/etapes_import.h"

#include <unordered_set>

#include "data/base/globales.h"
#include "data/base/interface_utilisateur.h"
#include "data/base/textes_constants.h"
#include "data/files/copie_structure.h"
#include "data/files/fichier_structure.h"

namespace qlm {

bool LanceImport(const SourceImport& source, bool reunions_existent, const LigneMemo& memo,
                 const std::function<bool(BilanImport& bilan)>& etapes)
{
    // The memo callback may be empty, so every trace line goes through this guard.
    auto ligne = [&memo](const std::string& texte) {
        if (memo) memo(texte);
    };
    // Existing meetings stop the import before any question is asked, and nothing is touched.
    if (reunions_existent) {
        IU().Message(source.titre,
                     "Des réunions existent actuellement pour l'établissement.\nAvant d'importer la structure "
                     "pédagogique depuis " + source.depuis + ", supprimez toutes les réunions.",
                     Icone::Erreur, Boutons::Ok);
        ligne("Importation impossible tant qu'existent des réunions pour l'établissement.");
        return false;
    }
    // Any answer other than Oui, including closing the box, cancels with nothing changed.
    if (IU().Message(source.titre,
                     "Etes-vous sûr de vouloir réaliser une importation depuis " + source.depuis +
                         " ?\n\nLes modifications ne pourront être annulées. Faites au préalable une sauvegarde "
                         "de configuration actuelle, si vous désirez la récupérer, en cas d'erreur durant "
                         "l'importation depuis " + source.depuis + ".  ",
                     Icone::Question, Boutons::OuiNon) != Reponse::Oui) {
        ligne("Importation annulée par l'utilisateur.");
        return false;
    }

    // SablierActif lives until the function returns, which covers the steps and the final message
    // box.
    SablierActif sablier;
    ligne(source.procedure);
    BilanImport bilan;
    const bool ok = etapes(bilan);
    if (ok) {
        const std::string& remarque = bilan.remarque;
        // A non-empty remark turns the success box into a warning and is appended after a blank
        // line.
        IU().Message(TitreMessage, remarque.empty() ? source.realisee : source.realisee + "\n\n" + remarque,
                     remarque.empty() ? Icone::Information : Icone::Avertissement, Boutons::Ok);
    } else {
        IU().Message(source.titre,
                     "\nUne erreur s'est produite durant l'importation " + source.erreur + ". \n" +
                         (bilan.structure_modifiee
                              ? "La configuration risque d'être incomplète et de ne pas permettre un fonctionnement "
                                "correct du logiciel. \nVérifiez cette configuration. "
                              : "Rien n'a été modifié : structure conservée. "),
                     Icone::Erreur, Boutons::Ok);
    }
    return ok;
}

int32_t IndexProfPrincipal(const StructurePedagogique& s)
{
    // The first discipline whose name matches NomProfPrincipal, ignoring case, gives the index; -1
    // means there is none.
    for (const RDiscipline& discipline : s.Disciplines)
        if (EgalSansCasse(discipline.nom, NomProfPrincipal)) return discipline.index;
    return -1;
}

void TrieParAbrege(std::vector<RClasse>& classes)
{
    TrieParOctets(classes, [](const RClasse& classe) -> const std::string& { return classe.abrege; }, false);
}

void EtapeImport::Boite(const std::string& texte) const
{
    IU().Message(TitreMessage, texte, Icone::Avertissement, Boutons::Ok);
}

std::string EtapeImport::NomDisponible(const std::string& nom, const std::string& suffixe, NomsPris& noms) const
{
    // Example: nom "Dupont", already taken, with suffix "2" tries "Dupont", then the pruned
    // "Dupont 2", and reserves the first free one.
    const std::string autre = ElagueImport(nom + " " + suffixe);
    for (const std::string& candidat : {nom, autre})
        if (noms.Libre(candidat)) {
            noms.Ajoute(candidat);
            return candidat;
        }
    // When both names are taken, the empty string tells the caller to skip the line.
    Memo("   Ligne ignorée, nom déjà pris : " + autre + " ");
    return std::string();
}

bool EtapeImport::ServicesImportables() const
{
    // Services link teachers, classes and disciplines, so all three lists must be non-empty.
    if (!s_.Professeurs.empty() && !s_.ClassesEtab.empty() && !s_.Disciplines.empty()) return true;
    Memo("Importation des services : non effectuée. La configuration actuelle est insuffisante pour permettre "
         "l'importation des services (absence des classes ou des disciplines ou des professeurs).");
    return false;
}

void EtapeImport::EffaceServices(StructurePedagogique& copie) const
{
    size_t effaces = 0;
    for (RProf& prof : copie.Professeurs) {
        effaces += prof.services.size();
        prof.services.clear();
    }
    // When nothing was cleared, ProfesseursModifies stays unchanged and no memo line is written.
    if (effaces == 0) return;
    copie.ProfesseursModifies = true;
    Memo("Services des enseignants effacés (classes ou disciplines renumérotées) : " + std::to_string(effaces) + " ");
}

bool EtapeImport::Valide(StructurePedagogique& copie)
{
    // The save comes first; if it fails, s_ and structure_modifiee_ stay unchanged and copie is
    // still whole.
    if (!SauveStructurePedagogique(copie)) return false;
    // After the move, copie is left moved-from and must not be reused by the caller.
    s_ = std::move(copie);
    structure_modifiee_ = true;
    return true;
}

bool EtapeImport::ValideAvecClasses(StructurePedagogique& copie)
{
    std::unordered_set<std::string> ecrits;
    for (RClasse& classe : copie.ClassesEtab) {
        // Each class of the copy is marked for writing, so its pupils are rewritten even when
        // unchanged.
        classe.etat_eleves = EtatEleves::AEnregistrer;
        ecrits.insert(CheminClasse(classe.numero));
    }
    std::vector<std::string> supprimes;
    // Class files in the data folder that no class of the copy writes are listed for deletion; for
    // example, files for numbers 1, 2 and 3 with classes 1 and 2 in the copy put file 3 in
    // supprimes.
    for (const std::string& chemin : FichiersClasses(G.PrefQlm.dossier_donnees))
        if (!ecrits.count(chemin)) supprimes.push_back(chemin);
    if (!EcritStructure(copie, supprimes)) return false;
    s_ = std::move(copie);
    structure_modifiee_ = true;
    return true;
}

} // namespace qlm
