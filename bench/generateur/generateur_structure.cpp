/*
 * Fills the global school containers of G.Structure from a TailleInstance and a seeded Alea:
 * subjects first, then classes with their pupils, then teachers with their services and
 * main-teacher roles, then rooms and the establishment's details. Subjects must come before
 * teachers, whose services use the subjects' indices. Classes must also come before teachers,
 * whose services go class by class. One set of taken names is shared by pupils and teachers, so no
 * full name repeats anywhere in the school. Only GenereStructure is visible outside.
 */
#include "generateur_structure.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/base/globales.h"
#include "noms_francais.h"
#include "text/casse.h"
#include "text/texte_virgules.h"

namespace qlm::gen {

namespace {

// Indexed by level number 0 to 3; GenereStructure rejects more than four levels, so the index
// stays in range.
const char* const NomsNiveaux[] = {"6ème", "5ème", "4ème", "3ème"};

// A name never drawn before: "SURNAME Firstname".
std::string NomInedit(Alea& alea, std::set<std::string>& deja_pris, bool adulte, bool& feminin)
{
    const std::vector<std::string>& noms = NomsDeFamille();
    // Draws until the set accepts a new name. With 160 surnames and 54 first names per sex for
    // pupils, 29 for adults, there are 17,280 pupil names and 9,280 teacher names to find.
    for (;;) {
        // feminin keeps the sex of the last draw, the one whose name is returned.
        feminin = alea.Chance(0.5);
        const std::vector<std::string>& prenoms = feminin ? PrenomsFeminins(adulte) : PrenomsMasculins(adulte);
        std::string nom = noms[size_t(alea.Entier(int(noms.size())))] + " " +
                          prenoms[size_t(alea.Entier(int(prenoms.size())))];
        // insert reports true in .second only when the name was not already taken.
        if (deja_pris.insert(nom).second) return nom;
    }
}

bool AvantEnOctets(const std::string& a, const std::string& b) { return CompareOctets(a, b) < 0; }

void GenereDisciplines()
{
    // Indices start at 1 and follow MatieresCollege order, so Disciplines[m].index belongs to the
    // m-th college subject, which GenereProfesseurs relies on; PP and SD come after them.
    int32_t index = 1;
    for (const MatiereCollege& matiere : MatieresCollege())
        G.Structure.Disciplines.emplace_back(matiere.nom, matiere.abrege, index++);
    G.Structure.Disciplines.emplace_back(NomDisciplinePP, AbregeDisciplinePP, index++);
    G.Structure.Disciplines.emplace_back(NomDisciplineSD, AbregeDisciplineSD, index++);
}

// Class sizes around the mean, adding up to the number of families.
std::vector<int> EffectifsClasses(Alea& alea, int familles, int nb_classes)
{
    // An even share first, the remainder going one each to the first classes: 100 families in 6
    // classes give 17, 17, 17, 17, 16, 16.
    std::vector<int> effectifs(size_t(nb_classes), familles / nb_classes);
    for (int i = 0; i < familles % nb_classes; ++i) ++effectifs[size_t(i)];
    const int moyenne = familles / nb_classes;
    for (int i = 0; i < nb_classes; ++i) {
        const size_t de = size_t(alea.Entier(nb_classes)), vers = size_t(alea.Entier(nb_classes));
        // As many random one-pupil moves as there are classes. A move goes only from a class above
        // mean - 2 to one below mean + 2, so every size stays within two of the mean and the total
        // never changes.
        if (de != vers && effectifs[de] > moyenne - 2 && effectifs[vers] < moyenne + 2) {
            --effectifs[de];
            ++effectifs[vers];
        }
    }
    return effectifs;
}

// "A" to "Z", then "AA", "AB"... for the largest schools.
std::string LettresClasse(int rang)
{
    if (rang < 26) return std::string(1, char('A' + rang));
    // Rank 26 gives "AA", 27 "AB", 52 "BA" and 701 "ZZ", the last rank GenereStructure allows.
    return std::string(1, char('A' + rang / 26 - 1)) + char('A' + rang % 26);
}

void GenereClasses(Alea& alea, const TailleInstance& taille, std::set<std::string>& noms_pris)
{
    const int nb_classes = taille.niveaux * taille.classes_par_niveau;
    // Sizes are read by numero - 1, numero running from 1 in creation order, level after level.
    const std::vector<int> effectifs = EffectifsClasses(alea, taille.familles, nb_classes);
    int32_t numero = 1;
    for (int n = 0; n < taille.niveaux; ++n) {
        const std::string niveau = NomsNiveaux[n];
        G.Structure.Niveaux.push_back(niveau);
        for (int c = 0; c < taille.classes_par_niveau; ++c) {
            const std::string lettre = LettresClasse(c);
            RClasse classe;
            classe.nom = niveau + " " + lettre;
            classe.niveau = niveau;
            // The level's first byte, its digit, then the letters: "6ème" with rank 0 gives "6A".
            classe.abrege = niveau.substr(0, 1) + lettre;
            classe.code_str = classe.abrege;
            classe.numero = numero++;
            std::vector<std::string> noms;
            for (int e = 0; e < effectifs[size_t(classe.numero - 1)]; ++e) {
                bool feminin;
                noms.push_back(NomInedit(alea, noms_pris, false, feminin));
            }
            // Pupils sorted by name and numbered in that order, as an import leaves them.
            std::sort(noms.begin(), noms.end(), AvantEnOctets);
            // Pupil ids continue from IdEleveMax across classes, so they run 1, 2, 3... over the
            // whole school in creation order.
            for (const std::string& nom : noms) classe.eleves.emplace_back("", nom, ++G.Structure.IdEleveMax, 0, 1);
            G.Structure.ClassesEtab.push_back(std::move(classe));
        }
    }
}

// How many teachers teach each subject: in proportion to its hours, at least one each.
std::vector<int> ProfesseursParMatiere(int professeurs)
{
    const std::vector<MatiereCollege>& matieres = MatieresCollege();
    // Each of the 11 college subjects needs at least one teacher.
    if (professeurs < int(matieres.size()))
        throw std::invalid_argument("au moins un professeur par discipline");
    double total = 0;
    for (const MatiereCollege& m : matieres) total += m.heures;
    std::vector<int> nombres;
    std::vector<double> restes;
    int attribues = 0;
    for (const MatiereCollege& m : matieres) {
        // The subject's exact share of the hours (26.5 in all). Its floor, raised to 1, is kept,
        // and the fraction left over goes to restes.
        const double part = professeurs * m.heures / total;
        const int n = std::max(1, int(part));
        nombres.push_back(n);
        restes.push_back(part - n);
        attribues += n;
    }
    // With 20 teachers the floors give FRA 3, MAT 3, HG 2, ANG 2, ESP 1, SVT 1, PC 1, TEC 1, EPS
    // 2, AP 1, EM 1, for 18. The two largest remainders, ESP (0.887) then FRA (0.396), get one
    // more each.
    while (attribues < professeurs) {
        const size_t i = size_t(std::max_element(restes.begin(), restes.end()) - restes.begin());
        ++nombres[i];
        restes[i] -= 1;
        ++attribues;
    }
    // Raising small subjects to 1 can overshoot. A teacher is then taken back from the subject
    // with more than one and the smallest remainder, so no count falls below 1. Such a subject
    // always exists, since professeurs is at least 11.
    while (attribues > professeurs) {
        size_t i = 0;
        for (size_t j = 0; j < nombres.size(); ++j)
            if (nombres[j] > 1 && (nombres[i] <= 1 || restes[j] < restes[i])) i = j;
        --nombres[i];
        restes[i] += 1;
        --attribues;
    }
    return nombres;
}

void GenereProfesseurs(Alea& alea, const TailleInstance& taille, std::set<std::string>& noms_pris)
{
    std::vector<RProf> profs;
    for (int p = 0; p < taille.professeurs; ++p) {
        bool feminin;
        const std::string nom = NomInedit(alea, noms_pris, true, feminin);
        RProf prof(nom, GaucheCaracteres(nom, 3), "-", "-", "-", -1, 0, 1);
        // civilite is 0 or 1 for a feminine first name (0 one time in ten) and 2 for a masculine
        // one.
        prof.civilite = feminin ? (alea.Chance(0.1) ? 0 : 1) : 2;
        profs.push_back(std::move(prof));
    }
    std::sort(profs.begin(), profs.end(),
              [](const RProf& a, const RProf& b) { return AvantEnOctets(a.nom, b.nom); });
    // Ids run from 1 in name order, since GenereStructure reset IdProfMax.
    for (RProf& prof : profs) prof.id = ++G.Structure.IdProfMax;

    // Each subject is shared by its teachers, class after class in turn.
    std::vector<size_t> ordre(profs.size());
    for (size_t i = 0; i < ordre.size(); ++i) ordre[i] = i;
    alea.Melange(ordre);
    const std::vector<int> par_matiere = ProfesseursParMatiere(taille.professeurs);
    size_t suivant = 0;
    // Subject m takes the next par_matiere[m] shuffled teachers, so each teacher gets exactly one
    // subject. Class c, in creation order, goes to the (c mod count)-th of them: 24 classes over 4
    // teachers give 6 each.
    for (size_t m = 0; m < par_matiere.size(); ++m) {
        const int32_t discipline = G.Structure.Disciplines[m].index;
        const size_t premier = suivant;
        suivant += size_t(par_matiere[m]);
        for (size_t c = 0; c < G.Structure.ClassesEtab.size(); ++c) {
            RProf& prof = profs[ordre[premier + c % size_t(par_matiere[m])]];
            AjouteServiceProf(prof, G.Structure.ClassesEtab[c].numero, discipline);
        }
    }

    // Each class gets a main teacher among its teachers, spread over the teachers.
    const int32_t pp = IndexDisciplineNom(G.Structure, NomDisciplinePP);
    std::vector<int> nb_classes_pp(profs.size(), 0);
    for (const RClasse& classe : G.Structure.ClassesEtab) {
        std::vector<size_t> candidats;
        // Candidates are the class's teachers with the fewest main-teacher classes so far: a
        // teacher with more is skipped, and one with fewer restarts the list. Every subject covers
        // every class, so the list is never empty.
        for (size_t p = 0; p < profs.size(); ++p) {
            if (!EnseigneDansClasse(profs[p], classe.numero)) continue;
            if (!candidats.empty() && nb_classes_pp[p] > nb_classes_pp[candidats.front()]) continue;
            if (!candidats.empty() && nb_classes_pp[p] < nb_classes_pp[candidats.front()]) candidats.clear();
            candidats.push_back(p);
        }
        const size_t choisi = candidats[size_t(alea.Entier(int(candidats.size())))];
        AjouteServiceProf(profs[choisi], classe.numero, pp);
        ++nb_classes_pp[choisi];
    }
    G.Structure.Professeurs = std::move(profs);
}

void GenereSalles(int nombre)
{
    for (int i = 0; i < nombre; ++i) {
        // Ten rooms per hundred: i = 0 gives 101, i = 9 gives 110, i = 10 gives 201.
        RSalle salle("Salle " + std::to_string(100 * (1 + i / 10) + 1 + i % 10));
        salle.index = i + 1;
        G.Structure.Salles.push_back(salle);
    }
}

void GenereCoordonnees()
{
    // Starts from InitEtabCoordonnees, then sets fixed text fields, with multi-valued ones joined
    // by JoinTexteVirgules.
    InitEtabCoordonnees(G.Structure.EtabCoordonnees);
    G.Structure.EtabCoordonnees.telephone = "01 64 28 53 10";
    G.Structure.EtabCoordonnees.fax = "01 64 28 53 11";
    G.Structure.EtabCoordonnees.internet =
        JoinTexteVirgules({"ce.0779990x@ac-exemple.fr", "college-les-tilleuls.exemple.fr"});
    G.Structure.EtabCoordonnees.divers = JoinTexteVirgules({"Vie scolaire : 01 64 28 53 14"});
    G.Structure.EtabCoordonnees.nom = JoinTexteVirgules({"Collège Les Tilleuls"});
    G.Structure.EtabCoordonnees.adresse = JoinTexteVirgules({"12, rue des Écoles", "77990 Saint-Aubin-des-Prés"});
}

} // namespace

void GenereStructure(Alea& alea, const TailleInstance& taille)
{
    // 702 = 26 + 26 × 26, every one- and two-letter name that LettresClasse can make.
    if (taille.niveaux < 1 || taille.niveaux > 4 || taille.classes_par_niveau < 1 ||
        taille.classes_par_niveau > 26 * 27)
        throw std::invalid_argument("de 1 à 4 niveaux de 1 à 702 classes");
    // Clearing the containers and resetting the id counters makes a second call start ids at 1
    // again. Groupes is cleared and left empty.
    G.Structure.Disciplines.clear();
    G.Structure.Niveaux.clear();
    G.Structure.ClassesEtab.clear();
    G.Structure.Groupes.clear();
    G.Structure.Professeurs.clear();
    G.Structure.Salles.clear();
    G.Structure.IdEleveMax = 0;
    G.Structure.IdProfMax = 0;

    std::set<std::string> noms_pris;
    GenereDisciplines();
    GenereClasses(alea, taille, noms_pris);
    GenereProfesseurs(alea, taille, noms_pris);
    GenereSalles(taille.salles);
    GenereCoordonnees();
    // Byte order on the short name puts "3A" before "6A" and "6AA" before "6B". Services refer to
    // classes by numero, which the sort leaves unchanged.
    std::stable_sort(G.Structure.ClassesEtab.begin(), G.Structure.ClassesEtab.end(),
                     [](const RClasse& a, const RClasse& b) { return AvantEnOctets(a.abrege, b.abrege); });
}

} // namespace qlm::gen
