// The GEP export of the generated school: five dBase tables.
#include <algorithm>
#include <filesystem>

#include "data/base/globales.h"
#include "exports.h"
#include "exports_communs.h"
#include "table_dbf.h"
#include "text/casse.h"
#include "text/encodage.h"

namespace qlm::gen {

namespace {

// Every text cell of the five tables goes through this conversion, so the tables never hold the
// UTF-8 bytes of the school's names.
std::string Octets(const std::string& utf8) { return Utf8VersCp1252(utf8); }
// A GEP teacher identifier is "P" followed by the id: id 42 gives "P42", and its homonym (9000 +
// 42) gives "P9042".
std::string NumeroGEP(int32_t id) { return "P" + std::to_string(id); }

const char* CiviliteGEP(int32_t civilite)
{
    static const char* const Textes[] = {"MLLE", "MME", "M."};
    // Any civility outside 0 to 2 falls back to index 2, so -1 or 5 gives "M.".
    return Textes[civilite >= 0 && civilite <= 2 ? civilite : 2];
}

// The table's columns: the names that QlmGep.chp gives these entries.
std::vector<std::string> Colonnes(const std::vector<champGEP>& champs, std::initializer_list<EntreeGEP> entrees)
{
    std::vector<std::string> colonnes;
    // The columns come out in the order of the entries given. at() throws std::out_of_range for an
    // entry past the end of champs.
    for (EntreeGEP entree : entrees) colonnes.push_back(champs.at(entree).nom);
    return colonnes;
}

TableEcrite Divisions(const std::vector<champGEP>& champs)
{
    // Only lignes is filled afterwards, and each row lists its cells in the same order as these
    // columns.
    TableEcrite table{Colonnes(champs, {GEP_CODE_CLASSE, GEP_LIBELLE_CLASSE, GEP_IDENTIFIANT_PROF}), {}, {}};
    for (const RClasse& classe : G.Structure.ClassesEtab) {
        const RProf* principal = ProfPrincipalDe(classe);
        // A class without a main teacher gets an empty identifier cell rather than no cell.
        table.lignes.push_back({Octets(classe.code_str), Octets(classe.nom), principal ? NumeroGEP(principal->id) : ""});
    }
    return table;
}

// The pupils in name order over the whole school, as GEP lists them: the rows of a class
// are spread over the table. One pupil in 97 listed twice; one pupil of a division the
// export does not know.
TableEcrite Eleves(const std::vector<champGEP>& champs)
{
    const std::vector<EleveGenere> lignes = ElevesParNom();
    TableEcrite table{Colonnes(champs, {GEP_CODE_CLASSE, GEP_NOM_ELEVE, GEP_PRENOM_ELEVE}), {}, {}};
    for (size_t i = 0; i < lignes.size(); ++i) {
        const NomPrenom nom = CoupeNom(lignes[i].eleve->nom);
        table.lignes.push_back({Octets(lignes[i].classe->code_str), Octets(nom.nom), Octets(nom.prenom)});
        // Rows 50, 147, 244 and so on are written twice in a row. The copy is taken from back()
        // just after the push, so it is always the row just written.
        if (i % 97 == 50) table.lignes.push_back(table.lignes.back());
    }
    // This row is appended after the name-ordered rows, with division "ZZ" and an already split
    // name.
    table.lignes.push_back({"ZZ", "INCONNU", "Paul"});
    return table;
}

TableEcrite Professeurs(const std::vector<champGEP>& champs)
{
    TableEcrite table{
        Colonnes(champs, {GEP_IDENTIFIANT_PROF, GEP_NOM_PROF, GEP_PRENOM_PROF, GEP_CIVILITE_PROF}), {}, {}};
    const std::vector<RProf>& profs = G.Structure.Professeurs;
    for (size_t p = 0; p < profs.size(); ++p) {
        const NomPrenom nom = CoupeNom(profs[p].nom);
        table.lignes.push_back(
            {NumeroGEP(profs[p].id), Octets(nom.nom), Octets(nom.prenom), CiviliteGEP(profs[p].civilite)});
        // p is the teacher's rank in Professeurs, the same rank the Sconet writer passes to
        // AUnHomonyme, so both exports give the homonym to the same teachers. The homonym gets id
        // 9000 + id and the lower-case name.
        if (AUnHomonyme(p))
            table.lignes.push_back({NumeroGEP(9000 + profs[p].id), Octets(Minuscules(nom.nom)),
                                    Octets(Minuscules(nom.prenom)), CiviliteGEP(profs[p].civilite)});
    }
    return table;
}

TableEcrite Matieres(const std::vector<champGEP>& champs)
{
    TableEcrite table{Colonnes(champs, {GEP_CODE_DISCIPLINE, GEP_NOM_DISCIPLINE_SECOND, GEP_NOM_DISCIPLINE,
                                        GEP_CODE_SCONET_DISCIPLINE}),
                      {},
                      {}};
    // The short name fills both the code column and the second-name column.
    for (const RDiscipline* discipline : DisciplinesExportees())
        table.lignes.push_back({Octets(discipline->abrege), Octets(discipline->abrege), Octets(discipline->nom),
                                CodeSconet(*discipline)});
    return table;
}

// One row a service, teacher after teacher; one in 31 repeated.
TableEcrite Services(const std::vector<champGEP>& champs)
{
    TableEcrite table{Colonnes(champs, {GEP_IDENTIFIANT_PROF, GEP_CLASSE_SERVICE, GEP_CODE_DISCIPLINE}), {}, {}};
    const std::vector<ServiceGenere> services = ServicesGeneres();
    for (size_t i = 0; i < services.size(); ++i) {
        table.lignes.push_back({NumeroGEP(services[i].prof->id), Octets(services[i].classe->code_str),
                                Octets(services[i].discipline->abrege)});
        // Services 7, 38, 69 and so on are written twice.
        if (i % 31 == 7) table.lignes.push_back(table.lignes.back());
    }
    return table;
}

} // namespace

void EcritExportGEP(const std::string& dossier, const std::vector<champGEP>& champs)
{
    std::filesystem::create_directories(dossier);
    // Appending an empty component gives the folder path a trailing separator, so each file name
    // lands inside the folder.
    const std::string base = (std::filesystem::path(dossier) / "").string();
    // create_directories is called without an error_code, so a failure throws before any table is
    // written.
    EcritTableDBF(base + "F_DIV.DBF", Divisions(champs));
    EcritTableDBF(base + "F_ELE.DBF", Eleves(champs));
    EcritTableDBF(base + "F_IND.DBF", Professeurs(champs));
    EcritTableDBF(base + "F_TMT.DBF", Matieres(champs));
    EcritTableDBF(base + "F_MEN.DBF", Services(champs));
}

} // namespace qlm::gen
