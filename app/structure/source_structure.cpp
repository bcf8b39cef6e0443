/*
 * Serves one section of the editor's structure copy to a grid. Row counts, headers and texts are
 * read straight from the copy's vectors, chosen by section. Cell kinds decide what can be edited:
 * on the trailing empty row only the name column is open, while record rows also open their short
 * name and, for classes, the level; codes stay fixed. Each entry goes to the section's Saisit
 * function, whose result decides whether the grid accepts it, restores the old text or keeps the
 * editor open.
 */
#include "structure/source_structure.h"

#include "data/base/textes_constants.h"
#include "data/files/copie_preferences.h"
#include "text/casse.h"

namespace qlm {

namespace {

using S = SectionStructure;

} // namespace

SourceStructure::SourceStructure(EditionStructure& edition, SectionStructure section)
    : edition_(edition), section_(section)
{
}

int SourceStructure::NombreLignes() const { return int(NombreEnregistrements(edition_, section_)); }

std::vector<std::string> SourceStructure::Entetes() const
{
    switch (section_) {
    case S::Disciplines: return {"Nom complet", "Abrégé", "LIBELLE SCONET / GEP"};
    case S::Classes: return {"Nom", "Abrégé", "Niveau", "CODE_STR", "LIBELLE_LONG"};
    case S::Professeurs: return {"Etat civ.", "Nom et prénom", "Abrégé"};
    // Niveaux and Salles show a single name column.
    default: return {"Nom"};
    }
}

std::string SourceStructure::Texte(int ligne, int colonne) const
{
    const StructurePedagogique& s = edition_.copie;
    const size_t i = size_t(ligne);
    switch (section_) {
    case S::Disciplines: {
        const RDiscipline& d = s.Disciplines.at(i);
        // Column 2 shows the long label.
        return colonne == 0 ? d.nom : colonne == 1 ? d.abrege : d.libelle_long;
    }
    case S::Niveaux: return s.Niveaux.at(i);
    case S::Classes: {
        const RClasse& c = s.ClassesEtab.at(i);
        const std::string* textes[] = {&c.nom, &c.abrege, &c.niveau, &c.code_str, &c.libelle_long};
        // The column indexes this array directly, so it must be 0 to 4, matching the five headers.
        return *textes[colonne];
    }
    case S::Professeurs: {
        const RProf& p = s.Professeurs.at(i);
        if (colonne == 0) return TexteCivilite(p);
        return colonne == 1 ? p.nom : p.abrege;
    }
    case S::Salles: return s.Salles.at(i).nom;
    }
    // Reached only for a section value outside the switch.
    return {};
}

// The column of the name, typed first on the trailing row.
static int ColonneNom(SectionStructure section) { return section == S::Professeurs ? 1 : 0; }

TypeCellule SourceStructure::Type(int ligne, int colonne) const
{
    // Every cell that cannot be chosen is fixed, for example a class's CODE_STR in column 3.
    if (!Selectionnable(ligne, colonne)) return TypeCellule::Fixe;
    // A class's level and a teacher's civility are picked from the lists that Choix supplies.
    if ((section_ == S::Classes && colonne == 2) || (section_ == S::Professeurs && colonne == 0))
        return TypeCellule::Liste;
    return TypeCellule::Texte;
}

bool SourceStructure::Selectionnable(int ligne, int colonne) const
{
    // Besides the name, only record rows have cells to choose; codes are shown only.
    if (colonne == ColonneNom(section_)) return true;
    // Past the last record lies the trailing row, where only the name can be typed; a teacher's
    // civility or a class's level waits until the record exists.
    if (ligne >= NombreLignes()) return false;
    switch (section_) {
    case S::Disciplines: return colonne == 1;
    // Classes open their name, abbreviation and level; CODE_STR and LIBELLE_LONG are only shown.
    case S::Classes: return colonne <= 2;
    case S::Professeurs: return colonne <= 2;
    default: return false;
    }
}

std::vector<std::string> SourceStructure::Choix(int, int) const
{
    // List cells exist only for teachers' civility and classes' level, so every other call here
    // serves a class level.
    if (section_ == S::Professeurs) return {std::begin(Civilites), std::end(Civilites)};
    // The levels, then an empty choice that clears the class's level.
    std::vector<std::string> niveaux = edition_.copie.Niveaux;
    niveaux.emplace_back();
    return niveaux;
}

Verdict SourceStructure::Valide(const SaisieCellule& saisie)
{
    const size_t ligne = size_t(saisie.ligne);
    // Enter on the empty trailing row leaves its editor open.
    if (saisie.motif == MotifValidation::Entree && saisie.ligne == NombreLignes() &&
        saisie.colonne == ColonneNom(section_) && Elague(saisie.texte).empty())
        return Verdict::RefuseGarde;
    // Starts true, so a civility entry, which has no refusal path, is accepted.
    bool accepte = true;
    switch (section_) {
    case S::Disciplines: accepte = SaisitDiscipline(edition_, ligne, saisie.colonne, saisie.texte, saisie.texte_avant); break;
    case S::Niveaux: accepte = SaisitNiveau(edition_, ligne, saisie.texte); break;
    case S::Classes: accepte = SaisitClasse(edition_, ligne, saisie.colonne, saisie.texte, saisie.texte_avant); break;
    case S::Professeurs:
        if (saisie.colonne == 0) {
            // The text is matched against the three civilities; text that matches none changes
            // nothing and is still accepted.
            for (int32_t i = 0; i < 3; ++i)
                if (saisie.texte == Civilites[i]) ChoisitCivilite(edition_, ligne, i);
        } else {
            accepte = SaisitProf(edition_, ligne, saisie.colonne, saisie.texte, saisie.texte_avant,
                                 Preferences().saisie_noms_profs);
        }
        break;
    case S::Salles: accepte = SaisitSalle(edition_, ligne, saisie.texte, saisie.texte_avant); break;
    }
    if (accepte) return Verdict::Accepte;
    // A subject name refused keeps the user on the cell until it is valid or abandoned.
    if (section_ == S::Disciplines && saisie.motif == MotifValidation::Deplacement) return Verdict::RefuseGarde;
    // Every other refusal, including a subject refused on Enter, gives the cell back its previous
    // text.
    return Verdict::RefuseRestaure;
}

} // namespace qlm
