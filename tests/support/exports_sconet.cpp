/*
 * Builds three sample export files and writes them to a folder. The nomenclatures file is declared
 * UTF-8, the pupils file ISO-8859-15 and the staff file ISO-8859-1, and each holds deliberate
 * variants that the import must handle. EcritExportSconet returns the written paths in the same
 * struct that carried the contents. Remplace makes variants of a text for single tests, throwing
 * when the text to replace is absent.
 */
#include "support/exports_sconet.h"

#include <stdexcept>

#include "support/dossier_temporaire.h"

namespace qlm::test {

ExportSconet ContenuExportSconet()
{
    ExportSconet contenu;
    // Five subjects. 061300 and 061301 have edition labels that differ only in case; 061301 has an
    // empty long label. 030201 has spaces around its code and label, and no edition label. 020101
    // has no management code. A comment and a processing instruction sit between two subjects.
    contenu.nomenclatures =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<BEE_NOMENCLATURES VERSION=\"1\"><PARAMETRES/><DONNEES><MATIERES>\n"
        "<MATIERE CODE_MATIERE=\"061300\"><CODE_GESTION>MATHS</CODE_GESTION>"
        "<LIBELLE_LONG>MATHEMATIQUES</LIBELLE_LONG><LIBELLE_EDITION>Mathématiques</LIBELLE_EDITION></MATIERE>\n"
        "<!-- une remarque --><?traitement rien?>\n"
        "<MATIERE CODE_MATIERE=\"020100\"><CODE_GESTION>FRANC</CODE_GESTION>"
        "<LIBELLE_LONG>FRANCAIS</LIBELLE_LONG><LIBELLE_EDITION>Français</LIBELLE_EDITION></MATIERE>\n"
        "<MATIERE CODE_MATIERE=\"061301\"><CODE_GESTION>MATH2</CODE_GESTION>"
        "<LIBELLE_LONG></LIBELLE_LONG><LIBELLE_EDITION>mathématiques</LIBELLE_EDITION></MATIERE>\n"
        "<MATIERE CODE_MATIERE=\"030201\"><CODE_GESTION> AGL1 </CODE_GESTION>"
        "<LIBELLE_LONG> ANGLAIS LV1 </LIBELLE_LONG></MATIERE>\n"
        "<MATIERE CODE_MATIERE=\"020101\"><LIBELLE_EDITION>FRANÇAIS</LIBELLE_EDITION></MATIERE>\n"
        "</MATIERES></DONNEES></BEE_NOMENCLATURES>\n";
    // Pupils 1 and 2 have the same name. Pupil 3 uses NOM_DE_FAMILLE instead of NOM. Pupil 4 has
    // exit code 12, and pupil 5 has an empty one. Pupil 1 belongs to division 6A and to group LAT
    // (types D and G); the others each belong to one division. The "a" after \xE9 is a separate
    // literal, because a hex escape would otherwise take it as a further digit.
    contenu.eleves =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n"
        "<BEE_ELEVES><DONNEES><ELEVES>\n"
        "<ELEVE ELEVE_ID=\"1\"><NOM>DUPONT</NOM><PRENOM>Jean</PRENOM></ELEVE>\n"
        "<ELEVE ELEVE_ID=\"2\"><NOM>DUPONT</NOM><PRENOM>Jean</PRENOM></ELEVE>\n"
        "<ELEVE ELEVE_ID=\"3\"><NOM_DE_FAMILLE>MARTIN</NOM_DE_FAMILLE><PRENOM>C\xBDur</PRENOM></ELEVE>\n"
        "<ELEVE ELEVE_ID=\"4\"><NOM>PARTI</NOM><PRENOM>Paul</PRENOM><CODE_MOTIF_SORTIE>12</CODE_MOTIF_SORTIE>"
        "</ELEVE>\n"
        "<ELEVE ELEVE_ID=\"5\"><NOM>DURAND</NOM><PRENOM>L\xE9" "a</PRENOM><CODE_MOTIF_SORTIE/></ELEVE>\n"
        "</ELEVES><STRUCTURES>\n"
        "<STRUCTURES_ELEVE ELEVE_ID=\"1\"><STRUCTURE><CODE_STRUCTURE>6A</CODE_STRUCTURE>"
        "<TYPE_STRUCTURE>D</TYPE_STRUCTURE></STRUCTURE><STRUCTURE><CODE_STRUCTURE>LAT</CODE_STRUCTURE>"
        "<TYPE_STRUCTURE>G</TYPE_STRUCTURE></STRUCTURE></STRUCTURES_ELEVE>\n"
        "<STRUCTURES_ELEVE ELEVE_ID=\"2\"><STRUCTURE><CODE_STRUCTURE>6A</CODE_STRUCTURE>"
        "<TYPE_STRUCTURE>D</TYPE_STRUCTURE></STRUCTURE></STRUCTURES_ELEVE>\n"
        "<STRUCTURES_ELEVE ELEVE_ID=\"3\"><STRUCTURE><CODE_STRUCTURE>5B</CODE_STRUCTURE>"
        "<TYPE_STRUCTURE>D</TYPE_STRUCTURE></STRUCTURE></STRUCTURES_ELEVE>\n"
        "<STRUCTURES_ELEVE ELEVE_ID=\"4\"><STRUCTURE><CODE_STRUCTURE>5B</CODE_STRUCTURE>"
        "<TYPE_STRUCTURE>D</TYPE_STRUCTURE></STRUCTURE></STRUCTURES_ELEVE>\n"
        "<STRUCTURES_ELEVE ELEVE_ID=\"5\"><STRUCTURE><CODE_STRUCTURE>5B</CODE_STRUCTURE>"
        "<TYPE_STRUCTURE>D</TYPE_STRUCTURE></STRUCTURE></STRUCTURES_ELEVE>\n"
        "</STRUCTURES></DONNEES></BEE_ELEVES>\n";
    // Teacher 101 is listed twice as principal teacher of 6A. Teacher 102 has the same name as 101
    // up to case, with a different civility. Teacher 103 has no first name. Division 6A has a
    // service on code 999999, which is not among the subjects, and 5B has no long label and lists
    // teacher 999, who is not among the staff. Group LAT spans 6A and 5B.
    contenu.sts =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
        "<STS_EDT><PARAMETRES/><DONNEES><INDIVIDUS>\n"
        "<INDIVIDU ID=\"101\"><NOM_USAGE>MARTIN</NOM_USAGE><PRENOM>Anne</PRENOM><CIVILITE>2</CIVILITE>"
        "<PROFS_PRINC><PROF_PRINC><CODE_STRUCTURE>6A</CODE_STRUCTURE></PROF_PRINC>"
        "<PROF_PRINC><CODE_STRUCTURE>6A</CODE_STRUCTURE></PROF_PRINC></PROFS_PRINC></INDIVIDU>\n"
        "<INDIVIDU ID=\"102\"><NOM_USAGE>Martin</NOM_USAGE><PRENOM>anne</PRENOM><CIVILITE>1</CIVILITE></INDIVIDU>\n"
        "<INDIVIDU ID=\"103\"><NOM_USAGE>DURAND</NOM_USAGE><CIVILITE>3</CIVILITE></INDIVIDU>\n"
        "</INDIVIDUS><STRUCTURE><DIVISIONS>\n"
        "<DIVISION CODE=\"6A\"><LIBELLE_LONG>Sixi\xE8me A</LIBELLE_LONG><SERVICES>"
        "<SERVICE CODE_MATIERE=\"061300\"><ENSEIGNANTS><ENSEIGNANT ID=\"101\"/></ENSEIGNANTS></SERVICE>"
        "<SERVICE CODE_MATIERE=\"999999\"><ENSEIGNANTS><ENSEIGNANT ID=\"102\"/></ENSEIGNANTS></SERVICE>"
        "</SERVICES></DIVISION>\n"
        "<DIVISION CODE=\"5B\"><SERVICES><SERVICE CODE_MATIERE=\"020100\"><ENSEIGNANTS>"
        "<ENSEIGNANT ID=\"103\"/><ENSEIGNANT ID=\"999\"/></ENSEIGNANTS></SERVICE></SERVICES></DIVISION>\n"
        "</DIVISIONS><GROUPES>\n"
        "<GROUPE CODE=\"LAT\"><LIBELLE_LONG>Latin</LIBELLE_LONG><DIVISIONS_APPARTENANCE>"
        "<DIVISION_APPARTENANCE CODE=\"6A\"/><DIVISION_APPARTENANCE CODE=\"5B\"/></DIVISIONS_APPARTENANCE>"
        "<SERVICES><SERVICE CODE_MATIERE=\"030201\"><ENSEIGNANTS><ENSEIGNANT ID=\"102\"/></ENSEIGNANTS>"
        "</SERVICE></SERVICES></GROUPE>\n"
        "</GROUPES></STRUCTURE></DONNEES></STS_EDT>\n";
    return contenu;
}

ExportSconet EcritExportSconet(const std::string& dossier, const ExportSconet& contenu)
{
    // The file names are fixed and are appended to `dossier`, which must end with '/'.
    const ExportSconet chemins{dossier + "nomenclatures.xml", dossier + "eleves.xml", dossier + "sts.xml"};
    EcritOctets(chemins.nomenclatures, contenu.nomenclatures);
    EcritOctets(chemins.eleves, contenu.eleves);
    EcritOctets(chemins.sts, contenu.sts);
    return chemins;
}

std::string Remplace(std::string texte, const std::string& de, const std::string& vers)
{
    size_t position = texte.find(de);
    if (position == std::string::npos) throw std::invalid_argument("absent du texte : " + de);
    // The search resumes after the inserted text, so a `vers` that contains `de` is not replaced
    // again. For example, Remplace("aXa", "a", "ab") gives "abXab".
    for (; position != std::string::npos; position = texte.find(de, position + vers.size()))
        texte.replace(position, de.size(), vers);
    return texte;
}

} // namespace qlm::test
