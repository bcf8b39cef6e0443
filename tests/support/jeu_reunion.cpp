/*
 * Copies a fixture data folder into a temporary base folder and starts the globals from it. The
 * constructor throws when no meeting was listed. Ouvre then loads the first listed meeting as the
 * current one, throwing when loading fails.
 */
#include "support/jeu_reunion.h"

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "data/base/globales.h"
#include "data/base/journal.h"
#include "data/meeting/chargement_reunion.h"
#include "data/meeting/reunion_courante.h"

namespace qlm::test {

std::string FixtureReunion() { return std::string(QUELMO_SOURCE_DIR) + "/tests/fixtures/reunion/Data/"; }

JeuReunion::JeuReunion(const std::string& fixture) : donnees(dossier.chemin() + "Data/")
{
    std::filesystem::copy(fixture, donnees);
    InitialiseDonneesGlobales(dossier.chemin());
    if (G.Reunions.empty()) throw std::runtime_error("réunion du jeu d'essai illisible");
}

RReunion& JeuReunion::Ouvre()
{
    if (!ChargeReunionCourante(G.Reunions.at(0), false)) throw std::runtime_error("réunion non chargée");
    return *G.ReunionCourante;
}

std::string JeuReunion::Fichier(int32_t numero) const { return CheminReunion(numero); }

} // namespace qlm::test
