#pragma once
// What the GEP and Sconet imports share: name-uniqueness tests over a structure, the
// civility of a teacher, the trim of imported names, the deletion of the pupil files and
// the report lines that the import tabs show.
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "data/records/structure.h"

namespace qlm {

// Receives each report line of an import, in order (the tab's memo, qlm-batch's output).
using LigneMemo = std::function<void(const std::string&)>;

// Characters below 33 removed at both ends: every code and name read from an import.
std::string ElagueImport(const std::string& texte);

// The names of a list for an import's uniqueness tests, compared trimmed, exactly (classes,
// groups, the pupils of a class) or ignoring case (teachers, subjects). Filled once from the
// list; the import tells it every name it adds to the list.
class NomsPris {
public:
    enum Comparaison { Exacte, SansCasse };

    template <class T>
    NomsPris(const std::vector<T>& liste, Comparaison comparaison) : comparaison_(comparaison)
    {
        cles_.reserve(liste.size());
        for (const T& element : liste) Ajoute(element.nom);
    }
    // No name of the list is this one.
    bool Libre(const std::string& nom) const { return cles_.count(Cle(nom)) == 0; }
    void Ajoute(const std::string& nom) { cles_.insert(Cle(nom)); }

private:
    std::string Cle(const std::string& nom) const;

    Comparaison comparaison_;
    std::unordered_set<std::string> cles_;
};

// Civility index of a teacher from its text, case-sensitive: empty, second character a dot
// or 'R' -> 2 (Mr); second character 'M' -> 1 (Mme); anything else -> 0 (Mle).
int CiviliteGEP(const std::string& texte);

// True for the names of the pupil files the program writes: "Qlm" + five digits + ".cla",
// ignoring case.
bool EstFichierClasse(const std::string& nom_fichier);
// The paths of the pupil files of the folder (files only; other ".cla" files are left out),
// in name order.
std::vector<std::string> FichiersClasses(const std::string& dossier);

} // namespace qlm
