/*
 * Tests the school structure file G.PrefQlm.fichier_etab and the per-class pupil files.
 * ChargeStructurePedagogique reads the structure into G.Structure, and SauveStructurePedagogique
 * must write back the same bytes, CRLF line ends and single-byte accented letters included.
 * FichierEtab assembles a structure file section by section, so each test alters only what it is
 * about. ChargeElevesClasses and SauvegardeClassesModifiees read and write one file per class,
 * named from the class number: 7 gives Qlm00007.cla, 123 gives Qlm00123.cla. Failures must name
 * the file and line, show one message to the user, and leave on-disk bytes and modified marks as
 * they were.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/base/erreurs.h"
#include "data/base/globales.h"
#include "data/files/fichier_etablissement.h"
#include "data/files/fichier_structure.h"
#include "support/dossier_temporaire.h"
#include "support/interface_scriptee.h"

namespace qlm {
namespace {

using Lignes = std::vector<std::string>;
using test::LitOctets;
using test::OctetsCrLf;

void Ajoute(Lignes& a, const Lignes& b) { a.insert(a.end(), b.begin(), b.end()); }

// An Etab.cfg built section by section, so that a test changes only what it is about.
struct FichierEtab {
    // Loaded files are written back with this version; a 1.0a file comes back as 1.1a.
    std::string version = "QUELMO 1.1a";
    std::string id_eleve_max = "40";
    std::string id_prof_max = "12";
    // A count, then six lines per discipline: name, short name, label, the codes read as
    // code_sconet and code_gep, and index.
    Lignes disciplines = {"4",
                          "Français", "FRA", "Français langue", "001", "F01", "3",
                          "Mathématiques", "MAT", "", "002", "M02", "8",
                          "Éducation physique", "EPS", "Éducation physique et sportive", "003", "", "2",
                          "Sans discipline", "SD", "", "", "", "9"};
    Lignes niveaux = {"2", "6ème", "5ème"};
    // A count, then seven lines per class; the fourth is libelle_long and the last is numero (7
    // for 5B).
    Lignes classes = {"2",
                      "6A", "6ème", "6A", "Sixième A", "6A", "-", "5",
                      "5B", "5ème", "5B", "Cinquième B", "5B", "", "7"};
    // Groups use the same seven-line layout as classes.
    Lignes groupes = {"1", "6A-LV2", "6ème", "G1", "Groupe allemand", "6A-LV2", "", "100"};
    // Eight identity lines, ending in id, then the number of services and, for each, its item
    // count and items. DUPONT's "2","3","5","3","8","2","7","2" reads as {5,3,8} and {7,2}.
    Lignes professeurs = {"2",
                          "DUPONT Hélène", "DUP", "1", "G123", "SC99", "-", "-", "12",
                          "2", "3", "5", "3", "8", "2", "7", "2",
                          "MARTIN Loïc", "MAR", "2", "-", "", "-", "-", "4",
                          "1", "2", "7", "9"};
    // A count, then a name and an index per room.
    Lignes salles = {"2", "Salle 101", "1", "Préau", "2"};

    Lignes lignes() const
    {
        // Eight header lines: version, warning, four coordinate lines and the two highest ids.
        Lignes l = {version, "## Ne pas modifier ce fichier ! ##", "01 23 45 67 89", "01 23 45 67 90",
                    "www.college-exemple.fr", "Entrée côté cour", id_eleve_max, id_prof_max};
        for (int i = 0; i < 10; ++i) l.push_back("3333");
        Ajoute(l, disciplines);
        Ajoute(l, niveaux);
        Ajoute(l, classes);
        Ajoute(l, groupes);  // empty for a file without a groups section
        Ajoute(l, professeurs);
        Ajoute(l, salles);
        return l;
    }
};

class FichierStructure : public ::testing::Test {
protected:
    test::DossierTemporaire dossier;
    test::InterfaceScripteeInstallee interface;

    void SetUp() override { InitDossiers(G.PrefQlm, SousDossierDonnees); }

    const std::string& Etab() const { return G.PrefQlm.fichier_etab; }
    // OctetsCrLf ends each line with CRLF, the form the reader expects.
    void EcritEtab(const Lignes& lignes) const { test::EcritOctets(Etab(), OctetsCrLf(lignes)); }

    // Runs `lecture` and checks that it stops with the file, the line and the text given.
    static void AttendErreur(const std::function<void()>& lecture, const std::string& chemin, int ligne,
                             const std::string& texte)
    {
        try {
            lecture();
            ADD_FAILURE() << "pas d'erreur";
        } catch (const ErreurFichier& e) {
            EXPECT_EQ(e.chemin(), chemin);
            EXPECT_EQ(e.ligne(), ligne);
            const std::string message = e.what();
            EXPECT_NE(message.find(texte), std::string::npos) << message;
            // The message must also contain "path, ligne N".
            EXPECT_NE(message.find(chemin + ", ligne " + std::to_string(ligne)), std::string::npos) << message;
        }
    }
};

TEST_F(FichierStructure, RelitEtReecritEtabOctetPourOctet)
{
    const FichierEtab fichier;
    EcritEtab(fichier.lignes());

    ASSERT_TRUE(ChargeStructurePedagogique());
    EXPECT_TRUE(interface.iu.messages.empty());

    EXPECT_EQ(G.Structure.EtabCoordonnees.divers, "Entrée côté cour");
    EXPECT_EQ(G.Structure.IdEleveMax, 40);
    EXPECT_EQ(G.Structure.IdProfMax, 12);
    ASSERT_EQ(G.Structure.Disciplines.size(), 4u);
    EXPECT_EQ(G.Structure.Disciplines[0].nom, "Français");
    EXPECT_EQ(G.Structure.Disciplines[0].code_sconet, "001");
    EXPECT_EQ(G.Structure.Disciplines[0].code_gep, "F01");
    EXPECT_EQ(G.Structure.Disciplines[2].index, 2);
    EXPECT_EQ(G.Structure.Niveaux, (Lignes{"6ème", "5ème"}));
    ASSERT_EQ(G.Structure.ClassesEtab.size(), 2u);
    EXPECT_EQ(G.Structure.ClassesEtab[1].libelle_long, "Cinquième B");
    EXPECT_EQ(G.Structure.ClassesEtab[1].numero, 7);
    EXPECT_TRUE(G.Structure.ClassesEtab[1].eleves.empty());
    ASSERT_EQ(G.Structure.Groupes.size(), 1u);
    EXPECT_EQ(G.Structure.Groupes[0].numero, 100);
    ASSERT_EQ(G.Structure.Professeurs.size(), 2u);
    const RProf& dupont = G.Structure.Professeurs[0];
    EXPECT_EQ(dupont.nom, "DUPONT Hélène");
    EXPECT_EQ(dupont.civilite, 1);
    EXPECT_EQ(dupont.id_gep, "G123");
    EXPECT_EQ(dupont.id_sconet, "SC99");
    EXPECT_EQ(dupont.id, 12);
    EXPECT_EQ(dupont.services, (std::vector<std::vector<int32_t>>{{5, 3, 8}, {7, 2}}));
    ASSERT_EQ(G.Structure.Salles.size(), 2u);
    EXPECT_EQ(G.Structure.Salles[1].nom, "Préau");
    EXPECT_EQ(G.Structure.Salles[1].index, 2);

    // Deletes the file first, so a match proves the save rewrote it.
    std::filesystem::remove(Etab());
    ASSERT_TRUE(SauveStructurePedagogique());
    const std::string octets = LitOctets(Etab());
    EXPECT_EQ(octets, OctetsCrLf(fichier.lignes()));
    EXPECT_NE(octets.find("Fran\xE7" "ais\r\n"), std::string::npos);  // Windows-1252 on disk
}

// An old 1.0a file has no groups section at all. Professors and rooms must still be found after
// it, and the save adds a groups section with count 0.
TEST_F(FichierStructure, FichierSansGroupesReecritAvecUneSectionGroupes)
{
    FichierEtab ancien;
    ancien.version = "QUELMO 1.0a";
    ancien.groupes = {};
    EcritEtab(ancien.lignes());
    G.Structure.Groupes = {RClasse{}};  // left over from another data folder

    // The stale group must be cleared, not kept.
    ASSERT_TRUE(ChargeStructurePedagogique());
    EXPECT_TRUE(G.Structure.Groupes.empty());
    EXPECT_EQ(G.Structure.Professeurs.size(), 2u);
    EXPECT_EQ(G.Structure.Salles.size(), 2u);

    ASSERT_TRUE(SauveStructurePedagogique());
    FichierEtab attendu;
    attendu.groupes = {"0"};
    EXPECT_EQ(LitOctets(Etab()), OctetsCrLf(attendu.lignes()));
}

// Civilite 7 and -1 both read as 2. An empty short name becomes the name's first three letters,
// with É counted as one letter. IdProfMax rises from 10 to 12, the highest id read.
TEST_F(FichierStructure, ProfesseursNormalisesALaLecture)
{
    FichierEtab fichier;
    fichier.id_prof_max = "10";
    fichier.professeurs = {"2",
                           "Aaabbb Ccc", "", "7", "-", "", "-", "-", "12", "0",
                           "Éloïse Martin", "", "-1", "-", "", "-", "-", "3", "0"};
    EcritEtab(fichier.lignes());

    ASSERT_TRUE(ChargeStructurePedagogique());
    ASSERT_EQ(G.Structure.Professeurs.size(), 2u);
    EXPECT_EQ(G.Structure.Professeurs[0].civilite, 2);
    EXPECT_EQ(G.Structure.Professeurs[0].abrege, "Aaa");
    EXPECT_EQ(G.Structure.Professeurs[1].civilite, 2);
    EXPECT_EQ(G.Structure.Professeurs[1].abrege, "Élo");
    EXPECT_EQ(G.Structure.IdProfMax, 12);
}

// The services that load corrects are written back before ChargeStructurePedagogique returns, and
// ProfesseursModifies stays false, so nothing is left waiting to be saved.
TEST_F(FichierStructure, ServicesCorrigesReecritsAussitot)
{
    FichierEtab fichier;
    fichier.professeurs = {"1", "DUPONT Hélène", "DUP", "1", "G123", "SC99", "-", "-", "12",
                           "3", "3", "5", "3", "8", "2", "99", "3", "1", "7"};
    EcritEtab(fichier.lignes());

    ASSERT_TRUE(ChargeStructurePedagogique());

    FichierEtab corrige = fichier;
    corrige.professeurs = {"1", "DUPONT Hélène", "DUP", "1", "G123", "SC99", "-", "-", "12",
                           "2", "3", "5", "3", "8", "2", "7", "9"};
    EXPECT_EQ(LitOctets(Etab()), OctetsCrLf(corrige.lignes()));
    EXPECT_FALSE(G.Structure.ProfesseursModifies);
}

TEST_F(FichierStructure, UnTexteAvecSautDeLigneResteSurSaLigne)
{
    G.Structure.Disciplines = {RDiscipline("Sans discipline", "SD", 0)};
    // The CR and LF in the room name must become two spaces, so that the rooms after it still line
    // up.
    G.Structure.Salles = {RSalle("Salle\r\nA"), RSalle("B")};
    G.Structure.Salles[1].index = 2;
    ASSERT_TRUE(SauveStructurePedagogique());

    G.Structure.Salles.clear();
    ASSERT_TRUE(ChargeStructurePedagogique());
    ASSERT_EQ(G.Structure.Salles.size(), 2u);
    EXPECT_EQ(G.Structure.Salles[0].nom, "Salle  A");
    EXPECT_EQ(G.Structure.Salles[1].nom, "B");
    EXPECT_EQ(G.Structure.Salles[1].index, 2);
}

// A missing file makes the load return false with one warning. A default file is created in its
// place.
TEST_F(FichierStructure, FichierAbsentRemplaceParLeFichierParDefaut)
{
    EXPECT_FALSE(ChargeStructurePedagogique());

    ASSERT_EQ(interface.iu.messages.size(), 1u);
    const test::MessageRecu& m = interface.iu.messages[0];
    EXPECT_EQ(m.titre, "Quelmo");
    EXPECT_EQ(m.icone, Icone::Avertissement);
    EXPECT_EQ(m.texte, "Fichier de la structure pédagogique de l'établissement absent\n (première utilisation "
                       "ou fichier effacé). \nCréation du fichier par défaut (" + Etab() + "). ");

    // The default has empty coordinates, both highest ids at 0, ten reserved lines and one
    // discipline, then count 0 for levels, classes, groups, professors and rooms.
    Lignes attendu = {"QUELMO 1.1a", "## Ne pas modifier ce fichier ! ##", "", "", "", "", "0", "0"};
    for (int i = 0; i < 10; ++i) attendu.push_back("3333");
    Ajoute(attendu, {"1", "Sans discipline", "SD", "", "", "", "0", "0", "0", "0", "0", "0"});
    const std::string defaut = LitOctets(Etab());
    EXPECT_EQ(defaut, OctetsCrLf(attendu));

    // The next start reads it as it stands and leaves it unchanged.
    ReinitialiseDonneesGlobales();
    InitDossiers(G.PrefQlm, SousDossierDonnees);
    EXPECT_TRUE(ChargeStructurePedagogique());
    EXPECT_EQ(LitOctets(Etab()), defaut);
    EXPECT_EQ(interface.iu.messages.size(), 1u);
}

TEST_F(FichierStructure, EtabMalFormeSignaleSaLigne)
{
    const Lignes bon = FichierEtab{}.lignes();
    // Index of a line in the sound file; the line number in errors is that index plus 1.
    const auto position = [&](const std::string& ligne) {
        return size_t(std::find(bon.begin(), bon.end(), ligne) - bon.begin());
    };
    struct Cas {
        const char* nom;
        std::function<void(Lignes&)> abime;
        int ligne;
        std::string texte;
    };
    const std::string pas_entier = "n'est pas une valeur entière correcte";
    const std::vector<Cas> cas = {
        {"ligne reservee", [](Lignes& l) { l[11] = "33a3"; }, 12, "'33a3' " + pas_entier},
        {"nombre de disciplines", [](Lignes& l) { l[18] = "4 "; }, 19, "'4 ' " + pas_entier},
        {"index vide", [&](Lignes& l) { l[position("F01") + 1] = ""; }, int(position("F01") + 2),
         "'' " + pas_entier},
        {"numero de classe", [&](Lignes& l) { l[position("Sixième A") + 3] = "5.0"; },
         int(position("Sixième A") + 4), "'5.0' " + pas_entier},
        {"fichier tronque", [](Lignes& l) { l.resize(90); }, 91, "Fin de fichier inattendue"},
        {"fichier vide", [](Lignes& l) { l.clear(); }, 1, "Fin de fichier inattendue"},
        {"nombre de niveaux demesure", [&](Lignes& l) { l[position("6ème") - 1] = "2000000000"; },
         int(bon.size() + 1), "Fin de fichier inattendue"},
        // Two entries read, then the next teacher's name where a count is expected.
        {"nombre de services demesure", [&](Lignes& l) { l[position("DUPONT Hélène") + 8] = "2000000000"; },
         int(position("MARTIN Loïc") + 1), "'MARTIN Loïc' " + pas_entier},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Lignes lignes = bon;
        c.abime(lignes);
        EcritEtab(lignes);
        // The return value is ignored; only the exception is checked.
        AttendErreur([] { ChargeStructurePedagogique(); }, Etab(), c.ligne, c.texte);
    }
}

// ---- Pupil files

class FichierClasse : public FichierStructure {
protected:
    static RClasse Classe(const std::string& nom, int32_t numero)
    {
        RClasse classe;
        classe.nom = nom;
        classe.numero = numero;
        return classe;
    }
    // Header, the pupil count, then a name and an id per pupil.
    const Lignes eleves_5b = {"QUELMO 1.0a", "## Ne pas modifier ce fichier ! ##", "3",
                              "ŒUVRE Zoé", "41", "BÉRANGER Ægir", "3", "DURAND Jean", "17"};
};

// 4C has no file, so loading shows one warning and goes on to read 5B.
TEST_F(FichierClasse, FichierAbsentSignaleEtClasseSuivanteLue)
{
    G.Structure.ClassesEtab = {Classe("4C", 123), Classe("5B", 7)};
    G.Structure.IdEleveMax = 20;
    test::EcritOctets(G.PrefQlm.dossier_donnees + "Qlm00007.cla", OctetsCrLf(eleves_5b));

    ChargeElevesClasses(G.Structure);

    ASSERT_EQ(interface.iu.messages.size(), 1u);
    EXPECT_EQ(interface.iu.messages[0].titre, "Quelmo");
    EXPECT_EQ(interface.iu.messages[0].icone, Icone::Avertissement);
    EXPECT_EQ(interface.iu.messages[0].texte,
              "Classe 4C : fichier non trouvé.\n(" + G.PrefQlm.dossier_donnees + "Qlm00123.cla)");
    const std::vector<REleve>& eleves = G.Structure.ClassesEtab[1].eleves;
    ASSERT_EQ(eleves.size(), 3u);
    EXPECT_EQ(eleves[0].nom, "ŒUVRE Zoé");
    EXPECT_EQ(eleves[0].id, 41);
    EXPECT_EQ(eleves[1].nom, "BÉRANGER Ægir");  // the file's order is kept
    EXPECT_EQ(eleves[1].present, 1);
    EXPECT_EQ(eleves[2].etat, 0);
    // IdEleveMax rises from 20 to 41, the highest pupil id read.
    EXPECT_EQ(G.Structure.IdEleveMax, 41);
}

// Only classes marked AEnregistrer are written and then marked Enregistres. An empty class gets a
// file with count 0.
TEST_F(FichierClasse, ReecritLesClassesModifieesOctetPourOctet)
{
    G.Structure.ClassesEtab = {Classe("5B", 7), Classe("4C", 123), Classe("3D", 9)};
    const std::string chemin_5b = G.PrefQlm.dossier_donnees + "Qlm00007.cla";
    test::EcritOctets(chemin_5b, OctetsCrLf(eleves_5b));
    ChargeElevesClasses(G.Structure);
    interface.iu.messages.clear();  // 4C and 3D have no file yet
    // Deleting the file means only the save can bring its bytes back.
    std::filesystem::remove(chemin_5b);
    G.Structure.ClassesEtab[0].etat_eleves = EtatEleves::AEnregistrer;
    G.Structure.ClassesEtab[1].etat_eleves = EtatEleves::AEnregistrer;  // empty class
    G.Structure.ClassesEtab[2].etat_eleves = EtatEleves::EnSaisie;  // still being edited: not written

    EXPECT_TRUE(SauvegardeClassesModifiees());

    EXPECT_EQ(LitOctets(chemin_5b), OctetsCrLf(eleves_5b));
    EXPECT_EQ(LitOctets(G.PrefQlm.dossier_donnees + "Qlm00123.cla"),
              OctetsCrLf({"QUELMO 1.0a", "## Ne pas modifier ce fichier ! ##", "0"}));
    EXPECT_FALSE(std::filesystem::exists(G.PrefQlm.dossier_donnees + "Qlm00009.cla"));
    EXPECT_EQ(G.Structure.ClassesEtab[0].etat_eleves, EtatEleves::Enregistres);
    EXPECT_EQ(G.Structure.ClassesEtab[1].etat_eleves, EtatEleves::Enregistres);
    EXPECT_EQ(G.Structure.ClassesEtab[2].etat_eleves, EtatEleves::EnSaisie);

    // Deletes the file; a second delete of an already-missing file shows no message.
    SupprimeFichierClasse(G.Structure.ClassesEtab[0]);
    EXPECT_FALSE(std::filesystem::exists(chemin_5b));
    SupprimeFichierClasse(G.Structure.ClassesEtab[0]);  // already gone: nothing to report
    EXPECT_EQ(interface.iu.messages.size(), 0u);
}

TEST_F(FichierClasse, FichierMalFormeSignaleSaLigne)
{
    struct Cas {
        const char* nom;
        std::function<void(Lignes&)> abime;
        int ligne;
        std::string texte;
    };
    const std::vector<Cas> cas = {
        {"nombre d'eleves", [](Lignes& l) { l[2] = "trois"; }, 3, "'trois' n'est pas une valeur entière correcte"},
        {"identifiant", [](Lignes& l) { l[6] = "3x"; }, 7, "'3x' n'est pas une valeur entière correcte"},
        {"fichier tronque", [](Lignes& l) { l.resize(7); }, 8, "Fin de fichier inattendue"},
        {"nombre demesure", [](Lignes& l) { l[2] = "2147483647"; }, 10, "Fin de fichier inattendue"},
    };
    const std::string chemin = G.PrefQlm.dossier_donnees + "Qlm00007.cla";
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        G.Structure.ClassesEtab = {Classe("5B", 7)};
        Lignes lignes = eleves_5b;
        c.abime(lignes);
        test::EcritOctets(chemin, OctetsCrLf(lignes));
        AttendErreur([] { ChargeElevesClasses(G.Structure); }, chemin, c.ligne, c.texte);
    }
}

// ---- Writes that fail

TEST_F(FichierClasse, EcritureImpossibleRendFauxEtGardeLesMarques)
{
    // The data folder's path names a regular file: nothing can be written under it.
    const std::string bloque = dossier.chemin() + "bloque";
    test::EcritOctets(bloque, "ancien contenu");
    G.PrefQlm.dossier_donnees = bloque + "/";
    G.PrefQlm.fichier_etab = bloque + "/Etab.cfg";

    struct Cas {
        const char* nom;
        std::function<bool()> ecrit;
        std::string fichier;
        std::function<bool()> marque_gardee;
    };
    const std::vector<Cas> cas = {
        {"Etab.cfg",
         [] {
             G.Structure.DisciplinesModifiees = true;
             return SauveStructurePedagogique();
         },
         "Etab.cfg", [] { return G.Structure.DisciplinesModifiees; }},
        {"fichier de classe",
         [] {
             G.Structure.ClassesEtab = {Classe("5B", 7)};
             G.Structure.ClassesEtab[0].etat_eleves = EtatEleves::AEnregistrer;
             return SauvegardeClassesModifiees();
         },
         "Qlm00007.cla", [] { return G.Structure.ClassesEtab[0].etat_eleves == EtatEleves::AEnregistrer; }},
        {"Etablissement.cfg",
         [] {
             G.Structure.EtabCoordonnees.nom = "Collège";
             return SauveEtablissement();
         },
         "Etablissement.cfg", [] { return true; }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        interface.iu.messages.clear();
        EXPECT_FALSE(c.ecrit());
        EXPECT_TRUE(c.marque_gardee());
        ASSERT_EQ(interface.iu.messages.size(), 1u);
        EXPECT_EQ(interface.iu.messages[0].icone, Icone::Erreur);
        EXPECT_EQ(interface.iu.messages[0].titre, "Quelmo - Erreur");
        EXPECT_NE(interface.iu.messages[0].texte.find(bloque + "/" + c.fichier), std::string::npos);
        EXPECT_EQ(LitOctets(bloque), "ancien contenu");
    }
}

} // namespace
} // namespace qlm
