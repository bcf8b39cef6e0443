#pragma once
// What the GEP and Sconet - STSWeb imports share: the frame of the run (refusal while
// meetings exist, confirmation, final box), and the way each step works on a copy of the
// structure and commits it only once Etab.cfg is written.
#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "data/records/structure.h"
#include "imports/noms_import.h"
#include "text/casse.h"

namespace qlm {

// The categories to import (the four boxes of the import tabs), or those the files allow.
struct ChoixImport {
    bool classes_eleves = false;    // "Divisions et élèves"
    bool disciplines = false;       // "Matières"
    bool professeurs = false;       // "Professeurs et services"
    bool profs_principaux = false;  // "Professeurs principaux"

    bool Aucun() const { return !classes_eleves && !disciplines && !professeurs && !profs_principaux; }
    // Every ticked category is allowed by `permis`.
    bool PermisPar(const ChoixImport& permis) const
    {
        return (!classes_eleves || permis.classes_eleves) && (!disciplines || permis.disciplines) &&
               (!professeurs || permis.professeurs) && (!profs_principaux || permis.profs_principaux);
    }
};

// How a run names its source in its texts.
struct SourceImport {
    std::string titre;         // box title, "Importation depuis GEP"
    std::string depuis;        // "GEP": "... importer la structure pédagogique depuis GEP, ..."
    std::string procedure;     // "GEP": "Procédure d'importation depuis GEP : "
    std::string realisee;      // "GEP": "Importation depuis GEP réalisée.  "
    std::string erreur;        // "GEP": "... une erreur s'est produite durant l'importation GEP. ..."
};

// What the steps of a run leave to its final box.
struct BilanImport {
    std::string remarque;             // added to the success box, with a warning icon
    bool structure_modifiee = false;  // a step wrote its files
};

// The run as an "Importer" button does it: refused while meetings exist, confirmed by the
// user, then `etapes` under the hour-glass and the success or error box; the error box says
// that nothing was changed when no step wrote its files. True only when the success box was
// shown.
bool LanceImport(const SourceImport& source, bool reunions_existent, const LigneMemo& memo,
                 const std::function<bool(BilanImport& bilan)>& etapes);

inline constexpr const char* NomProfPrincipal = "Professeur principal";
inline constexpr const char* NomSansDiscipline = "Sans discipline";

// A lookup of an import, made once for the run: the first element of the list (in list
// order, as a scan finds it) for each key that `cle` gives. It points into the list, so it
// serves while the list is not resized.
template <class T, class Cle>
auto IndexParCle(std::vector<T>& liste, Cle cle)
{
    std::unordered_map<std::decay_t<std::invoke_result_t<Cle, const T&>>, T*> index;
    index.reserve(liste.size());
    for (T& element : liste) index.emplace(cle(element), &element);
    return index;
}
// The element of that key, null when none.
template <class Index, class Valeur>
auto Cherche(const Index& index, const Valeur& cle) -> typename Index::mapped_type
{
    const auto trouve = index.find(cle);
    return trouve == index.end() ? nullptr : trouve->second;
}

// Index of the subject named "Professeur principal" ignoring case, -1 when none.
int32_t IndexProfPrincipal(const StructurePedagogique& s);

// Sorts of the imported containers, byte by byte.
void TrieParAbrege(std::vector<RClasse>& classes);
template <class T>
void TrieParNom(std::vector<T>& liste)
{
    TrieParOctets(liste, [](const T& element) -> const std::string& { return element.nom; }, false);
}

// One importer: works on a copy of the structure and commits it with Valide or
// ValideAvecClasses.
class EtapeImport {
public:
    // A step wrote its files (Valide, ValideAvecClasses).
    bool StructureModifiee() const { return structure_modifiee_; }

protected:
    EtapeImport(StructurePedagogique& s, LigneMemo memo) : s_(s), memo_(std::move(memo)) {}

    void Memo(const std::string& ligne) const
    {
        if (memo_) memo_(ligne);
    }
    // A warning box titled "Quelmo".
    void Boite(const std::string& texte) const;
    // The name when `noms` leaves it free, else name + " " + suffix trimmed, taken into
    // `noms`; when that is taken too, "" after the report line of a skipped row.
    std::string NomDisponible(const std::string& nom, const std::string& suffixe, NomsPris& noms) const;
    // The report line of a divisions and pupils import refused because its source gave
    // nothing, as "Aucune division lue dans F_DIV.DBF : structure conservée. ".
    void SourceVide(const std::string& rien_lu, const std::string& fichier) const
    {
        Memo(rien_lu + " dans " + fichier + " : structure conservée. ");
    }
    // Teachers, classes and subjects all present; else the report line that the services
    // import was not done.
    bool ServicesImportables() const;
    // Every teacher's service entries cleared, with the report line when there were any.
    void EffaceServices(StructurePedagogique& copie) const;
    // Etab.cfg written from the copy, then the copy becomes the structure.
    bool Valide(StructurePedagogique& copie);
    // The same with the pupil file of every class of the copy, the data folder's other
    // pupil files deleted, all as one change of the folder: the structure and its pupil
    // files are all the former ones or all the new ones.
    bool ValideAvecClasses(StructurePedagogique& copie);

    StructurePedagogique& s_;
    LigneMemo memo_;

private:
    bool structure_modifiee_ = false;
};

} // namespace qlm
