#include "imports/lecteur_dbf.h"

#include <shapefil.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "data/base/erreurs.h"
#include "text/casse.h"
#include "text/encodage.h"

namespace qlm {
namespace {

namespace fs = std::filesystem;

// shapelib builds the name it opens from the one it is given and tries only ".dbf" and
// ".DBF"; the hook opens the file found instead, and nothing else (no code page file).
thread_local std::string g_chemin_ouvert;

SAFile OuvreFichierTrouve(const char* nom, const char* acces)
{
    const std::string demande = nom;
    if (demande.size() < 4 || !EgalSansCasse(demande.substr(demande.size() - 4), ".dbf")) return nullptr;
    return reinterpret_cast<SAFile>(std::fopen(g_chemin_ouvert.c_str(), acces));
}

void ErreurMuette(const char*) {}

struct FermeDBF {
    void operator()(DBFInfo* table) const { DBFClose(table); }
};

uint32_t Entier(const unsigned char* octets, int taille)
{
    uint32_t valeur = 0;
    for (int i = taille - 1; i >= 0; --i) valeur = (valeur << 8) | octets[i];
    return valeur;
}

bool VersionDBF(unsigned char octet)
{
    static const unsigned char Versions[] = {0x02, 0x03, 0x04, 0x05, 0x30, 0x31, 0x32, 0x43,
                                             0x63, 0x7B, 0x83, 0x8B, 0x8E, 0xCB, 0xF5, 0xFB};
    return std::find(std::begin(Versions), std::end(Versions), octet) != std::end(Versions);
}

// Checks the header against the file; returns the language byte.
int VerifieEntete(const std::string& chemin)
{
    std::ifstream fichier(chemin, std::ios::binary);
    if (!fichier) throw ErreurQuelmo("Le fichier ne peut pas être lu.");
    unsigned char entete[32] = {};
    fichier.read(reinterpret_cast<char*>(entete), sizeof entete);
    const uint32_t lignes = Entier(entete + 4, 4);
    const uint32_t longueur_entete = Entier(entete + 8, 2);
    const uint32_t longueur_ligne = Entier(entete + 10, 2);
    if (fichier.gcount() < 32 || !VersionDBF(entete[0]) || longueur_entete < 33 || longueur_ligne < 1)
        throw ErreurQuelmo("Le fichier n'est pas une table dBase.");
    std::error_code erreur;
    const uintmax_t taille = fs::file_size(chemin, erreur);
    if (erreur || taille < uintmax_t(longueur_entete) + uintmax_t(lignes) * longueur_ligne)
        throw ErreurQuelmo("Le fichier est plus court que son en-tête ne l'annonce.");
    return entete[29];
}

} // namespace

int TableDBF::Colonne(const std::string& nom) const
{
    for (size_t i = 0; i < colonnes.size(); ++i)
        if (EgalSansCasse(colonnes[i], nom)) return int(i);
    return -1;
}

std::string TrouveFichierSansCasse(const std::string& dossier, const std::string& nom)
{
    std::error_code erreur;
    std::vector<fs::path> entrees;
    for (fs::directory_iterator it(dossier, erreur), fin; !erreur && it != fin; it.increment(erreur))
        if (it->is_regular_file(erreur)) entrees.push_back(it->path());
    std::sort(entrees.begin(), entrees.end());
    for (const fs::path& entree : entrees)
        if (EgalSansCasse(entree.filename().string(), nom)) return entree.string();
    return "";
}

std::string ValeurDBFVersUtf8(const std::string& octets, int octet_langue)
{
    const std::string valeur = Elague(octets);
    switch (octet_langue) {
    case 0x03:
    case 0x57: return Cp1252VersUtf8(valeur);
    case 0x01: return Cp437VersUtf8(valeur);
    default: return Cp850VersUtf8(valeur);
    }
}

TableDBF LitTableDBF(const std::string& chemin)
{
    const int langue = VerifieEntete(chemin);

    SAHooks crochets;
    SASetupDefaultHooks(&crochets);
    crochets.FOpen = OuvreFichierTrouve;
    crochets.Error = ErreurMuette;
    g_chemin_ouvert = chemin;
    std::unique_ptr<DBFInfo, FermeDBF> dbf(DBFOpenLL(chemin.c_str(), "rb", &crochets));
    if (!dbf) throw ErreurQuelmo("Le fichier n'est pas une table dBase.");

    TableDBF table;
    table.chemin = chemin;
    const int nb_colonnes = DBFGetFieldCount(dbf.get());
    for (int c = 0; c < nb_colonnes; ++c) {
        char nom[XBASE_FLDNAME_LEN_READ + 1] = {};
        int largeur = 0;
        DBFGetFieldInfo(dbf.get(), c, nom, &largeur, nullptr);
        table.colonnes.push_back(ValeurDBFVersUtf8(nom, langue));
        if (largeur <= 0)
            throw ErreurQuelmo("Le champ " + table.colonnes.back() + " est de longueur nulle : le fichier est endommagé.");
    }
    const int nb_lignes = DBFGetRecordCount(dbf.get());
    for (int l = 0; l < nb_lignes; ++l) {
        if (DBFIsRecordDeleted(dbf.get(), l)) continue;
        std::vector<std::string> ligne;
        for (int c = 0; c < nb_colonnes; ++c) {
            const char* valeur = DBFReadStringAttribute(dbf.get(), l, c);
            if (!valeur) throw ErreurQuelmo("Le fichier est plus court que son en-tête ne l'annonce.");
            ligne.push_back(ValeurDBFVersUtf8(valeur, langue));
        }
        table.lignes.push_back(std::move(ligne));
    }
    return table;
}

} // namespace qlm
