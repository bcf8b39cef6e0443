/*
 * Reads a dBase table through shapelib after checking its header against the file itself.
 * LitTableDBF opens the file once and VerifieEntete checks the header's version and lengths
 * against the file's size and returns the language byte. Shapelib is then opened through hooks:
 * the open hook duplicates that same descriptor, and the error hook stays silent. Column names and
 * the values of rows not deleted are trimmed and converted with ValeurDBFVersUtf8 using the
 * language byte.
 */
#include "imports/lecteur_dbf.h"

#include <shapefil.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "data/base/erreurs.h"
#include "data/files/lecture_fichier.h"
#include "text/casse.h"
#include "text/encodage.h"

namespace qlm {
namespace {

namespace fs = std::filesystem;

// shapelib builds the name it opens from the one it is given and tries only ".dbf" and
// ".DBF"; the hook gives it a copy of the descriptor of the file already opened and
// checked instead (a name swapped meanwhile is never read), and nothing else (no code page
// file, no writing).
thread_local int g_descripteur_ouvert = -1;

// Any name not ending in ".dbf" (ignoring case) and any mode other than "rb" get no stream, so
// shapelib can open neither another file beside the table nor the table for writing.
SAFile OuvreFichierTrouve(const char* nom, const char* acces)
{
    const std::string demande = nom;
    if (demande.size() < 4 || !EgalSansCasse(demande.substr(demande.size() - 4), ".dbf") ||
        std::string(acces) != "rb")
        return nullptr;
    // The duplicate gives shapelib its own descriptor to close, and the caller's descriptor stays
    // open; with -1, outside LitTableDBF, fcntl fails and nothing is opened.
    const int copie = fcntl(g_descripteur_ouvert, F_DUPFD_CLOEXEC, 0);
    if (copie < 0) return nullptr;
    FILE* flux = fdopen(copie, "rb");
    // When fdopen fails the duplicate is closed here, since no stream owns it, and null is
    // returned.
    if (!flux) close(copie);
    return reinterpret_cast<SAFile>(flux);
}

void ErreurMuette(const char*) {}

struct FermeDBF {
    void operator()(DBFInfo* table) const { DBFClose(table); }
};

// Little-endian unsigned value of `taille` bytes: the bytes 0x10 0x02 give 0x0210 = 528.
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
int VerifieEntete(const FichierOuvert& fichier)
{
    // Zero-filled so that a short read still gives defined field values before it is rejected just
    // below.
    unsigned char entete[32] = {};
    ssize_t lus;
    // Retried while interrupted by a signal; any other error is reported as unreadable.
    while ((lus = pread(fichier.descripteur(), entete, sizeof entete, 0)) < 0 && errno == EINTR) {
    }
    if (lus < 0) throw ErreurQuelmo("Le fichier ne peut pas être lu.");
    // Header layout: row count at offset 4 (4 bytes), header length at 8 and row length at 10 (2
    // bytes each), language byte at 29.
    const uint32_t lignes = Entier(entete + 4, 4);
    const uint32_t longueur_entete = Entier(entete + 8, 2);
    const uint32_t longueur_ligne = Entier(entete + 10, 2);
    if (lus < 32 || !VersionDBF(entete[0]) || longueur_entete < 33 || longueur_ligne < 1)
        throw ErreurQuelmo("Le fichier n'est pas une table dBase.");
    // Computed in 64 bits so that the product cannot wrap: a 65-byte header and 10 rows of 20
    // bytes need a file of at least 265 bytes.
    if (fichier.taille() < uint64_t(longueur_entete) + uint64_t(lignes) * longueur_ligne)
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
    // An error while listing ends the scan silently, leaving only the entries read so far.
    for (fs::directory_iterator it(dossier, erreur), fin; !erreur && it != fin; it.increment(erreur))
        entrees.push_back(it->path());
    // Sorted so that, when two entries differ only in case, the choice does not depend on listing
    // order: "ELEVES.DBF" comes before "eleves.dbf".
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
    FichierOuvert fichier;
    const LectureFichier ouverture = OuvreFichierOrdinaire(chemin, TailleMaxSourceImport, fichier);
    if (ouverture != LectureFichier::Lue)
        throw ErreurQuelmo(TexteLectureRefusee(chemin, ouverture, TailleMaxSourceImport));
    const int langue = VerifieEntete(fichier);

    SAHooks crochets;
    SASetupDefaultHooks(&crochets);
    crochets.FOpen = OuvreFichierTrouve;
    crochets.Error = ErreurMuette;
    // The hook reads the global only during DBFOpenLL; it is reset right after so that no later
    // open reuses this descriptor.
    g_descripteur_ouvert = fichier.descripteur();
    std::unique_ptr<DBFInfo, FermeDBF> dbf(DBFOpenLL(chemin.c_str(), "rb", &crochets));
    g_descripteur_ouvert = -1;
    if (!dbf) throw ErreurQuelmo("Le fichier n'est pas une table dBase.");

    TableDBF table;
    table.chemin = chemin;
    const int nb_colonnes = DBFGetFieldCount(dbf.get());
    for (int c = 0; c < nb_colonnes; ++c) {
        // Sized for the longest name shapelib returns plus a terminating zero.
        char nom[XBASE_FLDNAME_LEN_READ + 1] = {};
        int largeur = 0;
        DBFGetFieldInfo(dbf.get(), c, nom, &largeur, nullptr);
        table.colonnes.push_back(ValeurDBFVersUtf8(nom, langue));
        if (largeur <= 0)
            throw ErreurQuelmo("Le champ " + table.colonnes.back() + " est de longueur nulle : le fichier est endommagé.");
    }
    const int nb_lignes = DBFGetRecordCount(dbf.get());
    for (int l = 0; l < nb_lignes; ++l) {
        // Deleted records are skipped, so positions in table.lignes need not match record numbers.
        if (DBFIsRecordDeleted(dbf.get(), l)) continue;
        std::vector<std::string> ligne;
        for (int c = 0; c < nb_colonnes; ++c) {
            const char* valeur = DBFReadStringAttribute(dbf.get(), l, c);
            // A value that cannot be read is reported as a truncated file, like the size check in
            // VerifieEntete.
            if (!valeur) throw ErreurQuelmo("Le fichier est plus court que son en-tête ne l'annonce.");
            ligne.push_back(ValeurDBFVersUtf8(valeur, langue));
        }
        table.lignes.push_back(std::move(ligne));
    }
    return table;
}

} // namespace qlm
