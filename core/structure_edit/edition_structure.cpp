/*
 * Edits a copy of the pedagogical structure: its disciplines, levels, classes, teachers and rooms,
 * shown as grid rows where row size() is the trailing row for a new record. OuvreEditionStructure
 * makes the copy, adds the two required disciplines and seeds the highest discipline and room
 * indexes that new records draw on. Entries clean the text, refuse through a message box and set
 * the section's modified flag; deletions ask the user. EnregistreEdition writes the copy along
 * with the numbers of deleted classes, and QuestionAnnulation lists the modified sections for the
 * cancel prompt.
 */
#include "structure_edit/edition_structure.h"

#include <algorithm>

#include "data/base/globales.h"
#include "data/base/interface_utilisateur.h"
#include "data/base/utilitaires.h"
#include "data/files/copie_structure.h"
#include "data/files/preferences.h"
#include "structure_edit/nouveaux_index.h"
#include "structure_edit/services_profs.h"
#include "text/casse.h"
#include "text/encodage.h"

namespace qlm {

namespace {

// Cap in characters on names, applied through Nom.
constexpr size_t LongueurMaxNom = 250;

// Always returns false, so entries can return the refusal; the warning icon is the default.
bool Refus(const std::string& texte, Icone icone = Icone::Avertissement)
{
    IU().Message(TitreMessage, texte, icone, Boutons::Ok);
    return false;
}

// True only when the user answers yes.
bool Confirme(const std::string& titre, const std::string& texte)
{
    return IU().Message(titre, texte, Icone::Question, Boutons::OuiNon) == Reponse::Oui;
}

std::string Guillemets(const std::string& nom) { return "\"" + nom + "\""; }

std::string Nom(const std::string& texte) { return GaucheCaracteres(texte, LongueurMaxNom); }

// Collects each record's name for ValeurUniqueColonne.
template <class Enregistrement>
std::vector<std::string> Noms(const std::vector<Enregistrement>& enregistrements)
{
    std::vector<std::string> noms;
    for (const Enregistrement& e : enregistrements) noms.push_back(e.nom);
    return noms;
}

std::string MessageNomUtilise(const char* de_chaque) {
    return std::string("Ce nom est déjà utilisé.\nLe nom de chaque ") + de_chaque + " doit-être unique.";
}

// The highest discipline index, or 0 for an empty list.
int32_t PlusHautIndex(const std::vector<RDiscipline>& disciplines)
{
    int32_t h = 0;
    for (const RDiscipline& d : disciplines) h = std::max(h, d.index);
    return h;
}

// The two required disciplines get the indexes just above the highest: with 12 as the highest,
// they get 13 and 14.
void AjoutePseudoDisciplines(StructurePedagogique& s)
{
    const int32_t h = PlusHautIndex(s.Disciplines);
    AjouteDiscipline(s, NomDisciplinePP, AbregeDisciplinePP, h + 1);
    AjouteDiscipline(s, NomDisciplineSD, AbregeDisciplineSD, h + 2);
}

} // namespace

EditionStructure OuvreEditionStructure(const StructurePedagogique& s, bool reunions_existent)
{
    EditionStructure e;
    e.copie = s;
    e.reunions_existent = reunions_existent;
    RazModifications(e.copie);
    AjoutePseudoDisciplines(e.copie);
    // The highest index is taken after the required disciplines are added, so new disciplines are
    // numbered above them.
    e.plus_haute_discipline = PlusHautIndex(e.copie.Disciplines);
    for (const RSalle& salle : e.copie.Salles) e.plus_haute_salle = std::max(e.plus_haute_salle, salle.index);
    return e;
}

// The trimmed text is converted to Cp1252 and back to UTF-8, so what is stored is the text the
// Cp1252 conversion keeps.
std::string TexteSaisi(const std::string& texte) { return Cp1252VersUtf8(Utf8VersCp1252(Elague(texte))); }

bool ValeurUniqueColonne(const std::vector<std::string>& textes, size_t ligne, const std::string& valeur)
{
    // The loop runs one past the end, where it compares against an empty string that stands for
    // the trailing row, so an empty value on any other row counts as a duplicate. For ["Math"],
    // row 0 with "" gives false; "math" on row 1 is refused too, since case is ignored.
    for (size_t i = 0; i <= textes.size(); ++i)
        if (i != ligne && EgalSansCasse(i < textes.size() ? textes[i] : std::string(), valeur)) return false;
    return true;
}

bool EstPseudoDiscipline(const RDiscipline& discipline)
{
    // Identified by name, ignoring case, not by index.
    return EgalSansCasse(discipline.nom, NomDisciplinePP) || EgalSansCasse(discipline.nom, NomDisciplineSD);
}

// "Mathématiques" gives "MAT": its first three characters in capitals.
std::string AbregeDiscipline(const std::string& nom) { return Majuscules(GaucheCaracteres(nom, 3)); }

// ---- Entries ------------------------------------------------------------------------------

bool SaisitDiscipline(EditionStructure& e, size_t ligne, int colonne, const std::string& saisi,
                      const std::string& avant)
{
    StructurePedagogique& s = e.copie;
    // Only the name column is cut to 250 characters.
    const std::string texte = colonne == 0 ? Nom(TexteSaisi(saisi)) : TexteSaisi(saisi);
    if (texte == avant) return true;
    const bool finale = ligne >= s.Disciplines.size();
    // Column 1 is the abbreviation, copied to code_gep as well; on the trailing row it is dropped,
    // since there is no discipline yet.
    if (colonne == 1) {
        if (finale) return true;
        s.Disciplines[ligne].abrege = s.Disciplines[ligne].code_gep = texte;
        s.DisciplinesModifiees = true;
        return true;
    }
    if (finale && texte.empty()) return true;
    // The required disciplines keep their names, since EstPseudoDiscipline finds them by name.
    if (!finale && EstPseudoDiscipline(s.Disciplines[ligne]))
        return Refus("La discipline " + Guillemets(s.Disciplines[ligne].nom) +
                     " est nécessaire au programme.\nSon nom ne peut être modifié.");
    // LongueurCaracteres counts characters: "Art" passes, while "EP" and an emptied name are
    // refused.
    if (LongueurCaracteres(texte) < 3) return Refus("Le nom d'une discipline doit être d'au moins 3 caractères.");
    if (!ValeurUniqueColonne(Noms(s.Disciplines), ligne, texte)) return Refus(MessageNomUtilise("discipline"));
    if (finale) {
        RDiscipline discipline;
        discipline.nom = texte;
        discipline.abrege = discipline.code_gep = AbregeDiscipline(texte);
        // plus_haute_discipline is passed in and then raised to the new index, so each later call
        // in this edit receives the highest index handed out so far.
        discipline.index = DiscNouvelIndex(s, e.reunions_existent, e.plus_haute_discipline);
        e.plus_haute_discipline = std::max(e.plus_haute_discipline, discipline.index);
        s.Disciplines.push_back(std::move(discipline));
    } else {
        s.Disciplines[ligne].nom = texte;
    }
    s.DisciplinesModifiees = true;
    return true;
}

bool SaisitNiveau(EditionStructure& e, size_t ligne, const std::string& saisi)
{
    StructurePedagogique& s = e.copie;
    const std::string texte = Nom(TexteSaisi(saisi));
    const bool finale = ligne >= s.Niveaux.size();
    // An empty entry on the trailing row adds nothing and succeeds.
    if (texte.empty()) return finale || Refus("Le nom est vide", Icone::Erreur);
    // Levels are plain strings, so the list itself serves as the column.
    if (!ValeurUniqueColonne(s.Niveaux, ligne, texte)) return Refus(MessageNomUtilise("niveau"));
    if (finale) {
        s.Niveaux.push_back(texte);
    } else if (s.Niveaux[ligne] != texte) {
        // The classes of a renamed level follow it.
        for (RClasse& classe : s.ClassesEtab)
            if (classe.niveau == s.Niveaux[ligne]) {
                classe.niveau = texte;
                s.ClassesModifiees = true;
            }
        s.Niveaux[ligne] = texte;
    }
    s.NiveauxModifies = true;
    return true;
}

bool SaisitClasse(EditionStructure& e, size_t ligne, int colonne, const std::string& saisi, const std::string& avant)
{
    StructurePedagogique& s = e.copie;
    const std::string texte = colonne == 0 ? Nom(TexteSaisi(saisi)) : TexteSaisi(saisi);
    if (texte == avant) return true;
    const bool finale = ligne >= s.ClassesEtab.size();
    if (colonne != 0) {
        if (finale) return true;
        (colonne == 1 ? s.ClassesEtab[ligne].abrege : s.ClassesEtab[ligne].niveau) = texte;
        s.ClassesModifiees = true;
        return true;
    }
    if (finale && texte.empty()) return true;
    if (!ValeurUniqueColonne(Noms(s.ClassesEtab), ligne, texte)) return Refus(MessageNomUtilise("classe"));
    if (finale) {
        RClasse classe;
        classe.nom = texte;
        // ClasseNouvelIndex is given the numbers of the classes deleted in this edit.
        classe.numero = ClasseNouvelIndex(s, e.classes_supprimees);
        classe.etat_eleves = EtatEleves::AEnregistrer;  // its empty pupil file is written at OK
        s.ClassesEtab.push_back(std::move(classe));
    } else {
        s.ClassesEtab[ligne].nom = texte;
    }
    s.ClassesModifiees = true;
    return true;
}

bool SaisitProf(EditionStructure& e, size_t ligne, int colonne, const std::string& saisi, const std::string& avant,
                int32_t saisie_noms)
{
    StructurePedagogique& s = e.copie;
    std::string texte = TexteSaisi(saisi);
    // Option 1 formats the text as a first name and option 2 as surname and first name; other
    // values leave it as trimmed.
    if (saisie_noms == 1) FormatePrenom(texte);
    else if (saisie_noms == 2) FormateNomPrenom(texte);
    // Column 1 is the name, cut to 250 characters; column 2 is the abbreviation.
    if (colonne == 1) texte = Nom(texte);
    if (texte == avant) return true;
    const bool finale = ligne >= s.Professeurs.size();
    if (colonne == 2) {
        if (finale) return true;
        s.Professeurs[ligne].abrege = texte;
        s.ProfesseursModifies = true;
        return true;
    }
    if (finale && texte.empty()) return true;
    if (!ValeurUniqueColonne(Noms(s.Professeurs), ligne, texte)) return Refus(MessageNomUtilise("enseignant"));
    if (finale) {
        RProf prof;
        prof.nom = texte;
        // A new teacher's abbreviation is the first three characters of the name, and the civilité
        // is 2, the value ChoisitCivilite falls back to.
        prof.abrege = GaucheCaracteres(texte, 3);
        prof.civilite = 2;
        prof.id = NouvelIndexProf(s);
        s.Professeurs.push_back(std::move(prof));
    } else {
        s.Professeurs[ligne].nom = texte;
    }
    s.ProfesseursModifies = true;
    return true;
}

bool SaisitSalle(EditionStructure& e, size_t ligne, const std::string& saisi, const std::string& avant)
{
    StructurePedagogique& s = e.copie;
    const std::string texte = Nom(TexteSaisi(saisi));
    if (texte == avant) return true;
    const bool finale = ligne >= s.Salles.size();
    if (texte.empty()) return finale || Refus("Le nom est vide", Icone::Erreur);
    if (!ValeurUniqueColonne(Noms(s.Salles), ligne, texte)) return Refus(MessageNomUtilise("lieu"));
    if (finale) {
        RSalle salle(texte);
        // Follows the same scheme as disciplines: plus_haute_salle is passed in, then raised to
        // the index given.
        salle.index = LieuNouvelIndex(s, e.reunions_existent, e.plus_haute_salle);
        e.plus_haute_salle = std::max(e.plus_haute_salle, salle.index);
        s.Salles.push_back(std::move(salle));
    } else {
        s.Salles[ligne].nom = texte;
    }
    s.SallesModifiees = true;
    return true;
}

void ChoisitCivilite(EditionStructure& e, size_t ligne, int32_t civilite)
{
    if (ligne >= e.copie.Professeurs.size()) return;
    RProf& prof = e.copie.Professeurs[ligne];
    // Values outside 0..2 become 2: 5 gives 2.
    const int32_t valeur = civilite >= 0 && civilite <= 2 ? civilite : 2;
    // An unchanged choice leaves the flag as it is.
    if (prof.civilite == valeur) return;
    prof.civilite = valeur;
    e.copie.ProfesseursModifies = true;
}

// ---- Rows ---------------------------------------------------------------------------------

namespace {

bool SupprimeDiscipline(StructurePedagogique& s, size_t ligne)
{
    const RDiscipline& discipline = s.Disciplines[ligne];
    if (EstPseudoDiscipline(discipline))
        return Refus("La discipline " + Guillemets(discipline.nom) +
                     " est nécessaire au programme.\nElle ne peut être supprimée.");
    if (!Confirme("Suppression d'une discipline",
                  "Etes-vous sûr de vouloir supprimer la discipline " + Guillemets(discipline.nom)))
        return false;
    // Services are purged while `discipline` still refers to the row; the erase below invalidates
    // it.
    SupprimeDisciplineServices(s, discipline.index);
    s.Disciplines.erase(s.Disciplines.begin() + long(ligne));
    s.DisciplinesModifiees = true;
    return true;
}

bool SupprimeClasse(EditionStructure& e, size_t ligne)
{
    StructurePedagogique& s = e.copie;
    const RClasse& classe = s.ClassesEtab[ligne];
    // A class used by a meeting is refused before the user is asked.
    if (ClasseDansReunion(&classe))
        return Refus("La classe " + Guillemets(classe.nom) +
                         " participe à une réunion (ou plusieurs). \nElle ne peut donc être supprimée.\nAvant de "
                         "supprimer cette classe, supprimez d'abord toutes les réunions la concernant.",
                     Icone::Erreur);
    if (!Confirme("Suppression d'une classe", "Etes-vous sûr de vouloir supprimer la classe " +
                                                  Guillemets(classe.nom) +
                                                  " ?\nSi cette classe contient des élèves ils seront également "
                                                  "supprimés. \nCette suppression sera définitive."))
        return false;
    SupprimeClasseServices(s, classe.numero);
    // The number is kept so EnregistreEdition can pass it on and ClasseNouvelIndex sees it; it is
    // recorded before the erase, which invalidates `classe`.
    e.classes_supprimees.insert(classe.numero);
    s.ClassesEtab.erase(s.ClassesEtab.begin() + long(ligne));
    s.ClassesModifiees = true;
    return true;
}

// Deletes with only the user's yes, for levels, teachers and rooms.
template <class T>
bool Supprime(std::vector<T>& lignes, size_t ligne, bool& modifie, const char* titre, const std::string& question)
{
    if (!Confirme(titre, question)) return false;
    lignes.erase(lignes.begin() + long(ligne));
    modifie = true;
    return true;
}

template <class T>
bool Deplace(std::vector<T>& lignes, size_t ligne, bool vers_le_haut, bool& modifie)
{
    // An out-of-range row returns false, as does moving row 0 up or the last row down; in 3 rows,
    // moving row 2 down is refused.
    if (ligne >= lignes.size() || (vers_le_haut ? ligne == 0 : ligne + 1 >= lignes.size())) return false;
    std::swap(lignes[ligne], lignes[vers_le_haut ? ligne - 1 : ligne + 1]);
    modifie = true;
    return true;
}

} // namespace

bool SupprimeLigne(EditionStructure& e, SectionStructure section, size_t ligne)
{
    StructurePedagogique& s = e.copie;
    // The bound is checked here so the helpers below may index the row.
    if (ligne >= NombreEnregistrements(e, section)) return false;
    switch (section) {
    case SectionStructure::Disciplines: return SupprimeDiscipline(s, ligne);
    case SectionStructure::Niveaux:
        return Supprime(s.Niveaux, ligne, s.NiveauxModifies, "Suppression d'un niveau",
                        "Etes-vous sûr de vouloir supprimer le niveau " + Guillemets(s.Niveaux[ligne]) + " ?");
    case SectionStructure::Classes: return SupprimeClasse(e, ligne);
    case SectionStructure::Professeurs:
        return Supprime(s.Professeurs, ligne, s.ProfesseursModifies, "Suppression d'un enseignant",
                        "Etes-vous sûr de vouloir supprimer l'enseignant " + Guillemets(s.Professeurs[ligne].nom));
    case SectionStructure::Salles:
        return Supprime(s.Salles, ligne, s.SallesModifiees, "Suppression d'un lieu",
                        "Etes-vous sûr de vouloir supprimer le lieu " + Guillemets(s.Salles[ligne].nom) + " ?");
    }
    // Reached only for a value outside the listed sections.
    return false;
}

bool DeplaceLigne(EditionStructure& e, SectionStructure section, size_t ligne, bool vers_le_haut)
{
    StructurePedagogique& s = e.copie;
    switch (section) {
    case SectionStructure::Disciplines: return Deplace(s.Disciplines, ligne, vers_le_haut, s.DisciplinesModifiees);
    case SectionStructure::Niveaux: return Deplace(s.Niveaux, ligne, vers_le_haut, s.NiveauxModifies);
    case SectionStructure::Classes: return Deplace(s.ClassesEtab, ligne, vers_le_haut, s.ClassesModifiees);
    case SectionStructure::Professeurs: return Deplace(s.Professeurs, ligne, vers_le_haut, s.ProfesseursModifies);
    case SectionStructure::Salles: return Deplace(s.Salles, ligne, vers_le_haut, s.SallesModifiees);
    }
    return false;
}

size_t NombreEnregistrements(const EditionStructure& e, SectionStructure section)
{
    const StructurePedagogique& s = e.copie;
    switch (section) {
    case SectionStructure::Disciplines: return s.Disciplines.size();
    case SectionStructure::Niveaux: return s.Niveaux.size();
    case SectionStructure::Classes: return s.ClassesEtab.size();
    case SectionStructure::Professeurs: return s.Professeurs.size();
    case SectionStructure::Salles: return s.Salles.size();
    }
    return 0;
}

// Empty abbreviations take the first five characters of the name; classes are then sorted by
// abbreviation in byte order, so "4B" comes before "4a".
void RangeClasses(StructurePedagogique& s)
{
    for (RClasse& classe : s.ClassesEtab)
        if (classe.abrege.empty()) classe.abrege = GaucheCaracteres(classe.nom, 5);
    TrieParOctets(s.ClassesEtab, [](const RClasse& classe) -> const std::string& { return classe.abrege; }, true);
}

// ---- OK and Annuler -----------------------------------------------------------------------

bool EnregistreEdition(EditionStructure& e)
{
    // Preferences are saved first, even when the structure write below fails.
    SauvegardePreferences(G.PrefQlm);
    StructurePedagogique& s = e.copie;
    if (s.ClassesModifiees) RangeClasses(s);
    // The required disciplines are passed again, with indexes above the current highest, before
    // the check and the write.
    AjoutePseudoDisciplines(s);
    VerifieStructure(s);
    // classes_supprimees is emptied only on success, so after a failed write the deleted numbers
    // are kept for the next OK.
    if (!EnregistreStructure(s, std::vector<int32_t>(e.classes_supprimees.begin(), e.classes_supprimees.end())))
        return false;
    e.classes_supprimees.clear();
    return true;
}

std::string QuestionAnnulation(const StructurePedagogique& s)
{
    // The message lists the sections in this order, one per line.
    const std::pair<bool, const char*> sections[] = {
        {s.DisciplinesModifiees, "Disciplines"}, {s.ClassesModifiees, "Classes"},
        {s.NiveauxModifies, "Niveaux"},          {s.ProfesseursModifies, "Enseignants"},
        {s.ElevesModifies, "Elèves"},            {s.SallesModifiees, "Lieux"},
    };
    std::string texte;
    for (const auto& [modifiee, nom] : sections)
        if (modifiee) texte += std::string("\n  ") + nom;
    // An empty string means nothing was modified; with disciplines and rooms modified, the lines
    // "Disciplines" and "Lieux" follow the opening sentence.
    if (texte.empty()) return texte;
    return "Vous avez modifié la configuration :" + texte + "\nEtes vous certain de vouloir annuler ces modifications ?";
}

} // namespace qlm
